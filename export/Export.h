#pragma once
// The exports the window and quvelin-cli offer, one call each: the
// syllabary, the sorted list and the grid, to a file in a chosen format.
// Each sorts afresh from the tables' order lists.

#include "core/Grid.h"
#include "core/WorkingTables.h"
#include "export/ExportOptions.h"
#include "export/FileOutput.h"

namespace quvelin::exporting {

// txt, docx, odt, pdf or html. The formats that use Qt's document
// (odt, pdf) need a QGuiApplication.
ExportStatus ExportSyllabary(const WorkingTables& tables, const SyllabaryOptions& options, Format format,
                             const QString& path);

// A syllabary document made already, in txt, docx, odt, pdf or html.
struct SyllabaryDocument;
ExportStatus WriteSyllabary(const SyllabaryDocument& doc, Format format, const QString& path);

// txt (step 4's text), csv or xlsx.
ExportStatus ExportSorted(const WorkingTables& tables, SortMode mode, Format format, const QString& path);

// txt (tab-separated), xlsx or docx.
ExportStatus ExportGrid(const Grid& grid, ToneStyle style, const ToneTable& toneTable, Format format,
                        const QString& path);

} // namespace quvelin::exporting
