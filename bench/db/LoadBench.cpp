// Loading through the database layer against Debian's mdb-export on the same
// tables, in the same run. Each load runs in a process of its own
// (quvelin-load-probe, beside this program) so that its time and peak memory
// are its own; mdb-export runs the same way (started by the probe, writing to
// /dev/null).
//
// Tables, made by the project's writer when the benchmark starts:
//   readings-100k  100,000 records shaped like the default database's
//   readings-1m    1,000,000 such records
//   yesno-100k     100,000 records of 255 Yes/No fields
// and, against Python reading the same files in the same run (openpyxl in
// read-only mode; the csv module), made by those writers:
//   readings-100k.xlsx  the 100,000 readings as a workbook (openpyxl)
//   readings-100k.csv   the same as a GB18030 CSV (Python's csv module)
//
// Figures: wall-clock time (the load alone for ours: reader start to the
// installed working tables and the grid's records; the whole process for
// mdb-export), the program's peak resident memory, and the reader's. After
// the benchmarks the ratios of the best runs are printed.
//
// QUVELIN_BENCH_FIXTURES=DIR keeps the tables in DIR (made once, reused), for
// measuring the probe by hand.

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
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
namespace mw = quvelin::mdbwriter;
using Clock = std::chrono::steady_clock;

fs::path Folder()
{
    static const fs::path folder = [] {
        if (const char* kept = std::getenv("QUVELIN_BENCH_FIXTURES")) {
            fs::create_directories(kept);
            return fs::path(kept);
        }
        std::string pattern = (fs::temp_directory_path() / "quvelin-db-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        return fs::path(pattern);
    }();
    return folder;
}

fs::path Readings(size_t rows, const char* name)
{
    const fs::path file = Folder() / name;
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

fs::path YesNo()
{
    const fs::path file = Folder() / "yesno-100k.mdb";
    if (fs::exists(file))
        return file;
    mw::TableDef table{u"yesno", {}, {}};
    for (int c = 1; c <= 255; ++c) {
        const std::string digits = std::to_string(c);
        table.columns.push_back({u"c" + std::u16string(digits.begin(), digits.end()), mw::ColumnType::Boolean});
    }
    table.rows.resize(100000);
    for (size_t i = 0; i < table.rows.size(); ++i) {
        table.rows[i].reserve(255);
        for (size_t c = 0; c < 255; ++c)
            table.rows[i].emplace_back(std::in_place_type<bool>, (i * 7 + c * 13) % 3 == 0);
    }
    mw::DatabaseDef def;
    def.tables.push_back(std::move(table));
    mw::WriteDatabase(def, file);
    return file;
}

struct Run {
    double seconds = 0;     // ours: the load as the probe timed it; mdb-export: the whole process
    double processSeconds = 0; // the whole process, start to end
    long peakKb = 0;        // the process's own peak resident memory
    long readerPeakKb = 0;  // ours: the reader's
    std::string output;
    bool ok = false;
};

Run Spawn(std::vector<std::string> args)
{
    Run run;
    int fds[2];
    if (::pipe(fds) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const auto start = Clock::now();
    const int error = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    char buffer[4096];
    for (ssize_t n; error == 0 && (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        run.output.append(buffer, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    rusage usage{};
    if (error == 0)
        ::wait4(pid, &status, 0, &usage);
    run.processSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    run.seconds = run.processSeconds;
    run.ok = error == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

struct Best {
    double seconds = 1e9, processSeconds = 1e9;
    long peakKb = 0, readerPeakKb = 0;
};

std::map<std::string, Best>& Results()
{
    static std::map<std::string, Best> results;
    return results;
}

void Record(benchmark::State& state, const std::string& key, const Run& run)
{
    state.SetIterationTime(run.seconds);
    Best& best = Results()[key];
    best.seconds = std::min(best.seconds, run.seconds);
    best.processSeconds = std::min(best.processSeconds, run.processSeconds);
    best.peakKb = std::max(best.peakKb, run.peakKb);
    best.readerPeakKb = std::max(best.readerPeakKb, run.readerPeakKb);
    state.counters["peak_MB"] = static_cast<double>(run.peakKb) / 1024;
    if (run.readerPeakKb)
        state.counters["reader_peak_MB"] = static_cast<double>(run.readerPeakKb) / 1024;
    state.counters["process_ms"] = run.processSeconds * 1000;
}

fs::path Probe()
{
    std::error_code error;
    return fs::read_symlink("/proc/self/exe", error).parent_path() / "quvelin-load-probe";
}

void Load(benchmark::State& state, const std::string& key, const fs::path& file, std::vector<std::string> spec)
{
    for (auto _ : state) {
        std::vector<std::string> args{Probe().string(), "load", file.string()};
        args.insert(args.end(), spec.begin(), spec.end());
        Run run = Spawn(args);
        double ms = 0;
        size_t records = 0;
        if (!run.ok || std::sscanf(run.output.c_str(), "records=%zu load_ms=%lf peak_kb=%ld reader_peak_kb=%ld", &records,
                                   &ms, &run.peakKb, &run.readerPeakKb) != 4) {
            state.SkipWithError("the load failed");
            return;
        }
        run.seconds = ms / 1000;
        Record(state, key, run);
        state.counters["records"] = static_cast<double>(records);
    }
}

void Export(benchmark::State& state, const std::string& key, const fs::path& file, const std::string& table)
{
    for (auto _ : state) {
        Run run = Spawn({Probe().string(), "run", "mdb-export", file.string(), table});
        double ms = 0;
        if (!run.ok || std::sscanf(run.output.c_str(), "process_ms=%lf peak_kb=%ld", &ms, &run.peakKb) != 2) {
            state.SkipWithError("mdb-export failed or is not installed");
            return;
        }
        run.seconds = run.processSeconds = ms / 1000;
        Record(state, key, run);
    }
}

// The 100,000 readings written by Python: a workbook and a GB18030 CSV.
fs::path PythonWritten(const char* name)
{
    const fs::path file = Folder() / name;
    if (fs::exists(file))
        return file;
    const std::string script =
        "import csv,sys,openpyxl\n"
        "rows=[[i+1,chr(0x4e00+i*7%20000) if i%50 else '\\U00020BB6','ptkmnl'[i%6],['a','ian','uang','ɐt'][i%4],[55,35,214,51][i%4]] for i in range(100000)]\n"
        "head=['ID','zimu','sheng','yun','diao']\n"
        "if sys.argv[1].endswith('.xlsx'):\n"
        "  b=openpyxl.Workbook(write_only=True); s=b.create_sheet('ziyinku'); s.append(head)\n"
        "  for r in rows: s.append(r)\n"
        "  b.save(sys.argv[1])\n"
        "else:\n"
        "  f=open(sys.argv[1],'w',encoding='gb18030',newline=''); w=csv.writer(f); w.writerow(head); w.writerows(rows); f.close()\n";
    Run run = Spawn({"/usr/bin/python3", "-c", script, file.string()});
    if (!run.ok)
        std::abort();
    return file;
}

// Python reads every row of the same file, as a whole process.
void Python(benchmark::State& state, const std::string& key, const fs::path& file, const std::string& script)
{
    for (auto _ : state) {
        Run run = Spawn({Probe().string(), "run", "/usr/bin/python3", "-c", script, file.string()});
        double ms = 0;
        if (!run.ok || std::sscanf(run.output.c_str(), "process_ms=%lf peak_kb=%ld", &ms, &run.peakKb) != 2) {
            state.SkipWithError("python3 (with openpyxl) failed or is not installed");
            return;
        }
        run.seconds = run.processSeconds = ms / 1000;
        Record(state, key, run);
    }
}

const char* const kOpenpyxlRead =
    "import openpyxl,sys\n"
    "b=openpyxl.load_workbook(sys.argv[1],read_only=True)\n"
    "print(sum(1 for r in b['ziyinku'].iter_rows(values_only=True)))\n";
const char* const kCsvRead =
    "import csv,sys\n"
    "print(sum(1 for r in csv.reader(open(sys.argv[1],encoding='gb18030',newline=''))))\n";

const std::vector<std::string> kReadings{"ziyinku", "ID", "zimu", "sheng", "yun", "diao"};
const std::vector<std::string> kYesNo{"yesno", "c1", "c2", "c3", "c4", "c5"};

void BM_Load_Readings100k(benchmark::State& s) { Load(s, "load readings-100k", Readings(100000, "readings-100k.mdb"), kReadings); }
void BM_MdbExport_Readings100k(benchmark::State& s) { Export(s, "mdb-export readings-100k", Readings(100000, "readings-100k.mdb"), "ziyinku"); }
void BM_Load_YesNo100k(benchmark::State& s) { Load(s, "load yesno-100k", YesNo(), kYesNo); }
void BM_MdbExport_YesNo100k(benchmark::State& s) { Export(s, "mdb-export yesno-100k", YesNo(), "yesno"); }
void BM_Load_Xlsx100k(benchmark::State& s) { Load(s, "load xlsx-100k", PythonWritten("readings-100k.xlsx"), kReadings); }
void BM_Openpyxl_Xlsx100k(benchmark::State& s) { Python(s, "python xlsx-100k", PythonWritten("readings-100k.xlsx"), kOpenpyxlRead); }
void BM_Load_Csv100k(benchmark::State& s)
{
    Load(s, "load csv-100k", PythonWritten("readings-100k.csv"), {"readings-100k", "ID", "zimu", "sheng", "yun", "diao"});
}
void BM_PythonCsv_Csv100k(benchmark::State& s) { Python(s, "python csv-100k", PythonWritten("readings-100k.csv"), kCsvRead); }
void BM_Load_Readings1m(benchmark::State& s) { Load(s, "load readings-1m", Readings(1000000, "readings-1m.mdb"), kReadings); }
void BM_MdbExport_Readings1m(benchmark::State& s) { Export(s, "mdb-export readings-1m", Readings(1000000, "readings-1m.mdb"), "ziyinku"); }

// Ours and mdb-export alternate, so that a drift of the machine's speed
// touches both alike.
BENCHMARK(BM_Load_Readings100k)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_MdbExport_Readings100k)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Load_YesNo100k)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MdbExport_YesNo100k)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Load_Xlsx100k)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Openpyxl_Xlsx100k)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Load_Csv100k)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PythonCsv_Csv100k)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Load_Readings1m)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MdbExport_Readings1m)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto& results = Results();
    for (const char* table : {"readings-100k", "yesno-100k", "readings-1m", "xlsx-100k", "csv-100k"}) {
        const auto ours = results.find(std::string("load ") + table);
        auto theirs = results.find(std::string("mdb-export ") + table);
        if (theirs == results.end())
            theirs = results.find(std::string("python ") + table);
        if (ours == results.end() || theirs == results.end())
            continue;
        const Best& a = ours->second;
        const Best& b = theirs->second;
        const char* peer = theirs->first.rfind("python", 0) == 0 ? "python" : "mdb-export";
        std::printf("%s: load %.0f ms (whole process %.0f ms) / %s %.0f ms = %.2f (%.2f); "
                    "peak memory: program %.1f MB, reader %.1f MB, %s %.1f MB (%.2fx, %.2fx)\n",
                    table, a.seconds * 1000, a.processSeconds * 1000, peer, b.seconds * 1000, a.seconds / b.seconds,
                    a.processSeconds / b.seconds, a.peakKb / 1024.0, a.readerPeakKb / 1024.0, peer, b.peakKb / 1024.0,
                    static_cast<double>(a.peakKb) / static_cast<double>(b.peakKb),
                    static_cast<double>(a.readerPeakKb) / static_cast<double>(b.peakKb));
    }
    if (!std::getenv("QUVELIN_BENCH_FIXTURES")) {
        std::error_code ignored;
        fs::remove_all(Folder(), ignored);
    }
    return 0;
}
