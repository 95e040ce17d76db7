/*
 * Builds in-memory reading tables for the tests. EmptyReadingsTable makes a five-column definition
 * with no rows, and AddReading appends one record to it, with the ID first and four Text values
 * after it. ReadingsTable combines the two: it uses the default field names and width 16, and
 * fills the rows from fixed cycles of initials, finals and tones.
 */
#include "ReadingsTable.h"

namespace quvelin::testing {

namespace mw = quvelin::mdbwriter;

mw::TableDef EmptyReadingsTable(std::u16string name, const ReadingFields& fields, int width, mw::ColumnType idType)
{
    // The result is the name, then five columns in the order of `fields`, then an empty row list.
    // Only the first column takes `idType`; the other four are Text, all of the same width.
    return {std::move(name),
            {{fields[0], idType, width},
             {fields[1], mw::ColumnType::Text, width},
             {fields[2], mw::ColumnType::Text, width},
             {fields[3], mw::ColumnType::Text, width},
             {fields[4], mw::ColumnType::Text, width}},
            {}};
}

void AddReading(mw::TableDef& table, int32_t id, std::u16string_view zimu, std::u16string_view sheng,
                std::u16string_view yun, std::u16string_view diao)
{
    // Values are pushed in column order. Each view is copied into its own std::u16string, so
    // callers may pass temporary buffers.
    table.rows.push_back({mw::Value(id), mw::Value(std::u16string(zimu)), mw::Value(std::u16string(sheng)),
                          mw::Value(std::u16string(yun)), mw::Value(std::u16string(diao))});
}

mw::TableDef ReadingsTable(const std::u16string& name, size_t rows)
{
    mw::TableDef table = EmptyReadingsTable(name, kDefaultFields, 16);
    static const char16_t* const kInitials[] = {u"p", u"ph", u"m", u"t", u"th", u"n", u"l", u"ts", u"k", u"ŋ"};
    static const char16_t* const kFinals[] = {u"a", u"ɔ", u"ei", u"ou", u"an", u"aŋ", u"iŋ", u"uŋ", u"ɐm"};
    static const char16_t* const kTones[] = {u"55", u"35", u"33", u"21", u"13", u"22"};
    table.rows.reserve(rows);
    for (size_t i = 0; i < rows; ++i) {
        // One character plus a terminator. The character cycles every 20000 rows from U+4E00, so i
        // = 20001 gives U+4E01, the same as i = 1.
        const char16_t zimu[] = {static_cast<char16_t>(0x4E00 + i % 20000), 0};
        // The indices cycle with periods 10, 9 and 6, so a combination of initial, final and tone
        // repeats only every 90 rows. IDs start at 1.
        AddReading(table, static_cast<int32_t>(i + 1), zimu, kInitials[i % 10], kFinals[i % 9], kTones[i % 6]);
    }
    return table;
}

} // namespace quvelin::testing
