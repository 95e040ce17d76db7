/*
 * Builds the checker's report: the core findings, then the look-alike findings appended, all
 * sorted together, and the statistics counted with the options' examples setting.
 */
#include "check/Check.h"

#include "check/LookAlike.h"

namespace quvelin::check {

Report RunChecks(const WorkingTables& tables, const CheckOptions& options)
{
    Report report;
    report.findings = CoreFindings(tables, options);
    for (Finding& f : LookAlikeFindings(tables))
        report.findings.push_back(std::move(f));
    SortFindings(report.findings);
    report.statistics = ComputeStatistics(tables, options.examples);
    return report;
}

} // namespace quvelin::check
