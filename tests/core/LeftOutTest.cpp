/*
 * Checks LeftOutEntries, which gives each loaded row the sort skips together with its reasons as a
 * bit set. It also checks that these rows and the rows BuildSortedTable takes add up to the whole
 * table.
 */
#include "core/HomophoneOrder.h"
#include "core/LeftOut.h"
#include "tests/core/CoreFixtures.h"

#include <gtest/gtest.h>

#include <set>

namespace quvelin {
namespace {

TEST(LeftOutEntries, NamesEveryReasonAnEntryIsNotSorted)
{
    WorkingTables tables = test::Loaded({
        {u"1", u"巴", u"p", u"a", u"33"},   // taken
        {u"2", u"疤", u"", u"a", u"33"},    // blank initial
        {u"3", u"把", u"p", u"", u"55"},    // blank final
        {u"4", u"爸", u"pʰ", u"a", u"21"},  // initial and tone not listed
        {u"5", u"打", u"t", u"ai", u""},    // final not listed, blank tone
        {u"6", u"他", u"t", u"a", u"33 "},  // a trailing space is another value
    });
    tables.pxYunArray = {u"a", u"o"};
    tables.pxShengArray = {u"p", u"t"};
    tables.pxDiaoArray = {u"33", u"55"};
    const auto left = LeftOutEntries(tables);
    // Row 0 is taken, so five of the six rows come back, in row order and numbered from zero.
    ASSERT_EQ(left.size(), 5u);
    const uint8_t expected[][2] = {{1, kBlankInitial},
                                   {2, kBlankFinal},
                                   {3, kInitialNotListed | kToneNotListed},
                                   {4, kFinalNotListed | kBlankTone},
                                   {5, kToneNotListed}};
    // A row can carry several reasons at once, so whole bit sets are compared.
    for (size_t i = 0; i < left.size(); ++i) {
        EXPECT_EQ(left[i].row, expected[i][0]);
        EXPECT_EQ(left[i].reasons, expected[i][1]) << "row " << left[i].row;
    }
}

TEST(LeftOutEntries, ExactlyTheEntriesTheSortDoesNotTake)
{
    WorkingTables tables = test::Loaded(test::ExampleRecords());
    tables.pxYunArray = {u"a"};
    tables.pxShengArray = {u"p", u"k"};
    tables.pxDiaoArray = {u"33", u"55"};
    const auto left = LeftOutEntries(tables);
    // Worked: only p a 33 and p a 55 fit the lists, so 巴, 疤 and 把 are taken and the other six rows
    // are left out.
    const int taken = BuildSortedTable(tables, 2);
    EXPECT_EQ(left.size() + static_cast<size_t>(taken), tables.YunArray.size());
    std::set<std::u16string_view> sortedIds(tables.SortedTable[kSortedID].begin(), tables.SortedTable[kSortedID].end());
    // The example IDs are all different, so a shared ID would mean the row was taken.
    for (const auto& entry : left)
        EXPECT_FALSE(sortedIds.contains(tables.IDArray[entry.row]));
}

} // namespace
} // namespace quvelin
