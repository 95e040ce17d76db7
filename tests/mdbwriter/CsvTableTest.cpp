// The CSV reader of quvelin-csv2mdb, and the tool itself end to end.

#include "core/Text.h"
#include "tests/mdbwriter/LibmdbFile.h"
#include "tests/mdbwriter/TestFiles.h"
#include "tools/mdbwriter/CsvTable.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace quvelin::mdbwriter::testing {
namespace {

// A bare name gives Text of length 255, and type names match regardless of case (text, Text,
// TEXT). Names may contain spaces and CJK characters. The length is checked only for Text columns.
// A header with no further lines gives no rows.
TEST(CsvTable, ReadsHeaderTypes)
{
    const TableDef t = ParseCsvTable("a,b:long,c:text(4),d:memo,e:double,f:datetime,g:bool,h:Text,名 称:TEXT(255)\n", u"t", "f.csv");
    struct Expected {
        std::u16string name;
        ColumnType type;
        int length;
    };
    const std::vector<Expected> expected = {
        {u"a", ColumnType::Text, 255},   {u"b", ColumnType::Long, 255},   {u"c", ColumnType::Text, 4},
        {u"d", ColumnType::Memo, 255},   {u"e", ColumnType::Double, 255}, {u"f", ColumnType::DateTime, 255},
        {u"g", ColumnType::Boolean, 255}, {u"h", ColumnType::Text, 255},  {u"名 称", ColumnType::Text, 255},
    };
    ASSERT_EQ(t.columns.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(t.columns[i].name, expected[i].name) << i;
        EXPECT_EQ(t.columns[i].type, expected[i].type) << i;
        if (expected[i].type == ColumnType::Text) {
            EXPECT_EQ(t.columns[i].textLength, expected[i].length) << i;
        }
    }
    EXPECT_TRUE(t.rows.empty());
}

TEST(CsvTable, ReadsValuesNullsAndQuoting)
{
    // BOM, CR LF and LF mixed, a quoted field across lines, no final line end.
    const std::string csv = "\xEF\xBB\xBF"
                            "id:long,s,m:memo,x:double,d:datetime,b:bool\r\n"
                            "-7,\"a,\"\"b\"\"\r\nc\",,1.5,2024-02-29,true\n"
                            "2147483647,\"\",\"\",-2e10,1899-12-30 06:30:15,FALSE\r\n"
                            ",,\"𠮶\",,,\n"
                            "0,\"\"\"\",x,0,2000-01-01 00:00:00,false";
    // This traces the null rules. An unquoted empty field is NULL in every column type, while a
    // quoted empty field is an empty text. A quoted CR LF stays inside the value. Doubled quotes
    // become one quote. A date without a time is midnight. Booleans accept true and FALSE.
    const TableDef t = ParseCsvTable(csv, u"表", "f.csv");
    EXPECT_EQ(t.name, u"表");
    EXPECT_EQ(t.columns[0].name, u"id") << "the BOM is not part of the first name";
    const std::vector<std::vector<Value>> expected = {
        {int32_t{-7}, std::u16string(u"a,\"b\"\r\nc"), std::monostate{}, 1.5, MakeDateTime(2024, 2, 29), true},
        {int32_t{2147483647}, std::u16string(), std::u16string(), -2e10, MakeDateTime(1899, 12, 30, 6, 30, 15), false},
        {std::monostate{}, std::monostate{}, std::u16string(u"𠮶"), std::monostate{}, std::monostate{}, std::monostate{}},
        {int32_t{0}, std::u16string(u"\""), std::u16string(u"x"), 0.0, MakeDateTime(2000, 1, 1), false},
    };
    ASSERT_EQ(t.rows.size(), expected.size());
    for (size_t r = 0; r < expected.size(); ++r)
        for (size_t c = 0; c < expected[r].size(); ++c)
            EXPECT_TRUE(t.rows[r][c] == expected[r][c]) << "row " << r << " column " << c;
}

TEST(CsvTable, ReportsBadInputWithFileAndLine)
{
    struct Case {
        std::string csv;
        std::string where; // "f.csv:LINE:"
        std::string what;  // a fragment of the message
    };
    const std::vector<Case> cases = {
        {"", "f.csv:1:", "empty"},
        {"a:foo\n", "f.csv:1:", "unknown column type \"foo\""},
        {"a:text(0)\n", "f.csv:1:", "unknown column type"},
        {"a:text(256)\n", "f.csv:1:", "unknown column type"},
        {"a,a\n", "f.csv:1:", "two columns"},
        {",b\n", "f.csv:1:", "no name"},
        {"a,b\n1\n", "f.csv:2:", "1 fields"},
        {"a,b\n\"x\ny\",1\n1\n", "f.csv:4:", "1 fields"}, // lines counted inside quotes
        {"a:long\n1\nx\n", "f.csv:3:", "whole number"},
        {"a:long\n2147483648\n", "f.csv:2:", "whole number"},
        {"a:long\n\"\"\n", "f.csv:2:", "whole number"},
        {"a:double\n1,5x\n", "f.csv:2:", "fields"},
        {"a:double\nabc\n", "f.csv:2:", "not a number"},
        {"a:datetime\n2023-02-29\n", "f.csv:2:", "not a date"},
        {"a:datetime\n2024-1-05\n", "f.csv:2:", "not a date"},
        {"a:datetime\n2024-01-05 24:00:00\n", "f.csv:2:", "not a date"},
        {"a:datetime\n2024-01-05T10:00:00\n", "f.csv:2:", "not a date"},
        {"a:bool\nyes\n", "f.csv:2:", "true or false"},
        {"a:text(2)\nabc\n", "f.csv:2:", "longer than 2"},
        {"a:text(2)\n𠮶x\n", "f.csv:2:", "longer than 2"},
        {"a\n\"open\nstill open\n", "f.csv:2:", "not closed"},
        {"a\n\"x\"y\n", "f.csv:2:", "after a closing quote"},
        {"a\nx\"y\n", "f.csv:2:", "quote inside"},
        {"a\n\xFF\xFE\n", "f.csv:2:", "UTF-8"},
        {"a\nx\ry\n", "f.csv:2:", "carriage return"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.csv);
        try {
            ParseCsvTable(c.csv, u"t", "f.csv");
            ADD_FAILURE() << "no error";
        } catch (const CsvError& e) {
            const std::string message = e.what();
            // rfind with start 0 can only match at position 0, so this checks that the message
            // starts with the prefix.
            EXPECT_EQ(message.rfind(c.where, 0), 0u) << message;
            EXPECT_NE(message.find(c.what), std::string::npos) << message;
        }
    }
}

// QUVELIN_CSV2MDB is the tool's path. Single quotes keep paths with spaces whole. Output is
// discarded, and the result is std::system's status, which is 0 only on success.
int RunTool(const std::string& arguments)
{
    return std::system((std::string("'") + QUVELIN_CSV2MDB + "' " + arguments + " >/dev/null 2>&1").c_str());
}

// Each table is named after its file's stem, spaces and CJK included. Tables come in argument
// order, and system tables are filtered out by libmdb's own judgement. The empty unquoted 调 field
// reads back as "", since libmdb prints NULL and empty text alike.
TEST(Csv2mdb, BuildsOneTablePerFileNamedAfterIt)
{
    const TestFolder folder;
    {
        std::ofstream(folder / "普通话字表.csv") << "编号:long,字:text(4),调\n1,东,55\n2,𠮶,\n";
        std::ofstream(folder / "two words.csv") << "a\n\"x\"\n";
    }
    const auto out = folder / "out.mdb";
    ASSERT_EQ(RunTool("'" + out.string() + "' '" + (folder / "普通话字表.csv").string() + "' '" +
                      (folder / "two words.csv").string() + "'"),
              0);
    const LibmdbFile file(out.string());
    std::vector<std::string> user;
    for (const CatalogTable& t : file.Tables())
        if (!t.system)
            user.push_back(t.name);
    EXPECT_EQ(user, (std::vector<std::string>{"普通话字表", "two words"}));
    const ReadTable t = file.Read("普通话字表");
    EXPECT_EQ(t.columnNames, (std::vector<std::string>{"编号", "字", "调"}));
    EXPECT_EQ(t.rows, (std::vector<std::vector<std::string>>{{"1", "东", "55"}, {"2", "𠮶", ""}}));
}

TEST(Csv2mdb, FailsWithoutWritingOnBadInput)
{
    const TestFolder folder;
    std::ofstream(folder / "bad.csv") << "a:long\n1\nx\n";
    const auto out = folder / "out.mdb";
    EXPECT_NE(RunTool("'" + out.string() + "' '" + (folder / "bad.csv").string() + "'"), 0);
    EXPECT_NE(RunTool("'" + out.string() + "' '" + (folder / "missing.csv").string() + "'"), 0);
    EXPECT_NE(RunTool("'" + out.string() + "'"), 0) << "no CSV given";
    EXPECT_FALSE(std::filesystem::exists(out));
}

} // namespace
} // namespace quvelin::mdbwriter::testing
