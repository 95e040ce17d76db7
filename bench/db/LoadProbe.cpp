// quvelin-load-probe load FILE TABLE ID CHARACTER INITIAL FINAL TONE
//   One load of step 1 as the window makes it (connect, then the load with
//   every field in the grid), in a small process of its own so that its peak
//   memory is its own. Prints one line:
//     records=N load_ms=T peak_kb=P reader_peak_kb=K
//   load_ms: the load alone (reader start to installed working tables and the
//   grid's records); peak_kb: this process's peak resident memory; reader_peak_kb:
//   the largest reader's. Exit status 1 when the load fails.
//
// quvelin-load-probe run PROGRAM [ARG...]
//   Runs PROGRAM with its output to /dev/null and prints
//     process_ms=T peak_kb=P
//   (a child's peak counts from the memory its parent had when it started,
//   which is why a small process, this one, starts it).

#include "db/Load.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <fstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace quvelin;

namespace {

long PeakKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

int Run(char** argv)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        execvp(argv[0], argv);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("process_ms=%.3f peak_kb=%ld\n", ms, usage.ru_maxrss);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

int Load(char** argv)
{
    auto text = [](const char* s) {
        const std::string utf8(s);
        return std::u16string(utf8.begin(), utf8.end()); // ASCII names
    };
    db::Connection connection;
    if (db::Status connected = db::ConnectChosenDatabase(connection, argv[0]); !connected) {
        std::fprintf(stderr, "%s\n", db::DebugText(connected.error()).c_str());
        return 1;
    }
    db::Query query(connection);
    WorkingTables tables;
    const db::LoadSpec spec{text(argv[1]), {text(argv[2]), text(argv[3]), text(argv[4]), text(argv[5]), text(argv[6])}};
    const auto start = std::chrono::steady_clock::now();
    const auto grid = db::LoadRecords(query, spec, db::GridColumns::AllFields, tables);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!grid) {
        std::fprintf(stderr, "%s\n", db::DebugText(grid.error()).c_str());
        return 1;
    }
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    std::printf("records=%zu load_ms=%.3f peak_kb=%ld reader_peak_kb=%ld\n", grid->rowCount, ms, PeakKb(),
                children.ru_maxrss);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "load" && argc == 9)
        return Load(argv + 2);
    if (command == "run" && argc > 2)
        return Run(argv + 2);
    std::fprintf(stderr, "usage: %s load FILE TABLE ID CHARACTER INITIAL FINAL TONE\n"
                         "       %s run PROGRAM [ARG...]\n", argv[0], argv[0]);
    return 2;
}
