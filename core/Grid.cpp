/*
 * Builds the table of initials against finals from the syllabary grouped by initial, final and
 * tone. Rows follow the syllabary's order, while finals and tones are gathered once each and then
 * ranked by their order lists. Cells are stored row by row, with one entry per tone holding a
 * capped run of characters and the full count. Totals are summed as cells fill, Swapped transposes
 * a finished grid, and CellText writes out one cell.
 */
#include "core/Grid.h"

#include "core/Text.h"

#include <algorithm>
#include <unordered_map>

namespace quvelin {

namespace {

// Positions of keys by their first place in an order list; keys missing
// from it (the blank initial) rank first.
std::vector<std::u16string> Ranked(std::vector<std::u16string> keys, const Column& order)
{
    std::unordered_map<std::u16string_view, size_t> rank;
    // i + 1 keeps 0 free for keys absent from the list, and emplace ignores a repeat, so an item's
    // first place stands.
    for (size_t i = 0; i < order.size(); ++i)
        rank.emplace(order[i], i + 1);
    // The stable sort keeps keys of equal rank, such as several unlisted ones, in the order they
    // were gathered.
    std::stable_sort(keys.begin(), keys.end(), [&](const std::u16string& a, const std::u16string& b) {
        const auto ra = rank.find(a), rb = rank.find(b);
        return (ra == rank.end() ? 0 : ra->second) < (rb == rank.end() ? 0 : rb->second);
    });
    return keys;
}

size_t IndexOf(const std::vector<std::u16string>& keys, std::u16string_view key)
{
    // Gives keys.size() for a missing key; BuildGrid asks only for keys it gathered into the lists
    // itself.
    return static_cast<size_t>(std::find(keys.begin(), keys.end(), key) - keys.begin());
}

// The first `n` code points of `text`, a surrogate pair counting as one.
std::u16string_view FirstCodePoints(std::u16string_view text, size_t n)
{
    size_t i = 0;
    for (size_t points = 0; i < text.size() && points < n; ++points)
        i += (text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size()) ? 2 : 1;
    return text.substr(0, i);
}

std::u16string Printed(const std::u16string& key) { return key == kBlankInitialKey ? u"∅" : key; }

} // namespace

Grid BuildGrid(const WorkingTables& tables, size_t charsPerCell, bool keepBlankInitials)
{
    // A cap of 0 is raised to 1.
    charsPerCell = std::max<size_t>(charsPerCell, 1);
    // Initial, final, tone: each initial once, in its rank.
    const Syllabary s = BuildSyllabary(tables, {2, keepBlankInitials});
    Grid grid;
    grid.leftOut = s.leftOut;
    grid.blankInitialsKept = s.blankInitialsKept;
    std::vector<std::u16string> finals, tones;
    for (const OuterGroup& g : s.groups) {
        grid.rowKeys.push_back(g.key);
        for (const MiddleGroup& line : g.lines) {
            if (std::find(finals.begin(), finals.end(), line.key) == finals.end())
                finals.push_back(line.key);
            for (const InnerGroup& inner : line.groups)
                if (std::find(tones.begin(), tones.end(), inner.key) == tones.end())
                    tones.push_back(inner.key);
        }
    }
    grid.columnKeys = Ranked(std::move(finals), tables.pxYunArray);
    grid.toneKeys = Ranked(std::move(tones), tables.pxDiaoArray);
    // Cells that no syllable reaches keep their defaults: no tones and a count of 0.
    grid.cells.resize(grid.rowKeys.size() * grid.columnKeys.size());
    grid.rowTotals.assign(grid.rowKeys.size(), 0);
    grid.columnTotals.assign(grid.columnKeys.size(), 0);
    for (size_t r = 0; r < s.groups.size(); ++r) {
        for (const MiddleGroup& line : s.groups[r].lines) {
            const size_t c = IndexOf(grid.columnKeys, line.key);
            GridCell& cell = grid.cells[r * grid.columnKeys.size() + c];
            for (const InnerGroup& inner : line.groups) {
                GridToneCell tone{IndexOf(grid.toneKeys, inner.key), inner.entries.size(), {}};
                size_t points = 0;
                for (const SyllabaryEntry& e : inner.entries) {
                    if (points >= charsPerCell)
                        break;
                    // Takes only what is left of the cap: with a cap of 3 and entries 甲, 乙, 丙, 丁,
                    // the cell gets 甲乙丙 while its count stays 4.
                    const std::u16string_view piece = FirstCodePoints(e.character, charsPerCell - points);
                    tone.chars += piece;
                    // Counts every unit except a low surrogate, so a pair adds one point, matching
                    // FirstCodePoints.
                    for (size_t i = 0; i < piece.size(); ++i)
                        points += !(piece[i] >= 0xDC00 && piece[i] <= 0xDFFF);
                }
                cell.count += tone.count;
                cell.tones.push_back(std::move(tone));
            }
            // Sorting by tone index puts each cell's tones in the ranked order of toneKeys.
            std::sort(cell.tones.begin(), cell.tones.end(),
                      [](const GridToneCell& a, const GridToneCell& b) { return a.tone < b.tone; });
            grid.rowTotals[r] += cell.count;
            grid.columnTotals[c] += cell.count;
            grid.total += cell.count;
        }
    }
    // Done last, once the grid is filled, so callers see only the printed form.
    for (auto& key : grid.rowKeys)
        key = Printed(key);
    return grid;
}

Grid Swapped(const Grid& g)
{
    Grid t;
    t.rowsAreInitials = !g.rowsAreInitials;
    t.rowKeys = g.columnKeys;
    t.columnKeys = g.rowKeys;
    t.toneKeys = g.toneKeys;
    t.rowTotals = g.columnTotals;
    t.columnTotals = g.rowTotals;
    t.total = g.total;
    t.leftOut = g.leftOut;
    t.blankInitialsKept = g.blankInitialsKept;
    t.cells.resize(g.cells.size());
    for (size_t r = 0; r < g.rowKeys.size(); ++r)
        for (size_t c = 0; c < g.columnKeys.size(); ++c)
            t.cells[c * g.rowKeys.size() + r] = g.At(r, c);
    return t;
}

std::u16string CellText(const Grid& grid, const GridCell& cell, ToneStyle style, const ToneTable& toneTable,
                        std::u16string_view separator)
{
    std::u16string text;
    for (size_t i = 0; i < cell.tones.size(); ++i) {
        const GridToneCell& t = cell.tones[i];
        if (i > 0)
            text += separator;
        text += StyleTone(grid.toneKeys[t.tone], style, toneTable, true);
        text += t.chars;
        // A tone with chars 甲乙 and count 5 appends 甲乙（5） after its styled tone.
        text += u"（" + FromUtf8(std::to_string(t.count)) + u"）";
    }
    return text;
}

} // namespace quvelin
