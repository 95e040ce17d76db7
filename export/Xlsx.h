#pragma once
// Excel workbooks (.xlsx) through libxlsxwriter, every value as text.

#include "core/Grid.h"
#include "export/FileOutput.h"
#include "export/SortedList.h"

namespace quvelin::exporting {

// One sheet: the header row (bold, frozen) and one row per entry.
ExportStatus WriteSortedXlsx(const SortedList& list, const QString& sheetName, const QString& path);

// The grid with its header row and key column frozen, cells wrapped, tone
// parts on lines of their own, totals last.
ExportStatus WriteGridXlsx(const Grid& grid, ToneStyle style, const ToneTable& toneTable, const QString& sheetName,
                           const QString& path);

} // namespace quvelin::exporting
