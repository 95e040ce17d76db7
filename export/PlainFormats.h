#pragma once
// The formats written as plain bytes: text, HTML, CSV and the grid as
// tab-separated text. All UTF-8.

#include "core/Grid.h"
#include "export/SortedList.h"
#include "export/SyllabaryDocument.h"

#include <QByteArray>

namespace quvelin::exporting {

// The seed layout alone is step 5's text (CR LF with `crlf`, then with no
// line break at the end, as the pane holds it); a monograph has the legend
// above and the note below.
QByteArray SyllabaryText(const SyllabaryDocument& doc, bool crlf = false);

// One self-contained HTML file.
QByteArray SyllabaryHtml(const SyllabaryDocument& doc);

// Step 4's text: the header and one comma-separated line per entry.
QByteArray SortedText(const SortedList& list, bool crlf = false);

// RFC 4180 with a byte-order mark (spreadsheets take the file as UTF-8
// then); fields with commas, quotes or line breaks are quoted.
QByteArray SortedCsv(const SortedList& list);

// The grid as tab-separated lines: a header of columns and 合计, each row
// with its total, the totals last; tone parts in a cell joined by spaces.
QByteArray GridText(const Grid& grid, ToneStyle style, const ToneTable& toneTable);

} // namespace quvelin::exporting
