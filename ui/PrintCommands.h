#pragma once
// Printing and the print preview of the syllabary: the same document as the
// PDF export, laid out on the printer's pages.

#include "core/WorkingTables.h"
#include "export/ExportOptions.h"
#include "ui/DialogHook.h"

class QPrinter;
class QPrintPreviewDialog;
class QWidget;

namespace quvelin::ui {

class StepRunner;

// 打印预览…: a preview window of the syllabary sorted afresh in `options`.
// The document is made and laid out on the runner's worker thread; the
// preview paints its pages.
void PrintPreview(StepRunner& runner, const WorkingTables& tables, const exporting::SyllabaryOptions& options,
                  QWidget* parent);

// 打印…: the print dialog, then the pages, made and printed on the runner's
// worker thread while the window stays live.
void Print(StepRunner& runner, const WorkingTables& tables, const exporting::SyllabaryOptions& options,
           QWidget* parent);

// While set, PrintPreview calls the hook with the preview dialog instead of
// running it; the hook may show it, look at it and close it.
struct PrintPreviewTag;
using PrintPreviewHook = DialogHook<PrintPreviewTag, void(QPrintPreviewDialog& preview)>;
// While set, Print calls the hook with the printer instead of the print
// dialog; the pages are printed when it returns true (it may point the
// printer at a file).
struct PrintDialogTag;
using PrintDialogHook = DialogHook<PrintDialogTag, bool(QPrinter& printer)>;

} // namespace quvelin::ui
