/*
 * Builds the homophone syllabary from a private copy of the working tables and turns it into lines
 * or plain text. BuildSyllabary can give blank initials a key of their own, counts the entries the
 * sort leaves out, sorts the rows by the mode's order lists and nests them into outer, middle and
 * inner groups wherever a key changes. LayOut then walks those groups and turns each key,
 * character and gloss into a typed run, styling keys through KeyRun. PlainText joins the runs.
 * ToneLegend stands apart and summarises the tone table by category number.
 */
#include "core/Syllabary.h"

#include "core/HomophoneOrder.h"
#include "core/Text.h"

#include <map>

namespace quvelin {

namespace {

// Past a column's end this gives an empty view, so a shorter column, such as absent notes, reads
// as blank rather than out of range.
std::u16string_view At(const Column& column, size_t row) { return row < column.size() ? column[row] : std::u16string_view(); }

bool IsZeroInitial(std::u16string_view item)
{
    return item == u"∅" || item == u"ø" || item == u"Ø" || item == u"0";
}

// The initials' order with the blank initial's key after the first zero
// initial, or first.
Column WithBlankInitial(const Column& order)
{
    Column out;
    out.reserve(order.size() + 1);
    bool placed = false;
    // Only the first zero initial gets the key after it. Order {p, ∅, t} gives {p, ∅, key, t}, and
    // order {p, t} gives {key, p, t}.
    for (size_t i = 0; i < order.size(); ++i) {
        out.push_back(order[i]);
        if (!placed && IsZeroInitial(order[i])) {
            out.push_back(kBlankInitialKey);
            placed = true;
        }
    }
    if (!placed) {
        Column first{kBlankInitialKey};
        for (std::u16string_view item : order)
            first.push_back(item);
        return first;
    }
    return out;
}

const Column& LoadedColumnOf(const WorkingTables& t, SortedColumn key)
{
    // Anything that is neither the final nor the initial key reads the tone column.
    return key == kSortedYun ? t.YunArray : key == kSortedSheng ? t.ShengArray : t.DiaoArray;
}

LeftOutSummary Summarise(const WorkingTables& tables)
{
    LeftOutSummary s;
    // Each left-out entry counts once in total and once under every reason bit it carries, so the
    // reason counts can add up to more than total.
    for (const LeftOutEntry& e : LeftOutEntries(tables)) {
        ++s.total;
        s.blankFinal += (e.reasons & kBlankFinal) != 0;
        s.finalNotListed += (e.reasons & kFinalNotListed) != 0;
        s.blankInitial += (e.reasons & kBlankInitial) != 0;
        s.initialNotListed += (e.reasons & kInitialNotListed) != 0;
        s.blankTone += (e.reasons & kBlankTone) != 0;
        s.toneNotListed += (e.reasons & kToneNotListed) != 0;
    }
    return s;
}

} // namespace

Syllabary BuildSyllabary(const WorkingTables& given, const SyllabaryOptions& options)
{
    Syllabary s;
    s.mode = options.mode;
    // Columns share their text, so this copy costs only what the blank
    // initials change.
    WorkingTables tables = given;
    // Only the copy is changed. The initials' order gains the key only when at least one row was
    // blank, so tables without blank initials sort exactly as given.
    if (options.keepBlankInitials) {
        bool any = false;
        for (size_t r = 0; r < tables.ShengArray.size(); ++r)
            if (IsBlank(tables.ShengArray[r])) {
                tables.ShengArray.Set(r, kBlankInitialKey);
                any = true;
            }
        if (any)
            tables.pxShengArray = WithBlankInitial(tables.pxShengArray);
    }
    // The summary is taken on the copy after the replacement, so it sees the blank initials
    // already holding the key.
    s.leftOut = Summarise(tables);
    const auto keys = SortKeysOf(options.mode);
    // An unknown mode returns the left-out summary with the default keys, no groups and zero
    // entries.
    if (!keys)
        return s;
    s.keys = *keys;

    const std::vector<uint32_t> rows = SortedRows(tables, options.mode);
    const Column& k1 = LoadedColumnOf(tables, keys->outer);
    const Column& k2 = LoadedColumnOf(tables, keys->middle);
    const Column& k3 = LoadedColumnOf(tables, keys->inner);
    const bool notes = !tables.NoteArray.empty();
    s.entries = rows.size();
    // A group starts wherever its key or a key above it differs from the row
    // before: the grouping step 5's blanking pass gives on a fresh sort.
    for (size_t i = 0; i < rows.size(); ++i) {
        const uint32_t r = rows[i];
        // p is read only when i > 0. For the first row, i == 0 forces all three flags true.
        const uint32_t p = i ? rows[i - 1] : 0;
        // Each level opens when its own key or any key above it changes. Take rows keyed (a,x,1),
        // (a,x,2), (a,y,2): the second row opens only an inner group, and the third opens a middle
        // and an inner group, all under one outer group.
        const bool newOuter = i == 0 || At(k1, r) != At(k1, p);
        const bool newMiddle = newOuter || At(k2, r) != At(k2, p);
        const bool newInner = newMiddle || At(k3, r) != At(k3, p);
        if (newOuter)
            s.groups.push_back({std::u16string(At(k1, r)), {}});
        if (newMiddle)
            s.groups.back().lines.push_back({std::u16string(At(k2, r)), {}});
        if (newInner)
            s.groups.back().lines.back().groups.push_back({std::u16string(At(k3, r)), {}});
        // The back() calls always have an element here, because the first row opened all three
        // levels.
        s.groups.back().lines.back().groups.back().entries.push_back(
            {std::u16string(At(tables.ZimuArray, r)), notes ? std::u16string(At(tables.NoteArray, r)) : std::u16string()});
        if (At(tables.ShengArray, r) == kBlankInitialKey)
            ++s.blankInitialsKept;
    }
    return s;
}

bool ShowsCategories(ToneStyle style) { return style == ToneStyle::Category || style == ToneStyle::Circled; }

namespace {

// A key as printed: tones in the style (`inner` where the bracketed styles
// bracket them), other keys bracketed when `bracket`, the blank initial as
// nothing in a line and as "∅" where it heads a group.
Run KeyRun(std::u16string_view key, SortedColumn column, bool inner, bool bracket, bool heading, ToneStyle style,
           const ToneTable& table)
{
    if (column == kSortedDiao) {
        // For a superscript tone the run keeps the plain digits and sets the flag, leaving the
        // conversion to the renderer. PlainText does it with SuperscriptDigits.
        Run run{heading ? RunKind::Heading : RunKind::Tone, StyleTone(key, style, table, inner)};
        if (style == ToneStyle::Superscript) {
            run.text = std::u16string(key);
            run.superscript = true;
        }
        return run;
    }
    if (column == kSortedSheng && key == kBlankInitialKey)
        return {heading ? RunKind::Heading : RunKind::Key, heading ? std::u16string(u"∅") : std::u16string()};
    if (bracket)
        return {RunKind::Key, u"[" + std::u16string(key) + u"]"};
    return {heading ? RunKind::Heading : RunKind::Key, std::u16string(key)};
}

} // namespace

std::vector<LaidOutLine> LayOut(const Syllabary& s, SyllabaryLayout layout, ToneStyle style, const ToneTable& table)
{
    const bool seed = layout == SyllabaryLayout::Seed;
    std::vector<LaidOutLine> lines;
    for (size_t g = 0; g < s.groups.size(); ++g) {
        const OuterGroup& group = s.groups[g];
        // An empty line separates outer groups. None comes before the first group.
        if (g > 0)
            lines.push_back({});
        lines.push_back({true, {KeyRun(group.key, s.keys.outer, false, false, true, style, table)}});
        if (seed)
            lines.push_back({}); // the seed's empty line under the heading
        for (const MiddleGroup& middle : group.lines) {
            LaidOutLine line;
            Run key = KeyRun(middle.key, s.keys.middle, false, false, false, style, table);
            // Empty runs are dropped, so a blank middle or inner key leaves no gap in the line.
            if (!key.text.empty())
                line.runs.push_back(std::move(key));
            for (const InnerGroup& inner : middle.groups) {
                // The seed brackets every inner key; a monograph brackets
                // only what the tone style brackets.
                Run run = KeyRun(inner.key, s.keys.inner, true, seed, false, style, table);
                if (!run.text.empty())
                    line.runs.push_back(std::move(run));
                for (const SyllabaryEntry& e : inner.entries) {
                    if (!e.character.empty())
                        line.runs.push_back({RunKind::Character, e.character});
                    if (!seed && !e.gloss.empty())
                        line.runs.push_back({RunKind::Gloss, u"（" + e.gloss + u"）"});
                }
            }
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

std::u16string PlainText(const std::vector<LaidOutLine>& lines, SyllabaryLayout layout, std::u16string_view lineBreak)
{
    std::u16string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += lineBreak;
        for (const Run& run : lines[i].runs)
            text += run.superscript ? SuperscriptDigits(run.text) : run.text;
    }
    // Only the seed is trimmed. This also removes the empty line the seed puts under its first
    // heading when nothing else follows.
    return layout == SyllabaryLayout::Seed ? Trim(text) : text;
}

std::vector<LegendItem> ToneLegend(const ToneTable& table, ToneStyle style)
{
    // Keyed by category number, so entries sharing a number merge into one item, and the map gives
    // the items in ascending number whatever order the table lists them in. The mark and name come
    // from the first entry with that number that has them. Values 55 and 53, both numbered 1, give
    // one item whose values read "55/53".
    std::map<int, LegendItem> byNumber;
    for (const ToneCategory& c : table.entries) {
        LegendItem& item = byNumber[c.number];
        if (item.mark.empty())
            item.mark = style == ToneStyle::Circled ? CircledNumber(c.number)
                                                    : u"[" + FromUtf8(std::to_string(c.number)) + u"]";
        if (item.name.empty())
            item.name = c.name;
        if (!item.values.empty())
            item.values += u'/';
        item.values += c.value;
    }
    std::vector<LegendItem> legend;
    for (auto& [number, item] : byNumber)
        legend.push_back(std::move(item));
    return legend;
}

} // namespace quvelin
