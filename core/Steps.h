#pragma once
// Steps 2, 4 and 5 as the window and the command line run them: each either
// refuses, for a reason the caller puts into words, or gives its result.

#include "core/Inventory.h"
#include "core/SortOrders.h"
#include "core/WorkingTables.h"

#include <string>
#include <variant>

namespace quvelin {

enum class StepRefusal {
    TooFewToAnalyse, // step 2: fewer than 8 records loaded (the window says nothing)
    NothingLoaded,   // step 4: fewer than 2 records loaded
    NothingSorted,   // step 5: the last sort took no entry, or none ran
};

template <class T>
using StepResult = std::variant<T, StepRefusal>;

// Step 2: the inventories, or TooFewToAnalyse.
StepResult<InventoryTexts> AnalyseStep(WorkingTables& tables);

struct SortOutcome {
    int count = 0;           // entries taken
    std::u16string text;     // "ID,字目,声,韵,调" and a CR LF-separated line per entry
};

// Step 4: sorts in `mode` and lays out the sorted list, or NothingLoaded.
StepResult<SortOutcome> SortStep(WorkingTables& tables, SortMode mode);

// Step 5: the vertical table of the last sort in `mode`, or NothingSorted.
StepResult<std::u16string> VerticalTableStep(WorkingTables& tables, SortMode mode);

} // namespace quvelin
