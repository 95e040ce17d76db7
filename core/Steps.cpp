/*
 * Runs steps 2, 4 and 5 for their callers: each first checks what the working tables hold and
 * returns a StepRefusal when that check fails, otherwise the result of the routine that does the
 * step's work.
 */
#include "core/Steps.h"

#include "core/HomophoneOrder.h"
#include "core/VerticalTable.h"

namespace quvelin {

StepResult<InventoryTexts> AnalyseStep(WorkingTables& tables)
{
    auto texts = AnalyseSYD(tables);
    // AnalyseSYD reports too few records by an empty result, which becomes the refusal here.
    if (!texts)
        return StepRefusal::TooFewToAnalyse;
    return std::move(*texts);
}

StepResult<SortOutcome> SortStep(WorkingTables& tables, SortMode mode)
{
    // Fewer than two loaded finals refuses before BuildSortedTable touches the tables.
    if (tables.YunArray.size() < 2)
        return StepRefusal::NothingLoaded;
    SortOutcome outcome;
    outcome.count = BuildSortedTable(tables, mode);
    outcome.text = FormatSortedTable(tables);
    return outcome;
}

StepResult<std::u16string> VerticalTableStep(WorkingTables& tables, SortMode mode)
{
    if (tables.SortedTable[kSortedYun].empty())
        return StepRefusal::NothingSorted;
    return FormatVerticalTable(tables, mode);
}

} // namespace quvelin
