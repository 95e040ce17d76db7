#pragma once
// Step 4: the sorted list of entries.

#include "core/SortOrders.h"
#include "core/WorkingTables.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quvelin {

// Rebuilds SortedTable from the loaded columns and the order lists in the
// given mode and returns the number of rows taken. The record count is
// YunArray's length. The result is that of scanning the rows once for every
// combination of list entries (first occurrences rank, equal keys keep their
// read order, rows with a key missing from its list or an empty final are
// left out), but the cost is linear in the rows plus the list lengths.
int BuildSortedTable(WorkingTables& tables, SortMode mode);

// The loaded rows BuildSortedTable takes, in its order, without filling
// SortedTable: for callers that need more columns of each entry (the notes).
std::vector<uint32_t> SortedRows(const WorkingTables& tables, SortMode mode);

// "ID,字目,声,韵,调" and one CR LF-separated line per row of SortedTable.
std::u16string FormatSortedTable(const WorkingTables& tables);

} // namespace quvelin
