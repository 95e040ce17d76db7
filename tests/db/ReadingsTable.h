#pragma once
// Tables of readings (a Long ID and four Text columns) written with the
// project's writer, for the tests and benchmarks that need a database.

#include "tools/mdbwriter/MdbWriter.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace quvelin::testing {

// The names of the five fields: ID, character, initial, final, tone.
using ReadingFields = std::array<std::u16string, 5>;
// As the default database names them.
inline const ReadingFields kDefaultFields{u"ID", u"zimu", u"sheng", u"yun", u"diao"};
// As a Chinese table names them.
inline const ReadingFields kChineseFields{u"编号", u"字", u"声母", u"韵母", u"声调"};

// A table of readings without records; each Text column takes `width`
// characters. The ID may be Text too, as in tables whose IDs are "001".
mdbwriter::TableDef EmptyReadingsTable(std::u16string name, const ReadingFields& fields = kDefaultFields,
                                       int width = 20, mdbwriter::ColumnType idType = mdbwriter::ColumnType::Long);

void AddReading(mdbwriter::TableDef& table, int32_t id, std::u16string_view zimu, std::u16string_view sheng,
                std::u16string_view yun, std::u16string_view diao);

// Records of character, initial, final and tone, numbered from 1.
template <size_t N>
void AddNumberedReadings(mdbwriter::TableDef& table, const char16_t* const (&rows)[N][4])
{
    int32_t id = 1;
    for (const auto& r : rows)
        AddReading(table, id++, r[0], r[1], r[2], r[3]);
}

// A table named as in the default database, holding `rows` generated
// records whose ID is the row number.
mdbwriter::TableDef ReadingsTable(const std::u16string& name, size_t rows);

} // namespace quvelin::testing
