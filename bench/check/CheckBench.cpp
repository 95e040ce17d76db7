// The data checker on 1,000,000 records (the target: the whole check under
// 3 s), and on a field table of 8,000. Each character has a reading of its
// own (a tenth have two), drawn from the demo database's Cantonese
// inventory; one record in a hundred carries a fault: a stray space, a
// full-width or superscript tone, a look-alike initial, a blank, a decimal
// or a date. Run by hand (not by ctest): build/bin/quvelin_check_bench

#include "check/Check.h"
#include "core/Findings.h"
#include "core/Inventory.h"
#include "core/Normalise.h"
#include "core/PhoneticOrder.h"
#include "core/Statistics.h"

#include <random>
#include <string>

#include <benchmark/benchmark.h>

namespace quvelin {
namespace {

const char16_t* const kInitials[] = {u"p", u"pʰ", u"m", u"f", u"w", u"t", u"tʰ", u"n", u"l", u"ts",
                                     u"tsʰ", u"s", u"j", u"k", u"kʰ", u"ŋ", u"kʷ", u"kʷʰ", u"h", u"∅"};
const char16_t* const kFinals[] = {
    u"i",  u"u",  u"y",  u"a",  u"ɔ",  u"ɛ",  u"œ",  u"ai", u"ɐi", u"ui", u"ɔi", u"ei", u"ɵy", u"au",
    u"ɐu", u"iu", u"ou", u"am", u"ɐm", u"im", u"an", u"ɐn", u"in", u"un", u"yn", u"ɔn", u"ɵn", u"aŋ",
    u"ɐŋ", u"ɔŋ", u"ʊŋ", u"ɪŋ", u"ɛŋ", u"œŋ", u"ap", u"ɐp", u"ip", u"at", u"ɐt", u"it", u"ut", u"yt",
    u"ɔt", u"ɵt", u"ak", u"ɐk", u"ɔk", u"ʊk", u"ɪk", u"ɛk", u"œk", u"m̩",  u"ŋ̍"};
const char16_t* const kTones[] = {u"55", u"35", u"33", u"22", u"21", u"13", u"5", u"3", u"2"};
const char16_t* const kFaultyInitials[] = {u"th", u"T", u"p\u200B", u"tʰ\u3000", u"0"};
const char16_t* const kFaultyTones[] = {u"５５", u"³³", u"33.0", u"2024-03-05", u"", u"35 "};

WorkingTables MakeLoad(size_t records)
{
    std::mt19937 rng(20260101);
    LoadedColumns load;
    for (size_t i = 0; i < records; ++i) {
        // 20,992 characters of the BMP and 2,000 beyond it.
        const uint32_t c = rng() % 22992;
        std::u16string zimu;
        if (c < 20992) {
            zimu.push_back(static_cast<char16_t>(0x4E00 + c));
        } else {
            const uint32_t cp = 0x20000 + (c - 20992) - 0x10000;
            zimu.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            zimu.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        }
        // The character's reading; every tenth character has a second one.
        const uint32_t reading = c * 2654435761u + (c % 10 == 0 ? rng() % 2 : 0);
        std::u16string sheng = kInitials[reading % std::size(kInitials)];
        std::u16string yun = kFinals[(reading / 20) % std::size(kFinals)];
        std::u16string diao = kTones[(reading / 1060) % std::size(kTones)];
        if (rng() % 100 == 0) {
            switch (rng() % 3) {
            case 0: sheng = kFaultyInitials[rng() % std::size(kFaultyInitials)]; break;
            case 1: diao = kFaultyTones[rng() % std::size(kFaultyTones)]; break;
            default: yun += u'\u3000'; break;
            }
        }
        const std::string id = std::to_string(i % 999983 + 1); // a few IDs twice
        load.IDArray.push_back(std::u16string(id.begin(), id.end()));
        load.ZimuArray.push_back(zimu);
        load.ShengArray.push_back(sheng);
        load.YunArray.push_back(yun);
        load.DiaoArray.push_back(diao);
    }
    WorkingTables tables;
    tables.InstallLoad(std::move(load));
    // Step 3 run on the inventory, with one tone taken out.
    const auto inventory = AnalyseSYD(tables);
    tables.pxShengArray = inventory->initials;
    tables.pxYunArray = inventory->finals;
    for (std::u16string_view t : inventory->tones)
        if (t != u"22")
            tables.pxDiaoArray.push_back(t);
    return tables;
}

const WorkingTables& Load(size_t records)
{
    static const WorkingTables field = MakeLoad(8000);
    static const WorkingTables large = MakeLoad(1000000);
    return records == 8000 ? field : large;
}

void BM_RunChecks(benchmark::State& state)
{
    const WorkingTables& tables = Load(static_cast<size_t>(state.range(0)));
    size_t findings = 0;
    for (auto _ : state) {
        const check::Report report = check::RunChecks(tables);
        findings = report.findings.size();
        benchmark::DoNotOptimize(report);
    }
    state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_RunChecks)->Arg(8000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_CoreFindings(benchmark::State& state)
{
    const WorkingTables& tables = Load(static_cast<size_t>(state.range(0)));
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
    const auto findings = check::RunChecks(tables).findings;
    const FindingKind kinds[] = {FindingKind::InvisibleCharacter, FindingKind::StraySpace, FindingKind::FullWidth,
                                 FindingKind::ToneAsDecimal,      FindingKind::ToneAsDate, FindingKind::MixedToneForms,
                                 FindingKind::LookAlike};
    const auto picked = FindingsOfKinds(findings, kinds);
    size_t changes = 0;
    for (auto _ : state) {
        const auto planned = PlanChanges(tables, picked);
        changes = planned.size();
        benchmark::DoNotOptimize(ApplyChanges(tables, planned));
    }
    state.counters["changes"] = static_cast<double>(changes);
}
BENCHMARK(BM_Normalise)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quvelin
