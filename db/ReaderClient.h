#pragma once
// Runs the reader process for one request and decodes its answer. The
// reader is the only code that runs libmdb; whatever it does on a damaged
// file (crash, endless loop, unbounded allocation) ends here as an error.

#include "db/Error.h"
#include "db/Provider.h"
#include "db/reader/Protocol.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace quvelin::db {

// One value as the reader sent it. Text and binary values point into the
// answer's buffer.
struct Cell {
    protocol::ValueType type = protocol::kNull;
    int64_t integer = 0; // Integer, Money, Boolean
    double number = 0;   // Double, Single, DateTime
    uint32_t offset = 0; // Text, Binary: where in ReaderAnswer::bytes
    uint32_t length = 0;
};

struct FieldInfo {
    std::u16string name;
    protocol::ValueType type = protocol::kText;
};

struct ReaderAnswer {
    std::string bytes; // the raw answer, which the cells point into
    std::vector<TableEntry> tables;
    std::vector<FieldInfo> fields;
    std::vector<Cell> cells; // row after row, fields.size() cells each
    size_t rowCount = 0;

    std::string_view Bytes(const Cell& cell) const { return std::string_view(bytes).substr(cell.offset, cell.length); }
};

enum class ReaderRequest { Tables, Fields, Rows };

// The longest a healthy read of a file of this size may take; the reader is
// killed after it.
std::chrono::milliseconds ReaderTimeout(uintmax_t fileSize);

// The reader executable in use: the one set by SetReaderExecutable, else the
// first of the places in the program folder (Provider.h) that holds an
// executable reader, else the first of them (for the message that it is
// missing).
std::filesystem::path ReaderExecutable();

// Runs one request on `file` (and `table` for Fields and Rows), after
// checking the file's header. Errors are the user's messages: file missing,
// not a database, password, damaged file, table not found, reader missing.
Result<ReaderAnswer> RunReader(ReaderRequest request, const std::filesystem::path& file,
                               std::u16string_view table = {});

} // namespace quvelin::db
