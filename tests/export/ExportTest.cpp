// Every export read back by readers that share no code with the program:
// python-docx, openpyxl, an XML parser for OpenDocument, Python's HTML and
// CSV parsers, poppler's pdftotext and pdffonts, and LibreOffice.

#include "tests/core/FieldTable.h"
#include "core/Grid.h"
#include "core/Text.h"
#include "export/Export.h"
#include "export/PlainFormats.h"
#include "export/SyllabaryDocument.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace quvelin::exporting {
namespace {

namespace fs = std::filesystem;

// status holds the exit code, or -1 if popen failed or the process did not exit normally; out
// holds what the command wrote to stdout.
struct Shelled {
    int status = -1;
    std::string out;
};

Shelled Shell(const std::string& command)
{
    Shelled ran;
    // stderr is thrown away, so out holds only what the reader printed.
    FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe)
        return ran;
    std::array<char, 65536> buffer;
    size_t n;
    // The loop reads 64 KiB at a time until fread returns 0 at end of file.
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        ran.out.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ran;
}

// Wraps s in single quotes for a POSIX shell and turns each quote inside it into '\'' (close,
// escaped quote, reopen), so it's becomes 'it'\''s'.
std::string Quote(const std::string& s)
{
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// What the independent reader of `kind` sees in the file.
std::string ReadBack(const std::string& kind, const fs::path& file)
{
    // The reader script's path comes from the build, and kind picks which of its readers runs.
    const Shelled ran = Shell("/usr/bin/python3 " + Quote(QUVELIN_READ_BACK) + " " + kind + " " + Quote(file.string()));
    // EXPECT rather than ASSERT, because gtest's ASSERT cannot return a value; the failure is
    // recorded and whatever was read is still returned.
    EXPECT_EQ(ran.status, 0) << kind << " could not read " << file;
    return ran.out;
}

QJsonValue ReadJson(const std::string& kind, const fs::path& file)
{
    const std::string out = ReadBack(kind, file);
    const auto doc = QJsonDocument::fromJson(QByteArray(out.data(), static_cast<qsizetype>(out.size())));
    // Output that is not a JSON array gives an object, and text that is not JSON at all gives an
    // empty object, so the checks that follow fail on missing values.
    return doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
}

// Splits on \n, drops a trailing \r so CRLF text reads the same, and skips empty lines. Looping
// while start <= size keeps a last line that has no newline: "a\r\n\nb" gives {"a", "b"}.
std::vector<std::string> NonEmptyLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

QString Q(const fs::path& p) { return QString::fromStdString(p.string()); }

using test::FieldTable;
using test::FieldTones;

// The monograph of the field table with circled categories, as a
// dialectologist would set it.
const std::vector<std::string> kMonograph = {
    "ɿ", "ts①資①姿③子仔", "i", "①衣（衣服）③椅", "tɕ①基", "ɛ", "k③𠮶（这）",
};
// 55 and 5 share category ①, so both values stand under one circled number.
const std::string kLegend = "调类：①阴平 55/5 ③上声 35";

// Each test writes into its own temporary folder, which is removed when the test ends.
class ExportTest : public ::testing::Test {
protected:
    // QUVELIN_KEEP_EXPORTS=1 keeps the files for a look.
    void SetUp() override
    {
        if (qEnvironmentVariableIsSet("QUVELIN_KEEP_EXPORTS")) {
            dir.setAutoRemove(false);
            std::printf("exports in %s\n", qPrintable(dir.path()));
        }
    }

    fs::path Path(const std::string& name) { return fs::path(dir.path().toStdString()) / name; }
    QTemporaryDir dir;
};

// Qt's PDF writer draws characters beyond the Basic Multilingual Plane (from
// HanaMinB, which the PDF embeds) but maps them to no text, so text taken
// from the PDF lacks them and has a space in their place; the PDF's text is
// compared without spaces and without those characters.
std::string WithoutSpacesAndSupplementary(const std::string& utf8)
{
    // After conversion to UTF-16, any unit from D800 to DFFF is dropped. That removes both halves
    // of each pair outside the Basic Multilingual Plane, so 𠮶 disappears whole.
    std::u16string text = FromUtf8(utf8), out;
    for (char16_t c : text)
        if (c != u' ' && !(c >= 0xD800 && c <= 0xDFFF))
            out += c;
    return ToUtf8(out);
}

TEST_F(ExportTest, EveryFormatReadsBackAsTheMonograph)
{
    const SyllabaryOptions options{0, SyllabaryLayout::Monograph, ToneStyle::Circled, FieldTones(), true};
    struct Case {
        Format format;
        const char* reader;
        bool lossy; // the PDF's text, see above
    } cases[] = {
        {Format::Txt, "txt", false},     {Format::Html, "html-text", false}, {Format::Docx, "docx-text", false},
        {Format::Odt, "odt-text", false}, {Format::Pdf, "pdf-text", true},
    };
    // Each format is exported, then read back by the reader named for it and split into non-empty
    // lines.
    for (const Case& c : cases) {
        SCOPED_TRACE(SuffixOf(c.format).toStdString());
        const fs::path file = Path("syllabary." + SuffixOf(c.format).toStdString());
        ASSERT_TRUE(ExportSyllabary(FieldTable(), options, c.format, Q(file)).ok());
        const std::string text = ReadBack(c.reader, file);
        std::vector<std::string> lines = NonEmptyLines(text), expected = kMonograph;
        std::string legend = kLegend;
        // For the PDF, the expected lines, the read lines and the legend all lose spaces and
        // supplementary characters, so both sides are compared the same way.
        if (c.lossy) {
            for (auto* list : {&lines, &expected})
                for (auto& line : *list)
                    line = WithoutSpacesAndSupplementary(line);
            legend = WithoutSpacesAndSupplementary(legend);
        }
        // The monograph must appear as one run of consecutive lines starting at its first heading.
        // The legend must come before it and the count note after it. The note is matched with and
        // without spaces because the PDF's text has lost them.
        const auto first = std::find(lines.begin(), lines.end(), expected[0]);
        ASSERT_NE(first, lines.end()) << text;
        ASSERT_GE(static_cast<size_t>(lines.end() - first), expected.size()) << text;
        EXPECT_EQ(std::vector<std::string>(first, first + static_cast<long>(expected.size())), expected) << text;
        EXPECT_NE(std::find(lines.begin(), first, legend), first) << "the legend heads the syllabary\n" << text;
        const auto note = std::find_if(first, lines.end(), [](const std::string& l) {
            return l.starts_with("共收字目8条，未收1条") || l.starts_with("共收字目 8 条，未收 1 条");
        });
        EXPECT_NE(note, lines.end()) << "the note on what was left out follows\n" << text;
    }
    // The PDF draws 𠮶 from a font that has it.
    const Shelled fonts = Shell("pdffonts " + Quote(Path("syllabary.pdf").string()));
    EXPECT_NE(fonts.out.find("HanaMinB"), std::string::npos) << fonts.out;
}

TEST_F(ExportTest, WordRunsCarryTypeSuperscriptsBoldHeadingsAndSmallGlosses)
{
    const fs::path file = Path("superscript.docx");
    ASSERT_TRUE(ExportSyllabary(FieldTable(), {0, SyllabaryLayout::Monograph, ToneStyle::Superscript, {}, true},
                                Format::Docx, Q(file))
                    .ok());
    // The docx-runs reader gives an array of paragraphs, each an array of run objects with their
    // text and formatting.
    const QJsonArray paragraphs = ReadJson("docx-runs", file).toArray();
    // A paragraph is found by the joined text of its runs. If none matches, the failure is
    // recorded and an empty array comes back, so the size ASSERT that follows stops the test.
    const auto find = [&](const QString& text) -> QJsonArray {
        for (const auto& p : paragraphs) {
            QString all;
            for (const auto& r : p.toArray())
                all += r.toObject()[QStringLiteral("text")].toString();
            if (all == text)
                return p.toArray();
        }
        ADD_FAILURE() << "no paragraph " << text.toStdString();
        return {};
    };
    const QJsonArray heading = find(QStringLiteral("ɿ"));
    ASSERT_EQ(heading.size(), 1);
    EXPECT_TRUE(heading[0].toObject()[QStringLiteral("bold")].toBool());

    // ts 55 資 5 姿 35 子仔: tones raised, not turned into other characters.
    const QJsonArray line = find(QStringLiteral("ts55資5姿35子仔"));
    // Seven runs: ts, 55, 資, 5, 姿, 35, 子仔. The tone runs are raised, and characters of one tone
    // share a run.
    ASSERT_EQ(line.size(), 7);
    const QJsonObject ts = line[0].toObject(), tone = line[1].toObject(), zi = line[2].toObject();
    EXPECT_FALSE(ts[QStringLiteral("superscript")].toBool());
    EXPECT_EQ(ts[QStringLiteral("ascii")].toString(), QStringLiteral("Charis SIL"));
    EXPECT_TRUE(tone[QStringLiteral("superscript")].toBool());
    EXPECT_FALSE(tone[QStringLiteral("bold")].toBool());
    EXPECT_EQ(zi[QStringLiteral("eastAsia")].toString(), QStringLiteral("宋体"));
    EXPECT_EQ(line[6].toObject()[QStringLiteral("text")].toString(), QStringLiteral("子仔")); // one run per group

    const QJsonArray glossed = find(QStringLiteral("55衣（衣服）35椅"));
    // Five runs: 55, 衣, （衣服）, 35, 椅. The gloss in brackets is set below 12 points.
    ASSERT_EQ(glossed.size(), 5);
    EXPECT_LT(glossed[2].toObject()[QStringLiteral("size")].toDouble(), 12.0);
    EXPECT_EQ(glossed[2].toObject()[QStringLiteral("text")].toString(), QStringLiteral("（衣服）"));
}

TEST_F(ExportTest, PdfEmbedsEveryFontAndLibreOfficeOpensTheWordFile)
{
    const SyllabaryOptions options{0, SyllabaryLayout::Monograph, ToneStyle::Letters, {}, false};
    const fs::path pdf = Path("fonts.pdf"), docx = Path("lo.docx");
    ASSERT_TRUE(ExportSyllabary(FieldTable(), options, Format::Pdf, Q(pdf)).ok());
    const Shelled fonts = Shell("pdffonts " + Quote(pdf.string()));
    ASSERT_EQ(fonts.status, 0);
    const auto lines = NonEmptyLines(fonts.out);
    // pdffonts prints two header lines, a title row and a dashed rule, so the fonts start at index
    // 2.
    ASSERT_GT(lines.size(), 2u) << fonts.out;
    bool charis = false;
    for (size_t i = 2; i < lines.size(); ++i) {
        // name, type..., emb sub uni: "yes" in the emb column of every font
        EXPECT_NE(lines[i].find(" yes "), std::string::npos) << lines[i];
        charis = charis || lines[i].find("CharisSIL") != std::string::npos;
    }
    EXPECT_TRUE(charis) << fonts.out;

    ASSERT_TRUE(ExportSyllabary(FieldTable(), options, Format::Docx, Q(docx)).ok());
    const fs::path profile = Path("lo-profile");
    // The separate profile in the temporary folder keeps the headless conversion away from any
    // user's own LibreOffice settings.
    const Shelled lo = Shell("soffice -env:UserInstallation=file://" + profile.string() + " --headless --convert-to pdf --outdir "
                       + Quote(Path("lo").string()) + " " + Quote(docx.string()));
    ASSERT_EQ(lo.status, 0);
    const std::string text = ReadBack("pdf-text", Path("lo") / "lo.pdf");
    // With ToneStyle::Letters, tone values come out as tone letters: 55 as ˥˥, 5 as ˥ and 35 as
    // ˧˥.
    EXPECT_NE(text.find("ts˥˥資˥姿˧˥子仔"), std::string::npos) << text;
}

TEST_F(ExportTest, SortedListAsCsvAndExcel)
{
    WorkingTables t = FieldTable();
    // Index 7 holds 基, whose row is ID 8. Its note needs CSV quoting, and the reader must get it
    // back unchanged.
    t.NoteArray.Set(7, u"a,\"b\"\nc"); // 基: a comma, quotes and a line break
    const fs::path csv = Path("sorted.csv"), xlsx = Path("sorted.xlsx");
    ASSERT_TRUE(ExportSorted(t, 0, Format::Csv, Q(csv)).ok());
    ASSERT_TRUE(ExportSorted(t, 0, Format::Xlsx, Q(xlsx)).ok());
    const QJsonArray csvRows = ReadJson("csv", csv).toArray();
    const QJsonObject book = ReadJson("xlsx", xlsx).toObject();
    const QJsonArray xlsxRows = book[QStringLiteral("rows")].toArray();
    // Freezing at A2 keeps the header row in view.
    EXPECT_EQ(book[QStringLiteral("freeze")].toString(), QStringLiteral("A2"));
    for (const QJsonArray& rows : {csvRows, xlsxRows}) {
        // Both readers must give the same rows, so the CSV and the Excel file agree cell by cell.
        // 𠮶 comes last because its final ɛ ends the order.
        ASSERT_EQ(rows.size(), 7); // header and the six entries taken
        EXPECT_EQ(rows[0].toArray(), (QJsonArray{"ID", "字目", "声", "韵", "调", "注释"}));
        EXPECT_EQ(rows[1].toArray(), (QJsonArray{"1", "資", "ts", "ɿ", "55", ""}));
        EXPECT_EQ(rows[5].toArray(), (QJsonArray{"8", "基", "tɕ", "i", "55", "a,\"b\"\nc"}));
        EXPECT_EQ(rows[6].toArray(), (QJsonArray{"4", "𠮶", "k", "ɛ", "35", "这"}));
    }
}

TEST_F(ExportTest, GridAsExcelWordAndText)
{
    const Grid grid = BuildGrid(FieldTable(), 3, true);
    const fs::path xlsx = Path("grid.xlsx"), docx = Path("grid.docx");
    ASSERT_TRUE(ExportGrid(grid, ToneStyle::Bracket, {}, Format::Xlsx, Q(xlsx)).ok());
    ASSERT_TRUE(ExportGrid(grid, ToneStyle::Bracket, {}, Format::Docx, Q(docx)).ok());
    const QJsonObject book = ReadJson("xlsx", xlsx).toObject();
    // B2 freezes both the header row and the initials column.
    EXPECT_EQ(book[QStringLiteral("freeze")].toString(), QStringLiteral("B2"));
    const QJsonArray rows = book[QStringLiteral("rows")].toArray();
    ASSERT_EQ(rows.size(), 6); // header, ∅ ts tɕ k, totals
    EXPECT_EQ(rows[0].toArray(), (QJsonArray{"", "ɿ", "i", "ɛ", "合计"}));
    // In Excel a cell's entries go on separate lines of one cell. The Word table reads back with |
    // between them.
    EXPECT_EQ(rows[1].toArray(), (QJsonArray{"∅", "", "[55]衣（1）\n[35]椅（1）", "", "2"}));
    EXPECT_EQ(rows[2].toArray()[1].toString(), QStringLiteral("[55]資（1）\n[5]姿（1）\n[35]子仔（2）"));
    EXPECT_EQ(rows[5].toArray(), (QJsonArray{"合计", "4", "3", "1", "8"}));

    const auto table = NonEmptyLines(ReadBack("docx-table", docx));
    ASSERT_EQ(table.size(), 6u);
    EXPECT_EQ(table[0], "\tɿ\ti\tɛ\t合计");
    EXPECT_EQ(table[2], "ts\t[55]資（1）|[5]姿（1）|[35]子仔（2）\t\t\t4");
    EXPECT_EQ(table[5], "合计\t4\t3\t1\t8");

    // Swapped turns rows into columns, so the first line now lists initials, with ∅ for the blank
    // one first.
    EXPECT_EQ(GridText(Swapped(grid), ToneStyle::Plain, {}).split('\n')[0].toStdString(), "\t∅\tts\ttɕ\tk\t合计");
}

TEST_F(ExportTest, StrayControlCharactersDoNotSpoilTheFiles)
{
    WorkingTables t = FieldTable();
    t.ZimuArray.Set(0, u"\x01資\x0B");
    t.NoteArray.Set(0, u"\uFFFF衣\x02物");
    const fs::path docx = Path("control.docx"), xlsx = Path("control.xlsx");
    ASSERT_TRUE(ExportSyllabary(t, {0, SyllabaryLayout::Monograph, ToneStyle::Plain, {}, false}, Format::Docx, Q(docx)).ok());
    ASSERT_TRUE(ExportSorted(t, 0, Format::Xlsx, Q(xlsx)).ok());
    const std::string text = ReadBack("docx-text", docx);
    const auto lines = NonEmptyLines(text);
    // The note on 資 appears as its gloss in brackets, after its control characters are dropped.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "ts55資（衣物）5姿35子仔"), lines.end()) << text;
    EXPECT_EQ(ReadJson("xlsx", xlsx).toObject()[QStringLiteral("rows")].toArray()[1].toArray()[1].toString(),
              QStringLiteral("資"));

    // A value that reads like the format's own escape ("_x0041_" stands for
    // "A" in a cell) is stored with its underscore escaped, so that a reader
    // that undoes escapes shows it as it was written.
    t.ZimuArray.Set(1, u"_x0041_");
    const fs::path escaped = Path("escaped.xlsx");
    ASSERT_TRUE(ExportSorted(t, 0, Format::Xlsx, Q(escaped)).ok());
    const Shelled sheet = Shell("/usr/bin/python3 -c 'import sys, zipfile; "
                                "sys.stdout.write(zipfile.ZipFile(sys.argv[1]).read(\"xl/worksheets/sheet1.xml\").decode())' " +
                                Quote(escaped.string()));
    ASSERT_EQ(sheet.status, 0);
    // In Office Open XML, _x005F_ is the escaped underscore, so the cell reads back as _x0041_ and
    // not as A.
    EXPECT_NE(sheet.out.find(">_x005F_x0041_<"), std::string::npos) << sheet.out;
}

TEST_F(ExportTest, AFailedExportLeavesNothingAndKeepsWhatWasThere)
{
    const WorkingTables t = FieldTable();
    const SyllabaryOptions options{0, SyllabaryLayout::Monograph, ToneStyle::Bracket, {}, false};
    // A name that is a folder: every writer fails at its last step.
    const fs::path folderName = Path("taken");
    fs::create_directory(folderName);
    const fs::path missing = Path("no-such-folder");
    for (Format f : {Format::Txt, Format::Html, Format::Docx, Format::Odt, Format::Pdf}) {
        SCOPED_TRACE(SuffixOf(f).toStdString());
        const auto status = ExportSyllabary(t, options, f, Q(folderName));
        ASSERT_FALSE(status.ok());
        EXPECT_EQ(status.error().kind, ExportError::CannotWrite);
        EXPECT_FALSE(ExportSyllabary(t, options, f, Q(missing / "x")).ok());
    }
    for (Format f : {Format::Csv, Format::Xlsx})
        EXPECT_FALSE(ExportSorted(t, 0, f, Q(folderName)).ok());
    EXPECT_FALSE(ExportGrid(BuildGrid(t, 3), ToneStyle::Bracket, {}, Format::Docx, Q(folderName)).ok());
    // The folder must survive, and nothing else may be left in the temporary folder.
    EXPECT_TRUE(fs::is_directory(folderName));
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(dir.path().toStdString()))
        left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"taken"}) << "no temporary file stays behind";

    // A format the export does not write is refused, not guessed at.
    const auto wrong = ExportSorted(t, 0, Format::Pdf, Q(Path("x.pdf")));
    ASSERT_FALSE(wrong.ok());
    EXPECT_EQ(wrong.error().kind, ExportError::Unsupported);
}

} // namespace
} // namespace quvelin::exporting

int main(int argc, char** argv)
{
    // The offscreen platform lets QGuiApplication start without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
