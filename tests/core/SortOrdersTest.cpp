#include "core/SortOrders.h"

#include <gtest/gtest.h>

namespace quvelin {
namespace {

TEST(SplitOrderText, SplitsAtSpacesOfBothWidthsAndDropsOtherControls)
{
    struct Case {
        const char* what;
        std::u16string text;
        Column items;
    };
    const Case cases[] = {
        {"text written by step 2", u" a o e", {u"a", u"o", u"e"}},
        {"ideographic space separates", u"a\u3000o", {u"a", u"o"}},
        {"ideographic space at the ends", u"\u3000a\u3000", {u"a"}},
        {"run of spaces gives no empty item", u"a  o", {u"a", u"o"}},
        {"line break joins", u"a\r\no", {u"ao"}},
        {"line break beside a space", u"a\r\n o", {u"a", u"o"}},
        {"tab joins", u"a\to", {u"ao"}},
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

TEST(ReadSortOrders, ReplacesTheListsAndReportsCountsAndMode)
{
    WorkingTables tables;
    std::u16string report = ReadSortOrders(tables, u" p t k\r\n", u"a o", u"33 55 21 33", SortModeTexts()[2]);
    EXPECT_EQ(tables.pxShengArray, (Column{u"p", u"t", u"k"}));
    EXPECT_EQ(tables.pxYunArray, (Column{u"a", u"o"}));
    EXPECT_EQ(tables.pxDiaoArray, (Column{u"33", u"55", u"21", u"33"}));
    EXPECT_EQ(report, u"排序声、韵、调的个数分别是\r\n3-2-4\r\n您选择的排序方式为\uFF1A声\uFF0D韵\uFF0D调");

    // Empty panes empty the lists that an earlier run filled.
    report = ReadSortOrders(tables, u"", u" \r\n ", u"", SortModeTexts()[0]);
    EXPECT_TRUE(tables.pxShengArray.empty());
    EXPECT_TRUE(tables.pxYunArray.empty());
    EXPECT_TRUE(tables.pxDiaoArray.empty());
    EXPECT_EQ(report, u"排序声、韵、调的个数分别是\r\n0-0-0\r\n您选择的排序方式为\uFF1A韵\uFF0D声\uFF0D调");
}

TEST(SortModeTexts, NameTheKeysOfEachModeFromOuterToInner)
{
    auto nameOf = [](SortedColumn c) { return c == kSortedYun ? u'韵' : c == kSortedSheng ? u'声' : u'调'; };
    for (SortMode mode = 0; mode < 6; ++mode) {
        SCOPED_TRACE(mode);
        const auto keys = SortKeysOf(mode);
        ASSERT_TRUE(keys.has_value());
        const std::u16string expected{nameOf(keys->outer), u'\uFF0D', nameOf(keys->middle), u'\uFF0D',
                                      nameOf(keys->inner)};
        EXPECT_EQ(SortModeTexts()[mode], expected);
    }
    for (int a = 0; a < 6; ++a)
        for (int b = a + 1; b < 6; ++b)
            EXPECT_NE(SortModeTexts()[a], SortModeTexts()[b]);
    EXPECT_EQ(SortModeTexts()[0], u"韵\uFF0D声\uFF0D调");
    EXPECT_EQ(SortModeTexts()[5], u"调\uFF0D声\uFF0D韵");
    EXPECT_FALSE(SortKeysOf(-1).has_value());
    EXPECT_FALSE(SortKeysOf(6).has_value());
}

} // namespace
} // namespace quvelin
