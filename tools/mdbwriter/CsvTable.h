#pragma once
// One table from a CSV file, for the command-line writer (see README.md for the syntax).

#include "tools/mdbwriter/MdbWriter.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quvelin::mdbwriter {

// Bad input; what() reads "FILE:LINE: what is wrong".
class CsvError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses UTF-8 CSV text (optional BOM, RFC 4180 quoting, CR LF or LF line
// ends) whose first record names the columns as `name` or `name:type`.
// fileLabel names the file in error messages. Throws CsvError.
TableDef ParseCsvTable(std::string_view text, std::u16string tableName, const std::string& fileLabel);

} // namespace quvelin::mdbwriter
