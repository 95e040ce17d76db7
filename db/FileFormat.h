#pragma once
// Which kind of file a path holds, judged from its first bytes and, for
// plain text, its name. Shared by the program (which checks a file before a
// read) and the reader process (which picks the source that parses it).

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace quvelin::db {

enum class FileFormat {
    Access,  // Jet (.mdb) or ACE (.accdb) database
    Zip,     // a zip container: .xlsx or .ods
    Ole2,    // a compound document: .xls
    Text,    // .csv, .tsv or .txt
    Unknown,
};

// `head` is the file's first bytes (32 are enough); `name` its path.
FileFormat JudgeFormat(std::span<const uint8_t> head, const std::filesystem::path& name);

// The kinds of file a user may choose, each with its extensions (lower
// case, with the dot), in the order a file dialog offers them.
enum class TableFileKind { Access, Xlsx, Xls, Ods, Text };
struct TableFileExtensions {
    TableFileKind kind;
    std::span<const std::string_view> extensions;
};
std::span<const TableFileExtensions> SupportedFileKinds();

// True when the name's extension (in any letter case) is one of them.
bool HasSupportedExtension(const std::filesystem::path& name);

// True for the extensions of an Access database, whatever the file holds.
bool HasAccessExtension(const std::filesystem::path& name);

} // namespace quvelin::db
