// Spreadsheets and text tables, written by other programs (openpyxl,
// LibreOffice, Python's codecs; tests/db/fixtures/make-fixtures.py), read
// as the program reads a database table.

#include "Fixtures.h"

#include "core/Text.h"
#include "db/Load.h"
#include "db/ReaderClient.h"
#include "core/FieldRoles.h"

#include <fstream>
#include <map>

namespace quvelin::db {
namespace {

using quvelin::testing::DbTest;
using Rows = std::vector<std::vector<std::u16string>>;

// The fixture folder, taken from the QUVELIN_DB_FIXTURES macro.
const std::filesystem::path kFixtures = QUVELIN_DB_FIXTURES;

class SpreadsheetTest : public DbTest {
protected:
    // Connects to a fixture (watched: it must stay unwritten).
    Connection& Open(const std::string& name)
    {
        // u8path reads the name as UTF-8, so fixture names with Chinese characters resolve.
        const auto file = kFixtures / std::filesystem::u8path(name);
        Watch(file);
        const Status status = ConnectChosenDatabase(connection_, file);
        // EXPECT, not ASSERT: a failed connect is reported and the test goes on. error() is read
        // only when the status is not ok.
        EXPECT_TRUE(status.ok()) << name << ": " << (status.ok() ? "" : DebugText(status.error()));
        return connection_;
    }
    // Reads the whole table ordered by one field. A failed open is reported, and whatever
    // Records() then holds is returned.
    RecordSet Read(std::u16string_view table, std::u16string_view orderField)
    {
        Query query(connection_);
        query.SetText(u"select * from [" + std::u16string(table) + u"] order by [" + std::u16string(orderField) + u"]");
        const Status opened = query.Open();
        EXPECT_TRUE(opened.ok()) << ToUtf8(table) << ": " << (opened.ok() ? "" : DebugText(opened.error()));
        return query.Records();
    }
    static Rows AllRows(const RecordSet& records)
    {
        Rows rows;
        for (size_t r = 0; r < records.rowCount; ++r)
            rows.push_back(records.Row(r));
        return rows;
    }
    // The one connection each test uses. Open and the direct ConnectChosenDatabase calls reconnect
    // it to another file.
    Connection connection_;
};

// The five reading fields and a note field, in file order.
const std::vector<std::u16string> kReadingFields = {u"编号", u"字", u"声母", u"韵母", u"声调", u"注释"};
// Row 2 holds a character of two UTF-16 code units, and notes may be empty and must read back as
// empty strings.
const Rows kReadings = {
    {u"1", u"吖", u"∅", u"a", u"55", u"叹词"}, {u"2", u"𠮶", u"k", u"ɐt", u"33", u"方言字"},
    {u"3", u"阿", u"∅", u"a", u"55", u""},     {u"4", u"八", u"p", u"a", u"55", u"数目"},
    {u"5", u"拔", u"p", u"a", u"35", u""},     {u"6", u"把", u"p", u"a", u"214", u""},
    {u"7", u"爸", u"p", u"a", u"51", u""},     {u"8", u"吧", u"p", u"a", u"0", u""},
};

TEST_F(SpreadsheetTest, ReadsTheSameReadingsTableFromEveryFormat)
{
    struct Case {
        const char* file;
        std::u16string table;
        const char* encoding; // what a text file is read in; "" for the others
    };
    // Every file holds the same table. A text file's table is named after its stem, and `encoding`
    // is what Encoding() must report, empty for workbooks.
    const Case cases[] = {
        {"readings.xlsx", u"读音", ""},       {"moved.xlsx", u"读音", ""},           {"office.xlsx", u"读音", ""},          {"office.ods", u"读音", ""},
        {"office.xls", u"读音", ""},          {"utf8.csv", u"utf8", "UTF-8"},        {"utf8-bom.csv", u"utf8-bom", "UTF-8"},
        {"utf16le.csv", u"utf16le", "UTF-16LE"}, {"utf16be.csv", u"utf16be", "UTF-16BE"},
        {"gb18030.csv", u"gb18030", "GB18030"}, {"tabs.tsv", u"tabs", "UTF-8"},   {"semicolons.txt", u"semicolons", "UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // connection_ is reconnected for each case, so nothing carries over from the previous
        // file.
        Connection& connection = Open(c.file);
        EXPECT_EQ(connection.Encoding(), c.encoding);
        const auto fields = connection.ListFields(c.table);
        ASSERT_TRUE(fields.ok()) << DebugText(fields.error());
        EXPECT_EQ(*fields, kReadingFields);
        const RecordSet records = Read(c.table, u"编号");
        EXPECT_EQ(records.fieldNames, kReadingFields);
        EXPECT_EQ(AllRows(records), kReadings);
    }
}

TEST_F(SpreadsheetTest, LoadsTheFiveFieldsTheNamesSuggest)
{
    Open("gb18030.csv");
    const auto fields = connection_.ListFields(u"gb18030");
    ASSERT_TRUE(fields.ok());
    // One index into `fields` for each of the five load roles. The note field is guessed on its
    // own below.
    const std::vector<size_t> chosen = GuessLoadFields(*fields);
    LoadSpec spec{u"gb18030", {}};
    for (size_t i = 0; i < 5; ++i)
        spec.fields[i] = (*fields)[chosen[i]];
    const auto note = GuessField(FieldRole::Note, *fields);
    ASSERT_TRUE(note);
    spec.note = (*fields)[*note];
    Query query(connection_);
    WorkingTables tables;
    ASSERT_TRUE(LoadRecords(query, spec, GridColumns::ChosenFields, tables).ok());
    // Eight records give eight entries per array, in row order: index 1 is the second row (𠮶, ɐt)
    // and index 5 the sixth (tone 214).
    ASSERT_EQ(tables.ZimuArray.size(), 8u);
    EXPECT_EQ(tables.ZimuArray[1], u"𠮶");
    EXPECT_EQ(tables.YunArray[1], u"ɐt");
    EXPECT_EQ(tables.DiaoArray[5], u"214");
    // The notes, trimmed like the rest, row for row; an empty cell is empty.
    EXPECT_EQ(tables.NoteArray, (Column{u"叹词", u"方言字", u"", u"数目", u"", u"", u"", u""}));
}

TEST_F(SpreadsheetTest, ShowsCellsAsTheSpreadsheetShowsThem)
{
    Open("readings.xlsx");
    const RecordSet records = Read(u"类型", u"名");
    // A blank and a repeated header name, and a column with no header at all.
    EXPECT_EQ(records.fieldNames,
              (std::vector<std::u16string>{u"名", u"列B", u"列C", u"日期", u"是否", u"数", u"列G", u"列H"}));
    std::map<std::u16string, std::vector<std::u16string>> byName;
    // Keying rows by their first cell makes the check independent of row order.
    for (const auto& row : AllRows(records))
        byName[row[0]] = row;
    // The expected rows show how cells display. The whole number 33 stays 33, a date at midnight
    // has no time, and the text 015 keeps its leading zero. The row with an empty name has its
    // only value, 远, in the column with no header.
    const std::map<std::u16string, std::vector<std::u16string>> expected = {
        {u"整数", {u"整数", u"", u"", u"2024-03-05", u"True", u"33", u"", u""}},
        {u"小数", {u"小数", u"x", u"", u"2024-03-05 14:30:00", u"False", u"33", u"", u""}},
        {u"浮点", {u"浮点", u"", u"", u"", u"", u"0.3", u"", u""}},
        {u"大数", {u"大数", u"", u"", u"", u"", u"123456789012", u"", u""}},
        {u"负数", {u"负数", u"", u"", u"", u"", u"-2.5", u"", u""}},
        {u"文本数字", {u"文本数字", u"", u"", u"", u"", u"015", u"", u""}},
        {u"", {u"", u"", u"", u"", u"", u"", u"", u"远"}},
    };
    EXPECT_EQ(byName, expected); // the blank row is no record
}

TEST_F(SpreadsheetTest, ListsEverySheetAndNamesTheCellsAMergedHeaderCovers)
{
    Open("readings.xlsx");
    const auto tables = connection_.ListTables();
    ASSERT_TRUE(tables.ok());
    // The hidden sheet 隐藏 is listed along with the visible ones.
    EXPECT_EQ(VisibleTableNames(*tables), (std::vector<std::u16string>{u"读音", u"类型", u"合并", u"隐藏"}));
    const RecordSet merged = Read(u"合并", u"调");
    // The merged header names only the first cell it covers. The cell after it gets the generated
    // name 列B.
    EXPECT_EQ(merged.fieldNames, (std::vector<std::u16string>{u"字音", u"列B", u"调"}));
    EXPECT_EQ(AllRows(merged), (Rows{{u"他", u"tʰa", u"55"}}));
    // A hidden sheet is still the user's data.
    EXPECT_EQ(AllRows(Read(u"隐藏", u"ID")), (Rows{{u"1", u"隐"}}));
}

TEST_F(SpreadsheetTest, ReadsRichTextDatesBooleansAndRepeatedCellsOfEveryOfficeFormat)
{
    // One sheet written by LibreOffice in its three formats. Rich-text runs
    // join; a note on a cell is not its text; repeated cells repeat.
    const std::vector<std::u16string> fields = {u"富文本", u"日期", u"是否", u"重复", u"重复_2"};
    struct Case {
        const char* file;
        std::u16string repeatedName; // the second 重复 column
        Rows rows;
    };
    const Case cases[] = {
        {"office.ods", u"列E",
         {{u"tʰa55", u"2024-03-05 14:30:00", u"True", u"7", u"7"}, {u"两  空格\n第二段", u"1999-12-31", u"False", u"0.5", u""}}},
        {"office.xlsx", u"列E",
         {{u"tʰa55", u"2024-03-05 14:30:00", u"True", u"7", u"7"}, {u"两  空格\n第二段", u"1999-12-31", u"False", u"0.5", u""}}},
        // libfreexl gives a Boolean cell of the old format as the number 1 or 0.
        {"office.xls", u"列E",
         {{u"tʰa55", u"2024-03-05 14:30:00", u"1", u"7", u"7"}, {u"两  空格\n第二段", u"1999-12-31", u"0", u"0.5", u""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Open(c.file);
        const RecordSet records = Read(u"格式", u"日期");
        EXPECT_EQ(records.fieldNames,
                  (std::vector<std::u16string>{u"富文本", u"日期", u"是否", u"重复", c.repeatedName}));
        EXPECT_EQ(AllRows(records), (Rows{c.rows[1], c.rows[0]})); // in date order
    }
}

TEST_F(SpreadsheetTest, ReadsBig5AndQuotedValues)
{
    Open("big5.csv");
    EXPECT_EQ(connection_.Encoding(), "BIG5");
    const RecordSet big5 = Read(u"big5", u"編號");
    EXPECT_EQ(big5.fieldNames, (std::vector<std::u16string>{u"編號", u"字", u"聲母", u"韻母", u"聲調", u"註釋"}));
    ASSERT_EQ(big5.rowCount, 6u);
    // Row 1 is the second record. Its long note checks that multibyte Big5 text arrives whole.
    EXPECT_EQ(big5.Row(1), (std::vector<std::u16string>{u"2", u"體", u"t", u"i", u"214", u"身體健康是最重要的事情"}));

    Open("quoted.csv");
    // Commas inside quotes stay in the value, a doubled quote becomes one quote, and a CRLF inside
    // quotes stays in the value. An empty last field reads as empty.
    EXPECT_EQ(AllRows(Read(u"quoted", u"ID")),
              (Rows{{u"1", u"甲,乙", u"他说\"好\""}, {u"2", u"丙", u"两\r\n行"}, {u"3", u"丁", u""}}));
}

TEST_F(SpreadsheetTest, DamagedFilesGetAClearMessage)
{
    struct Case {
        const char* file;
        // Each case builds its expected error from the path, so every message must carry the file
        // name.
        Error (*expected)(const std::filesystem::path&);
    };
    const auto damaged = [](const std::filesystem::path& f) { return errors::Damaged(f); };
    const Case cases[] = {
        {"truncated.xlsx", damaged},        {"truncated.ods", damaged},     {"truncated.xls", damaged},
        {"bomb.xlsx", damaged},             {"laughs.xlsx", damaged},       {"deep.xlsx", damaged},
        {"bad-shared-string.xlsx", damaged}, {"missing-sheet.xlsx", damaged},
        {"password.ods", [](const std::filesystem::path& f) { return errors::PasswordProtected(f); }},
        {"invalid-bytes.csv", [](const std::filesystem::path& f) { return errors::Undecodable(f, u"GB18030", u"3"); }},
        {"unclosed-quote.csv", [](const std::filesystem::path& f) { return errors::UnclosedQuote(f, u"2"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const auto file = kFixtures / "damaged" / c.file;
        Watch(file);
        Connection connection;
        std::optional<Error> error;
        // Some damage shows when connecting. Otherwise it must show when the first listed table is
        // opened.
        if (Status s = ConnectChosenDatabase(connection, file); !s) {
            error = s.error();
        } else {
            // A zip's damage may show only in the sheet.
            auto tables = connection.ListTables();
            ASSERT_TRUE(tables.ok());
            ASSERT_FALSE(tables->empty());
            Query query(connection);
            query.SetText(u"select * from [" + tables->front().name + u"] order by [编号]");
            if (Status s = query.Open(); !s)
                error = s.error();
        }
        // A damaged file that connects and opens without any error fails here.
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(*error, c.expected(file));
    }
}

TEST_F(SpreadsheetTest, ReadsAHundredThousandRowWorkbook)
{
    const auto file = folder / "big.xlsx";
    const std::string script =
        "import openpyxl,sys\n"
        "b=openpyxl.Workbook(write_only=True)\n"
        "s=b.create_sheet('字表')\n"
        "s.append(['ID','字','声母','韵母','声调'])\n"
        "for i in range(100000): s.append([i+1,chr(0x4e00+i%20000),'p','a',33+i%3])\n"
        "b.save(sys.argv[1])\n";
    // The script goes inside double quotes for the shell and uses only single quotes itself.
    const std::string command = "/usr/bin/python3 -c \"" + script + "\" '" + file.string() + "'";
    // The test is skipped when python3 cannot import openpyxl.
    if (std::system(("/usr/bin/python3 -c 'import openpyxl' 2>/dev/null")) != 0)
        GTEST_SKIP() << "python3-openpyxl is not installed";
    // The workbook is written into the test's folder, then watched like a fixture.
    ASSERT_EQ(std::system(command.c_str()), 0);
    Watch(file);
    ASSERT_TRUE(ConnectChosenDatabase(connection_, file).ok());
    const RecordSet records = Read(u"字表", u"ID");
    ASSERT_EQ(records.rowCount, 100000u);
    EXPECT_EQ(records.Row(0), (std::vector<std::u16string>{u"1", u"一", u"p", u"a", u"33"}));
    // The last row has ID 100000, the character 0x4E00 + 99999 % 20000 = 0x4E00 + 19999, and tone
    // 33 + 99999 % 3 = 33.
    EXPECT_EQ(records.Row(99999), (std::vector<std::u16string>{u"100000", std::u16string(1, char16_t(0x4e00 + 99999 % 20000)), u"p", u"a", u"33"}));
}

// Files far longer than the decoder's steps, in each encoding with
// characters of two code units, written by Python's codecs: every value
// whole, and a bad byte on the last line named by its line.
TEST_F(SpreadsheetTest, ReadsLongTextFilesWholeInEveryEncoding)
{
    // Indexed by id % 5, as the script indexes chars[i%5]. Two of the five need two code units.
    const std::u16string characters[] = {u"吖", u"𠮶", u"阿", u"𫝀", u"八"};
    const std::string script =
        "import sys\n"
        "chars=['吖','𠮶','阿','𫝀','八']\n"
        "enc=sys.argv[2]\n"
        "if enc=='big5': chars=['巴','把','阿','爸','八']\n"
        "text=''.join(f'{i},{chars[i%5]},p\\r\\n' for i in range(1,30001))\n"
        "data=('ID,zi,sheng\\r\\n'+text).encode(enc)\n"
        "if enc=='utf-16-le': data=b'\\xff\\xfe'+data\n"
        "if len(sys.argv)>3: data+=b'\\x81\\x20\\r\\n'\n"
        "open(sys.argv[1],'wb').write(data)\n";
    // Writes the script to a file and runs it with the target path and encoding, returning whether
    // python exited with 0.
    const auto write = [&](const std::filesystem::path& file, const char* encoding, bool damaged) {
        const std::filesystem::path py = folder / "write.py";
        std::ofstream(py, std::ios::binary) << script;
        const std::string command = "/usr/bin/python3 '" + py.string() + "' '" + file.string() + "' " + encoding +
                                    (damaged ? " damaged" : "");
        return std::system(command.c_str()) == 0;
    };
    struct Case {
        const char* encoding; // Python's name
        const char* found;    // ours
        bool beyondBmp;
    } cases[] = {{"gb18030", "GB18030", true}, {"utf-16-le", "UTF-16LE", true}, {"big5", "BIG5", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.encoding);
        // The table name is the file stem, for example long-gb18030.
        const auto file = folder / (std::string("long-") + c.encoding + ".csv");
        ASSERT_TRUE(write(file, c.encoding, false));
        Watch(file);
        ASSERT_TRUE(ConnectChosenDatabase(connection_, file).ok());
        EXPECT_EQ(connection_.Encoding(), c.found);
        const RecordSet records = Read(FromUtf8(file.stem().string()), u"ID");
        ASSERT_EQ(records.rowCount, 30000u);
        const std::u16string big5[] = {u"巴", u"把", u"阿", u"爸", u"八"};
        // Mismatches are counted rather than checked with one EXPECT per row, so 30000 rows cannot
        // flood the output.
        size_t wrong = 0;
        for (size_t r = 0; r < records.rowCount; ++r) {
            const size_t id = r + 1;
            const std::u16string& zi = c.beyondBmp ? characters[id % 5] : big5[id % 5];
            if (records.Row(r) != std::vector<std::u16string>{FromUtf8(std::to_string(id)), zi, u"p"})
                ++wrong;
        }
        EXPECT_EQ(wrong, 0u);
    }
    const auto damaged = folder / "long-damaged.csv";
    // The damaged file gets the bytes 0x81 0x20 as one more line after the 30000 records.
    ASSERT_TRUE(write(damaged, "gb18030", true));
    Connection connection;
    const Status status = ConnectChosenDatabase(connection, damaged);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error(), errors::Undecodable(damaged, u"GB18030", u"30002"));
}

TEST_F(SpreadsheetTest, WholeNumbersOfATextFileOrderAsNumbersAndKeepTheirText)
{
    // 015 is no number as written (a spreadsheet would drop its zero): it
    // stays text, and text orders after numbers, as in an Access table.
    const auto file = folder / "ids.csv";
    // Expected order: -3, 9 and 10 as numbers, then +4 and 015, which stay text and follow them.
    std::ofstream(file, std::ios::binary) << "ID,字\n10,甲\n9,乙\n015,丙\n-3,丁\n+4,戊\n";
    Watch(file);
    ASSERT_TRUE(ConnectChosenDatabase(connection_, file).ok());
    EXPECT_EQ(AllRows(Read(u"ids", u"ID")),
              (Rows{{u"-3", u"丁"}, {u"9", u"乙"}, {u"10", u"甲"}, {u"+4", u"戊"}, {u"015", u"丙"}}));
}

TEST_F(SpreadsheetTest, NamesWithSquareBracketsCanBeLoaded)
{
    // A bracket would end the name in the query: it becomes a full-width one.
    const auto file = folder / "表[2].csv";
    // Brackets appear in the file name and in two of the three headers.
    std::ofstream(file, std::ios::binary) << "ID,声母[IPA],[调]\n1,pʰ,55\n";
    Watch(file);
    ASSERT_TRUE(ConnectChosenDatabase(connection_, file).ok());
    const auto tables = connection_.ListTables();
    ASSERT_TRUE(tables.ok());
    ASSERT_EQ(tables->size(), 1u);
    // [ and ] become the full-width ［ and ］ in table and field names alike, and queries use those
    // names.
    EXPECT_EQ(tables->front().name, u"表［2］");
    const RecordSet records = Read(u"表［2］", u"声母［IPA］");
    EXPECT_EQ(records.fieldNames, (std::vector<std::u16string>{u"ID", u"声母［IPA］", u"［调］"}));
    EXPECT_EQ(AllRows(records), (Rows{{u"1", u"pʰ", u"55"}}));
}

} // namespace
} // namespace quvelin::db
