#pragma once
// Opening databases and the load of step 1, as the window's handlers call them.

#include "db/Error.h"
#include "core/WorkingTables.h"
#include "db/Provider.h"

#include <array>
#include <filesystem>
#include <string>

namespace quvelin::db {

// The connection string for a database path, and the path back out of it.
std::u16string JetConnectionString(std::u16string_view path);
std::u16string PathFromConnectionString(std::u16string_view connectionString);

// The default database's path: fangyan.mdb in the given folder.
std::filesystem::path DefaultDatabasePath(const std::filesystem::path& programFolder);

// Connects `connection` to the default database.
Status OpenDefaultDatabase(Connection& connection, const std::filesystem::path& programFolder);

// Connects `connection` to a chosen database. The new file is opened first;
// if that fails, `connection` stays exactly as it was.
Status ConnectChosenDatabase(Connection& connection, const std::filesystem::path& path);

// What one load reads: the table and the fields for ID, character, initial,
// final and tone, in that order, and the notes (gloss) field when one is
// chosen (empty for none).
struct LoadSpec {
    std::u16string table;
    std::array<std::u16string, 5> fields;
    std::u16string note = {};
};

LoadSpec MethodOneSpec(); // ziyinku: ID, zimu, sheng, yun, diao

enum class GridColumns { AllFields, ChosenFields };

// Step 1: runs "select * from [table] order by [ID field]" on `query`, reads
// every record, trims every value, and installs the result into `tables` only
// once every record has been read; on any error `tables` is untouched. The
// notes field, when named, fills NoteArray; otherwise NoteArray is empty.
// Returns what the tab's grid shows: every field of the table (method one) or
// the five chosen fields in the order of `spec` (method two).
Result<RecordSet> LoadRecords(Query& query, const LoadSpec& spec, GridColumns columns, WorkingTables& tables);

// Drops the four system tables that are never offered for choice (exact,
// case-sensitive names), keeping the order.
std::vector<std::u16string> VisibleTableNames(const std::vector<TableEntry>& tables);

} // namespace quvelin::db
