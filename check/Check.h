#pragma once
// The data checker: every check on a load, as one call for the window's
// 数据检查 and the command line's `check`. It reads the working tables and
// changes nothing.

#include "core/Findings.h"
#include "core/Statistics.h"

#include <vector>

namespace quvelin::check {

struct Report {
    std::vector<Finding> findings; // by kind, then field, then first row
    Statistics statistics;
};

// Runs every check on the loaded columns (and the notes, when loaded): the
// core's checks, the look-alikes, and, when any order list is set, the
// entries the sort would leave out; and counts the statistics. Linear in the
// records plus the distinct values.
Report RunChecks(const WorkingTables& tables, const CheckOptions& options = {});

} // namespace quvelin::check
