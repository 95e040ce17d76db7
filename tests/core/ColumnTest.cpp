/*
 * Checks Column, a list of UTF-16 entries held as (offset, length) spans into one text buffer, and
 * its coded form, in which each row holds a code that indexes a span table whose code 0 must be
 * empty. Copies, Trimmed and Gather share the buffer, as BufferBytes shows. Clear, Set, push_back
 * and resize on a derived column must leave the original unchanged.
 */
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
    // Spaces and tabs are trimmed, and "   " becomes empty.
    EXPECT_EQ(trimmed, (Column{u"a", u"b", u"c\u3000", u"", u"x y"})); // U+3000 is kept
    EXPECT_EQ(trimmed.BufferBytes(), loaded.BufferBytes());

    const std::vector<uint32_t> rows{4, 0, 0, 9};
    // Rows 4 and 0 give "x y" and "a". Row 9 lies past the five entries and gives an empty entry.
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
    // Offset 2 plus length 2 runs past the 3 units of "abc".
    EXPECT_THROW(Column(u"abc", {{2, 2}}), std::out_of_range);
    EXPECT_NO_THROW(Column::Coded(u"ab", {{0, 0}, {0, 2}}, {0, 1}));
    EXPECT_THROW(Column::Coded(u"ab", {{0, 1}, {0, 2}}, {0}), std::invalid_argument); // code 0 not empty
    EXPECT_THROW(Column::Coded(u"ab", {}, {}), std::invalid_argument);
    // Code 1's span {1, 2} ends at 3, beyond "ab".
    EXPECT_THROW(Column::Coded(u"ab", {{0, 0}, {1, 2}}, {1}), std::out_of_range);
    // Code 2 has no span, because the table holds only codes 0 and 1.
    EXPECT_THROW(Column::Coded(u"ab", {{0, 0}, {0, 2}}, {2}), std::out_of_range);
    EXPECT_THROW(Column::Coded(u"ab", std::vector<Column::Span>(257), {}), std::invalid_argument);
}

TEST(Column, ChangesToACopyOrAViewNeverReachTheOriginal)
{
    // Copies, trimmed views and gathered views share their entries until
    // one of them changes.
    const Column loaded{u"a", u"b ", u"c"};
    struct Case {
        const char* what;
        Column derived;
    };
    const std::vector<uint32_t> all{0, 1, 2};
    Case cases[] = {{"copy", loaded}, {"trimmed", loaded.Trimmed()}, {"gathered", loaded.Gather(all)}};
    for (Case& c : cases) {
        c.derived.Clear(0);
        c.derived.Set(2, u"z");
        c.derived.resize(4);
        EXPECT_EQ(loaded, (Column{u"a", u"b ", u"c"})) << c.what;
        EXPECT_EQ(c.derived[0], u"") << c.what;
        EXPECT_EQ(c.derived[2], u"z") << c.what;
    }
    const Column clean{u"x", u"y"};
    Column trimmed = clean.Trimmed(); // nothing to trim
    trimmed.Clear(1);
    EXPECT_EQ(clean, (Column{u"x", u"y"}));
}

TEST(Column, CodedEntriesReadAndChangeLikeSpans)
{
    // True, False, (NULL), True as a Yes/No column holds them.
    const Column yesNo = Column::Coded(u" True False", {{0, 0}, {1, 4}, {6, 5}}, {1, 2, 0, 1});
    ASSERT_TRUE(yesNo.IsCoded());
    EXPECT_EQ(yesNo, (Column{u"True", u"False", u"", u"True"}));

    Column cleared = yesNo;
    cleared.Clear(0);
    cleared.resize(5);
    EXPECT_TRUE(cleared.IsCoded()); // emptying keeps the codes
    EXPECT_EQ(cleared, (Column{u"", u"False", u"", u"True", u""}));

    Column changed = yesNo;
    changed.Set(1, u"是");
    changed.push_back(u"否");
    EXPECT_EQ(changed, (Column{u"True", u"是", u"", u"True", u"否"}));
    EXPECT_EQ(yesNo, (Column{u"True", u"False", u"", u"True"}));

    const std::vector<uint32_t> rows{3, 1, 9, 0};
    const Column gathered = yesNo.Gather(rows);
    EXPECT_TRUE(gathered.IsCoded());
    EXPECT_EQ(gathered, (Column{u"True", u"False", u"", u"True"}));

    // The codes map to " a", "  b\t" and " ", while code 0 is empty.
    const Column padded = Column::Coded(u" a  b\t", {{0, 0}, {0, 2}, {2, 4}, {0, 1}}, {1, 2, 3, 0});
    const Column trimmed = padded.Trimmed();
    EXPECT_EQ(trimmed, (Column{u"a", u"b", u"", u""}));
    EXPECT_EQ(padded, (Column{u" a", u"  b\t", u" ", u""}));
}

} // namespace
} // namespace quvelin
