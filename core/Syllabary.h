#pragma once
// The homophone syllabary as a publication takes it: the entries sorted
// afresh from the order lists in a mode, grouped by the mode's outer, middle
// and inner key, each character with its gloss. Unlike step 5 it never
// depends on what an earlier step left blanked in SortedTable.

#include "core/LeftOut.h"
#include "core/SortOrders.h"
#include "core/ToneTable.h"
#include "core/WorkingTables.h"

#include <cstddef>
#include <string>
#include <vector>

namespace quvelin {

// The key an entry with a blank initial gets when such entries are kept: it
// cannot be an order item (those never hold U+0000), so it never meets a
// real initial. It is printed as nothing in a syllable line.
inline const std::u16string kBlankInitialKey(1, u'\0');

struct SyllabaryEntry {
    std::u16string character;
    std::u16string gloss; // the notes field, empty when absent
};

struct InnerGroup {
    std::u16string key;
    std::vector<SyllabaryEntry> entries;
};

// One syllable line: the middle key and its inner groups.
struct MiddleGroup {
    std::u16string key;
    std::vector<InnerGroup> groups;
};

struct OuterGroup {
    std::u16string key;
    std::vector<MiddleGroup> lines;
};

// How many entries the sort left out, for each reason (an entry may count
// under several reasons, and once in `total`).
struct LeftOutSummary {
    size_t total = 0;
    size_t blankFinal = 0, finalNotListed = 0, blankInitial = 0, initialNotListed = 0, blankTone = 0,
           toneNotListed = 0;
};

struct Syllabary {
    SortMode mode = 0;
    SortKeys keys{kSortedYun, kSortedSheng, kSortedDiao};
    std::vector<OuterGroup> groups;
    size_t entries = 0;            // entries taken
    size_t blankInitialsKept = 0;  // of them, entries with a blank initial
    LeftOutSummary leftOut;
};

struct SyllabaryOptions {
    SortMode mode = 0;
    // Keep entries whose initial is blank as syllables of their own, ranked
    // where the zero initial ("∅", "ø", "Ø" or "0") stands in the initials'
    // order, else before every initial.
    bool keepBlankInitials = false;
};

// Sorts the loaded columns by the order lists in the options' mode and
// groups the entries; the tables are not changed. A mode outside 0 to 5
// gives no groups. Linear in the records plus the order lists.
Syllabary BuildSyllabary(const WorkingTables& tables, const SyllabaryOptions& options);

// The layouts a syllabary is written in.
enum class SyllabaryLayout {
    Seed,      // the vertical table exactly as step 5 writes it
    Monograph, // heading line per outer key, syllable lines under it, one empty line between groups
};

// What a piece of a laid-out line is, for formats that set it in its own type.
enum class RunKind {
    Heading,   // the outer key
    Key,       // a middle or inner key that is not a tone
    Tone,      // a tone, in the chosen style
    Character,
    Gloss,     // with its full-width brackets: "（注）"
};

struct Run {
    RunKind kind;
    std::u16string text;
    bool superscript = false; // a tone set as superscript (its text holds the plain digits)
};

// One line; no runs is an empty line.
struct LaidOutLine {
    bool heading = false;
    std::vector<Run> runs;
};

// The syllabary line by line in a layout and tone style. The seed layout
// writes no glosses, so that it stays the text of step 5.
std::vector<LaidOutLine> LayOut(const Syllabary& syllabary, SyllabaryLayout layout, ToneStyle style,
                                const ToneTable& toneTable);

// The lines as plain text joined by `lineBreak`; superscript tones become
// superscript digits. The seed layout is trimmed at both ends as step 5
// trims its text, so that with bracketed tones it equals step 5's text.
std::u16string PlainText(const std::vector<LaidOutLine>& lines, SyllabaryLayout layout,
                         std::u16string_view lineBreak = u"\r\n");

// Whether the tone style shows the tone table's categories (and an export
// should carry the legend).
bool ShowsCategories(ToneStyle style);

// The tone table's categories as a legend: "①" or "[1]", the name and the
// tone values of each category, in the order of their numbers.
struct LegendItem {
    std::u16string mark;
    std::u16string name;
    std::u16string values; // joined by "/"
};
std::vector<LegendItem> ToneLegend(const ToneTable& toneTable, ToneStyle style);

} // namespace quvelin
