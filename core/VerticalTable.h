#pragma once
// Step 5: the vertical table, in which the characters of one reading stand together.

#include "core/SortOrders.h"
#include "core/WorkingTables.h"

#include <string>

namespace quvelin {

// Blanks, in place, each key of SortedTable that repeats the row above
// within its group (outer, middle, inner keys as the mode names them).
void ClearRepeats(WorkingTables& tables, SortMode mode);

// Runs the mode's blanking pass and lays out the text; empty text for a
// mode outside 0 to 5.
std::u16string FormatVerticalTable(WorkingTables& tables, SortMode mode);

} // namespace quvelin
