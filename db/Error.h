#pragma once
// What can go wrong when a file is read, as a code with its arguments. The
// words for each code live with the window and the command line, which show
// them in the user's language; this layer only says what happened to what.

#include "core/Result.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quvelin::db {

enum class ErrorCode {
    FileMissing,       // args: file
    CannotOpenFile,    // args: file
    NotAccessDatabase, // args: file
    Damaged,           // args: file
    PasswordProtected, // args: file
    ValueTooLong,      // args: file, field
    NotConnected,      // no args
    EmptyTableName,    // no args
    TableNotFound,     // args: table
    FieldNotFound,     // args: table, field
    EmptyFieldName,    // args: table
    QuerySyntax,       // args: query text
    QueryNotOpen,      // no args
    NoCurrentRecord,   // no args
    ReaderMissing,     // args: reader executable
    Cancelled,         // no args: the user stopped the read
    UnknownFormat,     // args: file (no kind of file the program reads)
    TooLarge,          // args: table, budget (bytes, decimal): the table exceeds the read budget
    SavedQuery,        // args: name (a saved query, listed with the tables, cannot be read)
    ReaderFailed,      // args: reader executable (it exists but could not be started or set up)
    Undecodable,       // args: file, encoding, line: a text file's bytes are no text in the encoding found
    UnclosedQuote,     // args: file, line: a quoted value in a text file is never closed
};

struct Error {
    ErrorCode code;
    std::vector<std::u16string> args;

    friend bool operator==(const Error&, const Error&) = default;
};

template <class T>
using Result = quvelin::Result<T, Error>;
using Status = quvelin::Status<Error>;

// A file name as the user sees it in a message.
std::u16string FileText(const std::filesystem::path& file);

// The code and its arguments in one line, for logs and test failures; never
// shown to the user.
std::string DebugText(const Error& error);

namespace errors {
Error FileMissing(const std::filesystem::path& file);
Error CannotOpenFile(const std::filesystem::path& file);
Error NotAccessDatabase(const std::filesystem::path& file);
Error Damaged(const std::filesystem::path& file);
Error PasswordProtected(const std::filesystem::path& file);
Error ValueTooLong(const std::filesystem::path& file, std::u16string_view field);
Error NotConnected();
Error EmptyTableName();
Error TableNotFound(std::u16string_view table);
Error FieldNotFound(std::u16string_view table, std::u16string_view field);
Error EmptyFieldName(std::u16string_view table);
Error QuerySyntax(std::u16string_view text);
Error QueryNotOpen();
Error NoCurrentRecord();
Error ReaderMissing(const std::filesystem::path& reader);
Error Cancelled();
Error UnknownFormat(const std::filesystem::path& file);
Error TooLarge(std::u16string_view table, uint64_t budgetBytes);
Error SavedQuery(std::u16string_view name);
Error ReaderFailed(const std::filesystem::path& reader);
Error Undecodable(const std::filesystem::path& file, std::u16string_view encoding, std::u16string_view line);
Error UnclosedQuote(const std::filesystem::path& file, std::u16string_view line);
} // namespace errors

// Lets tests print an error when an expectation fails.
void PrintTo(const Error& error, std::ostream* os);

} // namespace quvelin::db
