#include "ReadingsTable.h"

namespace quvelin::testing {

namespace mw = quvelin::mdbwriter;

mw::TableDef ReadingsTable(const std::u16string& name, size_t rows)
{
    mw::TableDef table{name,
                       {{u"ID", mw::ColumnType::Long},
                        {u"zimu", mw::ColumnType::Text, 8},
                        {u"sheng", mw::ColumnType::Text, 16},
                        {u"yun", mw::ColumnType::Text, 16},
                        {u"diao", mw::ColumnType::Text, 8}},
                       {}};
    static const char16_t* const kInitials[] = {u"p", u"ph", u"m", u"t", u"th", u"n", u"l", u"ts", u"k", u"ŋ"};
    static const char16_t* const kFinals[] = {u"a", u"ɔ", u"ei", u"ou", u"an", u"aŋ", u"iŋ", u"uŋ", u"ɐm"};
    static const char16_t* const kTones[] = {u"55", u"35", u"33", u"21", u"13", u"22"};
    table.rows.reserve(rows);
    for (size_t i = 0; i < rows; ++i) {
        const char16_t zimu[] = {static_cast<char16_t>(0x4E00 + i % 20000), 0};
        table.rows.push_back({mw::Value(static_cast<int32_t>(i + 1)), mw::Value(std::u16string(zimu)),
                              mw::Value(std::u16string(kInitials[i % 10])), mw::Value(std::u16string(kFinals[i % 9])),
                              mw::Value(std::u16string(kTones[i % 6]))});
    }
    return table;
}

} // namespace quvelin::testing
