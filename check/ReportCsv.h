#pragma once
// The checker's report as a CSV file that Excel opens as it is: UTF-8 with
// a byte order mark, CR LF between records, fields quoted where they hold a
// comma, a quote or a line break.

#include "core/ReportTable.h"

#include <string>

namespace quvelin::check {

// One table, without the byte order mark. A spreadsheet opening a CSV file
// guesses each cell's type, and would show the ID 015 as 15, the tone 55.0
// as 55 and 2024-03-05 as a date of its own format: the very values the
// report is about. Such cells are written as text formulas (="015"), which
// show exactly the text. Any other cell a spreadsheet would run as a formula
// (starting with =, +, -, @, a tab or a CR, and not a plain number) is
// written after an apostrophe, so that opening a report made from a hostile
// file runs nothing.
std::string CsvRecords(const PlainTable& table);

// The findings, an empty line, then the statistics, behind the byte order mark.
std::string ReportCsv(const PlainTable& findings, const PlainTable& statistics);

} // namespace quvelin::check
