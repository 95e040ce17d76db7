/*
 * Tests step 5's vertical table text and its blanking of SortedTable. FormatVerticalTable writes
 * each outer key as a heading set off by empty lines. It then writes one line per middle key, each
 * inner key in brackets before its characters, with lines joined by CR LF. It also blanks repeated
 * keys in SortedTable in place, so a later run in another mode sees a table with holes.
 * SortedExample loads the worked example, sets its orders and sorts it in the given mode.
 */
#include "core/HomophoneOrder.h"
#include "core/VerticalTable.h"
#include "tests/core/CoreFixtures.h"

#include <gtest/gtest.h>

namespace quvelin {
namespace {

using Lines = std::vector<std::u16string>;

WorkingTables SortedExample(SortMode mode)
{
    WorkingTables tables = test::Loaded(test::ExampleRecords());
    test::SetExampleOrders(tables);
    // EXPECT rather than ASSERT, since gtest's ASSERT macros only work in functions returning
    // void.
    EXPECT_EQ(BuildSortedTable(tables, mode), 9);
    return tables;
}

TEST(FormatVerticalTable, WorkedExamples)
{
    struct Case {
        const char* what;
        SortMode sortedIn;
        std::vector<SortMode> earlierRuns; // step 5 runs on the same table before this one
        SortMode mode;
        Lines lines;
    };
    // On the table blanked in mode 0, the t row had lost its final, so mode 2 shows "[55]打" with
    // no a line. On the full table the same mode prints the a and o lines. Sorting in mode 2 first
    // puts p's a and o rows into one group.
    const Case cases[] = {
        {"mode 0", 0, {}, 0, {u"a", u"", u"p[33]巴疤[55]把[21]爸", u"t[55]打", u"", u"o", u"", u"p[33]波玻[55]簸", u"k[33]哥"}},
        {"mode 1", 1, {}, 1,
         {u"a", u"", u"33[p]巴疤", u"55[p]把[t]打", u"21[p]爸", u"", u"o", u"", u"33[p]波玻[k]哥", u"55[p]簸"}},
        {"mode 2 on the table blanked in mode 0", 0, {0}, 2,
         {u"p", u"", u"a[33]巴疤[55]把[21]爸", u"", u"t", u"[55]打", u"", u"p", u"", u"o[33]波玻[55]簸", u"", u"k",
          u"[33]哥"}},
        {"mode 2 on the full mode-0 table", 0, {}, 2,
         {u"p", u"", u"a[33]巴疤[55]把[21]爸", u"", u"t", u"", u"a[55]打", u"", u"p", u"", u"o[33]波玻[55]簸", u"",
          u"k", u"", u"o[33]哥"}},
        {"same mode twice", 0, {0}, 0,
         {u"a", u"", u"p[33]巴疤[55]把[21]爸", u"t[55]打", u"", u"o", u"", u"p[33]波玻[55]簸", u"k[33]哥"}},
        {"mode 2 on the table sorted in mode 2", 2, {}, 2,
         {u"p", u"", u"a[33]巴疤[55]把[21]爸", u"o[33]波玻[55]簸", u"", u"t", u"", u"a[55]打", u"", u"k", u"",
          u"o[33]哥"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WorkingTables tables = SortedExample(c.sortedIn);
        for (SortMode earlier : c.earlierRuns)
            FormatVerticalTable(tables, earlier);
        const std::u16string text = FormatVerticalTable(tables, c.mode);
        EXPECT_EQ(test::Lines(text), c.lines);
    }
}

TEST(ClearRepeats, BlanksKeysRepeatedWithinTheirGroupAndLeavesIdAndCharacter)
{
    WorkingTables tables = SortedExample(0);
    const auto ids = tables.SortedTable[kSortedID];
    const auto characters = tables.SortedTable[kSortedZimu];
    ClearRepeats(tables, 0);
    const auto& t = tables.SortedTable;
    // A key is blanked when it equals the row above within the same outer groups. 疤's 33 follows
    // 巴's under p and a, so it is blanked. 打's 55 stays because its initial t starts a new group,
    // and 波's 33 stays because its final o does.
    EXPECT_EQ(t[kSortedYun], (Column{u"a", u"", u"", u"", u"", u"o", u"", u"", u""}));
    EXPECT_EQ(t[kSortedSheng], (Column{u"p", u"", u"", u"", u"t", u"p", u"", u"", u"k"}));
    EXPECT_EQ(t[kSortedDiao], (Column{u"33", u"", u"55", u"21", u"55", u"33", u"", u"55", u"33"}));
    EXPECT_EQ(t[kSortedID], ids);
    EXPECT_EQ(t[kSortedZimu], characters);

    // Sorting again brings the full keys back.
    BuildSortedTable(tables, 0);
    EXPECT_EQ(t[kSortedYun], (Column{u"a", u"a", u"a", u"a", u"a", u"o", u"o", u"o", u"o"}));
}

TEST(FormatVerticalTable, SmallTablesAndOddValues)
{
    struct Case {
        const char* what;
        std::vector<test::Record> sorted; // already in sorted order
        std::u16string text;
    };
    // An empty character still prints its tone bracket, and only the last character's trailing
    // white space is trimmed. Equal groups that are not adjacent stay apart with their keys
    // repeated, since only the row above is compared.
    const Case cases[] = {
        {"one row", {{u"1", u"巴", u"p", u"a", u"33"}}, u"a\r\n\r\np[33]巴"},
        {"empty character adds nothing", {{u"1", u"巴", u"p", u"a", u"33"}, {u"2", u"", u"p", u"a", u"55"}},
         u"a\r\n\r\np[33]巴[55]"},
        {"trailing white space of the last character goes", {{u"1", u"巴 \t", u"p", u"a", u"33"}}, u"a\r\n\r\np[33]巴"},
        {"white space inside a character stays",
         {{u"1", u"巴 ", u"p", u"a", u"33"}, {u"2", u"\U00020000", u"p", u"a", u"33"}},
         u"a\r\n\r\np[33]巴 \U00020000"},
        {"equal groups apart keep their keys",
         {{u"1", u"甲", u"p", u"a", u"33"}, {u"2", u"乙", u"p", u"o", u"33"}, {u"3", u"丙", u"p", u"a", u"33"}},
         u"a\r\n\r\np[33]甲\r\n\r\no\r\n\r\np[33]乙\r\n\r\na\r\n\r\np[33]丙"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WorkingTables tables;
        const LoadedColumns cols = test::Columns(c.sorted);
        // The rows go in as given, without BuildSortedTable, so only the formatting and blanking
        // are tested.
        tables.SortedTable = {cols.IDArray, cols.ZimuArray, cols.YunArray, cols.ShengArray, cols.DiaoArray};
        EXPECT_EQ(FormatVerticalTable(tables, 0), c.text);
    }
}

TEST(FormatVerticalTable, ModeOutsideTheSixGivesNothingAndBlanksNothing)
{
    for (SortMode mode : {-1, 6}) {
        WorkingTables tables = SortedExample(0);
        const auto before = tables.SortedTable;
        EXPECT_EQ(FormatVerticalTable(tables, mode), u"");
        EXPECT_EQ(tables.SortedTable, before);
    }
}

} // namespace
} // namespace quvelin
