// The writer's files read by Debian's mdb-* tools, a check independent of
// our own use of libmdb. Skipped where the tools are not installed.

#include "tests/mdbwriter/Fixtures.h"
#include "tests/mdbwriter/TestFiles.h"
#include "tools/mdbwriter/MdbWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

namespace quvelin::mdbwriter::testing {
namespace {

// Marker handed to mdb-export through -0, so a null field prints as this text and can be told
// apart from an empty string; expected cells with empty text are compared against it.
const char* const kNull = "@@NULL@@";

// Wraps the argument in single quotes for the shell, turning each embedded quote into '\'' (close,
// escaped quote, reopen), so "it's" becomes 'it'\''s' and spaces or non-ASCII in paths stay one
// argument.
std::string Quote(const std::string& arg)
{
    std::string out = "'";
    for (char c : arg)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// status stays -1 when popen fails; otherwise it is pclose's wait status, which is 0 only when the
// command exited with 0.
struct Output {
    int status = -1;
    std::string text;
};

Output RunCommand(const std::string& command)
{
    Output out;
    // Standard error is discarded so only the tool's standard output is compared.
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe)
        return out;
    char buffer[65536];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.text.append(buffer, n);
    // pclose runs only after end of file, so the status reflects the finished command.
    out.status = pclose(pipe);
    return out;
}

bool HaveTools()
{
    // The four lookups are joined by &&, so the status is 0 only when every one of the four tools
    // is found.
    return RunCommand("command -v mdb-ver && command -v mdb-tables && command -v mdb-count && command -v mdb-export").status == 0;
}

// getline drops each '\n', so a trailing newline adds no empty last line and empty text gives no
// lines.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// mdb-export's CSV: quoted fields may hold commas, doubled quotes and line breaks.
std::vector<std::vector<std::string>> ParseExport(const std::string& text)
{
    // A small state machine: outside quotes a comma ends a field and '\n' ends a record, while
    // every other character, '\r' included, is appended; inside quotes everything is literal
    // except a doubled quote, which yields one quote. A record is pushed only at '\n', so text
    // after the last newline is dropped. Example: "a""b",c followed by '\n' gives one record {a"b,
    // c}.
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string field;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            record.push_back(std::move(field));
            field.clear();
        } else if (c == '\n') {
            record.push_back(std::move(field));
            field.clear();
            records.push_back(std::move(record));
            record.clear();
        } else {
            field += c;
        }
    }
    return records;
}

// Run once for each shape name that ShapeNames() gives.
class MdbTools : public ::testing::TestWithParam<std::string> {};

TEST_P(MdbTools, ListCountAndExportWhatWasWritten)
{
    if (!HaveTools())
        GTEST_SKIP() << "mdb-ver, mdb-tables, mdb-count or mdb-export is not installed";
    const Shape shape = MakeShape(GetParam());
    const TestFolder folder;
    const auto path = folder / "shape.mdb";
    WriteDatabase(shape.database, path);
    const std::string file = Quote(path.string());

    EXPECT_EQ(RunCommand("mdb-ver " + file).text, "JET4\n");

    std::vector<std::string> user;
    for (const ExpectedTable& t : shape.tables)
        user.push_back(WithDefaultDecoder(t.name));
    // With -S the system tables are listed first in this order, followed by the user tables in
    // definition order.
    std::vector<std::string> all = {"MSysObjects", "MSysACEs", "MSysQueries", "MSysRelationships", "MSysAccessObjects"};
    all.insert(all.end(), user.begin(), user.end());
    EXPECT_EQ(Lines(RunCommand("mdb-tables -1 " + file).text), user);
    EXPECT_EQ(Lines(RunCommand("mdb-tables -S -1 " + file).text), all);
    // MSysObjects is expected to hold nine rows plus one per user table.
    EXPECT_EQ(RunCommand("mdb-count " + file + " MSysObjects").text, std::to_string(9 + shape.tables.size()) + "\n");
    EXPECT_EQ(RunCommand("mdb-count " + file + " MSysAccessObjects").text, "0\n");

    const Output schema = RunCommand("mdb-schema " + file);
    EXPECT_EQ(schema.status, 0);
    for (const std::string& name : user)
        EXPECT_NE(schema.text.find("CREATE TABLE [" + name + "]"), std::string::npos) << name;

    for (const ExpectedTable& t : shape.tables) {
        const std::string name = WithDefaultDecoder(t.name);
        SCOPED_TRACE(name);
        EXPECT_EQ(RunCommand("mdb-count " + file + " " + Quote(name)).text, std::to_string(t.rows.size()) + "\n");

        // -T fixes the DateTime text format so it can be compared with the expected cell text.
        const Output exported =
            RunCommand(std::string("mdb-export -0 ") + kNull + " -T '%Y-%m-%d %H:%M:%S' " + file + " " + Quote(name));
        ASSERT_EQ(exported.status, 0);
        const auto records = ParseExport(exported.text);
        // One header record with the column names, then one record per row.
        ASSERT_EQ(records.size(), t.rows.size() + 1);
        std::vector<std::string> header;
        for (const std::string& c : t.columns)
            header.push_back(WithDefaultDecoder(c));
        EXPECT_EQ(records[0], header);
        for (size_t r = 0; r < t.rows.size(); ++r) {
            ASSERT_EQ(records[r + 1].size(), t.columns.size()) << "row " << r;
            for (size_t c = 0; c < t.columns.size(); ++c) {
                const std::string& text = t.rows[r][c].text;
                // An expected cell with empty text is a null and must come out as the kNull
                // marker.
                ASSERT_TRUE(SameText(records[r + 1][c], text.empty() ? kNull : WithDefaultDecoder(text)))
                    << "row " << r << " column " << c;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, MdbTools, ::testing::ValuesIn(ShapeNames()));

} // namespace
} // namespace quvelin::mdbwriter::testing
