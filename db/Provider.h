#pragma once
// What the program needs of a database: a connection to one .mdb file, and a
// query over one of its tables. Every read happens in a separate reader
// process, so a damaged file can end only that process, never the program.

#include "core/Column.h"
#include "db/Error.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace quvelin::db {

// A saved query (a view) is listed with the tables, but cannot be read.
enum class TableKind { Table, SystemTable, SavedQuery };

struct TableEntry {
    std::u16string name;
    TableKind kind = TableKind::Table;
};

// A query's result, column by column: field names in column order and, for
// each field, every record's value as text (NULL as the empty text). Every
// column holds rowCount entries.
struct RecordSet {
    std::vector<std::u16string> fieldNames;
    std::vector<Column> columns;
    size_t rowCount = 0;

    std::u16string_view At(size_t row, size_t column) const { return columns[column][row]; }
    // One record's values, in column order.
    std::vector<std::u16string> Row(size_t row) const;
};

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Exchanges everything with `other`; queries stay bound to the object.
    void Swap(Connection& other) noexcept;

    void Disconnect();
    void SetConnectionString(std::u16string text);
    const std::u16string& ConnectionString() const;

    // Opens the file named by the connection string's Data Source; checks
    // that it exists, is an Access database without a password and that its
    // catalog reads. On failure the connection stays disconnected.
    Status Connect();
    bool Connected() const;
    const std::filesystem::path& Path() const;
    // The encoding a connected text file is read in ("UTF-8", "GB18030",
    // "BIG5", "UTF-16LE", ...), as found when it was connected; empty for
    // every other kind of file.
    const std::string& Encoding() const;

    // Every table, system tables included, in the catalog's order.
    Result<std::vector<TableEntry>> ListTables() const;
    // The tables as Connect() read them, without reading the catalog again
    // (empty while not connected).
    const std::vector<TableEntry>& TablesAtConnect() const { return tablesAtConnect_; }
    // The table's field names in column order; the name is matched without
    // regard to ASCII letter case.
    Result<std::vector<std::u16string>> ListFields(std::u16string_view table) const;

private:
    std::u16string connectionString_;
    std::filesystem::path path_;
    std::string encoding_;
    bool connected_ = false;
    std::vector<TableEntry> tablesAtConnect_;
};

class Query {
public:
    explicit Query(const Connection& connection);

    void Close();                       // closing a closed query does nothing
    void SetText(std::u16string sql);   // "select * from [T] order by [F]"
    Status Open();                      // runs the text; the cursor stands on the first record
    bool Active() const;

    void First();
    void Next();
    bool Eof() const;                   // past the last record (at once for no records)

    // The current record's value of the named field (ASCII case-insensitive).
    Result<std::u16string> FieldByName(std::u16string_view name) const;
    // The column of the named field in Records() (ASCII case-insensitive).
    Result<size_t> FieldIndex(std::u16string_view name) const;

    const RecordSet& Records() const;   // the whole result, for a grid

private:
    const Connection& connection_;
    std::u16string text_;
    std::u16string table_; // as the text names it, for messages
    RecordSet records_;
    size_t cursor_ = 0;
    bool active_ = false;
};

// The folder of the running program (an absolute path), where the reader is
// looked for: beside the program, or, for an installed program in
// <prefix>/bin, in <prefix>/libexec/quvelin. Until it is set, the folder of
// the running executable. Never the working directory.
void SetProgramFolder(std::filesystem::path folder);

// Overrides where the reader executable lives (tests); an empty path goes
// back to looking in the program folder.
void SetReaderExecutable(std::filesystem::path path);

// The most memory, in bytes, that the values of one table may take when it is
// read; a larger table is refused (ErrorCode::TooLarge). SetReadBudget(0)
// restores the default (see ReaderClient.cpp).
uint64_t ReadBudget();
void SetReadBudget(uint64_t bytes);

} // namespace quvelin::db
