#pragma once
// Turning the reader's typed values into the text the program works with,
// and the order that "order by" puts them in.

#include "db/ReaderClient.h"

#include <cstdint>
#include <string>

namespace quvelin::db {

// Shortest text that reads back to the same number.
std::string FormatDouble(double value);
std::string FormatSingle(float value);
// Ten-thousandths as a decimal without trailing zeros: 125000 -> "12.5".
std::string FormatMoney(int64_t tenThousandths);
// Days since 1899-12-30 (negative days count back, the fraction is always
// the time of day) as "yyyy-MM-dd HH:mm:ss", or "yyyy-MM-dd" at midnight.
// Rounded to the nearest second.
std::string FormatDateTime(double days);

// A cell as text; NULL is the empty text.
std::u16string CellText(const ReaderAnswer& answer, const Cell& cell);

// A text cell's key for ordering: compared code unit by code unit, keys
// order by code point with the letters of the Latin, Greek and Cyrillic
// alphabets folded to lower case.
std::u16string TextSortKey(const ReaderAnswer& answer, const Cell& cell);

// Ascending order of one column: NULL first, numbers by value (True before
// False, as Jet stores True as -1), dates by time, text by TextSortKey.
// Sorting a text column is faster with the keys made once per row.
bool CellLess(const ReaderAnswer& answer, const Cell& a, const Cell& b);

} // namespace quvelin::db
