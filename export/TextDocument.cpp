#include "export/TextDocument.h"

#include "ui/QtText.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocumentWriter>
#include <QTextLayout>

namespace quvelin::exporting {

namespace {

// IPA from Charis SIL; CJK falls through to 宋体 where it is installed,
// else to Noto Serif CJK, and the rarer characters beyond the Basic
// Multilingual Plane (𠮶) to HanaMinB, which Qt's own fallback misses.
const QStringList kFamilies{QStringLiteral("Charis SIL"), QStringLiteral("宋体"), QStringLiteral("Noto Serif CJK SC"),
                            QStringLiteral("HanaMinB")};
constexpr qreal kBodyPoints = 12, kGlossPoints = 9, kTitlePoints = 16;
// Pages are vector output, where hinting changes nothing but the time each
// glyph takes to load: a fifth of a PDF export with thousands of characters.

QTextCharFormat CharFormat(qreal points, bool bold = false)
{
    QTextCharFormat f;
    f.setFontFamilies(kFamilies);
    f.setFontPointSize(points);
    f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    f.setFontHintingPreference(QFont::PreferNoHinting);
    return f;
}

} // namespace

std::unique_ptr<QTextDocument> BuildTextDocument(const SyllabaryDocument& doc)
{
    auto document = std::make_unique<QTextDocument>();
    QFont font;
    font.setFamilies(kFamilies);
    font.setPointSizeF(kBodyPoints);
    font.setHintingPreference(QFont::PreferNoHinting);
    document->setDefaultFont(font);
    document->setDocumentMargin(0);
    document->setUndoRedoEnabled(false);
    document->setMetaInformation(QTextDocument::DocumentTitle, doc.title);

    QTextCursor cursor(document.get());
    cursor.beginEditBlock();
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    QTextBlockFormat body;
    cursor.setBlockFormat(centred);
    cursor.insertText(doc.title, CharFormat(kTitlePoints, true));
    const QTextCharFormat plain = CharFormat(kBodyPoints);
    const auto block = [&](const QTextBlockFormat& format = {}) { cursor.insertBlock(format, plain); };
    if (!doc.legend.isEmpty()) {
        block(body);
        cursor.insertText(doc.legend, plain);
    }
    block(body);
    QTextCharFormat bold = CharFormat(kBodyPoints, true);
    QTextCharFormat gloss = CharFormat(kGlossPoints);
    QTextCharFormat superscript = plain;
    superscript.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    QTextBlockFormat heading;
    heading.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
    for (const LaidOutLine& line : doc.lines) {
        block(body);
        for (const Run& run : MergedRuns(line.runs)) {
            QTextCharFormat f = line.heading ? bold : plain;
            if (run.superscript)
                f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
            else if (run.kind == RunKind::Gloss)
                f = gloss;
            cursor.insertText(ui::ToQString(run.text), f);
        }
    }
    block(body);
    block(body);
    cursor.insertText(doc.note, gloss);
    cursor.endEditBlock();
    return document;
}

void LayOutForPages(QTextDocument& document, QPagedPaintDevice& device)
{
    const QSizeF page(device.width(), device.height());
    if (document.documentLayout()->paintDevice() == &device && document.pageSize() == page)
        return; // a new page size lays the whole document out again
    // Each line keeps the glyphs it was shaped into, so that painting the
    // pages does not shape the whole text a second time.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        block.layout()->setCacheEnabled(true);
    document.documentLayout()->setPaintDevice(&device);
    document.setPageSize(page);
    document.pageCount(); // lays out every page now
}

void PrintTextDocument(QTextDocument& document, QPagedPaintDevice& device)
{
    // Laid out once, on the device's own pages: a document without a page
    // size would be copied whole and laid out again, with margins of its own
    // on top of the device's.
    LayOutForPages(document, device);
    document.print(&device);
}

ExportStatus WriteSyllabaryPdf(const SyllabaryDocument& doc, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return ExportError{ExportError::CannotWrite, path, file.errorString()};
    {
        QPdfWriter writer(&file);
        writer.setTitle(doc.title);
        writer.setCreator(QStringLiteral("Quvelin"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                                         QPageLayout::Millimeter));
        writer.setResolution(300);
        auto document = BuildTextDocument(doc);
        PrintTextDocument(*document, writer);
    } // the writer finishes the file when it goes
    if (!file.commit())
        return ExportError{ExportError::CannotWrite, path, file.errorString()};
    return {};
}

ExportStatus WriteSyllabaryOdt(const SyllabaryDocument& doc, const QString& path)
{
    // The writer closes its device when done, so it writes to memory first.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    auto document = BuildTextDocument(doc);
    QTextDocumentWriter writer(&buffer, "odf");
    if (!writer.write(document.get()))
        return ExportError{ExportError::DocumentFailed, path, {}};
    return WriteFileAtomically(path, buffer.data());
}

} // namespace quvelin::exporting
