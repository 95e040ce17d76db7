// The checker's window pieces on a field table of 8,000 records and on
// 1,000,000: opening 数据检查 (every check, the report's tables and the
// window shown and painted), exporting its report as .xlsx and as .csv,
// opening the list of left-out entries, and the normaliser's preview. Each
// character has a reading of its own; one record in a hundred carries a
// fault, and one tone is missing from the tones' order (a ninth of the
// records are left out). Offscreen by default.
//
//   quvelin_check_window_bench [Google Benchmark flags]

#include "check/Check.h"
#include "core/Inventory.h"
#include "ui/CheckWindow.h"
#include "ui/LeftOutList.h"
#include "ui/NormaliseDialog.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <random>

namespace quvelin {
namespace {

const char16_t* const kInitials[] = {u"p", u"pʰ", u"m", u"f", u"w", u"t", u"tʰ", u"n", u"l", u"ts",
                                     u"tsʰ", u"s", u"j", u"k", u"kʰ", u"ŋ", u"kʷ", u"kʷʰ", u"h", u"∅"};
const char16_t* const kFinals[] = {u"i",  u"u",  u"y",  u"a",  u"ɔ",  u"ɛ",  u"œ",  u"ai", u"ɐi", u"ui", u"ɔi",
                                   u"ei", u"au", u"ɐu", u"am", u"an", u"aŋ", u"ɔŋ", u"ap", u"at", u"ak", u"m̩"};
const char16_t* const kTones[] = {u"55", u"35", u"33", u"22", u"21", u"13", u"5", u"3", u"2"};
const char16_t* const kFaults[] = {u"th", u"T", u"p\u200B", u"tʰ\u3000", u"0"};

WorkingTables MakeLoad(size_t records)
{
    std::mt19937 rng(20261213);
    LoadedColumns load;
    for (size_t i = 0; i < records; ++i) {
        const uint32_t c = rng() % 20992;
        const uint32_t reading = c * 2654435761u;
        std::u16string sheng = kInitials[reading % std::size(kInitials)];
        std::u16string diao = kTones[(reading / 440) % std::size(kTones)];
        if (rng() % 100 == 0)
            sheng = kFaults[rng() % std::size(kFaults)];
        const std::string id = std::to_string(i + 1);
        load.IDArray.push_back(std::u16string(id.begin(), id.end()));
        load.ZimuArray.push_back(std::u16string(1, static_cast<char16_t>(0x4E00 + c)));
        load.ShengArray.push_back(sheng);
        load.YunArray.push_back(kFinals[(reading / 20) % std::size(kFinals)]);
        load.DiaoArray.push_back(diao);
    }
    WorkingTables tables;
    tables.InstallLoad(std::move(load));
    const auto inventory = AnalyseSYD(tables);
    tables.pxShengArray = inventory->initials;
    tables.pxYunArray = inventory->finals;
    for (std::u16string_view t : inventory->tones)
        if (t != u"22")
            tables.pxDiaoArray.push_back(t);
    return tables;
}

const WorkingTables& Load(int64_t records)
{
    static const WorkingTables field = MakeLoad(8000);
    static const WorkingTables large = MakeLoad(1000000);
    return records == 8000 ? field : large;
}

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
