// The data checker on 1,000,000 records (the target: the whole check under
// 3 s), and on a field table of 8,000 (bench/check/MessyReadings.h).
// Run by hand (not by ctest): build/bin/quvelin_check_bench

#include "check/Check.h"
#include "core/Findings.h"
#include "core/Normalise.h"
#include "core/PhoneticOrder.h"
#include "core/Statistics.h"
#include "bench/check/MessyReadings.h"

#include <random>
#include <string>

#include <benchmark/benchmark.h>

namespace quvelin {
namespace {

using bench::Load;

void BM_RunChecks(benchmark::State& state)
{
    // Load makes both tables on its first call and keeps them, so their build is never timed; 8000
    // picks the field table, and any other size picks the 1,000,000-record one.
    const WorkingTables& tables = Load(static_cast<size_t>(state.range(0)));
    size_t findings = 0;
    for (auto _ : state) {
        const check::Report report = check::RunChecks(tables);
        // Each pass checks the same unchanged tables, so the last count stands for every pass and
        // becomes the findings counter.
        findings = report.findings.size();
        benchmark::DoNotOptimize(report);
    }
    state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_RunChecks)->Arg(8000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_CoreFindings(benchmark::State& state)
{
    const WorkingTables& tables = Load(static_cast<size_t>(state.range(0)));
    // The result goes to DoNotOptimize so that the call is not dropped as unused.
    for (auto _ : state)
        benchmark::DoNotOptimize(CoreFindings(tables));
}
BENCHMARK(BM_CoreFindings)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_Statistics(benchmark::State& state)
{
    const WorkingTables& tables = Load(static_cast<size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeStatistics(tables));
}
BENCHMARK(BM_Statistics)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Normalising every fixable finding: the preview and the copy.
void BM_Normalise(benchmark::State& state)
{
    const WorkingTables& tables = Load(static_cast<size_t>(state.range(0)));
    // The checks run once here, before the loop, so only planning and applying the changes are
    // timed.
    const auto findings = check::RunChecks(tables).findings;
    const FindingKind kinds[] = {FindingKind::InvisibleCharacter, FindingKind::StraySpace, FindingKind::FullWidth,
                                 FindingKind::ToneAsDecimal,      FindingKind::ToneAsDate, FindingKind::MixedToneForms,
                                 FindingKind::LookAlike};
    // Only findings of the seven fixable kinds above go on to planning.
    const auto picked = FindingsOfKinds(findings, kinds);
    size_t changes = 0;
    for (auto _ : state) {
        // The plan is rebuilt in every pass, so its cost is timed along with ApplyChanges.
        const auto planned = PlanChanges(tables, picked);
        changes = planned.size();
        benchmark::DoNotOptimize(ApplyChanges(tables, planned));
    }
    // This is the size of the last plan, and every pass plans from the same picked findings.
    state.counters["changes"] = static_cast<double>(changes);
}
BENCHMARK(BM_Normalise)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quvelin
