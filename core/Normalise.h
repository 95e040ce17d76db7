#pragma once
// Normalising the loaded data: the suggested replacements of the findings
// the user picked, first as a list of changes to preview, then made on a
// copy of the loaded columns. The file is never touched; the caller
// installs the copy (WorkingTables::InstallLoad) and keeps the columns it
// replaced, or reloads, to undo.

#include "core/Findings.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quvelin {

struct Change {
    uint32_t row = 0;
    FindingField field{};
    std::u16string before, after;
    friend bool operator==(const Change&, const Change&) = default;
};

// Kinds whose findings can carry a replacement: invisible characters, stray
// spaces, full-width forms, decimals, dates, mixed tone forms, look-alikes
// and blank initials (the zero initial's sign).
bool CanNormalise(FindingKind kind);

// The findings of the given kinds, in their order.
std::vector<Finding> FindingsOfKinds(std::span<const Finding> findings, std::span<const FindingKind> kinds);

// What applying the replacements of `findings` would change: one change per
// cell whose value changes, by row and then field. Where several findings
// meet in one cell, invisible characters, spaces and full-width forms are
// fixed first, in that order; a replacement of another kind (decimal, date,
// tone form, look-alike, zero initial) then stands for the whole value.
// Findings without a replacement, or whose value no longer stands in the
// cell, change nothing.
std::vector<Change> PlanChanges(const WorkingTables& tables, std::span<const Finding> findings);

// The loaded columns as they stand, sharing their text.
LoadedColumns LoadedColumnsOf(const WorkingTables& tables);

// A copy of the loaded columns with `changes` made. nullopt, and nothing
// made, when a change's row is out of range or its `before` is not the
// value in the cell (the data changed since the preview).
std::optional<LoadedColumns> ApplyChanges(const WorkingTables& tables, std::span<const Change> changes);

} // namespace quvelin
