/*
 * Routes each export to the writer for its format. A syllabary can go to text, HTML, Word, ODF
 * text or PDF; a sorted list to text, CSV or a spreadsheet; a grid to text, a spreadsheet or Word.
 * Text, HTML and CSV are rendered in memory and written through WriteFileAtomically, while the
 * other formats have writers of their own. Any other format returns an Unsupported error naming
 * the path and the format's suffix, and nothing is written.
 */
#include "export/Export.h"

#include "export/Docx.h"
#include "export/PlainFormats.h"
#include "export/SortedList.h"
#include "export/SyllabaryDocument.h"
#include "export/TextDocument.h"
#include "export/Xlsx.h"
#include "ui/Texts.h"

namespace quvelin::exporting {

namespace {
ExportError Unsupported(const QString& path, Format format)
{
    return ExportError{ExportError::Unsupported, path, SuffixOf(format)};
}
} // namespace

// Builds the laid-out document from the tables and options, then hands it to WriteSyllabary, which
// callers that already hold a document can call directly.
ExportStatus ExportSyllabary(const WorkingTables& tables, const SyllabaryOptions& options, Format format,
                             const QString& path)
{
    return WriteSyllabary(MakeSyllabaryDocument(tables, options), format, path);
}

ExportStatus WriteSyllabary(const SyllabaryDocument& doc, Format format, const QString& path)
{
    switch (format) {
    case Format::Txt: return WriteFileAtomically(path, SyllabaryText(doc));
    case Format::Html: return WriteFileAtomically(path, SyllabaryHtml(doc));
    case Format::Docx: return WriteSyllabaryDocx(doc, path);
    case Format::Odt: return WriteSyllabaryOdt(doc, path);
    case Format::Pdf: return WriteSyllabaryPdf(doc, path);
    default: return Unsupported(path, format);
    }
}

// The list is built before the format is checked, so an unsupported format still pays for the
// sorting.
ExportStatus ExportSorted(const WorkingTables& tables, SortMode mode, Format format, const QString& path)
{
    const SortedList list = MakeSortedList(tables, mode);
    switch (format) {
    case Format::Txt: return WriteFileAtomically(path, SortedText(list));
    case Format::Csv: return WriteFileAtomically(path, SortedCsv(list));
    case Format::Xlsx: return WriteSortedXlsx(list, ui::Texts::SortedListTitle(), path);
    default: return Unsupported(path, format);
    }
}

ExportStatus ExportGrid(const Grid& grid, ToneStyle style, const ToneTable& toneTable, Format format,
                        const QString& path)
{
    switch (format) {
    case Format::Txt: return WriteFileAtomically(path, GridText(grid, style, toneTable));
    case Format::Xlsx: return WriteGridXlsx(grid, style, toneTable, ui::Texts::GridTitle(), path);
    case Format::Docx: return WriteGridDocx(grid, style, toneTable, ui::Texts::GridTitle(), path);
    default: return Unsupported(path, format);
    }
}

} // namespace quvelin::exporting
