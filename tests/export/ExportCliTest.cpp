// quvelin-cli's exports as a user runs them: the real program on an Access
// file written by the project's writer.

#include "../db/Fixtures.h"
#include "../cli/RunCli.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include <sys/wait.h>

namespace quvelin {
namespace {

using testing::DbTest;
namespace mw = mdbwriter;

using Outcome = testing::CliOutcome;
using testing::ShellQuote;

// A field table: a blank initial, two tone values of one category (5 and
// 55), a character beyond the Basic Multilingual Plane, an unlisted initial.
mw::TableDef FieldTable()
{
    // Each row gives a character, its initial, its final and its tone value. AddNumberedReadings
    // numbers the rows in order, so 資 gets ID 1 and 基 gets ID 7, as the CSV and grid checks below
    // show.
    mw::TableDef table = testing::EmptyReadingsTable(u"ziyinku");
    const char16_t* rows[][4] = {
        {u"資", u"ts", u"ɿ", u"55"}, {u"子", u"ts", u"ɿ", u"35"}, {u"姿", u"ts", u"ɿ", u"5"}, {u"𠮶", u"k", u"ɛ", u"35"},
        {u"衣", u"", u"i", u"55"},   {u"仔", u"ts", u"ɿ", u"35"}, {u"基", u"tɕ", u"i", u"55"}, {u"无", u"x", u"i", u"55"},
    };
    testing::AddNumberedReadings(table, rows);
    return table;
}

// Each test gets a new database holding the field table, plus an orders file and a tone table
// written into DbTest's folder.
class ExportCliTest : public DbTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first because Write and folder, used below, come from it.
        DbTest::SetUp();
        mw::DatabaseDef def;
        def.tables = {FieldTable()};
        db = Write(def).string();
        // The three lines give the sort order of initials, finals and tone values. The initial x
        // is missing, so 无 is the one entry left out as not listed, and the blank initial of 衣
        // appears in no list at all.
        orders = File("orders.txt", "ts tɕ k\nɿ i ɛ\n55 5 35\n");
        // Each line gives a tone value, a category number and a category name. 55 and 5 share
        // category 1, which is why the legend shows ①阴平 55/5.
        tones = File("tones.tsv", "55\t1\t阴平\n5\t1\t阴平\n35\t3\t上声\n");
    }

    std::string File(const std::string& name, const std::string& text)
    {
        const auto file = folder / name;
        // Binary mode writes the \n line ends unchanged.
        std::ofstream(file, std::ios::binary) << text;
        return file.string();
    }

    // Runs the built CLI binary inside the test folder and returns its exit status and both output
    // streams.
    Outcome Cli(const std::vector<std::string>& args) { return testing::RunCli(QUVELIN_CLI, args, folder); }

    // Puts the syllabary command, the database and the orders file in front, so each case lists
    // only its extra options.
    std::vector<std::string> Syllabary(std::vector<std::string> more)
    {
        std::vector<std::string> args{"syllabary", db, "--orders", orders};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }

    std::string db, orders, tones;
};

TEST_F(ExportCliTest, MonographWithCategoriesAndBlankInitialsOnStandardOutput)
{
    const Outcome o = Cli(Syllabary({"--layout", "monograph", "--tones", "circled", "--tone-table", tones,
                                     "--keep-blank-initials"}));
    ASSERT_EQ(o.status, 0) << o.err;
    // Finals head the groups in the orders' sequence, and under each final the initials follow
    // their own order. 資 and 姿 both get ① because 55 and 5 share a category. The kept blank
    // initial shows as nothing before ①衣. Seven entries are taken: eight rows minus 无.
    EXPECT_EQ(o.out,
              "调类：①阴平 55/5 ③上声 35\n"
              "\n"
              "ɿ\n"
              "ts①資①姿③子仔\n"
              "\n"
              "i\n"
              "①衣\n"
              "tɕ①基\n"
              "\n"
              "ɛ\n"
              "k③𠮶\n"
              "\n"
              "共收字目 7 条，未收 1 条。未收的原因：声母不在排序中 1 条。声母为空的 1 条作零声母收入。\n");
    EXPECT_EQ(o.err, "共收字目 7 条，未收 1 条。未收的原因：声母不在排序中 1 条。声母为空的 1 条作零声母收入。\n");

    // The seed layout stays step 5's text; what was left out goes to the
    // error stream only.
    const Outcome seed = Cli(Syllabary({"--tone-style", "plain"}));
    ASSERT_EQ(seed.status, 0) << seed.err;
    EXPECT_EQ(seed.out, "ɿ\n\nts55資5姿35子仔\n\ni\n\ntɕ55基\n\nɛ\n\nk35𠮶\n");
    EXPECT_EQ(seed.err, "共收字目 6 条，未收 2 条。未收的原因：声母为空 1 条，声母不在排序中 1 条。\n");
}

TEST_F(ExportCliTest, FilesInEveryFormatAndTheJsonTable)
{
    // Each format is written with -o, so stdout stays empty. A size above 100 bytes is only a
    // coarse check that the file holds something.
    for (const char* suffix : {"docx", "odt", "pdf", "html", "txt"}) {
        const std::string out = (folder / (std::string("s.") + suffix)).string();
        const Outcome o = Cli(Syllabary({"--layout", "monograph", "-o", out}));
        EXPECT_EQ(o.status, 0) << suffix << o.err;
        EXPECT_TRUE(o.out.empty()) << suffix;
        EXPECT_GT(std::filesystem::file_size(out), 100u) << suffix;
    }
    // pdftotext -raw gives the PDF's text in stream order. Without --tones the PDF shows tone
    // values in brackets, as the check for ts[55] expects.
    const std::string pdfText = [&] {
        Outcome o;
        FILE* p = ::popen(("pdftotext -raw " + ShellQuote((folder / "s.pdf").string()) + " -").c_str(), "r");
        std::array<char, 4096> b;
        size_t n;
        while ((n = std::fread(b.data(), 1, b.size(), p)) > 0)
            o.out.append(b.data(), n);
        ::pclose(p);
        return o.out;
    }();
    EXPECT_NE(pdfText.find("ts[55]"), std::string::npos) << pdfText;

    const Outcome json = Cli(Syllabary({"--json", "--keep-blank-initials"}));
    ASSERT_EQ(json.status, 0) << json.err;
    // The expected JSON lists its keys in alphabetical order and indents by four spaces. Seven
    // entries are counted because the blank initial is kept.
    for (const char* piece : {"\"keys\": [\n        \"final\",\n        \"initial\",\n        \"tone\"\n    ]",
                              "\"entries\": 7", "\"blankInitialsKept\": 1", "\"initialNotListed\": 1",
                              "\"character\": \"𠮶\"", "\"toneGroups\""})
        EXPECT_NE(json.out.find(piece), std::string::npos) << piece << "\n" << json.out;

    // With --chars 1 each cell shows one character per tone and the entry count in brackets, so 子仔
    // shows as 子（2）. Blank initials are not kept, so the grand total is 6.
    const Outcome grid = Cli({"grid", db, "--orders", orders, "--chars", "1"});
    ASSERT_EQ(grid.status, 0) << grid.err;
    EXPECT_EQ(grid.out,
              "\tɿ\ti\tɛ\t合计\n"
              "ts\t[55]資（1） [5]姿（1） [35]子（2）\t\t\t4\n"
              "tɕ\t\t[55]基（1）\t\t1\n"
              "k\t\t\t[35]𠮶（1）\t1\n"
              "合计\t4\t1\t1\t6\n");

    const Outcome csv = Cli({"sorted", db, "--orders", orders, "--format", "csv"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    // The CSV starts with a UTF-8 byte order mark and ends its lines with CRLF.
    EXPECT_TRUE(csv.out.starts_with("\xEF\xBB\xBFID,字目,声,韵,调\r\n1,資,ts,ɿ,55\r\n")) << csv.out;
}

TEST_F(ExportCliTest, RefusesInItsWords)
{
    // The second line's category is not a number, so the run is refused with that line's number.
    File("bad-tones.tsv", "55\t1\t阴平\n35\tthree\n");
    // Status 2 marks an option value that is invalid in itself. Status 1 marks a run that fails
    // with valid options: a format that needs a file, a tone table that is malformed or
    // unreadable, or output onto the database being read. Only the start of err is compared.
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err; // the start of the message
    } cases[] = {
        {Syllabary({"--format", "docx"}), 1, "这种格式只能写入文件，请用 -o 给出文件名\n"},
        {Syllabary({"--format", "xlsx"}), 2, "命令 syllabary 不能输出 xlsx 格式\n"},
        {{"grid", db, "--orders", orders, "--format", "pdf"}, 2, "命令 grid 不能输出 pdf 格式\n"},
        {Syllabary({"--layout", "book"}), 2, "版式无效（应为 seed 或 monograph）：book\n"},
        {Syllabary({"--tone-style", "bold"}), 2, "调的写法无效"},
        {{"grid", db, "--orders", orders, "--chars", "0"}, 2, "--chars 应是 1 到 99 的数：0\n"},
        {Syllabary({"--tone-table", (folder / "bad-tones.tsv").string()}), 1,
         "调类表 " + (folder / "bad-tones.tsv").string() + " 第 2 行：调类号应是 1 到 99 的数：three\n"},
        {Syllabary({"--tone-table", (folder / "none.tsv").string()}), 1,
         "无法读取调类表：" + (folder / "none.tsv").string() + "\n"},
        {Syllabary({"-o", db, "--format", "txt"}), 1, "不能把结果写入正在读取的数据库：" + db + "\n"},
    };
    for (const Case& c : cases) {
        const Outcome o = Cli(c.args);
        EXPECT_EQ(o.status, c.status) << c.err;
        EXPECT_TRUE(o.err.starts_with(c.err)) << o.err;
        // A refusal must write nothing to stdout.
        EXPECT_TRUE(o.out.empty()) << c.err;
    }
    // The database is checked to be unchanged when the test ends.
}

} // namespace
} // namespace quvelin
