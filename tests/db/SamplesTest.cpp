// Databases made by Access itself, where the shared samples are present.

#include "Fixtures.h"

#include "core/Text.h"
#include "db/Load.h"

namespace quvelin::db {
namespace {

using quvelin::testing::DbTest;
using quvelin::testing::SamplesFolder;

class SamplesTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        samples = SamplesFolder();
        if (samples.empty())
            GTEST_SKIP() << "the shared .mdb samples are not at " << QUVELIN_MDB_SAMPLES;
    }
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
    for (const char* name : {"testV2000.mdb", "testUnicodeCompV2003.mdb", "queryTestV2000.mdb"}) {
        const auto file = samples / "real" / name;
        Watch(file);
        Connection connection;
        ASSERT_TRUE(ConnectChosenDatabase(connection, file).ok()) << name;
        const auto tables = connection.ListTables();
        ASSERT_TRUE(tables.ok());
        ASSERT_GE(tables->size(), 8u);
        for (const TableEntry& table : *tables) {
            const auto fields = connection.ListFields(table.name);
            ASSERT_TRUE(fields.ok() && !fields->empty()) << name << " " << ToUtf8(table.name);
            Query query(connection);
            query.SetText(u"select * from [" + table.name + u"] order by [" + fields->front() + u"]");
            const Status opened = query.Open();
            ASSERT_TRUE(opened.ok()) << name << " " << ToUtf8(table.name) << ": " << DebugText(opened.error());
            EXPECT_EQ(query.Records().fieldNames, *fields);
            for (const Expected& e : expected) {
                if (e.file == std::string(name) && e.table == table.name) {
                    EXPECT_EQ(query.Records().rowCount, e.rows) << name << " " << ToUtf8(table.name);
                }
            }
        }
    }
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
    for (char16_t c = 1; c <= 0xFF; ++c)
        controls += c;
    const std::vector<std::u16string> expected = {
        u"only ascii chars", u"ääkkösiä", u"Мир", u"\u03F0\u03B1\u1F76 \u03C4\u1F79\u03C4' \u1F10\u03B3\u1F7C \u039A\u1F7B\u03F0\u03BB\u03C9\u03C0\u03B1", u"漢字仮名交じり文",
        u"3L9\x1d" u"52\x02_AB(¥\x05!!V", u"ümlaut", controls,
    };
    ASSERT_EQ(query.Records().rowCount, expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(query.Records().At(i, 0), FromUtf8(std::to_string(i + 1)));
        EXPECT_EQ(query.Records().At(i, 1), expected[i]) << i;
    }
}

} // namespace
} // namespace quvelin::db
