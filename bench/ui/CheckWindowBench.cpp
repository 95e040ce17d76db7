// The checker's window pieces on a field table of 8,000 records and on
// 1,000,000: opening 数据检查 (every check, the report's tables and the
// window shown and painted), exporting its report as .xlsx and as .csv,
// opening the list of left-out entries, and the normaliser's preview, on the
// checker benchmark's field table (bench/check/MessyReadings.h). Offscreen by
// default.
//
//   quvelin_check_window_bench [Google Benchmark flags]

#include "check/Check.h"
#include "bench/check/MessyReadings.h"
#include "ui/CheckWindow.h"
#include "ui/LeftOutList.h"
#include "ui/NormaliseDialog.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace quvelin {
namespace {

const WorkingTables& Load(int64_t records) { return bench::Load(static_cast<size_t>(records)); }

void BM_OpenCheckWindow(benchmark::State& state)
{
    const WorkingTables& tables = Load(state.range(0));
    for (auto _ : state) {
        ui::CheckWindow window(tables);
        window.show();
        window.repaint();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.report().findings.size());
    }
}
BENCHMARK(BM_OpenCheckWindow)->Arg(8000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Export(benchmark::State& state, const char* name)
{
    const WorkingTables& tables = Load(state.range(0));
    ui::CheckWindow window(tables);
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromLatin1(name));
    for (auto _ : state)
        if (!window.exportTo(path))
            state.SkipWithError("the report was not written");
}
BENCHMARK_CAPTURE(BM_Export, xlsx, "report.xlsx")->Arg(8000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Export, csv, "report.csv")->Arg(8000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenLeftOutList(benchmark::State& state)
{
    const WorkingTables& tables = Load(state.range(0));
    int count = 0;
    for (auto _ : state) {
        ui::LeftOutList list(tables);
        list.show();
        list.repaint();
        QApplication::processEvents();
        count = list.count();
    }
    state.counters["left_out"] = count;
}
BENCHMARK(BM_OpenLeftOutList)->Arg(8000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_NormalisePreview(benchmark::State& state)
{
    const WorkingTables& tables = Load(state.range(0));
    const std::vector<Finding> findings = check::RunChecks(tables).findings;
    size_t changes = 0;
    for (auto _ : state) {
        ui::NormaliseDialog dialog(tables, findings);
        dialog.setChosenKinds({FindingKind::InvisibleCharacter, FindingKind::StraySpace, FindingKind::LookAlike});
        dialog.show();
        dialog.repaint();
        QApplication::processEvents();
        changes = dialog.changes().size();
    }
    state.counters["changes"] = static_cast<double>(changes);
}
BENCHMARK(BM_NormalisePreview)->Arg(8000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace quvelin

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
