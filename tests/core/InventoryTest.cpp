/*
 * Checks step 2: AnalyseSYD lists the distinct finals, initials and tones, each led by a space,
 * and blanks later repeats in the three copies. CollectDistinct, the per-column helper, is checked
 * on its own for how values compare. Each case loads through the shared fixtures, so the copies
 * start equal to the loaded columns.
 */
#include "core/Inventory.h"
#include "tests/core/CoreFixtures.h"

#include <gtest/gtest.h>

namespace quvelin {
namespace {

using test::Record;

// Eight records whose finals run a o a e o e a o, with the given initials and tones.
std::vector<Record> EightRecords(const std::vector<std::u16string>& initials, const std::vector<std::u16string>& tones)
{
    // First occurrences fall at rows 0, 1 and 3; rows 2 and 4 to 7 repeat one of them, which is
    // what the blanked copies below show.
    const std::u16string finals[8] = {u"a", u"o", u"a", u"e", u"o", u"e", u"a", u"o"};
    std::vector<Record> records;
    for (size_t i = 0; i < 8; ++i)
        records.push_back({std::u16string(1, u'1' + i), u"字", initials[i], finals[i], tones[i]});
    return records;
}

TEST(AnalyseSYD, DeclinesBelowEightRecordsAndChangesNothing)
{
    auto records = EightRecords({u"p", u"p", u"t", u"t", u"k", u"k", u"p", u"t"},
                                {u"33", u"33", u"55", u"55", u"21", u"21", u"33", u"55"});
    // Seven records: one short of the eight AnalyseSYD needs before it does anything.
    records.pop_back();
    WorkingTables tables = test::Loaded(records);
    const WorkingTables before = tables;
    EXPECT_FALSE(AnalyseSYD(tables).has_value());
    EXPECT_EQ(tables.YunCopy, before.YunCopy);
    EXPECT_EQ(tables.ShengCopy, before.ShengCopy);
    EXPECT_EQ(tables.DiaoCopy, before.DiaoCopy);

    WorkingTables empty;
    EXPECT_FALSE(AnalyseSYD(empty).has_value());
}

TEST(AnalyseSYD, ListsFirstOccurrencesWithLeadingSpacesAndBlanksRepeatsInCopies)
{
    WorkingTables tables = test::Loaded(EightRecords({u"t", u"p", u"t", u"", u"k", u"p", u"t", u"p"},
                                                     {u"55", u"33", u"55", u"21", u"33", u"33", u"55", u"21"}));
    const WorkingTables before = tables;
    const auto texts = AnalyseSYD(tables);
    ASSERT_TRUE(texts.has_value());
    EXPECT_EQ(texts->yun, u" a o e");
    EXPECT_EQ(texts->sheng, u" t p k"); // the blank initial of row 3 adds nothing
    EXPECT_EQ(texts->diao, u" 55 33 21");
    // Worked: ShengCopy starts t p t blank k p t p; t at 0 and p at 1 blank rows 2, 5, 6 and 7,
    // row 3 is blank from the start, and k at 4 is new.
    EXPECT_EQ(tables.YunCopy, (Column{u"a", u"o", u"", u"e", u"", u"", u"", u""}));
    EXPECT_EQ(tables.ShengCopy, (Column{u"t", u"p", u"", u"", u"k", u"", u"", u""}));
    EXPECT_EQ(tables.DiaoCopy, (Column{u"55", u"33", u"", u"21", u"", u"", u"", u""}));
    // The loaded columns stay whole for the sort.
    EXPECT_EQ(tables.YunArray, before.YunArray);
    EXPECT_EQ(tables.ShengArray, before.ShengArray);
    EXPECT_EQ(tables.DiaoArray, before.DiaoArray);

    // A second run on the reduced copies gives the same texts and copies.
    const WorkingTables afterFirst = tables;
    // This holds because every non-blank slot left in a copy is a first occurrence, so the scan
    // finds no repeat to blank.
    const auto again = AnalyseSYD(tables);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->yun, texts->yun);
    EXPECT_EQ(again->sheng, texts->sheng);
    EXPECT_EQ(again->diao, texts->diao);
    EXPECT_EQ(tables.YunCopy, afterFirst.YunCopy);
    EXPECT_EQ(tables.ShengCopy, afterFirst.ShengCopy);
    EXPECT_EQ(tables.DiaoCopy, afterFirst.DiaoCopy);
}

TEST(CollectDistinct, ValuesAreComparedCodeUnitByCodeUnit)
{
    // Each case gives a column, the distinct values expected in first-seen order, and the copy
    // expected once repeats are blanked.
    struct Case {
        const char* what;
        Column column;
        Column distinct;
        Column copyAfter;
    };
    const Case cases[] = {
        {"all blank gives nothing", {u"", u"  ", u"", u"\t"}, {}, {u"", u"  ", u"", u"\t"}},
        {"letter case differs", {u"a", u"A", u"a", u"A"}, {u"a", u"A"}, {u"a", u"A", u"", u""}},
        {"look-alike letters differ", {u"a", u"\u0251", u"\u0251"}, {u"a", u"\u0251"}, {u"a", u"\u0251", u""}},
        {"inner space kept", {u"a b", u"a", u"a b"}, {u"a b", u"a"}, {u"a b", u"a", u""}},
        {"full-width space is not blank", {u"\u3000", u"", u"\u3000"}, {u"\u3000"}, {u"\u3000", u"", u""}},
        {"beyond the BMP", {u"\U00020000", u"\U00020001", u"\U00020000"}, {u"\U00020000", u"\U00020001"},
         {u"\U00020000", u"\U00020001", u""}},
        {"prefix is another value", {u"ia", u"i", u"ia", u"i"}, {u"ia", u"i"}, {u"ia", u"i", u"", u""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // CollectDistinct blanks repeats in its first argument, so each case works on its own copy
        // of the column and compares it afterwards.
        Column copy = c.column;
        EXPECT_EQ(CollectDistinct(copy, c.column), c.distinct);
        EXPECT_EQ(copy, c.copyAfter);
    }
}

TEST(AnalyseSYD, KeepsEveryDistinctValueOfALargeInventory)
{
    // More initials than 500 and more tones than 50: nothing may be dropped.
    const int n = 1200;
    std::vector<Record> records;
    for (int i = 0; i < n; ++i) {
        // i % 600 gives 600 distinct two-unit initials in rows 0 to 599, each seen again in rows
        // 600 to 1199; i % 70 gives 70 tones.
        const std::u16string k = u"v" + std::u16string(1, static_cast<char16_t>(0x4E00 + i % 600));
        const std::u16string tone = u"t" + std::u16string(1, static_cast<char16_t>(0x4E00 + i % 70));
        records.push_back({u"", u"", k, u"a", tone});
    }
    WorkingTables tables = test::Loaded(records);
    const auto texts = AnalyseSYD(tables);
    ASSERT_TRUE(texts.has_value());
    const Column initials = CollectDistinct(tables.ShengCopy, tables.ShengArray); // already reduced: same list
    ASSERT_EQ(initials.size(), 600u);
    for (int i = 0; i < 600; ++i)
        EXPECT_EQ(initials[i], tables.ShengArray[i]);
    // Each item is a space plus a two-unit value, three code units, so 600 initials make 1800 and
    // 70 tones make 210.
    EXPECT_EQ(texts->sheng.size(), 600u * 3);
    EXPECT_EQ(texts->diao.size(), 70u * 3);
    EXPECT_EQ(texts->yun, u" a");
}

} // namespace
} // namespace quvelin
