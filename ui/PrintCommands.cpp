#include "ui/PrintCommands.h"

#include "export/SyllabaryDocument.h"
#include "export/TextDocument.h"
#include "ui/MessageBox.h"
#include "ui/Texts.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace quvelin::ui {

namespace {
// The document, or nothing after telling the user that nothing is sorted.
std::unique_ptr<QTextDocument> DocumentFor(const WorkingTables& tables, const exporting::SyllabaryOptions& options,
                                           QWidget* parent)
{
    const exporting::SyllabaryDocument doc = exporting::MakeSyllabaryDocument(tables, options);
    if (doc.entries == 0) {
        MessageBox::information(parent, Texts::Refusal(StepRefusal::NothingSorted));
        return nullptr;
    }
    return exporting::BuildTextDocument(doc);
}
} // namespace

void PrintPreview(const WorkingTables& tables, const exporting::SyllabaryOptions& options, QWidget* parent)
{
    auto document = DocumentFor(tables, options, parent);
    if (!document)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPrintPreviewDialog preview(&printer, parent);
    preview.setObjectName(QStringLiteral("PrintPreview"));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&](QPrinter* p) { exporting::PrintTextDocument(*document, *p); });
    preview.exec();
}

void Print(const WorkingTables& tables, const exporting::SyllabaryOptions& options, QWidget* parent)
{
    auto document = DocumentFor(tables, options, parent);
    if (!document)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() == QDialog::Accepted)
        exporting::PrintTextDocument(*document, printer);
}

} // namespace quvelin::ui
