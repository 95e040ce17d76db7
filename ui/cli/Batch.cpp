/*
 * Runs the syllabary export over many inputs at once: the project files given, or every data file
 * in a folder. Inputs finds the inputs and PlanJobs gives each a distinct output path. RunBatch
 * reads the shared orders once, then starts worker threads that take jobs from an atomic counter
 * and run each through Run with in-memory streams. Finally it prints one line per input in input
 * order and a summary, returning 2 when there is nothing to do, 1 when setup or any job fails, and
 * 0 otherwise.
 */
#include "ui/cli/Batch.h"

#include "ui/cli/CliTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include <unistd.h>

namespace quvelin::cli {

namespace {

// The data files a folder of survey points may hold.
const QStringList kSourcePatterns = {
    QStringLiteral("*.mdb"), QStringLiteral("*.accdb"), QStringLiteral("*.xlsx"), QStringLiteral("*.xls"),
    QStringLiteral("*.ods"), QStringLiteral("*.csv"),   QStringLiteral("*.tsv"),  QStringLiteral("*.txt"),
};

struct Job {
    QString input;  // a project, or a data file
    QString output; // the result's path
    // Set only when the job fails: the first line of the run's error output.
    QString failure;
    bool done = false;
};

// The inputs: the projects as given, or a folder's data files other than
// the orders file, sorted by name (code point by code point).
QStringList Inputs(const Request& request)
{
    if (!request.projects.isEmpty())
        return request.projects;
    const QDir folder(request.sourcesFolder);
    // The orders file is compared by canonical path, so it is skipped even when it is named
    // through another path. If it cannot be resolved, the path is empty and nothing is skipped.
    const QString orders = request.ordersFile.isEmpty() ? QString() : QFileInfo(request.ordersFile).canonicalFilePath();
    QStringList inputs;
    for (const QFileInfo& file :
         folder.entryInfoList(kSourcePatterns, QDir::Files | QDir::Readable, QDir::Name))
        if (file.canonicalFilePath() != orders)
            inputs << file.filePath();
    return inputs;
}

// One output per input, named after it; two inputs of the same name
// ("a.mdb", "a.xlsx") keep their extensions apart.
std::vector<Job> PlanJobs(const QStringList& inputs, const QDir& out, const QString& suffix)
{
    // Base names are counted first, so a name shared by several inputs keeps its extension. For
    // suffix S, the inputs a.mdb, a.xlsx and b.csv give a.mdb.S, a.xlsx.S and b.S.
    QHash<QString, int> seen;
    for (const QString& input : inputs)
        ++seen[QFileInfo(input).completeBaseName()];
    std::vector<Job> jobs;
    QSet<QString> taken;
    for (const QString& input : inputs) {
        const QFileInfo info(input);
        QString name = seen[info.completeBaseName()] > 1 ? info.fileName() : info.completeBaseName();
        // Names can still clash when inputs from different folders share a file name, such as
        // one/a.csv and two/a.csv; later ones become a-2, a-3 and so on.
        for (int n = 2; taken.contains(name); ++n)
            name = info.completeBaseName() + QLatin1Char('-') + QString::number(n);
        taken.insert(name);
        jobs.push_back({input, out.filePath(name + QLatin1Char('.') + suffix), {}, false});
    }
    return jobs;
}

// The first line a failed run wrote to its error stream.
QString FirstLine(const char* bytes, size_t size)
{
    const QString text = QString::fromUtf8(bytes, static_cast<qsizetype>(size)).trimmed();
    return text.section(QLatin1Char('\n'), 0, 0);
}

// Runs one job as `syllabary -o OUTPUT` would; the export writes its file
// whole or not at all.
void RunJob(const Request& request, Job& job)
{
    // Works on a copy, so concurrent jobs only read the shared request.
    Request one = request;
    one.command = Command::Syllabary;
    one.projects.clear();
    one.output = job.output;
    if (request.projects.isEmpty()) {
        one.file = job.input;
    } else {
        one.projectFile = job.input;
        one.file.clear();
    }
    char *outBytes = nullptr, *errBytes = nullptr;
    size_t outSize = 0, errSize = 0;
    // Both are POSIX memory streams: the run's normal output is collected and discarded, and its
    // error output is kept for the failure line.
    std::FILE* out = ::open_memstream(&outBytes, &outSize);
    std::FILE* err = ::open_memstream(&errBytes, &errSize);
    if (!out || !err) {
        job.failure = CliTexts::CannotWriteOutput(job.output);
    } else if (Run(one, {nullptr, out, err}) != 0) {
        // A memory stream updates errBytes and errSize only on flush or close, so it is flushed
        // before they are read.
        std::fflush(err);
        job.failure = FirstLine(errBytes, errSize);
    } else {
        job.done = true;
    }
    if (out)
        std::fclose(out);
    if (err)
        std::fclose(err);
    // The buffers are freed only after fclose, as memory streams require.
    std::free(outBytes);
    std::free(errBytes);
}

void WriteLine(std::FILE* to, const QString& text)
{
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), to);
}

} // namespace

int RunBatch(const Request& given, const Streams& s)
{
    Request request = given;
    const QStringList inputs = Inputs(request);
    if (inputs.isEmpty()) {
        WriteLine(s.err, CliTexts::NoSources(request.sourcesFolder));
        return 2;
    }
    // The orders are read once, here, not by every job.
    if (!request.ordersFile.isEmpty()) {
        std::u16string orders[3];
        if (auto error = ReadOrders(request, s, orders)) {
            WriteLine(s.err, *error);
            return 1;
        }
        // The three orders go into the request as strings, and ordersFile is cleared so that no
        // job opens the file again.
        request.initials = QString::fromStdU16String(orders[0]);
        request.finals = QString::fromStdU16String(orders[1]);
        request.tones = QString::fromStdU16String(orders[2]);
        request.ordersFile.clear();
    }

    // Defaults to the current folder, and creates a missing folder together with its parents.
    const QDir out(request.outFolder.isEmpty() ? QStringLiteral(".") : request.outFolder);
    if (!out.exists() && !QDir().mkpath(out.path())) {
        WriteLine(s.err, CliTexts::CannotWriteOutput(out.path()));
        return 1;
    }
    // Every output shares one suffix, taken from the requested format, or plain text when none is
    // set.
    std::vector<Job> jobs = PlanJobs(inputs, out, exporting::SuffixOf(request.format.value_or(exporting::Format::Txt)));

    const int total = static_cast<int>(jobs.size());
    // Uses the requested count, or else the hardware thread count (at least 1), but never more
    // workers than jobs; 3 inputs on 8 hardware threads give 3 workers.
    const int workers = std::min(total, request.jobs > 0 ? request.jobs
                                                          : static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
    // Progress is drawn only when the error stream is a terminal, so redirected output gets no
    // control sequences.
    const bool showProgress = s.err && ::isatty(::fileno(s.err));
    const auto start = std::chrono::steady_clock::now();
    std::atomic<int> next{0};
    int finished = 0;
    std::mutex progress;
    const auto work = [&] {
        // next++ is atomic, so each index goes to exactly one worker. Each Job is written by that
        // worker alone and is read only after the join.
        for (int i; (i = next++) < total;) {
            RunJob(request, jobs[static_cast<size_t>(i)]);
            const std::lock_guard lock(progress);
            ++finished;
            if (showProgress) {
                const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                const double rate = seconds > 0 ? finished / seconds : 0;
                // The time left divides the remaining jobs by the average rate: 10 jobs done in 5
                // s is 2 per second, so 30 left gives 15 s.
                const int left = rate > 0 ? static_cast<int>((total - finished) / rate + 0.5) : 0;
                // A carriage return and an erase-line sequence redraw the progress in place on a
                // single terminal line.
                const QByteArray line = "\r\x1b[K" + CliTexts::BatchProgress(finished, total, rate, left).toUtf8();
                std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), s.err);
                std::fflush(s.err);
            }
        }
    };
    std::vector<std::thread> pool;
    // Starts workers minus one threads, because the calling thread also runs work().
    for (int w = 1; w < workers; ++w)
        pool.emplace_back(work);
    work();
    for (auto& t : pool)
        t.join();
    if (showProgress)
        std::fputs("\n", s.err);

    int failed = 0;
    // Results are printed in input order, not in the order the jobs finished.
    for (const Job& job : jobs) {
        WriteLine(s.out, job.done ? CliTexts::BatchDone(job.input, job.output) : CliTexts::BatchFailed(job.input, job.failure));
        failed += job.done ? 0 : 1;
    }
    WriteLine(s.out, CliTexts::BatchSummary(total - failed, failed));
    return failed == 0 ? 0 : 1;
}

} // namespace quvelin::cli
