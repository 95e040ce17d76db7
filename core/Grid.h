#pragma once
// The table of initials against finals (声韵调配合表): in each cell, per
// tone, the first characters of that syllable and how many there are.

#include "core/Syllabary.h"
#include "core/ToneTable.h"
#include "core/WorkingTables.h"

#include <cstddef>
#include <string>
#include <vector>

namespace quvelin {

struct GridToneCell {
    size_t tone = 0;      // index into Grid::toneKeys
    size_t count = 0;     // entries of the syllable in this tone
    std::u16string chars; // the first of them, run together
};

struct GridCell {
    std::vector<GridToneCell> tones; // in the tones' order; empty cell: none
    size_t count = 0;
};

struct Grid {
    bool rowsAreInitials = true;
    std::vector<std::u16string> rowKeys, columnKeys, toneKeys; // as printed: the blank initial is "∅"
    std::vector<GridCell> cells;                                // row by row
    std::vector<size_t> rowTotals, columnTotals;
    size_t total = 0;
    LeftOutSummary leftOut;
    size_t blankInitialsKept = 0;

    const GridCell& At(size_t row, size_t column) const { return cells[row * columnKeys.size() + column]; }
};

// The grid of the entries the sort takes with the current orders, initials
// as rows and finals as columns in the orders' ranking, each tone cell with
// up to `charsPerCell` characters (code points; at least one). Only keys that
// have entries get a row, a column or a tone.
Grid BuildGrid(const WorkingTables& tables, size_t charsPerCell, bool keepBlankInitials = false);

// Rows and columns exchanged.
Grid Swapped(const Grid& grid);

// A cell as text: per tone the styled tone (bracketed as an inner key), the
// characters and the count in full-width parentheses, the tones joined by
// `separator`; an empty cell is empty.
std::u16string CellText(const Grid& grid, const GridCell& cell, ToneStyle style, const ToneTable& toneTable,
                        std::u16string_view separator);

} // namespace quvelin
