// The publishable syllabary: sorted afresh, grouped, laid out in the seed and
// monograph layouts with the tone styles; the tone table; the grid.

#include "FieldTable.h"
#include "CoreFixtures.h"

#include "core/Grid.h"
#include "core/HomophoneOrder.h"
#include "core/Syllabary.h"
#include "core/Text.h"
#include "core/VerticalTable.h"

#include <gtest/gtest.h>

#include <random>

namespace quvelin {
namespace {

using test::Record;

// Compares in UTF-8 so a failed expectation prints as readable text.
std::string U8(std::u16string_view s) { return ToUtf8(s); }

using test::FieldTable;
using test::FieldTones;

// The second option keeps records whose initial is blank. The counts balance either way: 8 entries
// plus 1 left out with it, 6 plus 3 without.
TEST(Syllabary, MonographTextWrittenOutByHand)
{
    const WorkingTables t = FieldTable();
    const Syllabary s = BuildSyllabary(t, {0, true});
    // In the monograph layout a final heads its group. Each initial's line runs initial, tone
    // mark, characters, and a blank initial's line begins straight with its tone mark, as in "①衣".
    // Groups are parted by an empty line.
    const auto lines = LayOut(s, SyllabaryLayout::Monograph, ToneStyle::Circled, FieldTones());
    EXPECT_EQ(U8(PlainText(lines, SyllabaryLayout::Monograph, u"\n")),
              "ɿ\n"
              "ts①資①姿③子仔\n"
              "\n"
              "i\n"
              "①衣（衣服）③椅\n"
              "tɕ①基\n"
              "\n"
              "ɛ\n"
              "k③𠮶（这）");
    EXPECT_EQ(s.entries, 8u);
    // Two blank initials are kept: the empty one and, by the counts below, the one that is a
    // single space.
    EXPECT_EQ(s.blankInitialsKept, 2u);
    EXPECT_EQ(s.leftOut.total, 1u);
    EXPECT_EQ(s.leftOut.initialNotListed, 1u);

    // Without the option the blank initials are left out, and said to be.
    const Syllabary without = BuildSyllabary(t, {0, false});
    EXPECT_EQ(without.entries, 6u);
    EXPECT_EQ(without.leftOut.total, 3u);
    EXPECT_EQ(without.leftOut.blankInitial, 1u);
    EXPECT_EQ(without.leftOut.initialNotListed, 2u); // " " is not listed either
    EXPECT_EQ(without.blankInitialsKept, 0u);
}

// The same first line, ts with tones 55, 5 and 35, is printed in each style. Category and Circled
// print the number of the tone's category from FieldTones, so 55 and 5 share 1. Letters turns each
// pitch digit into a tone letter.
TEST(Syllabary, ToneStylesInAMonographLine)
{
    const WorkingTables t = FieldTable();
    const Syllabary s = BuildSyllabary(t, {0, false});
    struct Case {
        ToneStyle style;
        const char* firstLine;
    } cases[] = {
        {ToneStyle::Bracket, "ts[55]資[5]姿[35]子仔"},
        {ToneStyle::Plain, "ts55資5姿35子仔"},
        {ToneStyle::Superscript, "ts⁵⁵資⁵姿³⁵子仔"},
        {ToneStyle::Category, "ts[1]資[1]姿[3]子仔"},
        {ToneStyle::Circled, "ts①資①姿③子仔"},
        {ToneStyle::Letters, "ts˥˥資˥姿˧˥子仔"},
    };
    for (const Case& c : cases) {
        const auto lines = LayOut(s, SyllabaryLayout::Monograph, c.style, FieldTones());
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(U8(PlainText({lines[1]}, SyllabaryLayout::Monograph)), c.firstLine) << static_cast<int>(c.style);
    }
    // Rich formats get the digits and a superscript mark, not the digit forms.
    const auto sup = LayOut(s, SyllabaryLayout::Monograph, ToneStyle::Superscript, FieldTones());
    // runs[0] is the initial ts, so runs[1] is the first tone.
    EXPECT_TRUE(sup[1].runs[1].superscript);
    EXPECT_EQ(U8(sup[1].runs[1].text), "55");
}

// For every table and mode, the seed layout with bracketed tones and an empty tone table must read
// exactly as FormatVerticalTable's text.
TEST(Syllabary, SeedLayoutIsStepFivesTextInEveryMode)
{
    // The worked example, and random tables with repeated, unlisted and
    // empty values.
    std::vector<WorkingTables> tables;
    tables.push_back(test::Loaded(test::ExampleRecords()));
    test::SetExampleOrders(tables.back());
    // A fixed seed keeps the twenty random tables the same on every run. Each has 60 records whose
    // character is one of 30 ideographs from 甲 on, with a trailing space when i % 17 == 0. Keys
    // are drawn from a pool holding an empty value and x.
    std::mt19937 rng(11);
    const char16_t* pool[] = {u"a", u"o", u"p", u"t", u"33", u"55", u"", u"x"};
    for (int k = 0; k < 20; ++k) {
        std::vector<Record> records;
        for (int i = 0; i < 60; ++i)
            records.push_back({u"", std::u16string(1, static_cast<char16_t>(u'甲' + rng() % 30)) + (i % 17 ? u"" : u" "),
                               pool[rng() % 8], pool[rng() % 8], pool[rng() % 8]});
        tables.push_back(test::Loaded(records));
        // The order lists mix in values of other fields (t among finals, a among initials) and
        // leave other pool values out, so unlisted values occur in every field.
        tables.back().pxYunArray = {u"o", u"a", u"t"};
        tables.back().pxShengArray = {u"t", u"p", u"a", u"x"};
        tables.back().pxDiaoArray = {u"55", u"33", u"x"};
    }
    for (size_t k = 0; k < tables.size(); ++k)
        for (SortMode mode = 0; mode < kSortModeCount; ++mode) {
            // BuildSortedTable fills and FormatVerticalTable blanks the copy's SortedTable.
            // BuildSyllabary therefore gets the untouched tables[k] and sorts it for itself.
            WorkingTables stepped = tables[k];
            // A table where nothing was sorted gives no pane to compare, so that mode is skipped.
            if (BuildSortedTable(stepped, mode) == 0)
                continue;
            const std::u16string pane = FormatVerticalTable(stepped, mode);
            const Syllabary s = BuildSyllabary(tables[k], {mode, false});
            EXPECT_EQ(U8(PlainText(LayOut(s, SyllabaryLayout::Seed, ToneStyle::Bracket, {}), SyllabaryLayout::Seed)),
                      U8(pane))
                << "table " << k << " mode " << mode;
        }
}

TEST(Syllabary, IgnoresWhatStepFiveLeftBlanked)
{
    WorkingTables t = test::Loaded(test::ExampleRecords());
    test::SetExampleOrders(t);
    BuildSortedTable(t, 0);
    FormatVerticalTable(t, 0); // blanks SortedTable in place
    // Mode 2 puts the initial outermost. Each group still shows its final, as in "t\na[55]打",
    // because the syllabary sorts the records afresh instead of reading the blanked SortedTable.
    const Syllabary s = BuildSyllabary(t, {2, false});
    EXPECT_EQ(U8(PlainText(LayOut(s, SyllabaryLayout::Monograph, ToneStyle::Bracket, {}), SyllabaryLayout::Monograph,
                           u"\n")),
              "p\na[33]巴疤[55]把[21]爸\no[33]波玻[55]簸\n\nt\na[55]打\n\nk\no[33]哥");
}

TEST(Syllabary, OtherModesPrintTheirKeys)
{
    WorkingTables t = test::Loaded(test::ExampleRecords());
    test::SetExampleOrders(t);
    // DefaultToneTable numbers the example's tone order 33, 55, 21 as 1, 2, 3, so they print as ①,
    // ② and ③.
    ToneTable tones = DefaultToneTable(t.pxDiaoArray);
    // Final, tone, initial: the tone starts the line, the initials stand bare.
    EXPECT_EQ(U8(PlainText(LayOut(BuildSyllabary(t, {1, false}), SyllabaryLayout::Monograph, ToneStyle::Circled, tones),
                           SyllabaryLayout::Monograph, u"\n")),
              "a\n①p巴疤\n②p把t打\n③p爸\n\no\n①p波玻k哥\n②p簸");
    // Tone outermost: the heading is the tone.
    const auto lines = LayOut(BuildSyllabary(t, {4, false}), SyllabaryLayout::Monograph, ToneStyle::Circled, tones);
    EXPECT_EQ(U8(lines[0].runs[0].text), "①");
    EXPECT_TRUE(lines[0].heading);
}

// The empty initial of 阿 is placed straight after ∅ when ∅ is listed, wherever ∅ stands, and
// before every listed initial when it is not. In that last case 啊, whose ∅ is unlisted, drops out.
TEST(Syllabary, BlankInitialStandsAtTheZeroInitialOrFirst)
{
    WorkingTables t = test::Loaded({
        {u"1", u"巴", u"p", u"a", u"33"}, {u"2", u"阿", u"", u"a", u"33"}, {u"3", u"啊", u"∅", u"a", u"33"},
        {u"4", u"打", u"t", u"a", u"33"},
    });
    t.pxYunArray = {u"a"};
    t.pxDiaoArray = {u"33"};
    struct Case {
        Column initials;
        const char* text;
    } cases[] = {
        {{u"p", u"∅", u"t"}, "a\np[33]巴\n∅[33]啊\n[33]阿\nt[33]打"},
        {{u"p", u"t", u"∅"}, "a\np[33]巴\nt[33]打\n∅[33]啊\n[33]阿"},
        {{u"p", u"t"}, "a\n[33]阿\np[33]巴\nt[33]打"},
    };
    for (const Case& c : cases) {
        t.pxShengArray = c.initials;
        EXPECT_EQ(U8(PlainText(LayOut(BuildSyllabary(t, {0, true}), SyllabaryLayout::Monograph, ToneStyle::Bracket, {}),
                               SyllabaryLayout::Monograph, u"\n")),
                  c.text);
    }
    // Initial outermost: the blank initial heads its group as ∅.
    t.pxShengArray = {u"p", u"t"};
    // Mode 2 puts the initial outermost. lines[0] is therefore the first group's heading, and the
    // blank group comes before p.
    const auto lines = LayOut(BuildSyllabary(t, {2, true}), SyllabaryLayout::Monograph, ToneStyle::Bracket, {});
    EXPECT_EQ(U8(lines[0].runs[0].text), "∅");
}

TEST(ToneTable, ParsesLinesAndRefusesBadOnes)
{
    // A leading byte-order mark is skipped, and lines may end in CR LF or LF. Blank lines are
    // skipped, fields are split at tabs and trimmed, and a missing name is left empty.
    auto ok = ParseToneTable(u"\uFEFF55\t1\t阴平\r\n\r\n21\t2\r\n 35 \t 3 \t 上声 \n");
    ASSERT_TRUE(ok.ok());
    ASSERT_EQ(ok->entries.size(), 3u);
    EXPECT_EQ(U8(ok->entries[0].value), "55");
    EXPECT_EQ(U8(ok->entries[0].name), "阴平");
    EXPECT_EQ(U8(ok->entries[1].name), "");
    EXPECT_EQ(ok->entries[2].number, 3);
    EXPECT_EQ(U8(ok->entries[2].value), "35");
    EXPECT_EQ(U8(ok->entries[2].name), "上声");
    // What FormatToneTable writes parses again.
    EXPECT_TRUE(ParseToneTable(FormatToneTable(*ok)).ok());

    struct Case {
        const char16_t* text;
        ToneTableError::Kind kind;
        size_t line;
    } cases[] = {
        {u"55 1 阴平", ToneTableError::MissingNumber, 1},
        {u"55\t1\n21\tx", ToneTableError::BadNumber, 2},
        {u"55\t0", ToneTableError::BadNumber, 1},
        {u"55\t100", ToneTableError::BadNumber, 1},
        {u"55\t\t阴平", ToneTableError::BadNumber, 1},
        {u"55\t1\n\n55\t2", ToneTableError::DuplicateValue, 3},
        {u"\t1", ToneTableError::BlankValue, 1},
    };
    for (const Case& c : cases) {
        auto r = ParseToneTable(c.text);
        ASSERT_FALSE(r.ok()) << U8(c.text);
        EXPECT_EQ(r.error().kind, c.kind) << U8(c.text);
        EXPECT_EQ(r.error().line, c.line) << U8(c.text);
    }
}

TEST(ToneTable, DefaultNumbersTheToneOrderAndLegendGroupsValues)
{
    // Repeats in the tone order count once: 55, 21, 55, 35 give three entries, and 35 is number 3.
    const ToneTable d = DefaultToneTable({u"55", u"21", u"55", u"35"});
    ASSERT_EQ(d.entries.size(), 3u);
    EXPECT_EQ(d.entries[2].number, 3);
    // The legend has one line per category, listing the values that share it, so FieldTones' 55
    // and 5 make "55/5".
    const auto legend = ToneLegend(FieldTones(), ToneStyle::Circled);
    ASSERT_EQ(legend.size(), 2u);
    EXPECT_EQ(U8(legend[0].mark + legend[0].name + u" " + legend[0].values), "①阴平 55/5");
    EXPECT_EQ(U8(ToneLegend(FieldTones(), ToneStyle::Category)[1].mark), "[3]");
    // Circled numbers exist up to ㊿; 51 falls back to the number in parentheses.
    EXPECT_EQ(U8(CircledNumber(21)), "㉑");
    EXPECT_EQ(U8(CircledNumber(50)), "㊿");
    EXPECT_EQ(U8(CircledNumber(51)), "(51)");
    EXPECT_EQ(U8(ToneLetters(u"214")), "˨˩˦");
    EXPECT_EQ(U8(ToneLetters(u"55ʔ")), "55ʔ"); // not all pitch digits: as stored
    // A value without a category keeps its own form.
    EXPECT_EQ(U8(StyleTone(u"11", ToneStyle::Circled, FieldTones(), true)), "[11]");
}

// BuildGrid's second argument sets how many characters a cell keeps per tone. With 1, the p row
// and a column cell shows only 巴 and its count 2; with 3 it keeps 巴疤. At takes the row, then the
// column.
TEST(Grid, CellsTotalsSwapAndCharactersPerCell)
{
    WorkingTables t = test::Loaded(test::ExampleRecords());
    test::SetExampleOrders(t);
    t.ZimuArray.Set(0, u"𠮶"); // 哥 becomes a character beyond the BMP
    const Grid g = BuildGrid(t, 1);
    ASSERT_EQ(g.rowKeys, (std::vector<std::u16string>{u"p", u"t", u"k"}));
    ASSERT_EQ(g.columnKeys, (std::vector<std::u16string>{u"a", u"o"}));
    EXPECT_EQ(g.toneKeys, (std::vector<std::u16string>{u"33", u"55", u"21"}));
    EXPECT_EQ(U8(CellText(g, g.At(0, 0), ToneStyle::Bracket, {}, u" ")), "[33]巴（2） [55]把（1） [21]爸（1）");
    // 𠮶 is a surrogate pair and still counts as one character.
    EXPECT_EQ(U8(CellText(g, g.At(2, 1), ToneStyle::Plain, {}, u" ")), "33𠮶（1）");
    EXPECT_TRUE(g.At(1, 1).tones.empty());
    // Row totals count records per initial: p has seven (four under a, three under o). The columns
    // give 5 for a and 4 for o, and both sum to 9.
    EXPECT_EQ(g.rowTotals, (std::vector<size_t>{7, 1, 1}));
    EXPECT_EQ(g.columnTotals, (std::vector<size_t>{5, 4}));
    EXPECT_EQ(g.total, 9u);
    EXPECT_EQ(U8(BuildGrid(t, 3).At(0, 0).tones[0].chars), "巴疤");

    // Swapped transposes the grid: keys, cells and totals change places, and the rows are no
    // longer initials.
    const Grid s = Swapped(g);
    EXPECT_EQ(s.rowKeys, g.columnKeys);
    EXPECT_EQ(s.columnKeys, g.rowKeys);
    EXPECT_EQ(s.At(1, 2).count, g.At(2, 1).count);
    EXPECT_EQ(s.rowTotals, g.columnTotals);
    EXPECT_FALSE(s.rowsAreInitials);
}

} // namespace
} // namespace quvelin
