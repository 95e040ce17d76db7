#pragma once
// The syllabary as a Qt rich-text document: the one document that the PDF,
// the OpenDocument file, printing and the print preview all render.

#include "export/FileOutput.h"
#include "export/SyllabaryDocument.h"

#include <QTextDocument>

#include <memory>

class QPagedPaintDevice;

namespace quvelin::exporting {

// Needs a QGuiApplication (fonts). The document, like everything below, may
// be made, used and destroyed on a worker thread started by QThread.
std::unique_ptr<QTextDocument> BuildTextDocument(const SyllabaryDocument& doc);

// Lays the document out on the device's pages, unless it is laid out on
// them already. Slow for a large document: it may run on any thread that
// owns the document.
void LayOutForPages(QTextDocument& document, QPagedPaintDevice& device);

// Lays the document out on the device's pages and paints it there.
void PrintTextDocument(QTextDocument& document, QPagedPaintDevice& device);

// A4 PDF with its fonts embedded.
ExportStatus WriteSyllabaryPdf(const SyllabaryDocument& doc, const QString& path);

// OpenDocument text through Qt's writer.
ExportStatus WriteSyllabaryOdt(const SyllabaryDocument& doc, const QString& path);

} // namespace quvelin::exporting
