/*
 * Saves the checker's findings and statistics in the format that ExportFormatOf picks from the
 * path's suffix, and reports only success or failure. CSV is built in memory and written through
 * QSaveFile; xlsx gets one sheet per table from WriteXlsx.
 */
#include "ui/ReportExport.h"

#include "check/ReportCsv.h"
#include "check/ReportXlsx.h"
#include "ui/Texts.h"
#include "ui/QtText.h"

#include <QFile>
#include <QSaveFile>

namespace quvelin::ui {

ExportFormat ExportFormatOf(const QString& path)
{
    return path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive) ? ExportFormat::Csv : ExportFormat::Xlsx;
}

bool ExportReport(const QString& path, const PlainTable& findings, const PlainTable& statistics)
{
    if (ExportFormatOf(path) == ExportFormat::Csv) {
        const std::string bytes = check::ReportCsv(findings, statistics);
        // QSaveFile writes to a temporary file and replaces `path` only on commit, so a failed or
        // short write leaves the old file as it was.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
            file.cancelWriting();
            return false;
        }
        return file.commit();
    }
    static constexpr int kFindingsNumbers[] = {kCountColumn};
    static constexpr int kStatisticsNumbers[] = {kItemCountColumn};
    const check::XlsxSheet sheets[] = {
        {ToU16(Texts::FindingsSheetName()), &findings, kFindingsNumbers},
        {ToU16(Texts::StatisticsSheetName()), &statistics, kStatisticsNumbers},
    };
    // encodeName turns the path into the file system's local 8-bit bytes for the std::string path.
    return check::WriteXlsx(QFile::encodeName(path).toStdString(), sheets).ok();
}

} // namespace quvelin::ui
