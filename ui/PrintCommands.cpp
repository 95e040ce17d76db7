/*
 * Prints and previews the syllabary. It first sorts the syllabary through the step runner, then
 * builds a text document from it inside the runner's Compute. Sorted() turns an empty result into
 * a message and returns nothing, so both commands stop before any dialog opens. The preview lays
 * the document out for an A4 high-resolution printer and paints it whenever asked. Printing asks
 * for the printer first and only then builds and prints.
 */
#include "ui/PrintCommands.h"

#include "export/SyllabaryDocument.h"
#include "export/TextDocument.h"
#include "ui/StepRunner.h"
#include "ui/Texts.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QThread>

#include <optional>

namespace quvelin::ui {

namespace {
// The syllabary's text, or nothing after telling the user why not (nothing
// sorted, or what went wrong).
std::optional<exporting::SyllabaryDocument> Sorted(StepRunner& runner, const WorkingTables& tables,
                                                   const exporting::SyllabaryOptions& options)
{
    std::optional<exporting::SyllabaryDocument> sorted;
    runner.Run([&] {
        exporting::SyllabaryDocument doc;
        runner.Compute([&] { doc = exporting::MakeSyllabaryDocument(tables, options); });
        if (doc.entries == 0)
            runner.Message(Texts::Refusal(StepRefusal::NothingSorted));
        else
            sorted = std::move(doc);
    });
    return sorted;
}

// The printer the pages are laid out for, until the user picks another.
struct A4Printer : QPrinter {
    A4Printer() : QPrinter(QPrinter::HighResolution) { setPageSize(QPageSize(QPageSize::A4)); }
};
} // namespace

void PrintPreview(StepRunner& runner, const WorkingTables& tables, const exporting::SyllabaryOptions& options,
                  QWidget* parent)
{
    const auto doc = Sorted(runner, tables, options);
    if (!doc)
        return;
    A4Printer printer;
    std::unique_ptr<QTextDocument> document;
    QThread* const here = QThread::currentThread();
    runner.Run([&] {
        runner.Compute([&] {
            auto made = exporting::BuildTextDocument(*doc);
            exporting::LayOutForPages(*made, printer);
            // The document is created inside Compute. A QObject can only be moved to another
            // thread from its own thread, so it is moved here, before it is handed back to the
            // thread that paints the preview.
            made->moveToThread(here); // the preview paints it here
            document = std::move(made);
        });
    });
    if (!document)
        return; // the box has said why
    QPrintPreviewDialog preview(&printer, parent);
    preview.setObjectName(QStringLiteral("PrintPreview"));
    // paintRequested may fire more than once, for example after the page setup changes; each time
    // the same document is printed. The document is declared before the preview, so it is
    // destroyed after it.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&](QPrinter* p) { exporting::PrintTextDocument(*document, *p); });
    if (PrintPreviewHook::Active())
        PrintPreviewHook::Call(preview);
    else
        preview.exec();
}

void Print(StepRunner& runner, const WorkingTables& tables, const exporting::SyllabaryOptions& options,
           QWidget* parent)
{
    const auto doc = Sorted(runner, tables, options);
    if (!doc)
        return;
    A4Printer printer;
    bool print = false;
    if (PrintDialogHook::Active()) {
        print = PrintDialogHook::Call(printer);
    } else {
        QPrintDialog dialog(&printer, parent);
        print = dialog.exec() == QDialog::Accepted;
    }
    if (!print)
        return;
    // The document is built, printed and destroyed within Compute.
    runner.Run([&] {
        runner.Compute([&] {
            const auto document = exporting::BuildTextDocument(*doc);
            exporting::PrintTextDocument(*document, printer);
        });
    });
}

} // namespace quvelin::ui
