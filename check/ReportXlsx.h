#pragma once
// The checker's report as an .xlsx workbook: the findings on one sheet, the
// statistics on another, every value written as text exactly as loaded (a
// spreadsheet cannot turn the ID 015 into 15 or the tone 55.0 into 55), the
// counts as numbers so that they sort as numbers.

#include "core/ReportTable.h"
#include "core/Result.h"

#include <span>
#include <string>

namespace quvelin::check {

enum class XlsxError {
    CannotWrite,   // the workbook could not be made in the file's folder
    CannotReplace, // it was made but could not take the file's place
};

struct XlsxSheet {
    std::u16string name;            // at most 31 characters, none of []:*?/\ ;
    const PlainTable* table = nullptr;
    std::span<const int> numberColumns; // columns whose cells that are whole numbers go in as numbers
};

// Writes the sheets to `path` (UTF-8). The workbook is first written beside
// the file under a temporary name and then renamed, so a failure leaves an
// existing file at `path` as it was. Cells longer than a spreadsheet cell
// holds (kMaxCellLength) are cut with "…". Linear in the cells.
Status<XlsxError> WriteXlsx(const std::string& path, std::span<const XlsxSheet> sheets);

// A cell's text in the form an .xlsx file stores it: characters XML cannot
// hold (controls, CR, U+FFFE, U+FFFF) as _xHHHH_, and a literal _xHHHH_ kept
// from being read as such an escape; a lone surrogate becomes U+FFFD.
std::string XlsxCellText(std::u16string_view text);

} // namespace quvelin::check
