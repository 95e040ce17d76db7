// Time to build and write a 20,000-row table of the demo databases' kind
// (Long, Chinese Text with characters beyond the BMP, Text, Double, DateTime,
// Boolean), and with a memo on every row.

#include "tools/mdbwriter/MdbWriter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

using namespace quvelin::mdbwriter;

// Each row cycles through the 15 characters of kChars, and every seventh row (i % 7 == 3) appends
// a supplementary-plane character, so its text is two UTF-16 units longer. Days stay at or below
// 28, so every date is valid. With withMemo a seventh Memo column is added, 20 + (i * 37) % 400
// units long, that is 20 to 419 characters.
DatabaseDef TwentyThousandRows(bool withMemo)
{
    static const std::u16string kChars = u"东冬同动洞通统痛农龙中一丁七万";
    TableDef table;
    table.name = u"ziyinku";
    table.columns = {{u"ID", ColumnType::Long},       {u"字目", ColumnType::Text, 10}, {u"声", ColumnType::Text, 10},
                     {u"数值", ColumnType::Double},   {u"日期", ColumnType::DateTime}, {u"常用", ColumnType::Boolean}};
    if (withMemo)
        table.columns.push_back({u"备注", ColumnType::Memo});
    for (int i = 0; i < 20000; ++i) {
        std::u16string zi(1, kChars[static_cast<size_t>(i) % kChars.size()]);
        if (i % 7 == 3)
            zi += u"\U00020BB6";
        std::vector<Value> row = {int32_t{i + 1}, zi, std::u16string(u"ts") + static_cast<char16_t>(u'a' + i % 26),
                                  i * 0.1, MakeDateTime(1990 + i % 100, 1 + i % 12, 1 + i % 28), i % 3 == 0};
        if (withMemo)
            row.emplace_back(std::u16string(static_cast<size_t>(20 + (i * 37) % 400), u'言'));
        table.rows.push_back(std::move(row));
    }
    DatabaseDef db;
    db.tables.push_back(std::move(table));
    return db;
}

void Build(benchmark::State& state)
{
    // Argument 0 builds without the memo column, any other value with it.
    const DatabaseDef db = TwentyThousandRows(state.range(0) != 0);
    size_t bytes = 0;
    for (auto _ : state) {
        // Only the in-memory build is timed; file_bytes reports the size from the last iteration.
        const auto file = BuildDatabase(db);
        bytes = file.size();
        benchmark::DoNotOptimize(file.data());
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
// Runs are reported as memo:0 and memo:1, timed in milliseconds.
BENCHMARK(Build)->Arg(0)->Arg(1)->ArgNames({"memo"})->Unit(benchmark::kMillisecond);

void BuildAndWrite(benchmark::State& state)
{
    const DatabaseDef db = TwentyThousandRows(state.range(0) != 0);
    // One fixed temporary file, overwritten on each iteration and removed once its size is
    // recorded.
    const auto path = std::filesystem::temp_directory_path() / "quvelin_mdbwriter_bench.mdb";
    for (auto _ : state)
        WriteDatabase(db, path);
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}
BENCHMARK(BuildAndWrite)->Arg(0)->Arg(1)->ArgNames({"memo"})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
