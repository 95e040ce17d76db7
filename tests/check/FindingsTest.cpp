// The checks that need no Unicode tables: faults in one value, blanks,
// duplicates, several readings, tone forms, rare combinations and the
// entries a sort leaves out.

#include "core/Findings.h"
#include "core/LeftOut.h"
#include "core/Text.h"
#include "core/ValueForms.h"
#include "tests/core/CoreFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace quvelin {
namespace {

using K = FindingKind;
using F = FindingField;

// UTF-8 text for readable trace and failure messages.
std::string Utf8(std::u16string_view s) { return ToUtf8(s); }

// The findings of one kind.
std::vector<Finding> Of(const std::vector<Finding>& findings, K kind)
{
    std::vector<Finding> out;
    // Keeps the findings in their original order.
    std::copy_if(findings.begin(), findings.end(), std::back_inserter(out),
                 [&](const Finding& f) { return f.kind == kind; });
    return out;
}

// Eight ordinary records for a value under test to stand among.
std::vector<test::Record> Ordinary()
{
    // Rows 0 to 7. Each of p, t, k, a, i, o, 55 and 33 occurs at least twice here, so a ninth
    // record's value is the lone odd one.
    return {
        {u"1", u"巴", u"p", u"a", u"55"}, {u"2", u"把", u"p", u"a", u"33"}, {u"3", u"低", u"t", u"i", u"55"},
        {u"4", u"底", u"t", u"i", u"33"}, {u"5", u"哥", u"k", u"o", u"55"}, {u"6", u"果", u"k", u"o", u"33"},
        {u"7", u"波", u"p", u"o", u"55"}, {u"8", u"多", u"t", u"o", u"55"},
    };
}

// One record whose `field` holds `value`, among ordinary ones.
WorkingTables WithValue(F field, std::u16string_view value)
{
    auto records = Ordinary();
    // Lands at row 8. Only the field under test differs from ordinary values, and the default
    // branch covers the tone.
    test::Record r{u"9", u"他", u"t", u"a", u"55"};
    switch (field) {
    case F::ID: r.id = value; break;
    case F::Character: r.zimu = value; break;
    case F::Initial: r.sheng = value; break;
    case F::Final: r.yun = value; break;
    default: r.diao = value; break;
    }
    records.push_back(r);
    return test::Loaded(records);
}

TEST(ValueFaults, EachKindWithItsReplacement)
{
    struct Case {
        F field;
        std::u16string value;
        std::vector<std::pair<K, std::optional<std::u16string>>> found; // kind and replacement
    };
    // Dates become the month's digits followed by the day's: 2024-05-01 is month 5, day 1, so 51,
    // and Mar-5 gives 35. A full-width decimal is reported twice: the full-width fix keeps the
    // decimal, and the decimal fix then drops it. 3.5 has a non-zero fraction and is left alone.
    const Case cases[] = {
        {F::Initial, u"tʰ\u3000", {{K::StraySpace, u"tʰ"}}},
        {F::Final, u"a i", {{K::StraySpace, u"ai"}}},
        {F::Final, u"\u00A0ai", {{K::StraySpace, u"ai"}}},
        {F::Tone, u"5\u20025", {{K::StraySpace, u"55"}}},
        {F::Character, u"一\u3000", {{K::StraySpace, u"一"}}},
        {F::Character, u"行（银 行）", {}}, // a gloss keeps its spaces and its full-width brackets
        {F::Character, u"行 (银行)", {{K::StraySpace, u"行(银行)"}}},
        {F::Tone, u"５５", {{K::FullWidth, u"55"}}},
        {F::Initial, u"ｔ", {{K::FullWidth, u"t"}}},
        {F::ID, u"１２", {{K::FullWidth, u"12"}}},
        {F::Initial, u"p\u200B", {{K::InvisibleCharacter, u"p"}}},
        {F::Final, u"a\u200Di", {{K::InvisibleCharacter, u"ai"}}},
        {F::Tone, u"5\u00AD5", {{K::InvisibleCharacter, u"55"}}},
        {F::Initial, u"t\u0007", {{K::InvisibleCharacter, u"t"}}},
        {F::Final, u"\u202Eai", {{K::InvisibleCharacter, u"ai"}}},
        {F::Final, u"\uE000", {{K::PrivateUse, std::nullopt}}},
        {F::Character, u"\U000F0001", {{K::PrivateUse, std::nullopt}}},
        {F::Character, u"人家", {{K::SeveralCharacters, std::nullopt}}},
        {F::Character, u"行(银行)", {}},
        {F::Character, u"𠮶", {}},
        {F::Character, u"⿰亻尔", {}}, // an ideographic description sequence stands for one character
        {F::Character, u"葛\U000E0100", {}}, // with a variation selector
        {F::Tone, u"33.0", {{K::ToneAsDecimal, u"33"}}},
        {F::Tone, u"３３.００", {{K::FullWidth, u"33.00"}, {K::ToneAsDecimal, u"33"}}},
        {F::Tone, u"3.5", {}},
        {F::Tone, u"2024-05-01", {{K::ToneAsDate, u"51"}}},
        {F::Tone, u"2024-05-01 00:00:00", {{K::ToneAsDate, u"51"}}},
        {F::Tone, u"2024/3/5", {{K::ToneAsDate, u"35"}}},
        {F::Tone, u"3/5/2024", {{K::ToneAsDate, u"35"}}},
        {F::Tone, u"5月1日", {{K::ToneAsDate, u"51"}}},
        {F::Tone, u"2024年2月13日", {{K::ToneAsDate, u"213"}}},
        {F::Tone, u"1-May", {{K::ToneAsDate, u"51"}}},
        {F::Tone, u"Mar-5", {{K::ToneAsDate, u"35"}}},
        {F::Tone, u"45413", {{K::ToneAsDate, u"51"}}}, // the serial of 2024-05-01
        {F::Tone, u"2024-07-08", {{K::ToneAsDate, std::nullopt}}}, // no tone reads 7 and 8
        {F::Tone, u"2024-05-21", {{K::ToneAsDate, u"521"}}}, // 215 would be the day first
        {F::Tone, u"5-1", {}},  // as typed, not yet a date
        {F::Tone, u"214", {}},
        {F::Final, u"ã", {}},
        {F::Initial, u"kʷʰ", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.value));
        // Each case is a fresh load of nine records.
        const auto findings = CoreFindings(WithValue(c.field, c.value));
        std::vector<std::pair<K, std::optional<std::u16string>>> found;
        for (const Finding& f : findings)
            if (f.field == c.field && f.value == c.value && f.kind != K::RareCombination && f.kind != K::MixedToneForms) {
                found.emplace_back(f.kind, f.replacement);
                // Each finding on the value under test points at the added record, row 8.
                EXPECT_EQ(f.rows, std::vector<uint32_t>{8});
            }
        EXPECT_EQ(found.size(), c.found.size());
        // Compared pair by pair, so a wrong order shows up as the index that differs.
        for (size_t i = 0; i < std::min(found.size(), c.found.size()); ++i) {
            EXPECT_EQ(found[i].first, c.found[i].first) << i;
            EXPECT_EQ(found[i].second, c.found[i].second) << i;
        }
    }
}

TEST(ValueFaults, ADateThatReadsBothWaysNamesTheOtherReading)
{
    // 2024-03-05 reads as March 5 or as 3 May. Month first gives 35, and the other reading, 53, is
    // named in related.
    const auto dates = Of(CoreFindings(WithValue(F::Tone, u"2024-03-05")), K::ToneAsDate);
    ASSERT_EQ(dates.size(), 1u);
    EXPECT_EQ(dates[0].replacement, u"35");
    EXPECT_EQ(dates[0].related, std::vector<std::u16string>{u"53"});
}

TEST(Blanks, ABlankIsWhatCleaningLeavesEmpty)
{
    auto records = Ordinary();
    // Row 8 has every field empty and a tone of only an ideographic space, so each blank kind is
    // found once, all on row 8.
    records.push_back({u"", u"", u"", u"", u"\u3000"});
    // Rows 9 to 11 write the zero initial as 0 twice and as ∅ once.
    records.push_back({u"11", u"阿", u"0", u"a", u"55"});
    records.push_back({u"12", u"亚", u"0", u"a", u"55"});
    records.push_back({u"13", u"鸭", u"∅", u"a", u"55"});
    const auto findings = CoreFindings(test::Loaded(records));
    const std::pair<K, F> blanks[] = {{K::BlankID, F::ID},
                                      {K::BlankCharacter, F::Character},
                                      {K::BlankInitial, F::Initial},
                                      {K::BlankFinal, F::Final},
                                      {K::BlankTone, F::Tone}};
    for (const auto& [kind, field] : blanks) {
        const auto found = Of(findings, kind);
        ASSERT_EQ(found.size(), 1u) << static_cast<int>(kind);
        EXPECT_EQ(found[0].field, field);
        EXPECT_EQ(found[0].rows, std::vector<uint32_t>{8});
    }
    // The zero initial's sign is the one the load uses most.
    EXPECT_EQ(Of(findings, K::BlankInitial)[0].replacement, u"0");
    // A tone of nothing but an ideographic space is blank, and a stray space.
    EXPECT_EQ(Of(findings, K::StraySpace).size(), 1u);
}

TEST(Duplicates, IDsAndEntriesAndNotes)
{
    auto records = Ordinary();
    // Rows 8 to 11. ID 3 repeats row 2's ID. Rows 8 to 10 share character, initial, final and
    // tone, while row 11 differs in initial and tone.
    records.push_back({u"3", u"重", u"ts", u"ʊŋ", u"22"});
    records.push_back({u"10", u"重", u"ts", u"ʊŋ", u"22"});
    records.push_back({u"11", u"重", u"ts", u"ʊŋ", u"22"});
    records.push_back({u"12", u"重", u"tsʰ", u"ʊŋ", u"21"});
    auto findings = CoreFindings(test::Loaded(records));
    const auto ids = Of(findings, K::DuplicateID);
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(ids[0].value, u"3");
    EXPECT_EQ(ids[0].rows, (std::vector<uint32_t>{2, 8}));
    const auto entries = Of(findings, K::DuplicateEntry);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].rows, (std::vector<uint32_t>{8, 9, 10}));
    // related holds the shared initial, final and tone.
    EXPECT_EQ(entries[0].related, (std::vector<std::u16string>{u"ts", u"ʊŋ", u"22"}));

    // Different notes make different words of one reading: not a duplicate.
    LoadedColumns load = test::Columns(records);
    // One note per record keeps NoteArray as long as the other columns. Only row 9 gets a note, so
    // rows 8 and 10 remain a duplicate.
    for (size_t i = 0; i < records.size(); ++i)
        load.NoteArray.push_back(i == 9 ? u"重量" : u"");
    WorkingTables tables;
    // A fresh table, loaded with the columns that carry notes.
    tables.InstallLoad(std::move(load));
    findings = CoreFindings(tables);
    ASSERT_EQ(Of(findings, K::DuplicateEntry).size(), 1u);
    EXPECT_EQ(Of(findings, K::DuplicateEntry)[0].rows, (std::vector<uint32_t>{8, 10}));
}

TEST(Notes, OnlyInvisibleAndPrivateUseCharactersAreFaults)
{
    auto records = Ordinary();
    LoadedColumns load = test::Columns(records);
    // One note per Ordinary row. The spaces and full-width brackets in rows 1 and 2 pass; the
    // zero-width space in row 3 and the private-use character in row 4 do not.
    const std::u16string notes[] = {u"", u"a gloss, with spaces　", u"（全角）", u"x\u200By", u"\uE001",
                                    u"", u"", u""};
    for (const auto& n : notes)
        load.NoteArray.push_back(n);
    WorkingTables tables;
    tables.InstallLoad(std::move(load));
    std::vector<std::pair<K, uint32_t>> found;
    for (const Finding& f : CoreFindings(tables))
        if (f.field == F::Note)
            found.emplace_back(f.kind, f.rows.at(0));
    EXPECT_EQ(found, (std::vector<std::pair<K, uint32_t>>{{K::InvisibleCharacter, 3}, {K::PrivateUse, 4}}));
}

TEST(SeveralReadings, OneCharacterWhateverItsGloss)
{
    auto records = Ordinary();
    // Rows 8 to 11. Glosses in either bracket style are set aside, so all four count as 行.
    records.push_back({u"9", u"行(走)", u"h", u"ɐŋ", u"21"});
    records.push_back({u"10", u"行（银行）", u"h", u"ɔŋ", u"21"});
    records.push_back({u"11", u"行", u"h", u"ɐŋ", u"21"});
    records.push_back({u"12", u"行", u"h", u"ɐŋ", u""}); // no tone: no reading to count
    const auto found = Of(CoreFindings(test::Loaded(records)), K::SeveralReadings);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].value, u"行");
    EXPECT_EQ(found[0].rows, (std::vector<uint32_t>{8, 9, 10}));
    // Two readings, each written as initial, final and tone joined. Row 10 repeats hɐŋ21, and row
    // 11 has no tone, so the rows are 8 to 10.
    EXPECT_EQ(found[0].related, (std::vector<std::u16string>{u"hɐŋ21", u"hɔŋ21"}));
    // Several readings is classed as information rather than as a fault.
    EXPECT_TRUE(IsInformation(K::SeveralReadings));
}

TEST(ToneForms, TheUsualFormAndWhatOthersBecome)
{
    struct Case {
        std::vector<std::u16string> usual; // several records each
        std::u16string odd;
        std::optional<std::u16string> replacement;
        ToneForm form;
    };
    // When Chao letters are the usual form, digits 35 become ˧˥; when superscripts are usual, 5̲
    // becomes ⁵̲.
    const Case cases[] = {
        {{u"55", u"33"}, u"³³", u"33", ToneForm::Superscript},
        {{u"55", u"33"}, u"˧˧", u"33", ToneForm::ChaoLetters},
        {{u"55", u"33"}, u"₃₃", u"33", ToneForm::Subscript},
        {{u"55", u"33"}, u"5˥", u"55", ToneForm::Mixed},
        {{u"55", u"33"}, u"①", std::nullopt, ToneForm::Circled},      // a category, not a pitch
        {{u"55", u"33"}, u"阴平", std::nullopt, ToneForm::CategoryName},
        {{u"˥˥", u"˧˧"}, u"35", u"˧˥", ToneForm::Digits},
        {{u"˥˥", u"˧˧"}, u"0", std::nullopt, ToneForm::Digits},       // Chao letters have no 0
        {{u"⁵⁵", u"³³"}, u"5̲", u"⁵̲", ToneForm::Digits},               // the checked tone's underline stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.odd));
        std::vector<test::Record> records;
        // i % size alternates the usual forms, four records each, and the odd record then lands at
        // row 8.
        for (int i = 0; i < 8; ++i)
            records.push_back({u"", u"字", u"p", u"a", c.usual[i % c.usual.size()]});
        records.push_back({u"", u"字", u"p", u"a", c.odd});
        const auto found = Of(CoreFindings(test::Loaded(records)), K::MixedToneForms);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].value, c.odd);
        EXPECT_EQ(found[0].replacement, c.replacement);
        // detail carries the odd value's form, and related names the first usual form.
        EXPECT_EQ(found[0].detail, static_cast<uint8_t>(c.form));
        EXPECT_EQ(found[0].related, std::vector<std::u16string>{c.usual[0]});
    }
    // One form throughout, dates and decimals aside: nothing to say.
    std::vector<test::Record> records = Ordinary();
    records.push_back({u"9", u"字", u"p", u"a", u"2024-05-01"});
    records.push_back({u"10", u"字", u"p", u"a", u"55.0"});
    EXPECT_TRUE(Of(CoreFindings(test::Loaded(records)), K::MixedToneForms).empty());
}

TEST(RareCombinations, OnceThoughChanceWouldGiveSeveral)
{
    // p and i are each in ten records of twenty: chance gives p+i five.
    std::vector<test::Record> records;
    // pa fills rows 0 to 8 and ti rows 9 to 17, then pi is row 18 and ta row 19.
    for (int i = 0; i < 9; ++i)
        records.push_back({u"", u"巴", u"p", u"a", i % 2 ? u"55" : u"33"});
    for (int i = 0; i < 9; ++i)
        records.push_back({u"", u"低", u"t", u"i", i % 2 ? u"55" : u"33"});
    records.push_back({u"", u"比", u"p", u"i", u"55"});
    records.push_back({u"", u"他", u"t", u"a", u"55"});
    auto findings = Of(CoreFindings(test::Loaded(records)), K::RareCombination);
    // pi and ta each occur once against an expected 10 × 10 / 20 = 5.
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(findings[0].value, u"pi");
    EXPECT_EQ(findings[0].rows, std::vector<uint32_t>{18});
    EXPECT_EQ(findings[0].related, (std::vector<std::u16string>{u"p", u"i"}));
    EXPECT_EQ(findings[1].value, u"ta");
    // A higher bar lists nothing.
    EXPECT_TRUE(Of(CoreFindings(test::Loaded(records), {.rareExpected = 5.1}), K::RareCombination).empty());

    // A syllable once, though its initial and final meet often and its tone is common.
    records.clear();
    // pa fills rows 0 to 19 and ti rows 20 to 39, with tone 55 only at row 20.
    for (int i = 0; i < 20; ++i)
        records.push_back({u"", u"巴", u"p", u"a", u"55"});
    for (int i = 0; i < 20; ++i)
        records.push_back({u"", u"低", u"t", u"i", i == 0 ? u"55" : u"33"});
    // Initial t and final i always meet, and 55 is in 21 of the 40 records, yet ti55 occurs only
    // once.
    findings = Of(CoreFindings(test::Loaded(records)), K::RareCombination);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].value, u"ti55");
    EXPECT_EQ(findings[0].detail, 1);
    EXPECT_EQ(findings[0].rows, std::vector<uint32_t>{20});
}

TEST(LeftOut, GroupedByFieldValueAndReasonOnlyOnceOrdersAreSet)
{
    WorkingTables tables = test::Loaded(Ordinary());
    // Without sort orders, nothing is reported as left out.
    EXPECT_TRUE(Of(CoreFindings(tables), K::LeftOut).empty()); // no step 3 yet
    tables.pxShengArray = {u"p", u"t"};
    tables.pxYunArray = {u"a", u"i", u"o"};
    tables.pxDiaoArray = {u"55"};
    // k (rows 4 and 5) is not in the initials order, and 33 (rows 1, 3 and 5) is not in the tones
    // order. Row 5 appears in both groups, and initials come first.
    const auto found = Of(CoreFindings(tables), K::LeftOut);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].field, F::Initial);
    EXPECT_EQ(found[0].value, u"k");
    EXPECT_EQ(found[0].detail, kInitialNotListed);
    EXPECT_EQ(found[0].rows, (std::vector<uint32_t>{4, 5}));
    EXPECT_EQ(found[1].field, F::Tone);
    EXPECT_EQ(found[1].value, u"33");
    EXPECT_EQ(found[1].detail, kToneNotListed);
    EXPECT_EQ(found[1].rows, (std::vector<uint32_t>{1, 3, 5}));
    // LeftOutFindings alone gives the same findings as the LeftOut part of CoreFindings.
    EXPECT_EQ(LeftOutFindings(tables), found);
}

TEST(CharacterCount, CountsCharactersNotCodeUnits)
{
    // Glosses in brackets add nothing, combining marks and joiners belong to the character before
    // them, a description sequence counts as one, and a surrogate pair counts as one.
    const std::pair<std::u16string, size_t> cases[] = {
        {u"一", 1}, {u"𠮶", 1}, {u"𠮶𠊎", 2}, {u"字(注)", 1}, {u"字（注）字", 2}, {u"e\u0301", 1},
        {u"⿱艹⿰日月", 1}, {u"", 0}, {u"(注)", 0}, {u"□", 1}, {u"一\u200D", 1},
    };
    for (const auto& [zimu, count] : cases)
        EXPECT_EQ(CharacterCount(zimu), count) << Utf8(zimu);
}

} // namespace
} // namespace quvelin
