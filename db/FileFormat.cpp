/*
 * Identifies a file's kind from its leading bytes first and only falls back to its extension for
 * plain text. It also holds the table of choosable kinds and their extensions, which the two
 * extension checks use. Every extension comparison is made in ASCII lower case.
 */
#include "db/FileFormat.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace quvelin::db {

namespace {
// Only A to Z are lowered; "Data.CSV" gives ".csv", and a name without an extension gives "".
std::string LowerExtension(const std::filesystem::path& name)
{
    std::string ext = name.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return ext;
}

bool StartsWith(std::span<const uint8_t> head, const char* magic, size_t size)
{
    return head.size() >= size && std::memcmp(head.data(), magic, size) == 0;
}
} // namespace

FileFormat JudgeFormat(std::span<const uint8_t> head, const std::filesystem::path& name)
{
    // The sizes are passed explicitly because these literals start with NUL bytes; 19 covers the
    // four lead bytes and the 15 letters, without the closing NUL.
    if (StartsWith(head, "\0\1\0\0Standard Jet DB", 19) || StartsWith(head, "\0\1\0\0Standard ACE DB", 19))
        return FileFormat::Access;
    // Content wins over the name: a ".csv" file whose bytes match one of these signatures is
    // reported as Zip.
    if (StartsWith(head, "PK\3\4", 4) || StartsWith(head, "PK\5\6", 4))
        return FileFormat::Zip;
    if (StartsWith(head, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))
        return FileFormat::Ole2;
    const std::string ext = LowerExtension(name);
    // Only text formats are judged by name, since text has no signature to match.
    if (ext == ".csv" || ext == ".tsv" || ext == ".txt")
        return FileFormat::Text;
    return FileFormat::Unknown;
}

namespace {
constexpr std::string_view kAccess[] = {".mdb", ".accdb"};
constexpr std::string_view kXlsx[] = {".xlsx"};
constexpr std::string_view kXls[] = {".xls"};
constexpr std::string_view kOds[] = {".ods"};
constexpr std::string_view kText[] = {".csv", ".tsv", ".txt"};
// The order here is the order a file dialog offers these kinds.
constexpr TableFileExtensions kKinds[] = {
    {TableFileKind::Access, kAccess}, {TableFileKind::Xlsx, kXlsx}, {TableFileKind::Xls, kXls},
    {TableFileKind::Ods, kOds},       {TableFileKind::Text, kText},
};
} // namespace

std::span<const TableFileExtensions> SupportedFileKinds() { return kKinds; }

bool HasSupportedExtension(const std::filesystem::path& name)
{
    const std::string ext = LowerExtension(name);
    for (const TableFileExtensions& kind : kKinds)
        for (std::string_view e : kind.extensions)
            if (ext == e)
                return true;
    return false;
}

bool HasAccessExtension(const std::filesystem::path& name)
{
    const std::string ext = LowerExtension(name);
    return ext == ".mdb" || ext == ".accdb";
}

} // namespace quvelin::db
