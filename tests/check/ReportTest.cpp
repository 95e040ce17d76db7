// The report as tables and as a CSV file Excel opens; the statistics.

#include "check/Check.h"
#include "check/ReportCsv.h"
#include "core/ReportTable.h"
#include "core/Statistics.h"
#include "core/Text.h"
#include "tests/core/CoreFixtures.h"

#include <gtest/gtest.h>

namespace quvelin {
namespace {

// Kinds and fields are labelled k and f followed by their enum numbers, so the expected rows below
// name them without the product's wording; a suggestion is an arrow before the replacement, or
// empty.
ReportWords TestWords()
{
    ReportWords w;
    w.findingsHeader = {u"kind", u"field", u"value", u"code points", u"IDs", u"count", u"suggestion"};
    w.statisticsHeader = {u"part", u"item", u"count", u"examples"};
    w.kind = [](FindingKind k) { return u"k" + FromUtf8(std::to_string(static_cast<int>(k))); };
    w.field = [](FindingField f) { return u"f" + FromUtf8(std::to_string(static_cast<int>(f))); };
    w.suggestion = [](const Finding& f) { return f.replacement ? u"→" + *f.replacement : std::u16string(); };
    // Joins the IDs and the examples inside one cell, as in "#1, A7" and "巴, 把".
    w.separator = u", ";
    return w;
}

TEST(Statistics, CountsAndTheFirstDistinctExamples)
{
    const WorkingTables tables = test::Loaded({
        {u"1", u"巴", u"p", u"a", u"55"}, {u"2", u"巴", u"p", u"a", u"33"}, {u"3", u"", u"p", u"a", u"55"},
        {u"4", u"把", u"p", u"o", u"55"}, {u"5", u"𠮶", u"", u"a", u"55"},  {u"6", u"疤", u"p", u"a", u"55"},
    });
    // With a limit of 2, initial p counts rows 1, 2, 3, 4 and 6 (row 5's initial is blank) and
    // takes 巴 and 把, skipping the repeated 巴 and row 3's blank character; final a counts five rows
    // and takes 巴 and 𠮶.
    const Statistics s = ComputeStatistics(tables, 2);
    ASSERT_EQ(s.initials.size(), 1u); // the blank initial is no item
    EXPECT_EQ(s.initials[0], (ItemStatistics{u"p", 5, {u"巴", u"把"}}));
    ASSERT_EQ(s.finals.size(), 2u);
    EXPECT_EQ(s.finals[0], (ItemStatistics{u"a", 5, {u"巴", u"𠮶"}}));
    EXPECT_EQ(s.finals[1], (ItemStatistics{u"o", 1, {u"把"}}));
    // Tone 55 appears in rows 1, 3, 4, 5 and 6, so its count is 5 and it comes first.
    ASSERT_EQ(s.tones.size(), 2u);
    EXPECT_EQ(s.tones[0].item, u"55");
    EXPECT_EQ(s.tones[0].count, 5u);
}

TEST(ReportTables, NothingLoadedNothingFound)
{
    // Default-constructed tables with no records.
    const WorkingTables empty;
    const auto report = check::RunChecks(empty);
    EXPECT_TRUE(report.findings.empty());
    EXPECT_TRUE(report.statistics.initials.empty() && report.statistics.finals.empty() && report.statistics.tones.empty());
    EXPECT_TRUE(FindingsTable(report.findings, empty, TestWords()).rows.empty());
}

TEST(ReportTables, OneRowPerFindingAndPerItem)
{
    // The first record's blank ID shows as #1 in the IDs column.
    const WorkingTables tables = test::Loaded({
        {u"", u"巴", u"tʰ\u3000", u"a", u"55"}, {u"A7", u"把", u"tʰ\u3000", u"a", u"55"},
        {u"A8", u"疤", u"p", u"a", u"55"},     {u"A9", u"爸", u"p", u"a", u"55"},
    });
    const auto report = check::RunChecks(tables);
    const ReportWords words = TestWords();
    const PlainTable findings = FindingsTable(report.findings, tables, words);
    EXPECT_EQ(findings.header, std::vector<std::u16string>(words.findingsHeader.begin(), words.findingsHeader.end()));
    // The code points column lists each code unit of the value as U+ and four hex digits; the
    // count column matches the two records named.
    const std::vector<std::vector<std::u16string>> expected = {
        {u"k0", u"f0", u"", u"", u"#1", u"1", u""},
        {u"k12", u"f2", u"tʰ\u3000", u"U+0074 U+02B0 U+3000", u"#1, A7", u"2", u"→tʰ"},
    };
    EXPECT_EQ(findings.rows, expected);

    const PlainTable stats = StatisticsTable(report.statistics, words);
    // Items come in the order first seen, with initials before finals before tones, each row
    // headed by its field label.
    const std::vector<std::vector<std::u16string>> expectedStats = {
        {u"f2", u"tʰ\u3000", u"2", u"巴, 把"}, {u"f2", u"p", u"2", u"疤, 爸"},
        {u"f3", u"a", u"4", u"巴, 把, 疤, 爸"}, {u"f4", u"55", u"4", u"巴, 把, 疤, 爸"},
    };
    EXPECT_EQ(stats.rows, expectedStats);
}

TEST(ReportTables, IDsStopAtWhatASpreadsheetCellHolds)
{
    // 40,000 records left out for one tone: the count says 40000, the IDs
    // fill one cell and end in an ellipsis.
    std::vector<test::Record> records;
    for (int i = 0; i < 40000; ++i)
        records.push_back({FromUtf8(std::to_string(100000 + i)), u"字", u"p", u"a", u"33"});
    WorkingTables tables = test::Loaded(records);
    // With p, a and 55 as the only items in the orders, every record is left out for tone 33
    // alone, which gives exactly one finding.
    tables.pxShengArray = {u"p"};
    tables.pxYunArray = {u"a"};
    tables.pxDiaoArray = {u"55"};
    const auto findings = LeftOutFindings(tables);
    ASSERT_EQ(findings.size(), 1u);
    const PlainTable table = FindingsTable(findings, tables, TestWords());
    const std::u16string& ids = table.rows[0][kIDsColumn];
    // The IDs are cut to fit one cell and stop within 10 units of its limit, ending in an
    // ellipsis, while the count column still gives the full 40000.
    EXPECT_LE(ids.size(), kMaxCellLength);
    EXPECT_GT(ids.size(), kMaxCellLength - 10);
    EXPECT_TRUE(ids.starts_with(u"100000, 100001, "));
    EXPECT_TRUE(ids.ends_with(u", …"));
    EXPECT_EQ(table.rows[0][kCountColumn], u"40000");
}

TEST(ReportCsv, ExcelReadsItAsWritten)
{
    PlainTable table;
    table.header = {u"a", u"b"};
    // Each pair is a cell and the bytes expected for it: quoted when it holds a comma, quote or
    // line break, with quotes doubled; a leading =, +, @ or lone - gets an apostrophe; "+1+1" and
    // text a spreadsheet would turn into a number, date, time or boolean are written as a ="..."
    // formula; plain integers stay as they are.
    const std::vector<std::pair<std::u16string, std::string>> cells = {
        {u"plain", "plain"},
        {u"a, b", "\"a, b\""},
        {u"say \"hi\"", "\"say \"\"hi\"\"\""},
        {u"two\r\nlines", "\"two\r\nlines\""},
        {u"𠮶ŋ̍", "𠮶ŋ̍"},
        {u"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
        {u"+cmd", "'+cmd"},
        {u"+1+1", "\"=\"\"+1+1\"\"\""}, // as text, never run
        {u"@SUM(A1)", "'@SUM(A1)"},
        {u"-5", "-5"},       // a plain number stays a number
        {u"-", "'-"},
        {u"", ""},
        // what a spreadsheet would show otherwise is written as text
        {u"015", "\"=\"\"015\"\"\""},
        {u"55.0", "\"=\"\"55.0\"\"\""},
        {u"2024-03-05", "\"=\"\"2024-03-05\"\"\""},
        {u"1-May", "\"=\"\"1-May\"\"\""},
        {u"5月1日", "\"=\"\"5月1日\"\"\""},
        {u"12:30", "\"=\"\"12:30\"\"\""},
        {u"1,5", "\"=\"\"1,5\"\"\""},
        {u"TRUE", "\"=\"\"TRUE\"\"\""},
        {u"45413", "45413"},
        {u"U+0033 U+0030", "U+0033 U+0030"},
        {u"pa55", "pa55"},
        {u"001、002", "001、002"},
    };
    for (const auto& [cell, csv] : cells)
        table.rows.push_back({cell, u"x"});
    // Header first; every record, header included, ends in CRLF.
    std::string expected = "a,b\r\n";
    for (const auto& [cell, csv] : cells)
        expected += csv + ",x\r\n";
    EXPECT_EQ(check::CsvRecords(table), expected);

    PlainTable stats;
    stats.header = {u"s"};
    stats.rows = {{u"1"}};
    // The full file starts with the UTF-8 byte order mark, then the findings table, a blank line
    // and the statistics table.
    EXPECT_EQ(check::ReportCsv(table, stats), "\xEF\xBB\xBF" + expected + "\r\ns\r\n1\r\n");
}

} // namespace
} // namespace quvelin
