// Steps 2 to 5 of the core on (a) a realistic field table of 8,000 records
// (25 initials, 60 finals, 9 tones) and (b) 100,000 records with 500
// initials, 500 finals and 50 tones; the literal loops run on (a) for
// comparison. Step 4 is the sort and its text, as the step's button does both.

#include "core/HomophoneOrder.h"
#include "core/Inventory.h"
#include "core/SortOrders.h"
#include "core/VerticalTable.h"
#include "tests/core/LiteralOracle.h"

#include <algorithm>
#include <random>
#include <vector>
#include <string>

#include <benchmark/benchmark.h>

namespace quvelin {
namespace {

struct Case {
    size_t records, initials, finals, tones;
};
const Case kCases[] = {{8000, 25, 60, 9}, {100000, 500, 500, 50}};

std::u16string Value(char16_t base, size_t i)
{
    std::u16string v(1, base);
    for (char c : std::to_string(i))
        v += static_cast<char16_t>(c);
    return v;
}

// A loaded table with every value of the inventory present, the common ones
// much more often than the rare ones; a few blank initials and tones.
WorkingTables MakeLoad(const Case& c)
{
    std::mt19937 rng(20261212);
    auto skewed = [&](size_t n) {
        const double u = std::uniform_real_distribution<double>(0, 1)(rng);
        return std::min(n - 1, static_cast<size_t>(u * u * n));
    };
    LoadedColumns load;
    for (size_t i = 0; i < c.records; ++i) {
        const bool cover = i < std::max({c.initials, c.finals, c.tones});
        load.IDArray.push_back(Value(u'#', i + 1));
        load.ZimuArray.push_back(std::u16string(1, static_cast<char16_t>(0x4E00 + rng() % 20000)));
        load.ShengArray.push_back(rng() % 100 == 0 ? u"" : Value(u'\u0282', cover ? i % c.initials : skewed(c.initials)));
        load.YunArray.push_back(Value(u'\u0251', cover ? i % c.finals : skewed(c.finals)));
        load.DiaoArray.push_back(rng() % 200 == 0 ? u"" : Value(u't', cover ? i % c.tones : skewed(c.tones)));
    }
    WorkingTables tables;
    tables.InstallLoad(std::move(load));
    return tables;
}

// The pane texts of step 2, rearranged as a user would.
InventoryTexts ArrangedTexts(WorkingTables tables)
{
    InventoryTexts texts = *AnalyseSYD(tables);
    std::mt19937 rng(7);
    for (std::u16string* text : {&texts.sheng, &texts.yun, &texts.diao}) {
        const Column items = SplitOrderText(*text);
        std::vector<std::u16string_view> shuffled(items.begin(), items.end());
        std::shuffle(shuffled.begin(), shuffled.end(), rng);
        text->clear();
        for (std::u16string_view item : shuffled) {
            *text += u' ';
            *text += item;
        }
    }
    return texts;
}

// Loaded, analysed, orders read and sorted in mode 0: ready for any step.
struct Prepared {
    WorkingTables tables;
    InventoryTexts texts;
};
const Prepared& Prepare(size_t which)
{
    static Prepared prepared[2];
    static bool done[2] = {false, false};
    if (!done[which]) {
        Prepared& p = prepared[which];
        p.tables = MakeLoad(kCases[which]);
        p.texts = ArrangedTexts(p.tables);
        ReadSortOrders(p.tables, p.texts.sheng, p.texts.yun, p.texts.diao);
        BuildSortedTable(p.tables, 0);
        done[which] = true;
    }
    return prepared[which];
}

template <auto Analyse>
void Step2(benchmark::State& state)
{
    WorkingTables tables = Prepare(state.range(0)).tables;
    for (auto _ : state) {
        state.PauseTiming();
        tables.ShengCopy = tables.ShengArray;
        tables.YunCopy = tables.YunArray;
        tables.DiaoCopy = tables.DiaoArray;
        state.ResumeTiming();
        benchmark::DoNotOptimize(Analyse(tables));
    }
}

void Step3(benchmark::State& state)
{
    const Prepared& p = Prepare(state.range(0));
    WorkingTables tables = p.tables;
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadSortOrders(tables, p.texts.sheng, p.texts.yun, p.texts.diao));
}

template <auto Build>
void Step4(benchmark::State& state)
{
    WorkingTables tables = Prepare(state.range(0)).tables;
    int count = 0;
    for (auto _ : state) {
        count = Build(tables, 0);
        benchmark::DoNotOptimize(FormatSortedTable(tables));
    }
    state.counters["taken"] = count;
}

template <auto Format>
void Step5(benchmark::State& state)
{
    const Prepared& p = Prepare(state.range(0));
    WorkingTables tables = p.tables;
    for (auto _ : state) {
        state.PauseTiming();
        tables.SortedTable = p.tables.SortedTable; // full, as step 4 leaves it
        state.ResumeTiming();
        benchmark::DoNotOptimize(Format(tables, 0));
    }
}

// Argument 0 is case (a), 1 is case (b).
BENCHMARK(Step2<AnalyseSYD>)->Name("Step2_AnalyseSYD")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Step3)->Name("Step3_ReadSortOrders")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Step4<BuildSortedTable>)->Name("Step4_BuildAndFormat")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Step5<FormatVerticalTable>)->Name("Step5_FormatVerticalTable")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK(Step2<oracle::AnalyseSYD>)->Name("Literal_Step2_AnalyseSYD")->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(Step4<oracle::BuildSortedTable>)->Name("Literal_Step4_BuildAndFormat")->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(Step5<oracle::FormatVerticalTable>)->Name("Literal_Step5_FormatVerticalTable")->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quvelin
