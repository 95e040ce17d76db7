#pragma once
// Reads a whole .mdb through libmdb, as the program's reader does: text
// decoded as UTF-16LE (so characters beyond the BMP come back exact), long
// memos unabridged, dates as "yyyy-MM-dd HH:mm:ss", Booleans as 1 and 0.
// libmdb's bound strings make NULL and the empty text both "".

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quvelin::mdbwriter::testing {

struct CatalogTable {
    std::string name;
    bool system = false;      // as libmdb judges it (mdb_is_system_table)
    unsigned long tdefPage = 0;
};

struct ReadTable {
    std::vector<std::string> columnNames;
    std::vector<int> columnTypes;   // libmdb's MDB_* codes
    std::vector<int> columnSizes;   // bytes; a Text(n) has 2n
    unsigned storedRowCount = 0;    // the definition's row count
    std::vector<std::vector<std::string>> rows;
    // For Double and DateTime columns the stored value itself, since the
    // text form rounds; nullopt for NULL and for other columns.
    std::vector<std::vector<std::optional<double>>> numbers;
};

class LibmdbFile {
public:
    // Throws std::runtime_error when libmdb cannot open the file.
    explicit LibmdbFile(const std::string& path);
    ~LibmdbFile();
    LibmdbFile(const LibmdbFile&) = delete;
    LibmdbFile& operator=(const LibmdbFile&) = delete;

    // Every table in catalog order, system tables included.
    std::vector<CatalogTable> Tables() const;
    // Throws std::runtime_error when the table is not there.
    ReadTable Read(const std::string& table) const;

private:
    struct Handle;
    std::unique_ptr<Handle> handle_;
};

} // namespace quvelin::mdbwriter::testing
