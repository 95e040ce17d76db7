#pragma once
// Word documents (.docx): WordprocessingML parts zipped. CJK in 宋体 with
// Noto Serif CJK SC as the font table's alternative, IPA in Charis SIL,
// tones as real superscripts, headings bold, glosses in smaller type.

#include "core/Grid.h"
#include "export/FileOutput.h"
#include "export/SyllabaryDocument.h"

namespace quvelin::exporting {

ExportStatus WriteSyllabaryDocx(const SyllabaryDocument& doc, const QString& path);

// The grid as a table with a header row, the row keys first and totals last.
ExportStatus WriteGridDocx(const Grid& grid, ToneStyle style, const ToneTable& toneTable, const QString& title,
                           const QString& path);

} // namespace quvelin::exporting
