// Look-alike inventory items: what shares a key and what must not (distinct
// IPA sounds that ICU's skeletons alone would merge), and which of several
// look-alikes is suggested.

#include "check/LookAlike.h"
#include "core/Text.h"
#include "tests/core/CoreFixtures.h"

#include <gtest/gtest.h>

namespace quvelin::check {
namespace {

using F = FindingField;

TEST(LookAlikeKeys, SpellingsOfOneSoundShareAKey)
{
    const LookAlikeKeys keys;
    struct Case {
        F field;
        std::u16string a, b;
    };
    const Case alike[] = {
        {F::Initial, u"th", u"tʰ"},        {F::Initial, u"p'", u"pʰ"},       {F::Initial, u"pʼ", u"pʰ"},
        {F::Initial, u"T", u"t"},          {F::Initial, u"ʦ", u"ts"},        {F::Initial, u"ʦʰ", u"tsʰ"},
        {F::Initial, u"ʨ", u"tɕ"},         {F::Initial, u"ʥ", u"dʑ"},        {F::Initial, u"g", u"ɡ"},
        {F::Initial, u"∅", u"Ø"},          {F::Initial, u"∅", u"ø"},         {F::Initial, u"∅", u"0"},
        {F::Initial, u"∅", u"零"},         {F::Initial, u"bʱ", u"bɦ"},       {F::Initial, u"N", u"ɴ"},
        {F::Final, u"a:", u"aː"},          {F::Final, u"ε", u"ɛ"},           {F::Final, u"iεn", u"iɛn"},
        {F::Final, u"\u00E3", u"a\u0303"}, {F::Final, u"α", u"ɑ"},           {F::Final, u"\u0430", u"a"}, // Cyrillic а
        {F::Final, u"I", u"ɪ"},            {F::Final, u"Y", u"ʏ"},           {F::Final, u"\u1EBD", u"e\u0303"},
        {F::Final, u"\u03BF", u"o"},       // Greek omicron
    };
    for (const Case& c : alike)
        EXPECT_EQ(keys.Fold(c.field, c.a).key, keys.Fold(c.field, c.b).key) << ToUtf8(c.a) << " / " << ToUtf8(c.b);

    const Case distinct[] = {
        {F::Final, u"ɪ", u"i"},     {F::Final, u"ʏ", u"y"},   {F::Final, u"ɑ", u"a"},   {F::Final, u"ɯ", u"w"},
        {F::Final, u"ʊ", u"u"},     {F::Final, u"ɐ", u"a"},   {F::Final, u"ɛ", u"e"},   {F::Final, u"ə", u"e"},
        {F::Final, u"ø", u"∅"},     {F::Final, u"ø", u"o"},   {F::Final, u"ɵ", u"o"},   {F::Final, u"œ", u"oe"},
        {F::Final, u"ɪŋ", u"iŋ"},   {F::Final, u"A", u"a"},   {F::Final, u"E", u"e"},   {F::Final, u"ã", u"a"},
        {F::Initial, u"ɣ", u"y"},   {F::Initial, u"ʂ", u"s"}, {F::Initial, u"ʐ", u"z"}, {F::Initial, u"ɦ", u"h"},
        {F::Initial, u"tʂ", u"ts"}, {F::Initial, u"ŋ", u"n"}, {F::Initial, u"ȵ", u"n"}, {F::Initial, u"ɕ", u"c"},
        {F::Initial, u"ɭ", u"l"},   {F::Initial, u"ʔ", u"?"}, {F::Initial, u"ʋ", u"u"}, {F::Initial, u"β", u"ß"},
        {F::Initial, u"θ", u"O"},   {F::Initial, u"ʒ", u"ȝ"}, {F::Initial, u"m", u"rn"}, {F::Initial, u"t", u"tʰ"},
        {F::Tone, u"1", u"l"},      {F::Tone, u"0", u"O"},    {F::Tone, u"55", u"⁵⁵"},  {F::Tone, u"0", u"∅"},
    };
    for (const Case& c : distinct)
        EXPECT_NE(keys.Fold(c.field, c.a).key, keys.Fold(c.field, c.b).key) << ToUtf8(c.a) << " / " << ToUtf8(c.b);
}

TEST(LookAlikeKeys, ImproperWritingsAreCounted)
{
    const LookAlikeKeys keys;
    const std::pair<std::u16string, int> cases[] = {
        {u"ɛ", 0}, {u"ε", 1}, {u"εi", 1}, {u"aː", 0}, {u"a:", 1}, {u"T", 1}, {u"t", 0}, {u"\u0430", 1},
        {u"ʦ", 0}, {u"A", 0}, {u"N", 1},
    };
    for (const auto& [item, improper] : cases)
        EXPECT_EQ(keys.Fold(F::Final, item).improper, improper) << ToUtf8(item);
    EXPECT_TRUE(keys.Fold(F::Final, u"\u00E3").nfc);
    EXPECT_FALSE(keys.Fold(F::Final, u"a\u0303").nfc);
}

// Records holding each of `initials`, `finals` and `tones` the given number of times.
WorkingTables Inventory(std::vector<std::pair<std::u16string, int>> initials,
                        std::vector<std::pair<std::u16string, int>> finals)
{
    std::vector<test::Record> records;
    for (const auto& [value, n] : initials)
        for (int i = 0; i < n; ++i)
            records.push_back({u"", u"字", value, u"a", u"55"});
    for (const auto& [value, n] : finals)
        for (int i = 0; i < n; ++i)
            records.push_back({u"", u"字", u"p", value, u"55"});
    return test::Loaded(records);
}

struct Suggested {
    F field;
    std::u16string value, replacement;
    size_t rows;
};

std::vector<Suggested> SuggestionsOf(const WorkingTables& tables)
{
    std::vector<Suggested> out;
    for (const Finding& f : LookAlikeFindings(tables)) {
        EXPECT_EQ(f.kind, FindingKind::LookAlike);
        EXPECT_EQ(f.related, std::vector<std::u16string>{f.replacement.value_or(u"")});
        out.push_back({f.field, f.value, f.replacement.value_or(u""), f.rows.size()});
    }
    return out;
}

TEST(LookAlikeFindings, TheSpellingMostRecordsUseUnlessItIsImproper)
{
    const auto found = SuggestionsOf(Inventory({{u"tʰ", 5}, {u"th", 2}, {u"t'", 1}, {u"T", 9}, {u"t", 3}},
                                               {{u"ε", 6}, {u"ɛ", 1}, {u"a\u0303", 2}, {u"\u00E3", 2}}));
    ASSERT_EQ(found.size(), 5u);
    // tʰ has most records; T is the most common but a capital; Greek ε the
    // most common but not IPA; the two ã tie on records, and the composed
    // one is suggested.
    const Suggested expected[] = {
        {F::Initial, u"th", u"tʰ", 2}, {F::Initial, u"t'", u"tʰ", 1}, {F::Initial, u"T", u"t", 9},
        {F::Final, u"ε", u"ɛ", 6},     {F::Final, u"a\u0303", u"\u00E3", 2},
    };
    for (size_t i = 0; i < found.size(); ++i) {
        SCOPED_TRACE(ToUtf8(found[i].value));
        EXPECT_EQ(found[i].field, expected[i].field);
        EXPECT_EQ(found[i].value, expected[i].value);
        EXPECT_EQ(found[i].replacement, expected[i].replacement);
        EXPECT_EQ(found[i].rows, expected[i].rows);
    }
}

TEST(LookAlikeFindings, ValuesThatOnlyNeedCleaningAreLeftToTheirOwnKinds)
{
    // tʰ with an ideographic space, a zero-width space or in full-width form
    // is tʰ once cleaned: a stray space, not a second spelling.
    const auto found = SuggestionsOf(Inventory({{u"tʰ", 3}, {u"tʰ\u3000", 1}, {u"t\u200Bʰ", 1}, {u"ｔʰ", 1}}, {}));
    EXPECT_TRUE(found.empty());
    // ... but th with a trailing space is still th.
    const auto th = SuggestionsOf(Inventory({{u"tʰ", 3}, {u"th\u3000", 1}}, {}));
    ASSERT_EQ(th.size(), 1u);
    EXPECT_EQ(th[0].value, u"th\u3000");
    EXPECT_EQ(th[0].replacement, u"tʰ");
}

TEST(LookAlikeFindings, ADialectsOwnDistinctionsAreNotFlagged)
{
    // Cantonese keeps i and ɪ, a and ɐ, u and ʊ; Wu keeps a and ɑ; a zero
    // initial sign in the initials is no final.
    const auto found = SuggestionsOf(Inventory({{u"ts", 3}, {u"tʂ", 3}, {u"s", 2}, {u"ʂ", 2}, {u"ɦ", 1}, {u"h", 1}},
                                               {{u"in", 2}, {u"ɪŋ", 2}, {u"iŋ", 1}, {u"a", 2}, {u"ɐ", 2},
                                                {u"ɑ̃", 1}, {u"ã", 1}, {u"ø", 1}, {u"ʊk", 1}, {u"uk", 1}}));
    EXPECT_TRUE(found.empty());
}

} // namespace
} // namespace quvelin::check
