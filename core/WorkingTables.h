#pragma once
// The one set of tables through which the five steps hand on their results.
// Both tabs of the window, and the command line, work on one instance each.

#include "core/Column.h"

#include <array>

namespace quvelin {

// SortedTable's columns by index.
enum SortedColumn { kSortedID = 0, kSortedZimu = 1, kSortedYun = 2, kSortedSheng = 3, kSortedDiao = 4 };

// The columns of one completed load, parallel and of equal length. NoteArray
// holds the optional notes (gloss) field, or nothing when none was chosen.
struct LoadedColumns {
    Column IDArray, ZimuArray, ShengArray, YunArray, DiaoArray;
    Column NoteArray;
};

struct WorkingTables {
    Column IDArray, ZimuArray, ShengArray, YunArray, DiaoArray; // loaded columns
    Column NoteArray;                                           // notes, parallel to them, or empty
    Column ShengCopy, YunCopy, DiaoCopy;                        // step 2 blanks repeats here
    Column pxShengArray, pxYunArray, pxDiaoArray;               // the user's orders
    std::array<Column, 5> SortedTable;                          // 0 ID, 1 zimu, 2 yun, 3 sheng, 4 diao

    // Replaces the loaded columns with a completed load and makes fresh
    // copies, in one step: the database layer reads every record first, so a
    // failed load never leaves the tables half changed. The order lists and
    // SortedTable are left alone. The five columns must be of equal length,
    // and the notes either of that length too or empty.
    void InstallLoad(LoadedColumns&& load);
};

} // namespace quvelin
