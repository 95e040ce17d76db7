/*
 * Builds Word documents from a laid-out syllabary or a tone grid and zips them into a .docx
 * package. Each export writes word/document.xml into a byte array through one QXmlStreamWriter.
 * StartDocument opens it, EndDocument closes it, and WriteParagraph and WriteRun write the body in
 * between. WritePackage then adds fixed content types and relationships, plus the generated styles
 * and font table. Every run names its fonts itself, so the eastAsia font can change from run to
 * run, while the style defaults supply the body size and paragraph spacing.
 */
#include "export/Docx.h"

#include "export/XmlText.h"
#include "export/Zip.h"
#include "ui/QtText.h"
#include "ui/Texts.h"

#include <QXmlStreamWriter>

#include <functional>

namespace quvelin::exporting {

namespace {

// Every element and attribute is written in this namespace, which each part's writer declares with
// the prefix w on its root, so the output reads as w:p, w:r and so on.
const QString kW = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString kCjkFont = QStringLiteral("宋体");
const QString kCjkFallback = QStringLiteral("Noto Serif CJK SC");
const QString kIpaFont = QStringLiteral("Charis SIL");
constexpr int kBodySize = 24;  // half-points: 12 pt
constexpr int kGlossSize = 18; // 9 pt
constexpr int kTitleSize = 32; // 16 pt

// Brace initialisers elsewhere give the fields in declaration order (bold, superscript, size,
// latin), as in {true, false, kTitleSize}, so reordering them silently changes every such call.
struct RunStyle {
    bool bold = false;
    bool superscript = false;
    int size = 0; // half-points; 0: the default
    // Keys and tones hold no CJK; digits next to CJK would otherwise take
    // the CJK font, whose figures stand apart.
    bool latin = false;
};

// Writes one w:r with its own rPr and always names all four font slots, so runs never take their
// fonts from the style defaults; bold, size and superscript are added only when set. The rPr
// children are written in the order WordprocessingML lists them, so a new property belongs at its
// place in that sequence.
void WriteRun(QXmlStreamWriter& x, const QString& text, const RunStyle& style)
{
    x.writeStartElement(kW, QStringLiteral("r"));
    x.writeStartElement(kW, QStringLiteral("rPr"));
    x.writeEmptyElement(kW, QStringLiteral("rFonts"));
    x.writeAttribute(kW, QStringLiteral("ascii"), kIpaFont);
    x.writeAttribute(kW, QStringLiteral("hAnsi"), kIpaFont);
    x.writeAttribute(kW, QStringLiteral("cs"), kIpaFont);
    // Only this slot varies between runs: with latin false, digits inside the run go to the
    // eastAsia slot and take 宋体; with latin true, a tone "5" next to CJK text still draws in
    // Charis SIL.
    x.writeAttribute(kW, QStringLiteral("eastAsia"), style.latin ? kIpaFont : kCjkFont);
    if (style.bold) {
        x.writeEmptyElement(kW, QStringLiteral("b"));
        x.writeEmptyElement(kW, QStringLiteral("bCs"));
    }
    // A size of 0 writes no sz, so the run keeps kBodySize from Styles; sz and szCs get the same
    // value so that complex-script text matches.
    if (style.size) {
        x.writeEmptyElement(kW, QStringLiteral("sz"));
        x.writeAttribute(kW, QStringLiteral("val"), QString::number(style.size));
        x.writeEmptyElement(kW, QStringLiteral("szCs"));
        x.writeAttribute(kW, QStringLiteral("val"), QString::number(style.size));
    }
    if (style.superscript) {
        x.writeEmptyElement(kW, QStringLiteral("vertAlign"));
        x.writeAttribute(kW, QStringLiteral("val"), QStringLiteral("superscript"));
    }
    x.writeEndElement(); // rPr
    x.writeStartElement(kW, QStringLiteral("t"));
    // Without xml:space="preserve", Word drops the leading and trailing spaces of the text.
    x.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
    x.writeCharacters(XmlSafe(text));
    x.writeEndElement(); // t
    x.writeEndElement(); // r
}

// A paragraph of one run, or empty for an empty text.
void WriteParagraph(QXmlStreamWriter& x, const QString& text, const RunStyle& style, bool centred = false)
{
    // An empty text yields a paragraph with no run (only the centring, if asked), which the
    // exports use as a blank line.
    x.writeStartElement(kW, QStringLiteral("p"));
    if (centred) {
        x.writeStartElement(kW, QStringLiteral("pPr"));
        x.writeEmptyElement(kW, QStringLiteral("jc"));
        x.writeAttribute(kW, QStringLiteral("val"), QStringLiteral("center"));
        x.writeEndElement();
    }
    if (!text.isEmpty())
        WriteRun(x, text, style);
    x.writeEndElement();
}

// Leaves document and body open. EndDocument must be called on the same writer after all body
// content to close them, with the section properties as the body's last child.
void StartDocument(QXmlStreamWriter& x)
{
    x.setAutoFormatting(false);
    x.writeStartDocument(QStringLiteral("1.0"), true);
    x.writeNamespace(kW, QStringLiteral("w"));
    x.writeStartElement(kW, QStringLiteral("document"));
    x.writeStartElement(kW, QStringLiteral("body"));
}

void EndDocument(QXmlStreamWriter& x, bool landscape)
{
    // sectPr must be the body's last child, so it is written here after all content. Landscape
    // swaps the pgSz width and height and adds orient. All four margins are 1134, the same value
    // WriteGridDocx subtracts twice from the landscape width.
    x.writeStartElement(kW, QStringLiteral("sectPr"));
    x.writeEmptyElement(kW, QStringLiteral("pgSz"));
    x.writeAttribute(kW, QStringLiteral("w"), landscape ? QStringLiteral("16838") : QStringLiteral("11906"));
    x.writeAttribute(kW, QStringLiteral("h"), landscape ? QStringLiteral("11906") : QStringLiteral("16838"));
    if (landscape)
        x.writeAttribute(kW, QStringLiteral("orient"), QStringLiteral("landscape"));
    x.writeEmptyElement(kW, QStringLiteral("pgMar"));
    for (const char* side : {"top", "right", "bottom", "left"})
        x.writeAttribute(kW, QLatin1String(side), QStringLiteral("1134"));
    x.writeEndElement(); // sectPr
    x.writeEndElement(); // body
    x.writeEndElement(); // document
    x.writeEndDocument();
}

// No space of its own between CJK and Latin letters or digits: a tone or
// an initial stands right against its characters.
void NoSpaceBetweenScripts(QXmlStreamWriter& x)
{
    // Both switches are written with val "0" into whichever pPr is open, so the caller must have
    // started one.
    for (const char* name : {"autoSpaceDE", "autoSpaceDN"}) {
        x.writeEmptyElement(kW, QString::fromLatin1(name));
        x.writeAttribute(kW, QStringLiteral("val"), QStringLiteral("0"));
    }
}

// Builds word/styles.xml. The document defaults give every run the fonts, kBodySize and a zh-CN
// East Asian language. They give every paragraph no space after, line spacing 300 auto and the
// script-spacing switches. A default paragraph style named Normal repeats those switches, so
// paragraphs resolved through Normal keep them too.
QByteArray Styles()
{
    QByteArray xml;
    QXmlStreamWriter x(&xml);
    x.writeStartDocument(QStringLiteral("1.0"), true);
    x.writeNamespace(kW, QStringLiteral("w"));
    x.writeStartElement(kW, QStringLiteral("styles"));
    x.writeStartElement(kW, QStringLiteral("docDefaults"));
    x.writeStartElement(kW, QStringLiteral("rPrDefault"));
    x.writeStartElement(kW, QStringLiteral("rPr"));
    x.writeEmptyElement(kW, QStringLiteral("rFonts"));
    x.writeAttribute(kW, QStringLiteral("ascii"), kIpaFont);
    x.writeAttribute(kW, QStringLiteral("hAnsi"), kIpaFont);
    x.writeAttribute(kW, QStringLiteral("cs"), kIpaFont);
    x.writeAttribute(kW, QStringLiteral("eastAsia"), kCjkFont);
    x.writeEmptyElement(kW, QStringLiteral("sz"));
    x.writeAttribute(kW, QStringLiteral("val"), QString::number(kBodySize));
    x.writeEmptyElement(kW, QStringLiteral("lang"));
    x.writeAttribute(kW, QStringLiteral("eastAsia"), QStringLiteral("zh-CN"));
    x.writeEndElement(); // rPr
    x.writeEndElement(); // rPrDefault
    x.writeStartElement(kW, QStringLiteral("pPrDefault"));
    x.writeStartElement(kW, QStringLiteral("pPr"));
    NoSpaceBetweenScripts(x);
    x.writeEmptyElement(kW, QStringLiteral("spacing"));
    x.writeAttribute(kW, QStringLiteral("after"), QStringLiteral("0"));
    x.writeAttribute(kW, QStringLiteral("line"), QStringLiteral("300"));
    x.writeAttribute(kW, QStringLiteral("lineRule"), QStringLiteral("auto"));
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndElement(); // docDefaults
    x.writeStartElement(kW, QStringLiteral("style"));
    x.writeAttribute(kW, QStringLiteral("type"), QStringLiteral("paragraph"));
    x.writeAttribute(kW, QStringLiteral("default"), QStringLiteral("1"));
    x.writeAttribute(kW, QStringLiteral("styleId"), QStringLiteral("Normal"));
    x.writeEmptyElement(kW, QStringLiteral("name"));
    x.writeAttribute(kW, QStringLiteral("val"), QStringLiteral("Normal"));
    x.writeStartElement(kW, QStringLiteral("pPr"));
    NoSpaceBetweenScripts(x);
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndElement(); // styles
    x.writeEndDocument();
    return xml;
}

// Builds word/fontTable.xml with an entry for each of the two fonts that runs name: the CJK font
// with kCjkFallback as its altName, and the IPA font, both in the roman family.
QByteArray FontTable()
{
    QByteArray xml;
    QXmlStreamWriter x(&xml);
    x.writeStartDocument(QStringLiteral("1.0"), true);
    x.writeNamespace(kW, QStringLiteral("w"));
    x.writeStartElement(kW, QStringLiteral("fonts"));
    // Where 宋体 is missing, the alternative name stands in for it.
    x.writeStartElement(kW, QStringLiteral("font"));
    x.writeAttribute(kW, QStringLiteral("name"), kCjkFont);
    x.writeEmptyElement(kW, QStringLiteral("altName"));
    x.writeAttribute(kW, QStringLiteral("val"), kCjkFallback);
    x.writeEmptyElement(kW, QStringLiteral("charset"));
    x.writeAttribute(kW, QStringLiteral("val"), QStringLiteral("86"));
    x.writeEmptyElement(kW, QStringLiteral("family"));
    x.writeAttribute(kW, QStringLiteral("val"), QStringLiteral("roman"));
    x.writeEndElement();
    x.writeStartElement(kW, QStringLiteral("font"));
    x.writeAttribute(kW, QStringLiteral("name"), kIpaFont);
    x.writeEmptyElement(kW, QStringLiteral("family"));
    x.writeAttribute(kW, QStringLiteral("val"), QStringLiteral("roman"));
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndDocument();
    return xml;
}

// Zips the six parts of the package. The three fixed strings must agree with the paths passed to
// WriteZip. The content types override the three word/ parts by name, _rels/.rels points at
// word/document.xml, and document.xml.rels links styles.xml and fontTable.xml relative to word/.
// Renaming any part means changing it in both places.
ExportStatus WritePackage(const QString& path, QByteArray document)
{
    static const char kContentTypes[] =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/word/document.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
        "<Override PartName=\"/word/styles.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
        "<Override PartName=\"/word/fontTable.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.fontTable+xml\"/>"
        "</Types>";
    static const char kRels[] =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
        "Target=\"word/document.xml\"/></Relationships>";
    static const char kDocumentRels[] =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
        "Target=\"styles.xml\"/>"
        "<Relationship Id=\"rId2\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/fontTable\" "
        "Target=\"fontTable.xml\"/></Relationships>";
    return WriteZip(path, {{QStringLiteral("[Content_Types].xml"), QByteArray(kContentTypes)},
                           {QStringLiteral("_rels/.rels"), QByteArray(kRels)},
                           {QStringLiteral("word/_rels/document.xml.rels"), QByteArray(kDocumentRels)},
                           {QStringLiteral("word/document.xml"), std::move(document)},
                           {QStringLiteral("word/styles.xml"), Styles()},
                           {QStringLiteral("word/fontTable.xml"), FontTable()}});
}

} // namespace

// Writes a bold centred title, the legend only when it has text, and a blank paragraph. Then comes
// one paragraph per laid-out line, another blank and the note at gloss size, on a portrait page.
// An empty note still yields a final empty paragraph.
ExportStatus WriteSyllabaryDocx(const SyllabaryDocument& doc, const QString& path)
{
    QByteArray xml;
    // Reserves 600 bytes per line as a guess, so a 200-line syllabary reserves 120000 bytes; a
    // guess that is too small only costs reallocations.
    xml.reserve(static_cast<qsizetype>(doc.lines.size()) * 600);
    QXmlStreamWriter x(&xml);
    StartDocument(x);
    WriteParagraph(x, doc.title, {true, false, kTitleSize}, true);
    if (!doc.legend.isEmpty())
        WriteParagraph(x, doc.legend, {});
    WriteParagraph(x, QString(), {});
    for (const LaidOutLine& line : doc.lines) {
        x.writeStartElement(kW, QStringLiteral("p"));
        if (line.heading) {
            // A heading stays with the first line of its group.
            x.writeStartElement(kW, QStringLiteral("pPr"));
            x.writeEmptyElement(kW, QStringLiteral("keepNext"));
            x.writeEndElement();
        }
        // Each merged run gets its own rPr: bold when the line is a heading, superscript as the
        // run says, kGlossSize for glosses and the default size otherwise, and latin for tone and
        // key runs.
        for (const Run& run : MergedRuns(line.runs))
            WriteRun(x, ui::ToQString(run.text),
                     {line.heading, run.superscript, run.kind == RunKind::Gloss ? kGlossSize : 0,
                      run.kind == RunKind::Tone || run.kind == RunKind::Key});
        x.writeEndElement();
    }
    WriteParagraph(x, QString(), {});
    WriteParagraph(x, doc.note, {false, false, kGlossSize});
    EndDocument(x, false);
    return WritePackage(path, std::move(xml));
}

// Writes the grid as one table on a landscape page after a title. The table has a header row of
// column keys, one row per row key with its cells and row total, and a totals row. Each row starts
// with a key or label cell and ends with a total.
ExportStatus WriteGridDocx(const Grid& grid, ToneStyle style, const ToneTable& toneTable, const QString& title,
                           const QString& path)
{
    QByteArray xml;
    QXmlStreamWriter x(&xml);
    StartDocument(x);
    WriteParagraph(x, title, {true, false, kTitleSize}, true);
    // Writes one table cell holding a single paragraph. Its lines become runs separated by runs
    // that hold only w:br, so {"a","b"} gives a, a break, then b. Every run is 18 half-points,
    // bold for keys and totals, and an empty list leaves the paragraph without runs.
    const auto cell = [&](const QStringList& lines, bool bold) {
        x.writeStartElement(kW, QStringLiteral("tc"));
        x.writeStartElement(kW, QStringLiteral("p"));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0) {
                x.writeStartElement(kW, QStringLiteral("r"));
                x.writeEmptyElement(kW, QStringLiteral("br"));
                x.writeEndElement();
            }
            WriteRun(x, lines[i], {bold, false, 18});
        }
        x.writeEndElement(); // p: a cell needs one even when empty
        x.writeEndElement(); // tc
    };
    x.writeStartElement(kW, QStringLiteral("tbl"));
    x.writeStartElement(kW, QStringLiteral("tblPr"));
    x.writeStartElement(kW, QStringLiteral("tblBorders"));
    for (const char* edge : {"top", "left", "bottom", "right", "insideH", "insideV"}) {
        x.writeEmptyElement(kW, QLatin1String(edge));
        x.writeAttribute(kW, QStringLiteral("val"), QStringLiteral("single"));
        x.writeAttribute(kW, QStringLiteral("sz"), QStringLiteral("4"));
    }
    x.writeEndElement();
    x.writeEndElement(); // tblPr
    // The page's width shared by the key column, the grid's columns and the totals.
    x.writeStartElement(kW, QStringLiteral("tblGrid"));
    // Shares the landscape width, less the left and right margins, evenly as an integer. With 3
    // column keys there are 5 columns and (16838 − 2268) / 5 = 2914 each; any remainder is
    // dropped.
    const int width = (16838 - 2 * 1134) / static_cast<int>(grid.columnKeys.size() + 2);
    for (size_t c = 0; c < grid.columnKeys.size() + 2; ++c) {
        x.writeEmptyElement(kW, QStringLiteral("gridCol"));
        x.writeAttribute(kW, QStringLiteral("w"), QString::number(width));
    }
    x.writeEndElement();
    // Wraps the cells written by the callback in w:tr. A header row gets tblHeader, so Word
    // repeats it at the top of each page the table spans.
    const auto row = [&](const std::function<void()>& cells, bool header) {
        x.writeStartElement(kW, QStringLiteral("tr"));
        if (header) {
            x.writeStartElement(kW, QStringLiteral("trPr"));
            x.writeEmptyElement(kW, QStringLiteral("tblHeader"));
            x.writeEndElement();
        }
        cells();
        x.writeEndElement();
    };
    // Writes an empty corner cell above the row keys, one bold cell per column key, then the Total
    // label: columnKeys.size() + 2 cells, matching tblGrid.
    row([&] {
        cell({}, true);
        for (const auto& key : grid.columnKeys)
            cell({ui::ToQString(key)}, true);
        cell({ui::Texts::Total()}, true);
    }, true);
    for (size_t r = 0; r < grid.rowKeys.size(); ++r)
        row([&] {
            cell({ui::ToQString(grid.rowKeys[r])}, true);
            for (size_t c = 0; c < grid.columnKeys.size(); ++c) {
                // CellText is asked to separate its parts with u"\n", and the result is split back
                // on it. An empty text gives no lines rather than one empty line.
                const QString text = ui::ToQString(CellText(grid, grid.At(r, c), style, toneTable, u"\n"));
                cell(text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n')), false);
            }
            cell({QString::number(grid.rowTotals[r])}, true);
        }, false);
    row([&] {
        cell({ui::Texts::Total()}, true);
        for (size_t t : grid.columnTotals)
            cell({QString::number(t)}, true);
        cell({QString::number(grid.total)}, true);
    }, false);
    x.writeEndElement(); // tbl
    // A table must not end the body, so an empty paragraph follows it before sectPr, as Word
    // expects.
    WriteParagraph(x, QString(), {});
    EndDocument(x, true);
    return WritePackage(path, std::move(xml));
}

} // namespace quvelin::exporting
