/*
 * Maps file names and command-line words to export formats and back; both lookups walk one table
 * of suffixes in order.
 */
#include "export/ExportOptions.h"

#include <QFileInfo>

namespace quvelin::exporting {

namespace {
struct Named {
    const char* suffix;
    Format format;
};
const Named kFormats[] = {{"txt", Format::Txt},   {"docx", Format::Docx}, {"odt", Format::Odt}, {"pdf", Format::Pdf},
                          {"html", Format::Html}, {"csv", Format::Csv},   {"xlsx", Format::Xlsx}};
} // namespace

std::optional<Format> FormatOf(const QString& nameOrSuffix)
{
    // A dot marks a file name, and only its last suffix counts: "report.tar.DOCX" gives "DOCX",
    // then "docx" after lowering. A word with no dot is used whole.
    QString suffix = nameOrSuffix.contains(QLatin1Char('.')) ? QFileInfo(nameOrSuffix).suffix() : nameOrSuffix;
    suffix = suffix.toLower();
    // "htm" has no entry in the table, so only reading accepts it; SuffixOf still gives "html".
    if (suffix == QLatin1String("htm"))
        return Format::Html;
    for (const Named& n : kFormats)
        if (suffix == QLatin1String(n.suffix))
            return n.format;
    return std::nullopt;
}

QString SuffixOf(Format format)
{
    for (const Named& n : kFormats)
        if (n.format == format)
            return QLatin1String(n.suffix);
    return {};
}

} // namespace quvelin::exporting
