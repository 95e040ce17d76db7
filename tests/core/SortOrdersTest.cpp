/*
 * Tests how the order panes' text becomes the three order lists and how a sort mode picks its
 * keys. SplitOrderText cuts text into items. ReadSortOrders stores the split initial, final and
 * tone panes in pxShengArray, pxYunArray and pxDiaoArray and returns their counts. SortKeysOf maps
 * each of the six modes to an outer, middle and inner key column.
 */
#include "core/SortOrders.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace quvelin {
namespace {

TEST(SplitOrderText, SplitsAtSpacesTabsAndLineBreaksAndDropsOtherControls)
{
    struct Case {
        const char* what;
        std::u16string text;
        Column items;
    };
    // Separators are space, tab, CR, LF, NUL and U+3000. Other controls such as U+0001 and U+001F
    // are removed without splitting, so "a\x01o" gives the single item "ao". A surrogate pair
    // stays whole inside its item.
    const Case cases[] = {
        {"text written by step 2", u" a o e", {u"a", u"o", u"e"}},
        {"ideographic space separates", u"a\u3000o", {u"a", u"o"}},
        {"ideographic space at the ends", u"\u3000a\u3000", {u"a"}},
        {"run of spaces gives no empty item", u"a  o", {u"a", u"o"}},
        {"line break separates", u"a\r\no", {u"a", u"o"}},
        {"one item per line", u"p\npʰ\nm\n", {u"p", u"pʰ", u"m"}},
        {"line break beside a space", u"a\r\n o", {u"a", u"o"}},
        {"a column pasted from a spreadsheet", u"a\tə\r\nɔ", {u"a", u"ə", u"ɔ"}},
        {"other controls vanish inside an item", u"a\x01o \x1F" u"e", {u"ao", u"e"}},
        {"NUL separates", std::u16string(u"a\0o", 3), {u"a", u"o"}},
        {"repeats are kept", u"a o a", {u"a", u"o", u"a"}},
        {"empty text", u"", {}},
        {"only spaces and line breaks", u"  \r\n \r\n\t ", {}},
        {"beyond the BMP", u"\U00020000 \U0002A6D6ŋ", {u"\U00020000", u"\U0002A6D6ŋ"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SplitOrderText(c.text), c.items);
    }
}

TEST(ReadSortOrders, ReplacesTheListsAndCountsTheirItems)
{
    WorkingTables tables;
    // Repeats are not removed: the tone pane lists 33 twice and counts 4. The trailing CR LF of
    // the initial pane adds no item.
    OrderCounts counts = ReadSortOrders(tables, u" p t k\r\n", u"a o", u"33 55 21 33");
    EXPECT_EQ(tables.pxShengArray, (Column{u"p", u"t", u"k"}));
    EXPECT_EQ(tables.pxYunArray, (Column{u"a", u"o"}));
    EXPECT_EQ(tables.pxDiaoArray, (Column{u"33", u"55", u"21", u"33"}));
    EXPECT_EQ(counts.initials, 3u);
    EXPECT_EQ(counts.finals, 2u);
    EXPECT_EQ(counts.tones, 4u);

    // Empty panes empty the lists that an earlier run filled.
    counts = ReadSortOrders(tables, u"", u" \r\n ", u"");
    EXPECT_TRUE(tables.pxShengArray.empty());
    EXPECT_TRUE(tables.pxYunArray.empty());
    EXPECT_TRUE(tables.pxDiaoArray.empty());
    EXPECT_EQ(counts.initials + counts.finals + counts.tones, 0u);
}

TEST(SortKeysOf, EachModeHasItsOwnHierarchyOfThreeDifferentKeys)
{
    std::set<std::tuple<int, int, int>> seen;
    // Each mode must use three different keys, and the six modes must give six different triples.
    // With three keys, that means every possible hierarchy appears exactly once. Modes outside 0
    // to 5 give no keys.
    for (SortMode mode = 0; mode < kSortModeCount; ++mode) {
        SCOPED_TRACE(mode);
        const auto keys = SortKeysOf(mode);
        ASSERT_TRUE(keys.has_value());
        EXPECT_NE(keys->outer, keys->middle);
        EXPECT_NE(keys->middle, keys->inner);
        EXPECT_NE(keys->outer, keys->inner);
        seen.insert({keys->outer, keys->middle, keys->inner});
    }
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(SortKeysOf(0)->outer, kSortedYun);
    EXPECT_EQ(SortKeysOf(5)->outer, kSortedDiao);
    EXPECT_EQ(SortKeysOf(5)->middle, kSortedSheng);
    EXPECT_FALSE(SortKeysOf(-1).has_value());
    EXPECT_FALSE(SortKeysOf(6).has_value());
}

} // namespace
} // namespace quvelin
