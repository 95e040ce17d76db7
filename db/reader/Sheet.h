#pragma once
// A table read from a spreadsheet or a text file, cell by cell, as its source
// finds it, and answered as the program reads a database table: the first
// row that holds anything names the fields, every later row that holds
// anything is a record. Rows are kept encoded as the answer carries them, so
// that the fields (which only the last row may widen) can go first.

#include "db/reader/Protocol.h"
#include "db/reader/Source.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quvelin::db::reader {

// The widest sheet a spreadsheet program makes (column XFD). A cell beyond
// it means a damaged file.
inline constexpr uint32_t kMaxColumns = 16384;

// Table and field names are matched ignoring ASCII letter case, as Access
// matches them.
bool SameTableName(std::u16string_view a, std::u16string_view b);

// A sheet's, file's or column's name as the program can name it in a query:
// square brackets, which end a bracketed name, become full-width ones
// (声母[IPA] is 声母［IPA］).
std::u16string QueryableName(std::u16string name);

// Spreadsheet letters of a 0-based column: 0 A, 25 Z, 26 AA.
std::u16string ColumnLetters(uint32_t column);

// The field names of a header row: each name trimmed; a blank name, or one
// that repeats an earlier one (ignoring ASCII letter case, as fields are
// looked up), is replaced by "列" and the column's letters, made unique.
std::vector<std::u16string> FieldNames(const std::vector<std::u16string>& header, uint32_t width);

// "2024-03-05", "2024-03-05T14:30:00" or with a fraction of a second, as
// days since 1899-12-30; nothing for any other text.
std::optional<double> SerialOfIsoDate(std::u16string_view text);

// A number written in decimal (as XML writes one), or nothing.
std::optional<double> ParseNumber(std::u16string_view text);

class Sheet {
public:
    // Cells of one row, in increasing column order; a column may be skipped.
    // Values that are absent (empty cells) are not given at all.
    void Text(uint32_t column, std::u16string_view text);
    void Integer(uint32_t column, int64_t value);
    // A number as a spreadsheet shows it in its general format: at most 15
    // significant digits; a whole number is an integer (33, never 33.0).
    void Number(uint32_t column, double value);
    void DateTime(uint32_t column, double serial); // days since 1899-12-30
    void Boolean(uint32_t column, bool value);
    // Room for the rows' values, in bytes of the answer.
    void Reserve(size_t bytes) { rows_.reserve(bytes); }
    // Ends the row; a row without cells is no record.
    void EndRow();

    // Writes the answer for `request`: Field frames (of type `fieldType`),
    // then for Rows a row count and the rows, each as wide as the widest.
    void Answer(Request request, protocol::ValueType fieldType) const;

    bool HasHeader() const { return headerDone_; }
    size_t Records() const { return rowEnds_.size(); }

private:
    bool Place(uint32_t column); // false: the value belongs to the header
    void HeaderText(uint32_t column, std::u16string text);

    std::vector<std::u16string> header_;
    bool headerDone_ = false;
    bool rowHasCells_ = false;
    uint32_t headerWidth_ = 0;
    uint32_t width_ = 0;
    uint32_t cells_ = 0; // cells of the current row written so far
    std::string rows_;
    std::vector<size_t> rowEnds_;
    std::vector<uint32_t> rowCells_;
};

} // namespace quvelin::db::reader
