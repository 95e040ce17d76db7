#pragma once
// Printing and the print preview of the syllabary: the same document as the
// PDF export, laid out on the printer's pages.

#include "core/WorkingTables.h"
#include "export/ExportOptions.h"

class QWidget;

namespace quvelin::ui {

// 打印预览…: a preview window of the syllabary sorted afresh in `options`.
void PrintPreview(const WorkingTables& tables, const exporting::SyllabaryOptions& options, QWidget* parent);

// 打印…: the print dialog, then the pages.
void Print(const WorkingTables& tables, const exporting::SyllabaryOptions& options, QWidget* parent);

} // namespace quvelin::ui
