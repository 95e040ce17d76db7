#include "core/Column.h"

#include <gtest/gtest.h>

#include <vector>

namespace quvelin {
namespace {

TEST(Column, CopiesShareTheTextAndChangeIndependently)
{
    Column a{u"p", u"tʰ", u"\U00020BB6字", u""};
    Column b = a;
    EXPECT_EQ(a.BufferBytes(), b.BufferBytes());

    b.Clear(0);
    b.Set(1, u"th");
    b.push_back(u"ŋ");
    EXPECT_EQ(a, (Column{u"p", u"tʰ", u"\U00020BB6字", u""})); // the original keeps every entry
    EXPECT_EQ(b, (Column{u"", u"th", u"\U00020BB6字", u"", u"ŋ"}));

    // Emptying an entry of a copy never writes to the shared text.
    Column c = a;
    c.Clear(2);
    EXPECT_EQ(a[2], u"\U00020BB6字");
}

TEST(Column, GatherAndTrimmedAreViewsOfTheSameText)
{
    const Column loaded{u"  a ", u"\tb", u"c\u3000", u"   ", u"x y"};
    const Column trimmed = loaded.Trimmed();
    EXPECT_EQ(trimmed, (Column{u"a", u"b", u"c\u3000", u"", u"x y"})); // U+3000 is kept
    EXPECT_EQ(trimmed.BufferBytes(), loaded.BufferBytes());

    const std::vector<uint32_t> rows{4, 0, 0, 9};
    EXPECT_EQ(trimmed.Gather(rows), (Column{u"x y", u"a", u"a", u""})); // a row beyond the end is empty
}

TEST(Column, ComparesEntryByEntryAndResizesWithEmptyEntries)
{
    Column a{u"a", u"b"};
    a.resize(4);
    EXPECT_EQ(a, (Column{u"a", u"b", u"", u""}));
    EXPECT_NE(a, (Column{u"a", u"b", u""}));
    EXPECT_NE(a, (Column{u"a", u"B", u"", u""}));
    a.clear();
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(a, Column{});
}

TEST(Column, SpansMustLieInsideTheirBuffer)
{
    EXPECT_NO_THROW(Column(u"abc", {{0, 1}, {1, 2}, {3, 0}}));
    EXPECT_THROW(Column(u"abc", {{2, 2}}), std::out_of_range);
}

} // namespace
} // namespace quvelin
