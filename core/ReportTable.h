#pragma once
// The checker's report as plain tables, a header and rows of texts, for any
// table writer (CSV, a spreadsheet, the window's table). The words come from
// the caller.

#include "core/Findings.h"
#include "core/Statistics.h"

#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace quvelin {

struct PlainTable {
    std::vector<std::u16string> header;
    std::vector<std::vector<std::u16string>> rows;
};

enum FindingsColumn {
    kKindColumn,
    kFieldColumn,
    kValueColumn,
    kCodePointsColumn, // "U+0074 U+02B0": what tells look-alikes apart
    kIDsColumn,        // the records' IDs; "#12" (the 12th record) where the ID is blank;
                       // cut with "…" at kMaxCellLength (the count column has them all)
    kCountColumn,
    kSuggestionColumn,
    kFindingsColumnCount
};

// The most a spreadsheet cell holds (UTF-16 code units).
inline constexpr size_t kMaxCellLength = 32767;

enum StatisticsColumn { kPartColumn, kItemColumn, kItemCountColumn, kExamplesColumn, kStatisticsColumnCount };

struct ReportWords {
    std::array<std::u16string, kFindingsColumnCount> findingsHeader;
    std::array<std::u16string, kStatisticsColumnCount> statisticsHeader;
    std::function<std::u16string(FindingKind)> kind;
    std::function<std::u16string(FindingField)> field;
    std::function<std::u16string(const Finding&)> suggestion;
    std::u16string separator = u", "; // between IDs and between examples
};

// One row per finding, in their order.
PlainTable FindingsTable(std::span<const Finding> findings, const WorkingTables& tables, const ReportWords& words);
// One row per initial, then per final, then per tone.
PlainTable StatisticsTable(const Statistics& statistics, const ReportWords& words);

// "U+0074 U+02B0 U+3000"
std::u16string CodePointsText(std::u16string_view value);

} // namespace quvelin
