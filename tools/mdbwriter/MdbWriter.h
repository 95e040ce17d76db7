#pragma once
// A writer of Jet 4 (Access 2000) .mdb files, for test fixtures and the demo
// databases. The program itself never writes a database.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace quvelin::mdbwriter {

enum class ColumnType { Long, Text, Memo, Double, DateTime, Boolean };

struct ColumnDef {
    std::u16string name;
    ColumnType type = ColumnType::Text;
    int textLength = 255; // characters, for Text (1 to 255)
};

// A DateTime value: days since 1899-12-30, the fraction being the time of day.
struct DateTime {
    double days = 0;
    friend bool operator==(const DateTime&, const DateTime&) = default;
};

// The serial of a calendar date and time (proleptic Gregorian). Before
// 1899-12-30 the serial is the negative day number minus the time fraction,
// as the file format counts it. Throws std::invalid_argument on a date or
// time that does not exist (2023-02-29, 24:00:00).
DateTime MakeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// std::monostate is NULL.
using Value = std::variant<std::monostate, int32_t, std::u16string, double, DateTime, bool>;

struct TableDef {
    std::u16string name;
    std::vector<ColumnDef> columns;
    std::vector<std::vector<Value>> rows; // each row has one value per column
};

struct DatabaseDef {
    std::vector<TableDef> tables;
    std::optional<std::u16string> password; // stored in the header, as Access does
    double creationDate = 45000.0;          // days since 1899-12-30
};

// The whole file in memory. Throws std::invalid_argument on a definition that
// cannot be written (a row of the wrong width, a value of the wrong type, a
// text longer than its column, an empty or repeated name, a name longer than
// 64 code units, a row longer than 4060 bytes, a password longer than 20
// characters). A NULL Boolean is stored as false: the format has no NULL
// Boolean. Rows come back from readers in the order they are given.
// Cost: linear in the bytes written.
std::vector<uint8_t> BuildDatabase(const DatabaseDef& database);

// Builds the file and writes it once, to a temporary name renamed into place.
// Throws std::runtime_error when the file cannot be written.
void WriteDatabase(const DatabaseDef& database, const std::filesystem::path& path);

} // namespace quvelin::mdbwriter
