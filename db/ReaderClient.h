#pragma once
// Runs the reader process for one request and decodes its answer. The
// reader is the only code that parses a file; whatever it does on a damaged
// file (crash, endless loop, unbounded allocation) ends here as an error.

#include "db/AnswerDecoder.h"
#include "db/Error.h"
#include "db/Provider.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace quvelin::db {

enum class ReaderRequest { Tables, Fields };

// What a Tables or Fields request answers.
struct ReaderAnswer {
    std::vector<TableEntry> tables;
    std::vector<FieldInfo> fields;
    std::string encoding; // a text file's encoding (UTF-8, GB18030, ...); empty for other files
};

// The longest a healthy read of a file of this size may take; the reader is
// killed after it.
std::chrono::milliseconds ReaderTimeout(uintmax_t fileSize, bool zipped = false);

// The most bytes a healthy reader's answer about a file of this size has.
uint64_t AnswerLimit(uintmax_t fileSize);

// The reader executable in use: the one set by SetReaderExecutable, else the
// first of the places in the program folder (Provider.h) that holds an
// executable reader, else the first of them (for the message that it is
// missing).
std::filesystem::path ReaderExecutable();

// Runs a Tables or Fields request (Fields for `table`) on `file`, after
// checking the file's header. Errors are the user's messages: file missing,
// not a database, password, damaged file, table not found, saved query,
// reader missing or failing, cancelled.
Result<ReaderAnswer> RunReader(ReaderRequest request, const std::filesystem::path& file,
                               std::u16string_view table = {});

// Reads every record of `table` in the order of `orderField`
// (db/RecordOrder.h). Besides RunReader's errors: FieldNotFound when the
// table has no such field, TooLarge when its values would take more than
// ReadBudget().
Result<RecordSet> ReadRecords(const std::filesystem::path& file, std::u16string_view table,
                              std::u16string_view orderField);

} // namespace quvelin::db
