#pragma once
// Saving the checker's report, as the file name's suffix asks: .csv (one
// file, findings then statistics, as Excel opens it) or .xlsx (a sheet for
// each). A file that cannot be written is left as it was.

#include "core/ReportTable.h"

#include <QString>

namespace quvelin::ui {

enum class ExportFormat { Csv, Xlsx };

// .csv for a name ending in .csv (any case), else .xlsx.
ExportFormat ExportFormatOf(const QString& path);

// False when the file could not be written; nothing at `path` changed then.
bool ExportReport(const QString& path, const PlainTable& findings, const PlainTable& statistics);

} // namespace quvelin::ui
