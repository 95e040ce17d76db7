// Exports of 100,000 records to every format, and the .xlsx writer against
// openpyxl's write-only mode on the same cells. Run by hand:
// <build>/bin/quvelin_export_bench

#include "core/Grid.h"
#include "core/Text.h"
#include "export/Export.h"
#include "export/PlainFormats.h"
#include "export/SortedList.h"
#include "export/Xlsx.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <random>

namespace quvelin::exporting {
namespace {

// 100,000 readings of a dialect-sized inventory (22 initials, 60 finals,
// 8 tones), characters drawn from the first `distinct` of the CJK block
// (20,000 by default: a PDF embeds a glyph for each one), a gloss on one
// entry in ten.
WorkingTables MakeRecords(int distinct)
{
    // A fixed seed, so every run and every benchmark gets the same records.
    std::mt19937 rng(7);
    const char16_t* initials[] = {u"p", u"pʰ", u"m", u"f", u"t", u"tʰ", u"n", u"l", u"ts", u"tsʰ", u"s",
                                  u"tɕ", u"tɕʰ", u"ɕ", u"k", u"kʰ", u"ŋ", u"x", u"ʔ", u"∅", u"z", u"v"};
    // Ten vowels times six codas gives the 60 finals; the empty coda leaves the bare vowel as a
    // final.
    std::vector<std::u16string> finals;
    for (const char16_t* v : {u"a", u"o", u"ɛ", u"i", u"u", u"y", u"ɿ", u"ə", u"ɔ", u"æ"})
        for (const char16_t* c : {u"", u"n", u"ŋ", u"ʔ", u"i", u"u"})
            finals.push_back(std::u16string(v) + c);
    const char16_t* tones[] = {u"55", u"35", u"21", u"213", u"51", u"33", u"5", u"2"};
    LoadedColumns load;
    for (int i = 0; i < 100000; ++i) {
        // IDs are the text of 1 to 100,000, in row order.
        load.IDArray.push_back(FromUtf8(std::to_string(i + 1)));
        // One character from U+4E00 up to U+4E00 + distinct − 1; with the default 20,000 the
        // highest is U+9C1F.
        load.ZimuArray.push_back(std::u16string(1, static_cast<char16_t>(0x4E00 + rng() % distinct)));
        load.ShengArray.push_back(initials[rng() % std::size(initials)]);
        load.YunArray.push_back(finals[rng() % finals.size()]);
        load.DiaoArray.push_back(tones[rng() % std::size(tones)]);
        // Rows 0, 10, 20 and so on get the gloss, which makes 10,000 glosses; every other note is
        // empty.
        load.NoteArray.push_back(i % 10 ? u"" : u"注释");
    }
    WorkingTables t;
    t.InstallLoad(std::move(load));
    // The px columns get each whole inventory in its listed order, so all 22 initials, 60 finals
    // and 8 tones are present whichever the random draws skipped.
    t.pxShengArray = Column(std::begin(initials), std::end(initials));
    t.pxYunArray = Column(finals);
    t.pxDiaoArray = Column(std::begin(tones), std::end(tones));
    return t;
}

const WorkingTables& Records()
{
    // Built once, on the first call, and shared by every benchmark that calls Records; each one
    // calls it before its timed loop, so the build is never timed.
    static const WorkingTables tables = MakeRecords(20000);
    return tables;
}

QString OutPath(const char* name)
{
    // One temporary directory for the whole run, alive until exit; each benchmark rewrites the
    // same file on every iteration.
    static QTemporaryDir dir;
    return dir.filePath(QString::fromLatin1(name));
}

void Syllabary(benchmark::State& state, Format format, SyllabaryLayout layout, ToneStyle style)
{
    const WorkingTables& t = Records();
    // For example, Format::Txt gives "syllabary." followed by that format's suffix inside the
    // temporary directory.
    const QString path = OutPath("syllabary") + QLatin1Char('.') + SuffixOf(format);
    // Only the export is timed; a failed export marks the benchmark as skipped with that message.
    for (auto _ : state)
        if (!ExportSyllabary(t, {0, layout, style, {}, false}, format, path).ok())
            state.SkipWithError("export failed");
    // The size of the file left by the last iteration.
    state.counters["bytes"] = static_cast<double>(QFile(path).size());
}
// The seed layout with bracketed tones in plain text, against the monograph layout in each format.
BENCHMARK_CAPTURE(Syllabary, txt_seed, Format::Txt, SyllabaryLayout::Seed, ToneStyle::Bracket)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Syllabary, txt, Format::Txt, SyllabaryLayout::Monograph, ToneStyle::Circled)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Syllabary, html, Format::Html, SyllabaryLayout::Monograph, ToneStyle::Superscript)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Syllabary, docx, Format::Docx, SyllabaryLayout::Monograph, ToneStyle::Superscript)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Syllabary, odt, Format::Odt, SyllabaryLayout::Monograph, ToneStyle::Superscript)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Syllabary, pdf, Format::Pdf, SyllabaryLayout::Monograph, ToneStyle::Superscript)->Unit(benchmark::kMillisecond);

// A PDF embeds a glyph for each distinct character: the same 100,000
// records with a dialect's own variety of characters (a few thousand) and
// with more.
void PdfOfCharacters(benchmark::State& state)
{
    // Its own tables for each range argument, built before the loop and not the shared
    // 20,000-character ones.
    const WorkingTables t = MakeRecords(static_cast<int>(state.range(0)));
    const QString path = OutPath("syllabary-chars.pdf");
    for (auto _ : state)
        if (!ExportSyllabary(t, {0, SyllabaryLayout::Monograph, ToneStyle::Superscript, {}, false}, Format::Pdf, path).ok())
            state.SkipWithError("export failed");
    state.counters["bytes"] = static_cast<double>(QFile(path).size());
}
// 5,000 and 10,000 distinct characters, beside the 20,000 of the shared records in Syllabary's pdf
// case.
BENCHMARK(PdfOfCharacters)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

void Sorted(benchmark::State& state, Format format)
{
    const WorkingTables& t = Records();
    const QString path = OutPath("sorted") + QLatin1Char('.') + SuffixOf(format);
    for (auto _ : state)
        if (!ExportSorted(t, 0, format, path).ok())
            state.SkipWithError("export failed");
}
BENCHMARK_CAPTURE(Sorted, txt, Format::Txt)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Sorted, csv, Format::Csv)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Sorted, xlsx, Format::Xlsx)->Unit(benchmark::kMillisecond);

void GridExport(benchmark::State& state, Format format)
{
    const WorkingTables& t = Records();
    const QString path = OutPath("grid") + QLatin1Char('.') + SuffixOf(format);
    for (auto _ : state) {
        // The grid is built inside the loop, so each timing covers building it and exporting it.
        const Grid grid = BuildGrid(t, 3);
        if (!ExportGrid(grid, ToneStyle::Bracket, {}, format, path).ok())
            state.SkipWithError("export failed");
    }
}
BENCHMARK_CAPTURE(GridExport, txt, Format::Txt)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GridExport, xlsx, Format::Xlsx)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GridExport, docx, Format::Docx)->Unit(benchmark::kMillisecond);

// The same cells written by the two writers: the sorted list made once,
// then only the writing timed on both sides.
void XlsxWriters(benchmark::State& state, bool peer)
{
    // The list is made once, outside the loop, so neither side times the sorting.
    const SortedList list = MakeSortedList(Records(), 0);
    const QString cells = OutPath("cells.csv");
    // Only the openpyxl side needs the cells as a CSV file, written before the loop.
    if (peer) {
        QFile f(cells);
        f.open(QIODevice::WriteOnly);
        f.write(SortedCsv(list));
    }
    const QString path = OutPath(peer ? "openpyxl.xlsx" : "ours.xlsx");
    for (auto _ : state) {
        if (peer) {
            // The script path comes from the QUVELIN_OPENPYXL_PEER macro; it and both file paths
            // are wrapped in single quotes for the shell.
            const std::string command = "/usr/bin/python3 '" QUVELIN_OPENPYXL_PEER "' '" + cells.toStdString() + "' '"
                                      + path.toStdString() + "'";
            FILE* pipe = ::popen(command.c_str(), "r");
            double seconds = -1;
            // The script must print its own writing time in seconds as the first number on its
            // output and exit with 0; a missing number, a non-zero exit or a negative time skips
            // the benchmark and stops the loop.
            if (!pipe || std::fscanf(pipe, "%lf", &seconds) != 1 || ::pclose(pipe) != 0 || seconds < 0) {
                state.SkipWithError("openpyxl failed");
                break;
            }
            // The script's own figure is used, so starting Python and reading the CSV are not
            // counted.
            state.SetIterationTime(seconds);
        } else {
            // Only WriteSortedXlsx is timed, to match what the script reports.
            const auto start = std::chrono::steady_clock::now();
            if (!WriteSortedXlsx(list, QStringLiteral("排序字表"), path).ok())
                state.SkipWithError("export failed");
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
    }
    // Cells equal rows times columns, the same count for both writers.
    state.counters["cells"] = static_cast<double>(list.rows() * list.columns.size());
}
// With manual time, the reported times are the SetIterationTime values; three iterations, since
// each openpyxl run starts a process.
BENCHMARK_CAPTURE(XlsxWriters, libxlsxwriter, false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(XlsxWriters, openpyxl_write_only, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace quvelin::exporting

int main(int argc, char** argv)
{
    // Always offscreen, whatever the environment says, so the run needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A QGuiApplication exists before any benchmark runs; Qt's font and painting classes need one.
    QGuiApplication app(argc, argv);
    // Takes the Google Benchmark flags out of argc and argv.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
