#include "core/HomophoneOrder.h"
#include "tests/core/CoreFixtures.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace quvelin {
namespace {

using test::Record;

std::u16string Characters(const WorkingTables& tables)
{
    std::u16string out;
    for (const auto& z : tables.SortedTable[kSortedZimu])
        out += z;
    return out;
}

TEST(BuildSortedTable, OrdersTheExampleByEachModesHierarchy)
{
    struct Case {
        SortMode mode;
        std::u16string characters;
    };
    const Case cases[] = {
        {0, u"巴疤把爸打波玻簸哥"}, // final, initial, tone
        {1, u"巴疤把打爸波玻哥簸"}, // final, tone, initial
        {2, u"巴疤把爸波玻簸打哥"}, // initial, final, tone
        {3, u"巴疤波玻把簸爸打哥"}, // initial, tone, final
        {4, u"巴疤波玻哥把打簸爸"}, // tone, final, initial
        {5, u"巴疤波玻哥把簸打爸"}, // tone, initial, final
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        WorkingTables tables = test::Loaded(test::ExampleRecords());
        test::SetExampleOrders(tables);
        const WorkingTables before = tables;
        EXPECT_EQ(BuildSortedTable(tables, c.mode), 9);
        EXPECT_EQ(Characters(tables), c.characters);
        for (const auto& column : tables.SortedTable)
            EXPECT_EQ(column.size(), 9u);
        // Each row holds the five values of one record, the final in column 2 and the initial in column 3.
        for (size_t r = 0; r < 9; ++r) {
            const auto& t = tables.SortedTable;
            const auto& id = t[kSortedID][r];
            const size_t row = std::find(before.IDArray.begin(), before.IDArray.end(), id) - before.IDArray.begin();
            ASSERT_LT(row, 9u);
            EXPECT_EQ(t[kSortedZimu][r], before.ZimuArray[row]);
            EXPECT_EQ(t[kSortedYun][r], before.YunArray[row]);
            EXPECT_EQ(t[kSortedSheng][r], before.ShengArray[row]);
            EXPECT_EQ(t[kSortedDiao][r], before.DiaoArray[row]);
        }
        // The loaded columns and the order lists are left as they were.
        EXPECT_EQ(tables.YunArray, before.YunArray);
        EXPECT_EQ(tables.pxYunArray, before.pxYunArray);
        EXPECT_EQ(tables.pxShengArray, before.pxShengArray);
        EXPECT_EQ(tables.pxDiaoArray, before.pxDiaoArray);
    }
}

TEST(BuildSortedTable, TakesOnlyEntriesWhoseKeysAreAllListed)
{
    const std::vector<Record> records = {
        {u"1", u"甲", u"p", u"a", u"33"},
        {u"2", u"乙", u"p", u"", u"33"},  // empty final: never taken, even with an empty list entry
        {u"3", u"丙", u"p", u"a", u"44"}, // tone not listed
        {u"4", u"丁", u"", u"a", u"33"},  // empty initial not listed
        {u"5", u"戊", u"t", u"o", u"33"},
        {u"6", u"己", u"p", u"A", u"33"}, // letter case matters
    };
    WorkingTables tables = test::Loaded(records);
    tables.pxYunArray = {u"", u"a", u"o"};
    tables.pxShengArray = {u"p", u"t"};
    tables.pxDiaoArray = {u"33"};
    for (SortMode mode = 0; mode < 6; ++mode) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(BuildSortedTable(tables, mode), 2);
        EXPECT_EQ(tables.SortedTable[kSortedID], (Column{u"1", u"5"}));
    }
}

TEST(BuildSortedTable, RanksARepeatedListValueByItsFirstPosition)
{
    const std::vector<Record> records = {
        {u"1", u"甲", u"p", u"a", u"33"},
        {u"2", u"乙", u"p", u"o", u"33"},
        {u"3", u"丙", u"p", u"e", u"33"},
        {u"4", u"丁", u"p", u"o", u"33"},
    };
    WorkingTables tables = test::Loaded(records);
    tables.pxYunArray = {u"o", u"e", u"a", u"o", u"e"};
    tables.pxShengArray = {u"p", u"p"};
    tables.pxDiaoArray = {u"33", u"33"};
    EXPECT_EQ(BuildSortedTable(tables, 0), 4);
    EXPECT_EQ(tables.SortedTable[kSortedID], (Column{u"2", u"4", u"3", u"1"})); // each row once, o rows first
}

TEST(BuildSortedTable, ReplacesTheWholeTableAndTakesNothingOutsideTheModes)
{
    WorkingTables tables = test::Loaded(test::ExampleRecords());
    test::SetExampleOrders(tables);
    ASSERT_EQ(BuildSortedTable(tables, 0), 9);
    for (SortMode mode : {-1, 6, 100}) {
        WorkingTables t = tables;
        EXPECT_EQ(BuildSortedTable(t, mode), 0);
        for (const auto& column : t.SortedTable)
            EXPECT_TRUE(column.empty());
    }
    // Lists that match nothing leave an empty table and the header line alone.
    tables.pxDiaoArray = {u"99"};
    EXPECT_EQ(BuildSortedTable(tables, 0), 0);
    for (const auto& column : tables.SortedTable)
        EXPECT_TRUE(column.empty());
    EXPECT_EQ(FormatSortedTable(tables), u"ID,字目,声,韵,调");
}

TEST(FormatSortedTable, WritesTheInitialBeforeTheFinalWithCrLfAndNoQuoting)
{
    WorkingTables tables = test::Loaded({
        {u"12", u"巴", u"p", u"a", u"33"},
        {u"7", u"\U00020000", u"t,h", u"o", u""}, // a comma in a value is written as it stands
    });
    tables.pxYunArray = {u"a", u"o"};
    tables.pxShengArray = {u"p", u"t,h"};
    tables.pxDiaoArray = {u"33", u"55"};
    ASSERT_EQ(BuildSortedTable(tables, 0), 1);
    EXPECT_EQ(FormatSortedTable(tables), u"ID,字目,声,韵,调\r\n12,巴,p,a,33");

    tables.DiaoArray.Set(1, u"55");
    ASSERT_EQ(BuildSortedTable(tables, 0), 2);
    EXPECT_EQ(FormatSortedTable(tables), u"ID,字目,声,韵,调\r\n12,巴,p,a,33\r\n7,\U00020000,t,h,o,55");
}

} // namespace
} // namespace quvelin
