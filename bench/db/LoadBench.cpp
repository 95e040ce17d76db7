// Loading through the database layer against Debian's mdb-export on the same
// tables, in the same run: a 100,000-record fixture and the demo database.
// Run from the build's bin folder, where the reader and fangyan.mdb lie.
//
// Every figure is wall-clock time (the work happens in child processes).
// After the benchmarks, the ratio of our load to mdb-export is printed.

#include "core/Text.h"
#include "db/Load.h"
#include "db/ReaderClient.h"
#include "tests/db/ReadingsTable.h"
#include "tools/mdbwriter/MdbWriter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
namespace mw = quvelin::mdbwriter;
using namespace quvelin;
using Clock = std::chrono::steady_clock;

fs::path Folder()
{
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "quvelin-db-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        return fs::path(pattern);
    }();
    return folder;
}

// A table like the default database's, with `rows` records.
fs::path Fixture(size_t rows)
{
    const fs::path file = Folder() / ("ziyinku-" + std::to_string(rows) + ".mdb");
    if (fs::exists(file))
        return file;
    mw::TableDef table = quvelin::testing::ReadingsTable(u"ziyinku", rows);
    for (size_t i = 0; i < rows; i += 50)
        table.rows[i][1] = mw::Value(std::u16string(u"𠮶"));
    mw::DatabaseDef def;
    def.tables.push_back(std::move(table));
    mw::WriteDatabase(def, file);
    return file;
}

fs::path DemoDatabase()
{
    std::error_code error;
    const fs::path beside = fs::read_symlink("/proc/self/exe", error).parent_path() / "fangyan.mdb";
    return fs::exists(beside) ? beside : Fixture(10000);
}

// Best (smallest) wall time per benchmark name, for the closing ratio.
std::map<std::string, double>& Best()
{
    static std::map<std::string, double> best;
    return best;
}

void Record(benchmark::State& state, const char* key, double seconds)
{
    state.SetIterationTime(seconds);
    auto [it, inserted] = Best().emplace(key, seconds);
    if (!inserted)
        it->second = std::min(it->second, seconds);
}

void Load(benchmark::State& state, const char* key, const fs::path& file)
{
    db::Connection connection;
    if (!db::ConnectChosenDatabase(connection, file)) {
        state.SkipWithError("cannot connect");
        return;
    }
    db::Query query(connection);
    WorkingTables tables;
    for (auto _ : state) {
        const auto start = Clock::now();
        const auto grid = db::LoadRecords(query, db::MethodOneSpec(), db::GridColumns::AllFields, tables);
        Record(state, key, std::chrono::duration<double>(Clock::now() - start).count());
        if (!grid) {
            state.SkipWithError(db::DebugText(grid.error()).c_str());
            return;
        }
    }
    state.counters["records"] = static_cast<double>(tables.IDArray.size());
}

// mdb-export FILE ziyinku > /dev/null, as a child process.
void Export(benchmark::State& state, const char* key, const fs::path& file)
{
    for (auto _ : state) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        std::string program = "mdb-export", path = file.string(), table = "ziyinku";
        char* argv[] = {program.data(), path.data(), table.data(), nullptr};
        pid_t pid = 0;
        const auto start = Clock::now();
        const int error = ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
        int status = 0;
        if (error == 0)
            ::waitpid(pid, &status, 0);
        Record(state, key, std::chrono::duration<double>(Clock::now() - start).count());
        posix_spawn_file_actions_destroy(&actions);
        if (error != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("mdb-export failed or is not installed");
            return;
        }
    }
}

void BM_Load100k(benchmark::State& state) { Load(state, "load 100k", Fixture(100000)); }
void BM_MdbExport100k(benchmark::State& state) { Export(state, "mdb-export 100k", Fixture(100000)); }
void BM_LoadDemo(benchmark::State& state) { Load(state, "load demo", DemoDatabase()); }
void BM_MdbExportDemo(benchmark::State& state) { Export(state, "mdb-export demo", DemoDatabase()); }

// The reader's fixed cost: start, open, read the catalog, answer, end.
void BM_ReaderStartup(benchmark::State& state)
{
    const fs::path file = Fixture(1);
    for (auto _ : state) {
        const auto start = Clock::now();
        const auto answer = db::RunReader(db::ReaderRequest::Tables, file);
        Record(state, "reader start-up", std::chrono::duration<double>(Clock::now() - start).count());
        if (!answer) {
            state.SkipWithError("reader failed");
            return;
        }
    }
}

BENCHMARK(BM_ReaderStartup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_Load100k)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MdbExport100k)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LoadDemo)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_MdbExportDemo)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    auto ratio = [](const char* ours, const char* theirs) {
        const auto& best = Best();
        const auto a = best.find(ours), b = best.find(theirs);
        if (a != best.end() && b != best.end() && b->second > 0)
            std::printf("%s / %s (best runs): %.0f ms / %.0f ms = %.2f\n", ours, theirs, a->second * 1000,
                        b->second * 1000, a->second / b->second);
    };
    std::printf("demo database: %s\n", DemoDatabase().c_str());
    ratio("load 100k", "mdb-export 100k");
    ratio("load demo", "mdb-export demo");
    std::error_code ignored;
    fs::remove_all(Folder(), ignored);
    return 0;
}
