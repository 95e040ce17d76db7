// 按音理排序: realistic inventories put into the order a dialect description
// lists them in, written out by hand here: the Cantonese of the demo
// database, a Wu (Shanghai) and a Mandarin (Beijing) inventory, and
// Mandarin in Pinyin letters.

#include "core/Inventory.h"
#include "core/PhoneticOrder.h"
#include "core/SortOrders.h"
#include "core/Text.h"
#include "db/Load.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace quvelin {
namespace {

// Items as a pane holds them: separated by spaces.
Column Items(std::u16string_view text) { return SplitOrderText(text); }

std::string Text(const Column& items)
{
    std::string out;
    for (std::u16string_view item : items)
        out += (out.empty() ? "" : " ") + ToUtf8(item);
    return out;
}

// The items in code point order: a scramble owing nothing to phonetics.
Column Scrambled(const Column& items)
{
    std::vector<std::u16string> v(items.begin(), items.end());
    std::sort(v.begin(), v.end());
    return Column(v);
}

struct Inventory {
    const char* name;
    std::u16string initials, finals;
};

const Inventory kInventories[] = {
    {"Wu (Shanghai)",
     u"p pʰ b m f v t tʰ d n l ts tsʰ s z tɕ tɕʰ dʑ ȵ ɕ ʑ k kʰ ɡ ŋ h ɦ ∅",
     u"ɿ i u y a ia ua ɔ iɔ o ɤ iɤ e ue ø yø ã iã uã ɑ̃ iɑ̃ uɑ̃ əŋ iŋ uəŋ yŋ oŋ ioŋ "
     u"aʔ iaʔ uaʔ əʔ iəʔ uəʔ oʔ ioʔ iɪʔ yɪʔ əl m̩ ŋ̍ n̩"},
    {"Mandarin (Beijing)",
     u"p pʰ m f t tʰ n l ts tsʰ s tʂ tʂʰ ʂ ʐ tɕ tɕʰ ɕ k kʰ x ∅",
     u"ɿ ʅ i u y a ia ua o uo ɤ iɛ yɛ ai uai ei uei au iau ou iou an ian uan yan ən in uən yn "
     u"aŋ iaŋ uaŋ əŋ iŋ uəŋ uŋ yŋ ər"},
    {"Mandarin in Pinyin",
     u"b p m f d t n l z c s zh ch sh r j q x g k h ∅",
     u"i u ü a ia ua o uo e ie üe ai uai ei uei ao iao ou iou an ian uan üan en in uen ün "
     u"ang iang uang eng ing ueng ong iong er"},
};

TEST(PhoneticOrder, InventoriesComeOutAsTheirDescriptionsListThem)
{
    for (const Inventory& inv : kInventories) {
        SCOPED_TRACE(inv.name);
        const Column initials = Items(inv.initials), finals = Items(inv.finals);
        EXPECT_EQ(Text(PhoneticOrderOfInitials(Scrambled(initials))), Text(initials));
        EXPECT_EQ(Text(PhoneticOrderOfFinals(Scrambled(finals))), Text(finals));
        // Already in order, nothing moves.
        EXPECT_EQ(Text(PhoneticOrderOfFinals(finals)), Text(finals));
    }
}

TEST(PhoneticOrder, CantoneseOfTheDemoDatabase)
{
    const std::filesystem::path demo = QUVELIN_DEMO_DATABASE;
    if (!std::filesystem::exists(demo))
        GTEST_SKIP() << "the demo database is not built: " << demo;
    db::Connection connection;
    ASSERT_TRUE(db::ConnectChosenDatabase(connection, demo).ok());
    db::Query query(connection);
    WorkingTables tables;
    const auto grid = db::LoadRecords(query, db::MethodOneSpec(), db::GridColumns::ChosenFields, tables);
    ASSERT_TRUE(grid.ok()) << db::DebugText(grid.error());
    const auto inventory = AnalyseSYD(tables);
    ASSERT_TRUE(inventory);

    // Labials, dentals, sibilants with j, velars plain then labialised, h, zero.
    EXPECT_EQ(Text(PhoneticOrderOfInitials(inventory->initials)),
              "p pʰ m f w t tʰ n l ts tsʰ s j k kʰ ŋ kʷ kʷʰ h ∅");
    // Open finals, diphthongs (-i, -y, -u), -m, -n, -ŋ, -p, -t, -k, syllabic
    // nasals; each coda's rows by main vowel (a ɐ, then the row of ə where
    // i, u and y stand before a coda, then ɔ o ʊ ɪ, the front vowels, the
    // front rounded ones).
    EXPECT_EQ(Text(PhoneticOrderOfFinals(inventory->finals)),
              "i u y a ɔ ɛ œ "
              "ai ɐi ui ɔi ei ɵy au ɐu iu ou "
              "am ɐm im an ɐn in un yn ɔn ɵn aŋ ɐŋ ɔŋ ʊŋ ɪŋ ɛŋ œŋ "
              "ap ɐp ip at ɐt it ut yt ɔt ɵt ak ɐk ɔk ʊk ɪk ɛk œk "
              "m̩ ŋ̍");
    // Without a tone table: long tones from the highest, then the entering tones.
    EXPECT_EQ(Text(PhoneticOrderOfTones(inventory->tones)), "55 35 33 22 21 13 5 3 2");
    // With one: 阴平 阳平 阴上 阳上 阴去 阳去 阴入 中入 阳入.
    const ToneCategory table[] = {{u"55", 1, u""}, {u"21", 2, u""}, {u"35", 3, u""}, {u"13", 4, u""}, {u"33", 5, u""},
                                  {u"22", 6, u""}, {u"5", 7, u""},  {u"3", 8, u""},  {u"2", 9, u""}};
    EXPECT_EQ(Text(PhoneticOrderOfTones(inventory->tones, table)), "55 21 35 13 33 22 5 3 2");
}

TEST(PhoneticOrder, InitialsWrittenInOtherWays)
{
    struct Case {
        std::u16string items, expected;
    };
    const Case cases[] = {
        // ligatures and the older spellings of aspiration keep their places
        {u"tɕʰ ʦʰ p' ʨ ∅ ʦ ph", u"p' ph ʦ ʦʰ ʨ tɕʰ ∅"},
        // secondary articulation after the plain series of its place
        {u"kʷ ŋ k x kʰ kw", u"k kʰ ŋ x kʷ kw"},
        // breathy voice after aspiration, glottals after velars, zero last
        {u"∅ ɦ h ʔ bɦ b pʰ p", u"p pʰ b bɦ ʔ h ɦ ∅"},
        // places across the chart
        {u"ɕ q tʃ c ʈ tθ ħ ts", u"tθ ts tʃ ʈ ɕ c q ħ"},
        // what cannot be read keeps its order at the end
        {u"# k xx? p 2", u"p k # xx? 2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(PhoneticOrderOfInitials(Items(c.items))), Text(Items(c.expected))) << ToUtf8(c.items);
}

TEST(PhoneticOrder, FinalsWrittenInOtherWays)
{
    struct Case {
        std::u16string items, expected;
    };
    const Case cases[] = {
        // precomposed and combining nasalisation read alike
        {u"aŋ a\u0303 \u00E3i a", u"a a\u0303 \u00E3i aŋ"},
        // length after the short vowel, r-colouring after the stops
        {u"ɚ aːi ai ap", u"ai aːi ap ɚ"},
        // syllabic z for ɿ; a syllabic nasal alone
        {u"ŋ a z̩", u"z̩ a ŋ"},
        // unreadable finals at the end, in their order
        {u"x1 a ʔ i", u"i a x1 ʔ"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(PhoneticOrderOfFinals(Items(c.items))), Text(Items(c.expected))) << ToUtf8(c.items);
}

TEST(PhoneticOrder, Tones)
{
    struct Case {
        std::u16string items, expected;
    };
    const Case cases[] = {
        {u"214 51 0 35 55", u"55 51 35 214 0"},
        {u"²¹⁴ ⁵¹ ³⁵ ⁵⁵", u"⁵⁵ ⁵¹ ³⁵ ²¹⁴"},
        {u"˨˩˦ ˥˩ ˧˥ ˥˥", u"˥˥ ˥˩ ˧˥ ˨˩˦"},
        {u"5̲ 33 2̲4̲ 53", u"53 33 5̲ 2̲4̲"},   // underlined: checked, after the long tones
        {u"3 1 8 2", u"1 2 3 8"},            // one digit each: category numbers
        {u"③ ① ②", u"① ② ③"},
        {u"阳入 阳平 上声 阴平 去声", u"阴平 阳平 上声 去声 阳入"},
        {u"x 55 ? 33", u"55 33 x ?"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(PhoneticOrderOfTones(Items(c.items))), Text(Items(c.expected))) << ToUtf8(c.items);
    // A tone table puts its tones first, by category; the rest follow by pitch.
    const ToneCategory table[] = {{u"21", 2, u""}, {u"55", 1, u""}};
    EXPECT_EQ(Text(PhoneticOrderOfTones(Items(u"33 21 55 35"), table)), "55 21 35 33");
}

TEST(PhoneticOrder, ThePaneTextAsStepTwoWritesIt)
{
    EXPECT_EQ(PhoneticPaneText(OrderPane::Initials, u" k  p\u3000∅ pʰ\r\n"), u" p pʰ k ∅");
    EXPECT_EQ(PhoneticPaneText(OrderPane::Finals, u"aŋ a"), u" a aŋ");
    const ToneCategory table[] = {{u"33", 1, u""}};
    EXPECT_EQ(PhoneticPaneText(OrderPane::Tones, u"55 33", table), u" 33 55");
    EXPECT_EQ(PhoneticPaneText(OrderPane::Tones, u"  \r\n"), u"");
}

} // namespace
} // namespace quvelin
