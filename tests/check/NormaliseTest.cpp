// The normaliser: the preview of changes when several fixes meet in one
// value, stale findings, and a copy made while the tables stay as they are.

#include "check/Check.h"
#include "core/Normalise.h"
#include "core/Text.h"
#include "tests/core/CoreFixtures.h"

#include <gtest/gtest.h>

namespace quvelin {
namespace {

using K = FindingKind;
using F = FindingField;

WorkingTables Messy()
{
    return test::Loaded({
        {u"1", u"他", u"tʰ", u"a", u"55"},
        {u"2", u"拖", u"tʰ", u"a", u"55"},
        {u"3", u"驼", u"ｔʰ\u200B\u3000", u"a", u"55"}, // full-width, zero-width and ideographic space
        {u"4", u"妥", u"th\u3000", u"a", u"３３.０"},   // a look-alike with a space; a full-width decimal
        {u"5", u"唾", u"tʰ", u"a", u"³³"},
        {u"6", u"拓", u"tʰ", u"a", u"33"},
        {u"7", u"托", u"tʰ", u"a", u"33"},
        {u"8", u"脱", u"tʰ", u"a", u"55"},
    });
}

std::vector<std::u16string> AfterOf(const std::vector<Change>& changes)
{
    std::vector<std::u16string> out;
    for (const Change& c : changes)
        out.push_back(c.after);
    return out;
}

TEST(Normalise, FixesMeetingInOneValueAreMadeInTurn)
{
    const WorkingTables tables = Messy();
    const auto findings = check::RunChecks(tables).findings;
    struct Case {
        std::vector<K> picked;
        std::vector<Change> expected;
    };
    const Case cases[] = {
        {{K::StraySpace}, {{2, F::Initial, u"ｔʰ\u200B\u3000", u"ｔʰ\u200B"}, {3, F::Initial, u"th\u3000", u"th"}}},
        {{K::InvisibleCharacter, K::StraySpace, K::FullWidth},
         {{2, F::Initial, u"ｔʰ\u200B\u3000", u"tʰ"},
          {3, F::Initial, u"th\u3000", u"th"},
          {3, F::Tone, u"３３.０", u"33.0"}}},
        // a look-alike's suggestion is the whole cleaned value
        {{K::LookAlike}, {{3, F::Initial, u"th\u3000", u"tʰ"}}},
        {{K::ToneAsDecimal, K::MixedToneForms},
         {{3, F::Tone, u"３３.０", u"33"}, {4, F::Tone, u"³³", u"33"}}},
        // kinds without a replacement change nothing
        {{K::SeveralReadings, K::RareCombination, K::PrivateUse}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.picked[0]));
        EXPECT_EQ(PlanChanges(tables, FindingsOfKinds(findings, c.picked)), c.expected);
    }
}

TEST(Normalise, TheCopyChangesAndTheTablesDoNot)
{
    WorkingTables tables = Messy();
    tables.pxShengArray = {u"tʰ"};
    const WorkingTables before = tables;
    const auto findings = check::RunChecks(tables).findings;
    const K all[] = {K::InvisibleCharacter, K::StraySpace, K::FullWidth, K::ToneAsDecimal, K::MixedToneForms,
                     K::LookAlike};
    const auto changes = PlanChanges(tables, FindingsOfKinds(findings, all));
    EXPECT_EQ(AfterOf(changes), (std::vector<std::u16string>{u"tʰ", u"tʰ", u"33", u"33"}));
    const auto copy = ApplyChanges(tables, changes);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->ShengArray, Column({u"tʰ", u"tʰ", u"tʰ", u"tʰ", u"tʰ", u"tʰ", u"tʰ", u"tʰ"}));
    EXPECT_EQ(copy->DiaoArray, Column({u"55", u"55", u"55", u"33", u"33", u"33", u"33", u"55"}));
    EXPECT_EQ(copy->ZimuArray, tables.ZimuArray);
    // Nothing in the tables moved, though the copy shares their text.
    EXPECT_EQ(tables.ShengArray, before.ShengArray);
    EXPECT_EQ(tables.DiaoArray, before.DiaoArray);
    EXPECT_EQ(tables.ShengCopy, before.ShengCopy);

    // Installed, the inventory is one initial and two tones, and the order
    // lists stay as the user left them.
    tables.InstallLoad(LoadedColumns(*copy));
    EXPECT_EQ(tables.pxShengArray, Column({u"tʰ"}));
    const auto after = check::RunChecks(tables);
    EXPECT_EQ(after.statistics.initials.size(), 1u);
    EXPECT_EQ(after.statistics.tones.size(), 2u);
}

TEST(Normalise, StaleFindingsAndChangesAreRefused)
{
    WorkingTables tables = Messy();
    const auto findings = check::RunChecks(tables).findings;
    const K spaces[] = {K::StraySpace};
    const auto changes = PlanChanges(tables, FindingsOfKinds(findings, spaces));
    ASSERT_FALSE(changes.empty());

    // The data changed since: the findings no longer stand, and the
    // preview's changes are refused whole.
    LoadedColumns other = LoadedColumnsOf(tables);
    other.ShengArray.Set(3, u"tʰ");
    tables.InstallLoad(std::move(other));
    const auto replanned = PlanChanges(tables, FindingsOfKinds(findings, spaces));
    EXPECT_EQ(replanned.size(), changes.size() - 1);
    EXPECT_FALSE(ApplyChanges(tables, changes));
    std::vector<Change> outOfRange = {{99, F::Initial, u"", u"x"}};
    EXPECT_FALSE(ApplyChanges(tables, outOfRange));
}

} // namespace
} // namespace quvelin
