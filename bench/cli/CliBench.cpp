// quvelin-cli syllabary on 100,000 and 1,000,000 records against mdb-export
// of the same table to /dev/null, whole processes, in one run; and a batch
// over 300 survey points with one and two jobs. Run by hand:
//   <build>/bin/quvelin_cli_bench   (QUVELIN_BENCH_FIXTURES=DIR keeps the tables)

#include "tests/db/ReadingsTable.h"
#include "tools/mdbwriter/MdbWriter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;
namespace mw = quvelin::mdbwriter;

fs::path Folder()
{
    static const fs::path folder = [] {
        if (const char* kept = std::getenv("QUVELIN_BENCH_FIXTURES")) {
            fs::create_directories(kept);
            return fs::path(kept);
        }
        std::string pattern = (fs::temp_directory_path() / "quvelin-cli-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        return fs::path(pattern);
    }();
    return folder;
}

fs::path Readings(size_t rows)
{
    const fs::path file = Folder() / ("readings-" + std::to_string(rows) + ".mdb");
    if (!fs::exists(file)) {
        mw::DatabaseDef def;
        def.tables.push_back(quvelin::testing::ReadingsTable(u"ziyinku", rows));
        mw::WriteDatabase(def, file);
    }
    return file;
}

// The fixture's inventory, rearranged: the orders every entry is sorted by.
fs::path Orders()
{
    const fs::path file = Folder() / "orders.txt";
    std::ofstream(file) << "ŋ k ts l n th t m ph p\nɐm uŋ iŋ aŋ an ou ei ɔ a\n22 13 21 33 35 55\n";
    return file;
}

std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

// Runs a shell command, its output to /dev/null; the time is the whole process's.
void Time(benchmark::State& state, const std::string& command)
{
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int status = std::system((command + " >/dev/null").c_str());
        const auto took = std::chrono::steady_clock::now() - start;
        if (status != 0) {
            state.SkipWithError(("failed: " + command).c_str());
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(took).count());
    }
}

std::string Cli() { return Quote(fs::path(QUVELIN_CLI)); }

void BM_CliSyllabary(benchmark::State& state)
{
    const fs::path file = Readings(static_cast<size_t>(state.range(0)));
    Time(state, Cli() + " syllabary " + Quote(file) + " --orders " + Quote(Orders()) + " --mode 2");
}

void BM_MdbExport(benchmark::State& state)
{
    const fs::path file = Readings(static_cast<size_t>(state.range(0)));
    Time(state, "mdb-export " + Quote(file) + " ziyinku");
}

// 300 survey points of 4,000 readings each, one .mdb each.
fs::path Points()
{
    const fs::path folder = Folder() / "points";
    if (!fs::exists(folder / "point-300.mdb")) {
        fs::create_directories(folder);
        mw::DatabaseDef def;
        def.tables.push_back(quvelin::testing::ReadingsTable(u"ziyinku", 4000));
        const fs::path first = folder / "point-1.mdb";
        mw::WriteDatabase(def, first);
        for (int i = 2; i <= 300; ++i)
            fs::copy_file(first, folder / ("point-" + std::to_string(i) + ".mdb"), fs::copy_options::overwrite_existing);
    }
    return folder;
}

// The whole batch, as one process: --jobs from the first argument, the
// format from the second (0 .txt, 1 .docx).
void BM_CliBatch(benchmark::State& state)
{
    const fs::path points = Points();
    const fs::path out = Folder() / "batch-out";
    const char* format = state.range(1) == 0 ? "txt" : "docx";
    Time(state, Cli() + " batch --sources " + Quote(points) + " --orders " + Quote(Orders()) + " --out " + Quote(out) +
                    " --format " + format + " --jobs " + std::to_string(state.range(0)));
}

} // namespace

BENCHMARK(BM_CliBatch)->ArgNames({"jobs", "docx"})->ArgsProduct({{1, 2}, {0, 1}})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_CliSyllabary)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_MdbExport)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

BENCHMARK_MAIN();
