// Databases made by Access itself, where the shared samples are present.

#include "Fixtures.h"

#include "core/Text.h"
#include "db/Load.h"

#include <cstdio>
#include <set>
#include <cstdlib>

namespace quvelin::db {
namespace {

using quvelin::testing::DbTest;
using quvelin::testing::SamplesFolder;

// mdb-export's rows of a table, fields split at 0x1F and rows at 0x1E (which
// no sample value holds), dates as yyyy-mm-dd HH:MM:SS, Booleans as words,
// binary values in hexadecimal. Empty when mdb-export fails or is missing.
std::optional<std::vector<std::vector<std::string>>> MdbExport(const std::filesystem::path& file,
                                                               const std::string& table)
{
    // -H omits the header line and -Q leaves text unquoted, so each field is the bare value. The
    // file and table sit inside single quotes, and stderr is discarded.
    const std::string command = "mdb-export -H -Q -B -b hex -d '\x1f' -R '\x1e' -T '%Y-%m-%d %H:%M:%S' '"
                                + file.string() + "' '" + table + "' 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return std::nullopt;
    std::string text;
    char buffer[65536];
    // The whole output is read before pclose, so the child is never left blocked on a full pipe.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        text.append(buffer, n);
    // A nonzero exit status, which includes a shell that cannot find mdb-export, gives nullopt
    // rather than an empty table.
    if (::pclose(pipe) != 0)
        return std::nullopt;
    std::vector<std::vector<std::string>> rows;
    size_t start = 0;
    // Each 0x1E ends a row, and anything after the last one is dropped. Output that ends in 0x1E
    // therefore gives one row per record, and empty output gives no rows.
    for (size_t end; (end = text.find('\x1e', start)) != std::string::npos; start = end + 1) {
        std::vector<std::string> row;
        const std::string line = text.substr(start, end - start);
        size_t from = 0;
        for (size_t to; (to = line.find('\x1f', from)) != std::string::npos; from = to + 1)
            row.push_back(line.substr(from, to - from));
        // The piece after the last 0x1F is the last field, so a line with k separators gives k+1
        // fields, and an empty line gives one empty field.
        row.push_back(line.substr(from));
        rows.push_back(std::move(row));
    }
    return rows;
}

// The table's OLE object columns, which the program shows as empty text
// (mdb-export writes their bytes), from mdb-schema.
std::set<std::string> OleColumns(const std::filesystem::path& file, const std::string& table)
{
    // A schema line whose first [...] is followed by "OLE" names an OLE column. The text between
    // the brackets is taken as its name.
    FILE* pipe = ::popen(("mdb-schema -T '" + table + "' '" + file.string() + "' 2>/dev/null").c_str(), "r");
    std::set<std::string> names;
    if (!pipe)
        return names;
    char line[4096];
    // fgets reads at most 4095 characters at a time, so a longer line arrives in pieces that are
    // searched separately.
    while (std::fgets(line, sizeof line, pipe)) {
        const std::string text(line);
        const size_t open = text.find('['), close = text.find(']');
        if (open != std::string::npos && close != std::string::npos && text.find("OLE", close) != std::string::npos)
            names.insert(text.substr(open + 1, close - open - 1));
    }
    ::pclose(pipe);
    return names;
}

// Whether our value says what mdb-export's does: the same text, or the same
// number (mdb-export writes currency with four decimals), the same word in
// other letter case (TRUE), a date without its midnight, binary with "0x".
bool SameValue(const std::string& ours, const std::string& theirs)
{
    // For example, ours 1981-12-12 matches theirs 1981-12-12 00:00:00, and ours 0x0A1B matches
    // theirs 0A1B.
    if (ours == theirs || ours + " 00:00:00" == theirs || ours == "0x" + theirs)
        return true;
    // Letter case is ignored only between values of equal length, so True matches TRUE.
    if (ours.size() == theirs.size()
        && std::equal(ours.begin(), ours.end(), theirs.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); }))
        return true;
    char* endA = nullptr;
    char* endB = nullptr;
    // Both strings must parse to their end. Then 3.5 equals 3.5000 and 444.555 equals 444.5550.
    // The emptiness checks stop "" from equaling "0", because strtod reads an empty string as 0
    // and stops at its terminator.
    const double a = std::strtod(ours.c_str(), &endA), b = std::strtod(theirs.c_str(), &endB);
    return !ours.empty() && !theirs.empty() && *endA == 0 && *endB == 0 && a == b;
}

// Runs DbTest's setup and then skips the test when SamplesFolder gives an empty path, so machines
// without the samples pass.
class SamplesTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        samples = SamplesFolder();
        if (samples.empty())
            GTEST_SKIP() << "the shared .mdb samples are not at " << QUVELIN_MDB_SAMPLES;
    }
    // The sample folder, filled in SetUp before any test body runs.
    std::filesystem::path samples;
};

TEST_F(SamplesTest, ReadsEveryTableOfTheRealFiles)
{
    struct Expected {
        const char* file;
        std::u16string table;
        size_t rows;
    };
    // Record counts as mdb-export gives them (some stored counts are stale).
    const Expected expected[] = {
        {"testV2000.mdb", u"Table1", 2},          {"testV2000.mdb", u"MSysACEs", 64},
        {"testV2000.mdb", u"Table2", 0},          {"queryTestV2000.mdb", u"MSysQueries", 90},
        {"testUnicodeCompV2003.mdb", u"Table", 8}, {"testUnicodeCompV2003.mdb", u"MSysNavPaneGroups", 10},
    };
    // Every table of each file, system tables included, is read through a query ordered by its
    // first field.
    for (const char* name : {"testV2000.mdb", "testUnicodeCompV2003.mdb", "queryTestV2000.mdb"}) {
        const auto file = samples / "real" / name;
        Watch(file);
        Connection connection;
        ASSERT_TRUE(ConnectChosenDatabase(connection, file).ok()) << name;
        const auto tables = connection.ListTables();
        ASSERT_TRUE(tables.ok());
        // Each file must list at least eight tables, system tables counted.
        ASSERT_GE(tables->size(), 8u);
        for (const TableEntry& table : *tables) {
            if (table.kind == TableKind::SavedQuery)
                continue; // cannot be read; see below
            const auto fields = connection.ListFields(table.name);
            ASSERT_TRUE(fields.ok() && !fields->empty()) << name << " " << ToUtf8(table.name);
            Query query(connection);
            query.SetText(u"select * from [" + table.name + u"] order by [" + fields->front() + u"]");
            const Status opened = query.Open();
            ASSERT_TRUE(opened.ok()) << name << " " << ToUtf8(table.name) << ": " << DebugText(opened.error());
            EXPECT_EQ(query.Records().fieldNames, *fields);
            // Row counts are checked only for the tables named in `expected`. The other tables
            // need only open and give the listed field names.
            for (const Expected& e : expected) {
                if (e.file == std::string(name) && e.table == table.name) {
                    EXPECT_EQ(query.Records().rowCount, e.rows) << name << " " << ToUtf8(table.name);
                }
            }
        }
    }
}

TEST_F(SamplesTest, ReadsAccdbFilesAsMdbExportDoes)
{
    // mdb-export is run once on a known table, and a failure is taken to mean it is not installed.
    if (!MdbExport(samples / "real" / "testV2000.mdb", "Table1"))
        GTEST_SKIP() << "mdb-export is not installed";
    for (const char* name : {"testV2007.accdb", "testV2010.accdb"}) {
        const auto file = samples / "real" / name;
        Watch(file);
        Connection connection;
        const Status connected = ConnectChosenDatabase(connection, file);
        ASSERT_TRUE(connected.ok()) << name << ": " << DebugText(connected.error());
        const auto tables = connection.ListTables();
        ASSERT_TRUE(tables.ok());
        std::vector<std::u16string> user;
        size_t compared = 0;
        for (const TableEntry& table : *tables) {
            // User tables are collected in listing order and checked against Table1..Table4 once
            // the loop ends.
            if (table.kind == TableKind::Table)
                user.push_back(table.name);
            const auto fields = connection.ListFields(table.name);
            ASSERT_TRUE(fields.ok()) << name << " " << ToUtf8(table.name);
            Query query(connection);
            query.SetText(u"select * from [" + table.name + u"] order by [" + fields->front() + u"]");
            const Status opened = query.Open();
            ASSERT_TRUE(opened.ok()) << name << " " << ToUtf8(table.name) << ": " << DebugText(opened.error());
            const auto theirs = MdbExport(file, ToUtf8(table.name));
            ASSERT_TRUE(theirs) << name << " " << ToUtf8(table.name);
            const RecordSet& ours = query.Records();
            const std::set<std::string> ole = OleColumns(file, ToUtf8(table.name));
            // The counts must agree before rows are matched one by one.
            ASSERT_EQ(ours.rowCount, theirs->size()) << name << " " << ToUtf8(table.name);
            // Compared as sets of rows: mdb-export keeps the stored order.
            std::vector<std::vector<std::string>> ourRows;
            for (size_t r = 0; r < ours.rowCount; ++r) {
                std::vector<std::string> row;
                for (size_t c = 0; c < ours.columns.size(); ++c)
                    row.push_back(ToUtf8(ours.At(r, c)));
                ourRows.push_back(std::move(row));
            }
            for (const auto& theirRow : *theirs) {
                ASSERT_EQ(theirRow.size(), ours.columns.size()) << ToUtf8(table.name);
                // A row of theirs counts as found when some row of ours agrees in every column,
                // with an empty cell of an OLE column counting as agreement. Several rows of
                // theirs may match the same row of ours.
                const bool found = std::any_of(ourRows.begin(), ourRows.end(), [&](const auto& ourRow) {
                    for (size_t c = 0; c < ourRow.size(); ++c)
                        if (!SameValue(ourRow[c], theirRow[c])
                            && !(ourRow[c].empty() && ole.count(ToUtf8(ours.fieldNames[c]))))
                            return false;
                    return true;
                });
                // The printed row is cut at 300 characters so binary values don't flood the
                // output.
                EXPECT_TRUE(found) << name << " " << ToUtf8(table.name) << ": no row like " << ::testing::PrintToString(theirRow).substr(0, 300);
                ++compared;
            }
        }
        EXPECT_EQ(user, (std::vector<std::u16string>{u"Table1", u"Table2", u"Table3", u"Table4"})) << name;
        // More than 20 rows must be compared per file, so the test cannot pass by comparing
        // nothing.
        EXPECT_GT(compared, 20u) << name;
    }
}

TEST_F(SamplesTest, ListsSavedQueriesThatReturnRecordsAndRefusesToReadThem)
{
    const auto file = samples / "real" / "queryTestV2000.mdb";
    Watch(file);
    Connection connection;
    ASSERT_TRUE(ConnectChosenDatabase(connection, file).ok());
    const auto tables = connection.ListTables();
    ASSERT_TRUE(tables.ok());
    // `listed` is what VisibleTableNames offers the user; `queries` holds only the saved queries
    // that return records.
    std::vector<std::u16string> queries, listed = VisibleTableNames(*tables);
    for (const TableEntry& entry : *tables)
        if (entry.kind == TableKind::SavedQuery)
            queries.push_back(entry.name);
    // Action, data-definition and pass-through queries are not views.
    EXPECT_EQ(queries, (std::vector<std::u16string>{u"SelectQuery", u"CrosstabQuery", u"UnionQuery"}));
    // Only the last six names are checked: the three user tables, then the three queries, in that
    // order.
    EXPECT_EQ(std::vector<std::u16string>(listed.end() - 6, listed.end()),
              (std::vector<std::u16string>{u"Table1", u"Table2", u"Table3", u"SelectQuery", u"CrosstabQuery",
                                           u"UnionQuery"}));

    // A name in other letter case (unionquery) and an action query that ListTables leaves out
    // (UpdateQuery) are refused alike, and the error carries the name as it was asked for.
    for (const std::u16string name : {u"SelectQuery", u"unionquery", u"UpdateQuery"}) {
        const auto fields = connection.ListFields(name);
        ASSERT_FALSE(fields.ok());
        EXPECT_EQ(fields.error(), errors::SavedQuery(name));
        Query query(connection);
        WorkingTables working;
        // Loading the name as a table gives the same SavedQuery error that ListFields gives.
        const auto grid = LoadRecords(query, {name, {u"ID", u"a", u"b", u"c", u"d"}}, GridColumns::AllFields, working);
        ASSERT_FALSE(grid.ok());
        EXPECT_EQ(grid.error(), errors::SavedQuery(name));
    }
}

TEST_F(SamplesTest, ReadsGuidsInTheirStandardForm)
{
    const auto file = samples / "real" / "testUnicodeCompV2003.mdb";
    Watch(file);
    Connection connection;
    ASSERT_TRUE(ConnectChosenDatabase(connection, file).ok());
    Query query(connection);
    query.SetText(u"select * from MSysNameMap order by Id");
    ASSERT_TRUE(query.Open().ok());
    ASSERT_EQ(query.Records().rowCount, 1u);
    // The same GUID stands in the row's NameMap bytes as D47881BF 98EB A347 9EDA 6D21C326C5C8.
    EXPECT_EQ(*query.FieldByName(u"GUID"), u"{BF8178D4-EB98-47A3-9EDA-6D21C326C5C8}");
}

TEST_F(SamplesTest, ReadsEveryColumnTypeOfAnAccessTable)
{
    const auto file = samples / "real" / "testV2000.mdb";
    Watch(file);
    Connection connection;
    ASSERT_TRUE(ConnectChosenDatabase(connection, file).ok());
    Query query(connection);
    query.SetText(u"select * from Table1 order by A");
    ASSERT_TRUE(query.Open().ok());
    // Text, Text, Byte, Integer, Long, Double, DateTime, Currency, Boolean
    using Row = std::vector<std::u16string>;
    const RecordSet& records = query.Records();
    ASSERT_EQ(records.rowCount, 2u);
    // A date at midnight shows without a time, currency without trailing zeros, a double as
    // written, and Booleans as True and False.
    EXPECT_EQ((std::vector<Row>{records.Row(0), records.Row(1)}),
              (std::vector<Row>{{u"a", u"b", u"0", u"0", u"0", u"0", u"1981-12-12", u"0", u"False"},
                                {u"abcdefg", u"hijklmnop", u"2", u"222", u"333333333", u"444.555", u"1974-09-21",
                                 u"3.5", u"True"}}));
}

TEST_F(SamplesTest, ReadsCompressedUnicodeTextExactly)
{
    const auto file = samples / "real" / "testUnicodeCompV2003.mdb";
    Watch(file);
    Connection connection;
    ASSERT_TRUE(ConnectChosenDatabase(connection, file).ok());
    Query query(connection);
    query.SetText(u"select * from [Table] order by [ID]");
    ASSERT_TRUE(query.Open().ok());
    std::u16string controls;
    // One string holding every code unit from 1 to 0xFF.
    for (char16_t c = 1; c <= 0xFF; ++c)
        controls += c;
    const std::vector<std::u16string> expected = {
        u"only ascii chars", u"ääkkösiä", u"Мир", u"\u03F0\u03B1\u1F76 \u03C4\u1F79\u03C4' \u1F10\u03B3\u1F7C \u039A\u1F7B\u03F0\u03BB\u03C9\u03C0\u03B1", u"漢字仮名交じり文",
        u"3L9\x1d" u"52\x02_AB(¥\x05!!V", u"ümlaut", controls,
    };
    ASSERT_EQ(query.Records().rowCount, expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // The query orders by ID, so row i must have ID i+1.
        EXPECT_EQ(query.Records().At(i, 0), FromUtf8(std::to_string(i + 1)));
        EXPECT_EQ(query.Records().At(i, 1), expected[i]) << i;
    }
}

} // namespace
} // namespace quvelin::db
