/*
 * Tests FitPreset, which fits a saved order to a table's values. The order keeps the preset items
 * the table holds, in the preset's order, then appends the table's other items in the table's
 * order. dropped lists the preset items the table lacks, and added lists the table items the
 * preset lacks.
 */
#include "core/OrderPreset.h"

#include <gtest/gtest.h>

namespace quvelin {
namespace {

TEST(FitPreset, KeepsThePresetsOrderDropsWhatIsMissingAndAppendsTheRest)
{
    struct Case {
        const char* what;
        Column preset, inventory, order, dropped, added;
    };
    // Traced for the repeat: a is kept, ɔ is dropped, and the second a is skipped. ei is kept, and
    // ou, absent from the preset, is appended and listed as added.
    const Case cases[] = {
        {"the same items", {u"p", u"pʰ", u"m"}, {u"m", u"p", u"pʰ"}, {u"p", u"pʰ", u"m"}, {}, {}},
        {"a table with fewer items",
         {u"p", u"pʰ", u"m", u"f"},
         {u"f", u"p"},
         {u"p", u"f"},
         {u"pʰ", u"m"},
         {}},
        {"a table with more items",
         {u"t", u"p"},
         {u"p", u"k", u"t", u"ŋ"},
         {u"t", u"p", u"k", u"ŋ"},
         {},
         {u"k", u"ŋ"}},
        {"both, and a repeat in the preset",
         {u"a", u"ɔ", u"a", u"ei"},
         {u"ei", u"ou", u"a"},
         {u"a", u"ei", u"ou"},
         {u"ɔ"},
         {u"ou"}},
        {"an empty preset", {}, {u"55", u"33"}, {u"55", u"33"}, {}, {u"55", u"33"}},
        {"an empty table", {u"55"}, {}, {}, {u"55"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PresetFit fit = FitPreset(c.preset, c.inventory);
        EXPECT_EQ(fit.order, c.order);
        EXPECT_EQ(fit.dropped, c.dropped);
        EXPECT_EQ(fit.added, c.added);
    }
}

} // namespace
} // namespace quvelin
