// The load of step 1: every record, trimmed, in the order of the ID field,
// into the working tables only when all of it was read.

#include "Fixtures.h"

#include "core/Text.h"
#include "db/Load.h"
#include "db/ReaderClient.h"

namespace quvelin::db {
namespace {

using quvelin::testing::DbTest;
using quvelin::testing::ReadingsTable;
namespace mw = quvelin::mdbwriter;

// Gives a UTF-8 copy of a UTF-16 name for gtest failure messages.
std::string Utf8(const std::u16string& s) { return ToUtf8(s); }

// Compares the thirteen working columns named here, including the copies, the px arrays,
// SortedTable and NoteArray. It is used to show that a load left them untouched.
bool SameTables(const WorkingTables& a, const WorkingTables& b)
{
    return a.IDArray == b.IDArray && a.ZimuArray == b.ZimuArray && a.ShengArray == b.ShengArray
           && a.YunArray == b.YunArray && a.DiaoArray == b.DiaoArray && a.ShengCopy == b.ShengCopy
           && a.YunCopy == b.YunCopy && a.DiaoCopy == b.DiaoCopy && a.pxShengArray == b.pxShengArray
           && a.pxYunArray == b.pxYunArray && a.pxDiaoArray == b.pxDiaoArray && a.SortedTable == b.SortedTable
           && a.NoteArray == b.NoteArray;
}

// Any non-text value, NULL included, maps to the empty string, which is what the load yields for
// those rows.
std::u16string Text(const mw::Value& v) { return std::holds_alternative<std::u16string>(v) ? std::get<std::u16string>(v) : u""; }

// Loads share one connection, query and set of working tables, so each load replaces or keeps the
// state left by the one before.
class LoadTest : public DbTest {
protected:
    // Connects to a database of the given tables.
    void Open(std::vector<mw::TableDef> tables, const std::string& name = "db.mdb")
    {
        mw::DatabaseDef def;
        def.tables = std::move(tables);
        // Write also watches the file, so the load tests fail if reading modifies the database.
        file = Write(def, name);
        const Status status = ConnectChosenDatabase(connection, file);
        // An ASSERT inside this helper returns only from Open, not from the test that called it.
        ASSERT_TRUE(status.ok()) << DebugText(status.error());
    }
    Result<RecordSet> Load(const LoadSpec& spec, GridColumns columns = GridColumns::ChosenFields)
    {
        // Every load writes into the shared tables, and a failed one must leave them as they were.
        return LoadRecords(query, spec, columns, tables);
    }

    std::filesystem::path file;
    Connection connection;
    // query is built from connection, so connection must stay declared above it.
    Query query{connection};
    WorkingTables tables;
};

TEST_F(LoadTest, ReadsEveryRecordWhateverTheCount)
{
    // The counts cover the empty table, a single record, and each side of 8 and of 8000.
    const size_t counts[] = {0, 1, 7, 8, 8000, 8001};
    std::vector<mw::TableDef> defs;
    for (size_t n : counts)
        defs.push_back(ReadingsTable(u"t" + FromUtf8(std::to_string(n)), n));
    Open(defs);
    for (size_t k = 0; k < std::size(counts); ++k) {
        const mw::TableDef& def = defs[k];
        // The five spec names fill IDArray, ZimuArray, ShengArray, YunArray and DiaoArray in that
        // order.
        const auto grid = Load({def.name, {u"ID", u"zimu", u"sheng", u"yun", u"diao"}});
        ASSERT_TRUE(grid.ok()) << DebugText(grid.error());
        ASSERT_EQ(tables.IDArray.size(), counts[k]);
        ASSERT_EQ(grid->rowCount, counts[k]);
        for (size_t i = 0; i < counts[k]; ++i) {
            // ReadingsTable numbers its rows from 1, so row i has ID i+1.
            ASSERT_EQ(tables.IDArray[i], FromUtf8(std::to_string(i + 1)));
            ASSERT_EQ(tables.ZimuArray[i], Text(def.rows[i][1]));
            ASSERT_EQ(tables.ShengArray[i], Text(def.rows[i][2]));
            ASSERT_EQ(tables.YunArray[i], Text(def.rows[i][3]));
            ASSERT_EQ(tables.DiaoArray[i], Text(def.rows[i][4]));
        }
        // After a load, each Copy column equals the column it copies.
        EXPECT_EQ(tables.ShengCopy, tables.ShengArray);
        EXPECT_EQ(tables.YunCopy, tables.YunArray);
        EXPECT_EQ(tables.DiaoCopy, tables.DiaoArray);
    }
}

TEST_F(LoadTest, ReadsAHundredThousandRecords)
{
    Open({ReadingsTable(u"ziyinku", 100000)});
    const auto grid = Load(MethodOneSpec(), GridColumns::AllFields);
    ASSERT_TRUE(grid.ok()) << DebugText(grid.error());
    ASSERT_EQ(tables.IDArray.size(), 100000u);
    EXPECT_EQ(tables.IDArray.back(), u"100000");
    // The zimu of row 99999 is U+4E00 + 99999 % 20000 = U+4E00 + 19999 = U+9C1F.
    EXPECT_EQ(tables.ZimuArray[99999], std::u16string(1, static_cast<char16_t>(0x4E00 + 99999 % 20000)));
}

TEST_F(LoadTest, KeepsTextExactButForSpacesAtTheEnds)
{
    // Every seventh character is a surrogate pair, so the 10,000 characters take 11,429 UTF-16
    // units.
    const std::u16string memo = [] {
        std::u16string m; // 10,000 characters, some beyond the BMP
        for (int i = 0; i < 10000; ++i) {
            if (i % 7 == 0)
                m += u"𠮶";
            else if (i % 3 == 0)
                m += static_cast<char16_t>(0x3400 + i % 500);
            else
                m += static_cast<char16_t>(u'a' + i % 26);
        }
        return m;
    }();
    // The table and field names contain spaces and characters outside the BMP, to test name
    // matching.
    mw::TableDef def{u"字 表𠊎",
                     {{u"ID", mw::ColumnType::Long},
                      {u"字𪜶", mw::ColumnType::Text, 20},
                      {u"sheng", mw::ColumnType::Text, 20},
                      {u"yun", mw::ColumnType::Text, 20},
                      {u"note", mw::ColumnType::Memo}},
                     {}};
    struct Case {
        std::u16string zimu, sheng, yun, note; // as stored
        std::u16string zimuLoaded, shengLoaded, yunLoaded, noteLoaded;
    };
    // Each case gives the stored values, then the loaded ones. ASCII spaces, tabs and CR/LF are
    // trimmed from the ends; the ideographic space U+3000 and inner spaces are kept.
    const Case cases[] = {
        {u"  东 ", u"\tt h", u" ", memo, u"东", u"t h", u"", memo},
        {u"　𠮶　", u"a　", u"x y", u"\r\nline\r\n", u"　𠮶　", u"a　", u"x y", u"line"},
        {u"𠮶𠊎𪜶", u"ŋ", u"ɐm", u"", u"𠮶𠊎𪜶", u"ŋ", u"ɐm", u""},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        def.rows.push_back({mw::Value(static_cast<int32_t>(i + 1)), mw::Value(cases[i].zimu),
                            mw::Value(cases[i].sheng), mw::Value(cases[i].yun), mw::Value(cases[i].note)});
    // A row of NULLs apart from its ID loads as empty strings.
    def.rows.push_back({mw::Value(4), mw::Value(), mw::Value(), mw::Value(), mw::Value()}); // NULLs
    Open({def});

    // The table name is padded with spaces and the field names differ in case, yet the load
    // matches them. fieldNames reports the stored spelling.
    const auto grid = Load({u" 字 表𠊎 ", {u"id", u"字𪜶", u"SHENG", u"Yun", u"note"}});
    ASSERT_TRUE(grid.ok()) << DebugText(grid.error());
    ASSERT_EQ(tables.IDArray.size(), 4u);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(tables.ZimuArray[i], cases[i].zimuLoaded) << i;
        EXPECT_EQ(tables.ShengArray[i], cases[i].shengLoaded) << i;
        EXPECT_EQ(tables.YunArray[i], cases[i].yunLoaded) << i;
        // The note is the fifth spec field, so it lands in DiaoArray.
        EXPECT_EQ(tables.DiaoArray[i], cases[i].noteLoaded) << i;
    }
    EXPECT_EQ(tables.ZimuArray[3], u"");
    EXPECT_EQ(tables.DiaoArray[3], u"");
    // The grid shows the values as stored, untrimmed.
    EXPECT_EQ(grid->At(0, 1), cases[0].zimu);
    EXPECT_EQ(grid->fieldNames, (std::vector<std::u16string>{u"ID", u"字𪜶", u"sheng", u"yun", u"note"}));
}

TEST_F(LoadTest, AMemoIsReadWholeOrRefusedButNeverCut)
{
    // The reader holds up to 16 MiB of UTF-8 per value: 5,000,000 CJK
    // characters fit, 6,000,000 do not.
    auto table = [](std::u16string name, size_t length) {
        // One row whose memo is the given number of 记 characters.
        mw::TableDef def{name,
                         {{u"ID", mw::ColumnType::Long}, {u"zimu", mw::ColumnType::Memo}, {u"sheng", mw::ColumnType::Text},
                          {u"yun", mw::ColumnType::Text}, {u"diao", mw::ColumnType::Text}},
                         {}};
        def.rows.push_back({mw::Value(1), mw::Value(std::u16string(length, u'记')), mw::Value(u"s"), mw::Value(u"y"),
                            mw::Value(u"d")});
        return def;
    };
    // 记 takes 3 bytes in UTF-8: 5,000,000 × 3 = 15,000,000 bytes, under 16,777,216, while
    // 6,000,000 × 3 = 18,000,000 bytes is over it.
    Open({table(u"fits", 5'000'000), table(u"too long", 6'000'000)});
    ASSERT_TRUE(Load({u"fits", {u"ID", u"zimu", u"sheng", u"yun", u"diao"}}).ok());
    EXPECT_EQ(tables.ZimuArray, (Column{std::u16string(5'000'000, u'记')}));
    const auto refused = Load({u"too long", {u"ID", u"zimu", u"sheng", u"yun", u"diao"}});
    ASSERT_FALSE(refused.ok());
    // The refusal names the file and the field that was too long.
    EXPECT_EQ(refused.error(), errors::ValueTooLong(file, u"zimu"));
    // The refused load leaves the previous table's 5,000,000-character zimu in place.
    EXPECT_EQ(tables.ZimuArray[0].size(), 5'000'000u);
}

TEST_F(LoadTest, OrdersByTheIdFieldWhateverItsType)
{
    using V = mw::Value;
    // The key column takes the type under test. Each zimu holds the stored row number, so the
    // loaded order shows how the rows were sorted.
    auto table = [](std::u16string name, mw::ColumnType idType, std::vector<V> ids) {
        mw::TableDef def{name,
                         {{u"key", idType}, {u"zimu", mw::ColumnType::Text}, {u"s", mw::ColumnType::Text},
                          {u"y", mw::ColumnType::Text}, {u"d", mw::ColumnType::Text}},
                         {}};
        for (size_t i = 0; i < ids.size(); ++i)
            def.rows.push_back({ids[i], V(FromUtf8(std::to_string(i))), V(), V(), V()});
        return def;
    };
    const auto date = [](int y, int m, int d, int h = 0) { return V(mw::MakeDateTime(y, m, d, h)); };
    struct Case {
        mw::TableDef def;
        Column zimuInOrder; // the stored row numbers, in loaded order
        Column ids;
    };
    // NULL comes first, and for text NULL comes before "". Numbers sort by value, while text "10"
    // comes before "9". Ties such as 10 and 10, or A and a, keep their stored order. Dates sort by
    // time, and a date at midnight is shown without a time. 1e300 is shown as "1e+300".
    const Case cases[] = {
        {table(u"long", mw::ColumnType::Long, {V(10), V(-3), V(), V(2), V(10), V(2147483647), V(-2147483647 - 1)}),
         {u"2", u"6", u"1", u"3", u"0", u"4", u"5"},
         {u"", u"-2147483648", u"-3", u"2", u"10", u"10", u"2147483647"}},
        {table(u"text", mw::ColumnType::Text,
               {V(u"b"), V(u"A"), V(u"a"), V(u"10"), V(u"9"), V(), V(u"B"), V(u""), V(u"Äx"), V(u"äa"), V(u"𠮶"),
                V(u"\uFF21")}),
         {u"5", u"7", u"3", u"4", u"1", u"2", u"0", u"6", u"9", u"8", u"11", u"10"}, // beyond the BMP comes last
         {u"", u"", u"10", u"9", u"A", u"a", u"b", u"B", u"äa", u"Äx", u"\uFF21", u"𠮶"}},
        {table(u"date", mw::ColumnType::DateTime,
               {date(2001, 1, 1), date(1899, 12, 29, 6), date(1899, 12, 30), date(1800, 5, 1), date(2001, 1, 1, 12),
                date(1899, 12, 29, 18)}),
         {u"3", u"1", u"5", u"2", u"0", u"4"}, // before 1899-12-30 a later hour is a smaller serial
         {u"1800-05-01", u"1899-12-29 06:00:00", u"1899-12-29 18:00:00", u"1899-12-30", u"2001-01-01",
          u"2001-01-01 12:00:00"}},
        {table(u"double", mw::ColumnType::Double, {V(2.5), V(-0.1), V(1e300), V(0.1)}),
         {u"1", u"3", u"0", u"2"},
         {u"-0.1", u"0.1", u"2.5", u"1e+300"}},
    };
    std::vector<mw::TableDef> defs;
    for (const Case& c : cases)
        defs.push_back(c.def);
    Open(defs);
    // Each case is loaded in turn into the same working tables.
    for (const Case& c : cases) {
        const auto grid = Load({c.def.name, {u"key", u"zimu", u"s", u"y", u"d"}});
        ASSERT_TRUE(grid.ok()) << DebugText(grid.error());
        EXPECT_EQ(tables.ZimuArray, c.zimuInOrder) << Utf8(c.def.name);
        EXPECT_EQ(tables.IDArray, c.ids) << Utf8(c.def.name);
    }
}

TEST_F(LoadTest, ShowsAllFieldsForMethodOneAndTheChosenFiveForMethodTwo)
{
    mw::TableDef def = ReadingsTable(u"ziyinku", 2);
    def.columns.push_back({u"备注", mw::ColumnType::Text});
    def.columns.push_back({u"ok", mw::ColumnType::Boolean});
    const mw::Value extra[2][2] = {{mw::Value(u"x"), mw::Value(true)}, {mw::Value(), mw::Value(false)}};
    for (size_t i = 0; i < 2; ++i)
        def.rows[i].insert(def.rows[i].end(), std::begin(extra[i]), std::end(extra[i]));
    Open({def});

    const auto all = Load(MethodOneSpec(), GridColumns::AllFields);
    ASSERT_TRUE(all.ok());
    EXPECT_EQ(all->fieldNames,
              (std::vector<std::u16string>{u"ID", u"zimu", u"sheng", u"yun", u"diao", u"备注", u"ok"}));
    // Boolean values are shown as True and False.
    EXPECT_EQ(all->At(0, 6), u"True");
    EXPECT_EQ(all->At(1, 6), u"False");

    // Two boxes naming the same field: both columns get its values.
    const auto chosen = Load({u"ziyinku", {u"ID", u"备注", u"ok", u"备注", u"zimu"}});
    ASSERT_TRUE(chosen.ok());
    EXPECT_EQ(chosen->fieldNames, (std::vector<std::u16string>{u"ID", u"备注", u"ok", u"备注", u"zimu"}));
    EXPECT_EQ(chosen->Row(0), (std::vector<std::u16string>{u"1", u"x", u"True", u"x", Text(def.rows[0][1])}));
    // The spec fills ZimuArray and YunArray from 备注, so they are equal. ShengArray gets the ok
    // field.
    EXPECT_EQ(tables.ZimuArray, tables.YunArray);
    EXPECT_EQ(tables.ShengArray, (Column{u"True", u"False"}));
}

TEST_F(LoadTest, AFailedLoadLeavesTheWorkingTablesAsTheyWere)
{
    Open({ReadingsTable(u"ziyinku", 5), ReadingsTable(u"other", 3)});
    ASSERT_TRUE(Load(MethodOneSpec()).ok());
    // Analysis-style state is set by hand to check that failed and later loads leave it alone.
    tables.pxShengArray = {u"p", u"t"};
    tables.SortedTable[0] = {u"1"};
    tables.ShengCopy.Clear(0); // as analysis leaves it
    const WorkingTables before = tables;

    struct Case {
        LoadSpec spec;
        Error error;
    };
    // The six refusals are: a missing table, a missing field, a missing ID field, a blank field
    // name, an empty table name, and an extra spec field that does not exist. Each has its exact
    // error.
    const Case cases[] = {
        {{u"nothere", {u"ID", u"zimu", u"sheng", u"yun", u"diao"}}, errors::TableNotFound(u"nothere")},
        {{u"other", {u"ID", u"zimu", u"sheng", u"yun", u"tone"}}, errors::FieldNotFound(u"other", u"tone")},
        {{u"other", {u"NO", u"zimu", u"sheng", u"yun", u"diao"}}, errors::FieldNotFound(u"other", u"NO")},
        {{u"other", {u"ID", u"zimu", u"  ", u"yun", u"diao"}}, errors::EmptyFieldName(u"other")},
        {{u"", {u"ID", u"zimu", u"sheng", u"yun", u"diao"}}, errors::EmptyTableName()},
        {{u"other", {u"ID", u"zimu", u"sheng", u"yun", u"diao"}, u"gloss"}, errors::FieldNotFound(u"other", u"gloss")},
    };
    for (const Case& c : cases) {
        const auto grid = Load(c.spec);
        ASSERT_FALSE(grid.ok());
        EXPECT_EQ(grid.error(), c.error);
        // No refusal may change any working column, the analysis state included.
        EXPECT_TRUE(SameTables(tables, before)) << DebugText(c.error);
    }
    // A later good load replaces the loaded columns as if nothing had failed.
    ASSERT_TRUE(Load({u"other", {u"ID", u"zimu", u"sheng", u"yun", u"diao"}}).ok());
    EXPECT_EQ(tables.IDArray, (Column{u"1", u"2", u"3"}));
    // The good load replaces only the loaded columns; pxShengArray and SortedTable keep their
    // hand-set values.
    EXPECT_EQ(tables.pxShengArray, before.pxShengArray);
    EXPECT_EQ(tables.SortedTable, before.SortedTable);
}

TEST_F(LoadTest, RefusesATableBeyondTheReadBudgetAndKeepsThePreviousLoad)
{
    Open({ReadingsTable(u"small", 5), ReadingsTable(u"大表", 20000)});
    constexpr uint64_t kBudget = 256 << 10;
    SetReadBudget(kBudget);
    const auto small = Load({u"small", {u"ID", u"zimu", u"sheng", u"yun", u"diao"}});
    const WorkingTables before = tables;
    const auto large = Load({u"大表", {u"ID", u"zimu", u"sheng", u"yun", u"diao"}});
    // The budget is reset before the assertions, so a failure cannot leave the low budget in
    // place. 0 restores the standard one, at least 256 MiB.
    SetReadBudget(0);
    ASSERT_TRUE(small.ok()) << DebugText(small.error());
    ASSERT_FALSE(large.ok());
    EXPECT_EQ(large.error(), errors::TooLarge(u"大表", kBudget));
    EXPECT_EQ(large.error().args[1], u"262144");
    EXPECT_TRUE(SameTables(tables, before));
    // With the standard budget the same table loads.
    EXPECT_GE(ReadBudget(), uint64_t{256} << 20);
    ASSERT_TRUE(Load({u"大表", {u"ID", u"zimu", u"sheng", u"yun", u"diao"}}).ok());
    EXPECT_EQ(tables.IDArray.size(), 20000u);
}

TEST_F(LoadTest, ReadsFromAPathWithSpacesChineseAndSemicolons)
{
    // The names hold spaces, semicolons, a leading dash or double dash, quotes and $, all of which
    // must reach the reader unchanged.
    const char* const names[] = {"my data; 方言;字表 𠮶.mdb", "-x.mdb", "--help.mdb", " a'b\"c$d.mdb"};
    for (const char* name : names) {
        Open({ReadingsTable(u"ziyinku", 3)}, name);
        const auto grid = Load(MethodOneSpec());
        ASSERT_TRUE(grid.ok()) << name << ": " << DebugText(grid.error());
        EXPECT_EQ(tables.IDArray.size(), 3u);
        // Path gives back exactly the file that was chosen.
        EXPECT_EQ(connection.Path(), file);
    }
    // A relative path that looks like an option of a command.
    const auto here = std::filesystem::current_path();
    // The working directory is switched so the relative "-x.mdb" resolves. It is restored before
    // the checks below.
    std::filesystem::current_path(folder);
    const Status status = ConnectChosenDatabase(connection, "-x.mdb");
    const auto grid = Load(MethodOneSpec());
    std::filesystem::current_path(here);
    EXPECT_TRUE(status.ok()) << DebugText(status.error());
    EXPECT_TRUE(grid.ok()) << DebugText(grid.error());
}

} // namespace
} // namespace quvelin::db
