/*
 * Builds Error values and turns them into one-line debug text. Every builder goes through Make,
 * which pairs a code with its arguments in the order the ErrorCode comments give them. File
 * arguments pass through FileText, so a path reaches a message as UTF-16 decoded from its UTF-8
 * form. DebugText is for logs and tests; it reads names from a table that follows the enum's
 * order, and PrintTo lets the test framework use it.
 */
#include "db/Error.h"

#include "core/Text.h"

#include <ostream>

namespace quvelin::db {

// The path is taken as UTF-8 and decoded, so a name shows the same on every platform.
std::u16string FileText(const std::filesystem::path& file)
{
    const std::u8string u8 = file.u8string();
    return FromUtf8(std::string_view(reinterpret_cast<const char*>(u8.data()), u8.size()));
}

std::string DebugText(const Error& error)
{
    // The names are indexed by the enum's value, so they must stay in the same order as ErrorCode;
    // adding a code without a name here makes it print as "Unknown".
    static constexpr const char* kNames[] = {
        "FileMissing",  "CannotOpenFile", "NotAccessDatabase", "Damaged",        "PasswordProtected",
        "ValueTooLong", "NotConnected",   "EmptyTableName",    "TableNotFound",  "FieldNotFound",
        "EmptyFieldName", "QuerySyntax",  "QueryNotOpen",      "NoCurrentRecord", "ReaderMissing", "Cancelled",
        "UnknownFormat", "TooLarge", "SavedQuery", "ReaderFailed", "Undecodable", "UnclosedQuote",
    };
    const auto index = static_cast<size_t>(error.code);
    // A code past the end of the table prints as "Unknown" instead of reading past the array.
    std::string text = index < std::size(kNames) ? kNames[index] : "Unknown";
    // Example: FieldNotFound with the arguments "T" and "F" gives "FieldNotFound(T, F)"; a code
    // with no arguments gives "NotConnected()".
    text += '(';
    for (size_t i = 0; i < error.args.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += ToUtf8(error.args[i]);
    }
    text += ')';
    return text;
}

void PrintTo(const Error& error, std::ostream* os) { *os << DebugText(error); }

namespace errors {

namespace {
// Arguments default to none, for the codes whose enum comment says "no args".
Error Make(ErrorCode code, std::vector<std::u16string> args = {}) { return Error{code, std::move(args)}; }
} // namespace

Error FileMissing(const std::filesystem::path& file) { return Make(ErrorCode::FileMissing, {FileText(file)}); }
Error CannotOpenFile(const std::filesystem::path& file) { return Make(ErrorCode::CannotOpenFile, {FileText(file)}); }
Error NotAccessDatabase(const std::filesystem::path& file)
{
    return Make(ErrorCode::NotAccessDatabase, {FileText(file)});
}
Error Damaged(const std::filesystem::path& file) { return Make(ErrorCode::Damaged, {FileText(file)}); }
Error PasswordProtected(const std::filesystem::path& file)
{
    return Make(ErrorCode::PasswordProtected, {FileText(file)});
}
Error ValueTooLong(const std::filesystem::path& file, std::u16string_view field)
{
    // The file comes first and the field second, matching the order ValueTooLong's enum comment
    // lists.
    return Make(ErrorCode::ValueTooLong, {FileText(file), std::u16string(field)});
}
Error NotConnected() { return Make(ErrorCode::NotConnected); }
Error EmptyTableName() { return Make(ErrorCode::EmptyTableName); }
Error TableNotFound(std::u16string_view table) { return Make(ErrorCode::TableNotFound, {std::u16string(table)}); }
Error FieldNotFound(std::u16string_view table, std::u16string_view field)
{
    return Make(ErrorCode::FieldNotFound, {std::u16string(table), std::u16string(field)});
}
Error EmptyFieldName(std::u16string_view table) { return Make(ErrorCode::EmptyFieldName, {std::u16string(table)}); }
Error QuerySyntax(std::u16string_view text) { return Make(ErrorCode::QuerySyntax, {std::u16string(text)}); }
Error QueryNotOpen() { return Make(ErrorCode::QueryNotOpen); }
Error NoCurrentRecord() { return Make(ErrorCode::NoCurrentRecord); }
Error ReaderMissing(const std::filesystem::path& reader)
{
    return Make(ErrorCode::ReaderMissing, {FileText(reader)});
}

Error Cancelled() { return Make(ErrorCode::Cancelled); }
Error UnknownFormat(const std::filesystem::path& file) { return Make(ErrorCode::UnknownFormat, {FileText(file)}); }
Error TooLarge(std::u16string_view table, uint64_t budgetBytes)
{
    // The budget is written as decimal digits, so 1048576 becomes u"1048576".
    return Make(ErrorCode::TooLarge, {std::u16string(table), FromUtf8(std::to_string(budgetBytes))});
}
Error SavedQuery(std::u16string_view name) { return Make(ErrorCode::SavedQuery, {std::u16string(name)}); }
Error ReaderFailed(const std::filesystem::path& reader) { return Make(ErrorCode::ReaderFailed, {FileText(reader)}); }
Error Undecodable(const std::filesystem::path& file, std::u16string_view encoding, std::u16string_view line)
{
    // The three arguments keep this order: file, then encoding, then line.
    return Make(ErrorCode::Undecodable, {FileText(file), std::u16string(encoding), std::u16string(line)});
}
Error UnclosedQuote(const std::filesystem::path& file, std::u16string_view line)
{
    return Make(ErrorCode::UnclosedQuote, {FileText(file), std::u16string(line)});
}

} // namespace errors
} // namespace quvelin::db
