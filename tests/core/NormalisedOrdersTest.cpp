// How an order pane follows a normalisation: the user's order kept, renamed
// items in their place, new values at the end, typed extras left alone.

#include "core/NormalisedOrders.h"

#include <gtest/gtest.h>

namespace quvelin {
namespace {

// Each case gives a pane's text, the inventory of the pane's field after normalisation, the change
// list and that field. When the pane is rewritten, each item gets a space before it, so a line
// break in the pane becomes a space.
TEST(NormalisedOrders, ThePaneKeepsTheUsersOrder)
{
    using F = FindingField;
    // Traced for the first case: th becomes tʰ where it stood, and p followed by a zero-width
    // space becomes p. The later p then repeats it and goes, and ∅, in the inventory but not in
    // the pane, is appended, giving " k tʰ p ∅".
    const std::vector<Change> changes = {
        {3, F::Initial, u"p\u200B", u"p"}, {5, F::Initial, u"th", u"tʰ"}, {8, F::Initial, u"th", u"tʰ"},
        {6, F::Initial, u"", u"∅"},        {2, F::Tone, u"５５", u"55"},   {4, F::Final, u"a\u3000", u"a"},
    };
    // No change here touches finals. So the final pane comes back exactly as typed, line break and
    // double space included, even though its inventory holds u, which the pane lacks.
    const std::vector<Change> tonesOnly = {{2, F::Tone, u"５５", u"55"}};
    struct Case {
        const char* what;
        const std::vector<Change>& changes;
        std::u16string pane;
        Column inventory;
        F field;
        std::u16string expected;
    };
    const Case cases[] = {
        {"renamed items take their new name in place; a repeat keeps the first place", changes,
         u" k th p\u200B p", {u"p", u"k", u"tʰ", u"∅"}, F::Initial, u" k tʰ p ∅"},
        {"a new name the user already listed stays where the user put it", changes,
         u" tʰ k\n th", {u"k", u"tʰ"}, F::Initial, u" tʰ k"},
        {"an item no record holds stays; new values follow in the inventory's order", changes,
         u" x p\u200B", {u"m", u"p", u"∅"}, F::Initial, u" x p m ∅"},
        {"a blank pane stays blank: step 2 has not run", changes, u"", {u"p"}, F::Initial, u""},
        {"a field no change touched keeps the text as typed", tonesOnly, u"a\no  i", {u"a", u"o", u"i", u"u"},
         F::Final, u"a\no  i"},
        {"only the pane's own field is renamed", changes, u" th ５５ a", {u"th", u"55", u"a"}, F::Final,
         u" th ５５ a 55"},
        {"an empty inventory renames without adding (the orders step 3 read)", changes, u" ５５ 33", {}, F::Tone, u" 55 33"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(OrderTextAfterChanges(c.pane, c.inventory, c.changes, c.field), c.expected);
    }
}

} // namespace
} // namespace quvelin
