#pragma once
// The one query form the program runs: select * from T order by F, where T
// and F are bare or in brackets and the keywords are in any letter case.

#include "db/Error.h"

#include <string>
#include <string_view>

namespace quvelin::db {

struct ParsedQuery {
    std::u16string table;
    std::u16string orderField;
};

Result<ParsedQuery> ParseQuery(std::u16string_view text);

// Equal but for the letter case of ASCII letters, as Jet matches names.
bool SameNameIgnoringAsciiCase(std::u16string_view a, std::u16string_view b);

} // namespace quvelin::db
