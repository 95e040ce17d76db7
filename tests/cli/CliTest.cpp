// quvelin-cli as a user runs it: the real executable, its output, its
// messages and its exit status.

#include "../db/Fixtures.h"
#include "RunCli.h"

#include "core/Steps.h"
#include "core/Text.h"
#include "db/Load.h"
#include "project/Project.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include <sys/wait.h>

namespace quvelin {
namespace {

using testing::DbTest;
using testing::ReadingsTable;
namespace mw = mdbwriter;

using Outcome = testing::CliOutcome;
using testing::ShellQuote;

// Every helper here works in the fixture's folder. The order files, the stdin and stderr files
// RunCli writes and the databases Write makes all sit side by side there.
class CliTest : public DbTest {
protected:
    // Runs quvelin-cli with `args`, `input` on its standard input.
    Outcome Cli(const std::vector<std::string>& args, const std::string& input = {})
    {
        return testing::RunCli(QUVELIN_CLI, args, folder, input);
    }

    // Writes `text` in binary, so CR LF, U+3000 and invalid bytes reach the CLI as given, and
    // returns the path for --orders. Calling it twice with the same name overwrites the earlier
    // file.
    std::string Orders(const std::string& text, const std::string& name = "orders.txt")
    {
        const auto file = folder / name;
        std::ofstream(file, std::ios::binary) << text;
        return file.string();
    }

    // The readings as the window loads them on tab 2, sorted with the same
    // orders and mode, for comparison.
    WorkingTables Sorted(const std::filesystem::path& file, const db::LoadSpec& spec, const char16_t* orders[3],
                         int mode, std::u16string* sortedText = nullptr)
    {
        // EXPECT rather than ASSERT, so a failed connection or load still returns the tables and
        // the comparison below reports the mismatch.
        WorkingTables tables;
        db::Connection connection;
        EXPECT_TRUE(db::ConnectChosenDatabase(connection, file).ok());
        db::Query query(connection);
        EXPECT_TRUE(db::LoadRecords(query, spec, db::GridColumns::ChosenFields, tables).ok());
        ReadSortOrders(tables, orders[0], orders[1], orders[2]);
        auto sorted = SortStep(tables, mode);
        // `sortedText` is filled only when SortStep gives a SortOutcome. Otherwise it stays as the
        // caller passed it.
        if (sortedText && std::holds_alternative<SortOutcome>(sorted))
            *sortedText = std::get<SortOutcome>(sorted).text;
        return tables;
    }
};

// Drops each CR that directly precedes an LF, keeps a lone CR, then appends one LF. For example,
// u"a\r\nb" becomes "a\nb\n", the form compared with the CLI's output when --crlf is not given.
std::string Lf(std::u16string_view text)
{
    std::string utf8 = ToUtf8(text), lf;
    for (size_t i = 0; i < utf8.size(); ++i)
        if (!(utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n'))
            lf += utf8[i];
    return lf + "\n";
}

mw::TableDef Dialect()
{
    // A small dialect table under a name with a space and a character
    // beyond the BMP, with fields named otherwise than the default table's.
    mw::TableDef table = testing::EmptyReadingsTable(u"字 表𠊎", testing::kChineseFields);
    // Columns are character, initial, final and tone. Initial p occurs 7 times (four rows with a,
    // three with o), t once and k twice. Tone 33 occurs 5 times, 55 four times and 21 once.
    const char16_t* rows[][4] = {
        {u"巴", u"p", u"a", u"33"}, {u"疤", u"p", u"a", u"33"}, {u"把", u"p", u"a", u"55"}, {u"爸", u"p", u"a", u"21"},
        {u"打", u"t", u"a", u"55"}, {u"波", u"p", u"o", u"33"}, {u"玻", u"p", u"o", u"33"}, {u"簸", u"p", u"o", u"55"},
        {u"哥", u"k", u"o", u"33"}, {u"𠮶", u"k", u"o", u"55"},
    };
    testing::AddNumberedReadings(table, rows);
    return table;
}

// The ID, character, initial, final and tone fields, in the order every --fields here gives them.
const std::string kFields = "编号,字,声母,韵母,声调";

TEST_F(CliTest, ListsTablesAndFieldsAndTheInventory)
{
    mw::DatabaseDef def;
    def.tables = {ReadingsTable(u"ziyinku", 3), Dialect()};
    const std::string file = Write(def).string();

    Outcome tables = Cli({"tables", file});
    EXPECT_EQ(tables.status, 0) << tables.err;
    // The system table comes first, then the two tables in the order def.tables lists them.
    EXPECT_EQ(tables.out, "MSysAccessObjects\nziyinku\n字 表𠊎\n");

    Outcome fields = Cli({"fields", file, "字 表𠊎"});
    EXPECT_EQ(fields.status, 0) << fields.err;
    EXPECT_EQ(fields.out, "编号\n字\n声母\n韵母\n声调\n");

    Outcome inventory = Cli({"inventory", file, "--table", "字 表𠊎", "--fields", kFields});
    EXPECT_EQ(inventory.status, 0) << inventory.err;
    // Each list follows the order of first appearance in Dialect's rows: p at 巴, t at 打, k at 哥;
    // likewise for finals and tones.
    EXPECT_EQ(inventory.out, "声：p t k\n韵：a o\n调：33 55 21\n");

    Outcome json = Cli({"inventory", file, "--table", "字 表𠊎", "--fields", kFields, "--json"});
    EXPECT_EQ(json.status, 0) << json.err;
    EXPECT_NE(json.out.find("\"records\": 10"), std::string::npos) << json.out;
    // p's count of 7 is the four a-rows plus the three o-rows.
    EXPECT_NE(json.out.find("\"count\": 7,\n            \"item\": \"p\""), std::string::npos) << json.out;
}

TEST_F(CliTest, ReadsATextTableInItsEncodingAndGuessesTheTableAndFields)
{
    const std::string file = std::string(QUVELIN_DB_FIXTURES) + "/gb18030.csv";
    Outcome tables = Cli({"tables", file});
    EXPECT_EQ(tables.status, 0) << tables.err;
    EXPECT_EQ(tables.out, "gb18030\n");
    // The detected encoding goes to standard error, so standard output holds only the table name,
    // taken from the file's name.
    EXPECT_EQ(tables.err, "文件编码：GB18030（简体中文）\n");
    Outcome json = Cli({"fields", file, "gb18030", "--json"});
    EXPECT_NE(json.out.find("\"encoding\": \"GB18030\""), std::string::npos) << json.out;

    // One table, fields named 编号, 字, 声母, 韵母, 声调: nothing to give.
    Outcome inventory = Cli({"inventory", file});
    EXPECT_EQ(inventory.status, 0) << inventory.err;
    EXPECT_EQ(inventory.out, "声：∅ k p\n韵：a ɐt\n调：55 33 35 214 51 0\n");
}

TEST_F(CliTest, SortsAndLaysOutEveryModeAsTheStepsDo)
{
    mw::DatabaseDef def;
    def.tables = {Dialect()};
    const auto file = Write(def);
    // Leading and trailing spaces, a CR LF, a U+3000 between tones and a trailing blank line. The
    // CLI must read these as the three plain lists on the next line, or the outputs below differ
    // from the steps'.
    const std::string orders = Orders("p t k\n a  o \r\n33\u300055 21\n\n");
    const char16_t* lists[3] = {u"p t k", u"a o", u"33 55 21"};
    const db::LoadSpec spec{u"字 表𠊎", {u"编号", u"字", u"声母", u"韵母", u"声调"}};
    // Even modes are passed by name and odd ones as digits, so both spellings of --mode are tried.
    // Mode 2's name uses ASCII hyphens, while modes 0 and 4 use full-width dashes.
    for (int mode = 0; mode < 6; ++mode) {
        SCOPED_TRACE(mode);
        std::u16string sortedText;
        WorkingTables tables = Sorted(file, spec, lists, mode, &sortedText);
        // std::get throws if VerticalTableStep gives anything other than text, which fails the
        // test for that mode.
        const std::u16string vertical = std::get<std::u16string>(VerticalTableStep(tables, mode));
        const std::string modeArg = mode % 2 ? std::to_string(mode) : ToUtf8(std::u16string(
            std::array<const char16_t*, 6>{u"韵－声－调", u"", u"声-韵-调", u"", u"调－韵－声", u""}[mode]));

        Outcome sorted = Cli({"sorted", file.string(), "--table", "字 表𠊎", "--fields", kFields, "--orders", orders,
                              "--mode", modeArg});
        EXPECT_EQ(sorted.status, 0) << sorted.err;
        EXPECT_EQ(sorted.out, Lf(sortedText));

        Outcome syllabary = Cli({"syllabary", file.string(), "--table", "字 表𠊎", "--fields", kFields, "--orders",
                                 orders, "--mode", modeArg});
        EXPECT_EQ(syllabary.status, 0) << syllabary.err;
        EXPECT_EQ(syllabary.out, Lf(vertical));

        // --crlf gives the pane's text exactly, with no line end added.
        Outcome crlf = Cli({"syllabary", file.string(), "--table", "字 表𠊎", "--fields", kFields, "--orders",
                            orders, "--mode", modeArg, "--crlf"});
        EXPECT_EQ(crlf.out, ToUtf8(vertical));
    }
}

TEST_F(CliTest, OrdersFromStandardInputAndInlineLists)
{
    mw::DatabaseDef def;
    def.tables = {Dialect()};
    const std::string file = Write(def).string();
    const std::vector<std::string> base = {"syllabary", file, "--table", "字 表𠊎", "--fields", kFields};
    auto with = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = base;
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    };
    // Only the o rows appear, because the finals list holds just o. k comes before p and 55 before
    // 33, as the lists order them.
    const std::string expected = "o\n\nk[55]𠮶[33]哥\np[55]簸[33]波玻\n";

    // "-" reads the orders from standard input, and the input starts with a UTF-8 byte order mark
    // that must not end up in the initials.
    Outcome piped = Cli(with({"--orders", "-"}), "\xEF\xBB\xBF" "k p\no\n55 33\n");
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.out, expected);

    // A tab separates the tones, as a space does.
    Outcome inline3 = Cli(with({"--initials", "k p", "--finals", "o", "--tones", "55\t33"}));
    EXPECT_EQ(inline3.status, 0) << inline3.err;
    EXPECT_EQ(inline3.out, expected);

    // An inline list stands in for its line of the file.
    Outcome mixed = Cli(with({"--orders", Orders("p\no\n55 33\n"), "--initials", "k p"}));
    EXPECT_EQ(mixed.out, expected);
}

TEST_F(CliTest, RefusesWhatTheWindowRefusesInItsWords)
{
    mw::DatabaseDef def;
    // Each case below must exit with status 1, print its exact message on standard error and print
    // nothing on standard output. "one" is used for the not-yet-generated message, and "seven" for
    // the fewer-than-eight-records check.
    def.tables = {Dialect(), ReadingsTable(u"seven", 7), ReadingsTable(u"one", 1)};
    const auto file = Write(def);
    const std::string f = file.string();
    const std::string orders = Orders("p t k\na o\n33 55 21\n");
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const Case cases[] = {
        {{"sorted", f, "--table", "one", "--orders", orders}, "您还没有生成同音字汇，不能进行这步操作！\n"},
        {{"syllabary", f, "--table", "字 表𠊎", "--fields", kFields, "--initials", "x", "--finals", "y", "--tones",
          "z"},
         "您还没有排序同音字汇，不能进行这步操作！\n"},
        {{"inventory", f, "--table", "seven"}, "记录少于8条，不能分析声、韵、调。\n"},
        {{"inventory", f, "--table", "nothere"}, "数据库中找不到表：nothere\n"},
        {{"inventory", f, "--table", "seven", "--fields", "ID,zimu,sheng,yun,tone"}, "表“seven”中找不到字段：tone\n"},
        {{"tables", (folder / "missing.mdb").string()}, "数据库文件不存在：" + (folder / "missing.mdb").string() + "\n"},
        {{"sorted", f, "--table", "seven", "--orders", (folder / "none.txt").string()},
         "无法读取排序文件：" + (folder / "none.txt").string() + "\n"},
        {{"sorted", f, "--table", "seven", "--orders", Orders("a\nb\nc\nd\n", "four.txt")},
         "排序文件应只有三行（声母、韵母、声调）：" + (folder / "four.txt").string() + "\n"},
        {{"sorted", f, "--table", "seven", "--orders", Orders("p\xFF\n", "latin1.txt")},
         "排序文件不是 UTF-8 文本：" + (folder / "latin1.txt").string() + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args.back());
        Outcome o = Cli(c.args);
        EXPECT_EQ(o.status, 1);
        EXPECT_EQ(o.err, c.err);
        EXPECT_EQ(o.out, "");
    }
}

TEST_F(CliTest, AProjectGivesTheFileTableFieldsOrdersAndMode)
{
    mw::DatabaseDef def;
    def.tables = {Dialect()};
    const auto file = Write(def);
    project::Project p;
    // The project carries the file, table, fields, the three order lists and mode 1. Mode 1 puts
    // tones first, with initials in brackets.
    p.tab = {QString::fromStdString(file.string()), QStringLiteral("字 表𠊎"),
             {"编号", "字", "声母", "韵母", "声调"}, {}, QStringLiteral("k p"), QStringLiteral("o\n"),
             QStringLiteral("55\t33"), 1};
    const auto projectFile = folder / "点.quvelin";
    ASSERT_TRUE(project::WriteProject(p, QString::fromStdString(projectFile.string())).ok());

    Outcome fromProject = Cli({"syllabary", "--project", projectFile.string()});
    EXPECT_EQ(fromProject.status, 0) << fromProject.err;
    EXPECT_EQ(fromProject.out, "o\n\n55[k]𠮶[p]簸\n33[k]哥[p]波玻\n");

    // What the command line gives goes first.
    Outcome overridden = Cli({"syllabary", "--project", projectFile.string(), "--mode", "0", "--tones", "33"});
    EXPECT_EQ(overridden.out, "o\n\nk[33]哥\np[33]波玻\n");

    // A file that parses but has the wrong "format" value. The message names that key.
    std::ofstream(folder / "bad.quvelin") << "{\"format\": \"something else\"}";
    Outcome bad = Cli({"inventory", "--project", (folder / "bad.quvelin").string()});
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err, "不是本程序的项目文件，或文件已损坏（format）：" + (folder / "bad.quvelin").string() + "\n");
}

TEST_F(CliTest, ChecksTheDataAndReportsWhatTheSortWouldLeaveOut)
{
    mw::DatabaseDef def;
    mw::TableDef table = Dialect();
    // Row indexes count from 0, and columns go ID, character, initial, final, tone. So 疤 gets pʰ,
    // 把 gets ph and 爸 gets tone 21.0. In the TSV, ph is record ID 3 and 21.0 is record ID 4, each
    // with a count of 1.
    table.rows[1][2] = mw::Value(std::u16string(u"pʰ")); // two spellings of one initial
    table.rows[2][2] = mw::Value(std::u16string(u"ph"));
    table.rows[3][4] = mw::Value(std::u16string(u"21.0")); // a tone a spreadsheet made a number
    def.tables = {table};
    const std::string f = Write(def).string();
    const std::vector<std::string> base = {"check", f, "--table", "字 表𠊎", "--fields", kFields};

    Outcome tsv = Cli(base);
    EXPECT_EQ(tsv.status, 0) << tsv.err;
    EXPECT_EQ(tsv.out.rfind("类别\t字段\t值\t码位\t记录ID\t条数\t建议\n", 0), 0u) << tsv.out;
    EXPECT_NE(tsv.out.find("\tph\tU+0070 U+0068\t3\t1\t"), std::string::npos) << tsv.out;
    EXPECT_NE(tsv.out.find("\t21.0\tU+0032 U+0031 U+002E U+0030\t4\t1\t"), std::string::npos) << tsv.out;
    // Without orders, nothing is reported as left out.
    EXPECT_EQ(tsv.out.find("left-out"), std::string::npos);

    // With orders, the entries the sort would leave out are listed too.
    auto withOrders = base;
    // The tones omit 21, so 爸 is expected to be reported as left out. Its tone 21.0 is also
    // expected to carry the replacement "21".
    for (const char* a : {"--initials", "p t k", "--finals", "a o", "--tones", "33 55", "--json"})
        withOrders.push_back(a);
    Outcome json = Cli(withOrders);
    EXPECT_EQ(json.status, 0) << json.err;
    for (const char* expected : {"\"kind\": \"look-alike\"", "\"kind\": \"tone-as-decimal\"", "\"kind\": \"left-out\"",
                                 "\"replacement\": \"21\""})
        EXPECT_NE(json.out.find(expected), std::string::npos) << expected << "\n" << json.out;
}

TEST_F(CliTest, ADamagedFileIsADamagedFile)
{
    const auto samples = testing::SamplesFolder();
    if (samples.empty())
        GTEST_SKIP() << "the shared .mdb samples are not there";
    const auto file = samples / "damaged" / "segv-catalog-map.mdb";
    Watch(file);
    Outcome o = Cli({"inventory", file.string()});
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err, "数据库文件已损坏或无法读取：" + file.string() + "\n");
}

std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(CliTest, ABatchDoesEveryGoodFileAndFailsTheDamagedOneAlone)
{
    namespace fs = std::filesystem;
    const fs::path sources = folder / "点";
    fs::create_directories(sources);
    mw::DatabaseDef def;
    def.tables = {Dialect()};
    const fs::path written = Write(def);
    fs::copy_file(written, sources / "甲.mdb");
    fs::copy_file(written, sources / "乙.mdb");
    mw::TableDef fewer = Dialect();
    // Keeping the first 8 rows drops 哥 and 𠮶, so 丙's output below has no k line.
    fewer.rows.resize(8);
    def.tables = {fewer};
    fs::copy_file(Write(def, "fewer.mdb"), sources / "丙.mdb");
    // A damaged copy: the catalog's pages cut away.
    std::string bytes = ReadFile(written);
    // Two 4096-byte pages are kept.
    bytes.resize(4096 * 2);
    std::ofstream(sources / "丁.mdb", std::ios::binary) << bytes;
    std::ofstream(sources / "notes.pdf") << "not a data file";
    const std::string orders = Orders("p t k\na o\n33 55 21\n", "点/orders.txt");

    const fs::path out = folder / "out";
    Outcome batch = Cli({"batch", "--sources", sources.string(), "--table", "字 表𠊎", "--fields", kFields,
                         "--orders", orders, "--out", out.string(), "--jobs", "2"});
    // One failed file makes the status 1, even though the other three finished.
    EXPECT_EQ(batch.status, 1) << batch.err;
    const std::string expected = "a\n\np[33]巴疤[55]把[21]爸\nt[55]打\n\no\n\np[33]波玻[55]簸\nk[33]哥[55]𠮶\n";
    EXPECT_EQ(ReadFile(out / "甲.txt"), expected);
    EXPECT_EQ(ReadFile(out / "乙.txt"), expected);
    EXPECT_EQ(ReadFile(out / "丙.txt"), "a\n\np[33]巴疤[55]把[21]爸\nt[55]打\n\no\n\np[33]波玻[55]簸\n");
    EXPECT_FALSE(fs::exists(out / "丁.txt"));
    EXPECT_FALSE(fs::exists(out / "丁.txt.part"));
    // orders.txt and notes.pdf sit in the sources folder but must produce no output.
    EXPECT_FALSE(fs::exists(out / "orders.txt")) << "the orders file is not a source";
    EXPECT_FALSE(fs::exists(out / "notes.txt"));
    // One line per file, in name order (丁 U+4E01, 丙, 乙, 甲 U+7532), then the summary.
    const std::string src = sources.string() + "/", dst = out.string() + "/";
    EXPECT_EQ(batch.out, "失败：" + src + "丁.mdb：数据库文件已损坏或无法读取：" + src + "丁.mdb\n"
                         "完成：" + src + "丙.mdb → " + dst + "丙.txt\n"
                         "完成：" + src + "乙.mdb → " + dst + "乙.txt\n"
                         "完成：" + src + "甲.mdb → " + dst + "甲.txt\n"
                         "完成 3 个，失败 1 个。\n");
    EXPECT_EQ(batch.err, "") << "no progress bar when standard error is not a terminal";

    // Projects: each its own source, orders and mode; all done, status 0.
    project::Project p;
    p.tab = {QString::fromStdString((sources / "甲.mdb").string()), QStringLiteral("字 表𠊎"),
             {"编号", "字", "声母", "韵母", "声调"}, {}, QStringLiteral("k p"), QStringLiteral("o"),
             QStringLiteral("55 33"), 1};
    ASSERT_TRUE(project::WriteProject(p, QString::fromStdString((folder / "a.quvelin").string())).ok());
    // The second project differs only in its source, 丙. That file lacks 哥 and 𠮶, so b.txt has only
    // the p entries.
    p.tab.source = QString::fromStdString((sources / "丙.mdb").string());
    ASSERT_TRUE(project::WriteProject(p, QString::fromStdString((folder / "b.quvelin").string())).ok());
    Outcome projects = Cli({"batch", (folder / "a.quvelin").string(), (folder / "b.quvelin").string(), "--out",
                            (folder / "out2").string()});
    EXPECT_EQ(projects.status, 0) << projects.out << projects.err;
    EXPECT_EQ(ReadFile(folder / "out2" / "a.txt"), "o\n\n55[k]𠮶[p]簸\n33[k]哥[p]波玻\n");
    EXPECT_EQ(ReadFile(folder / "out2" / "b.txt"), "o\n\n55[p]簸\n33[p]波玻\n");
}

TEST_F(CliTest, AWrongCommandLinePrintsUsage)
{
    // Each command line must exit with status 2, print the usage text on standard error and print
    // nothing on standard output. --help instead prints the usage text on standard output and
    // exits with status 0.
    const std::vector<std::vector<std::string>> wrong = {
        {},
        {"frobnicate", "x.mdb"},
        {"tables"},
        {"tables", "a.mdb", "b.mdb"},
        {"fields", "a.mdb"},
        {"sorted", "a.mdb"},                              // no orders
        {"sorted", "a.mdb", "--orders"},                  // no value
        {"sorted", "a.mdb", "--orders", "o", "--mode", "9"},
        {"sorted", "a.mdb", "--orders", "o", "--mode", "韵－韵－调"},
        {"inventory", "a.mdb", "--fields", "ID,zimu"},
        {"inventory", "a.mdb", "--frobnicate"},
        {"batch"},                                        // neither projects nor a folder
        {"batch", "p.quvelin", "--sources", "dir"},       // both
        {"batch", "--sources", "dir"},                    // a folder needs orders
        {"batch", "p.quvelin", "--jobs", "0"},
    };
    for (const auto& args : wrong) {
        Outcome o = Cli(args);
        EXPECT_EQ(o.status, 2) << (args.empty() ? "" : args[0]);
        EXPECT_NE(o.err.find("用法："), std::string::npos);
        EXPECT_EQ(o.out, "");
    }
    Outcome help = Cli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("用法：", 0), 0u);
    Outcome version = Cli({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("quvelin-cli ", 0), 0u);
}

} // namespace
} // namespace quvelin
