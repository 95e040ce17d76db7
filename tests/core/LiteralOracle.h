#pragma once
// A slow, obvious transcription of the step loops exactly as the program's
// design states them (nested scans, no hashing, no sorting), kept beside the
// tests as the reference the fast core must agree with, and run by the
// benchmark for comparison.

#include "core/Inventory.h"
#include "core/SortOrders.h"
#include "core/WorkingTables.h"

#include <optional>
#include <string>

namespace quvelin::oracle {

// Step 2: declines below 8 entries of YunCopy; otherwise one scan of the
// rows below each first occurrence, per column.
std::optional<InventoryTexts> AnalyseSYD(WorkingTables& tables);

// Step 4: the four nested loops over the outer, middle and inner list and the rows.
int BuildSortedTable(WorkingTables& tables, SortMode mode);

// Step 5: the three sweeps of the blanking pass, then the layout.
void ClearRepeats(WorkingTables& tables, SortMode mode);
std::u16string FormatVerticalTable(WorkingTables& tables, SortMode mode);

} // namespace quvelin::oracle
