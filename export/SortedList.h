#pragma once
// The sorted list of entries (step 4's result), sorted afresh, with the
// glosses when the table has them.

#include "core/Column.h"
#include "core/Syllabary.h"
#include "core/WorkingTables.h"

#include <QStringList>

namespace quvelin::exporting {

struct SortedList {
    QStringList header;         // ID, 字目, 声, 韵, 调 and 注释 when there are glosses
    std::vector<Column> columns; // in the header's order, of equal length
    size_t rows() const { return columns.empty() ? 0 : columns[0].size(); }
};

SortedList MakeSortedList(const WorkingTables& tables, SortMode mode);

} // namespace quvelin::exporting
