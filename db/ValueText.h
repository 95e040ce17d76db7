#pragma once
// Turning the reader's typed values into the text the program works with,
// and the order that "order by" puts them in.

#include <cstdint>
#include <string>
#include <string_view>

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

// Binary values as text: "0x" and two upper-case hexadecimal digits a byte.
std::u16string FormatBinary(std::string_view bytes);

// A text value's key for ordering: compared code unit by code unit, keys
// order by code point with the letters of the Latin, Greek and Cyrillic
// alphabets folded to lower case.
std::u16string TextSortKey(std::u16string_view text);
// The same, appended to `key`.
void AppendTextSortKey(std::u16string_view text, std::u16string& key);
// One code unit of a key.
char16_t TextSortUnit(char16_t c);

// Keys that order numbers as unsigned integers do, for radix sorting.
// Integers (and currency's ten-thousandths) by value:
uint64_t IntegerOrderKey(int64_t value);
// Floating point by value, -0 the same as 0, NaN (which no healthy file
// holds) after everything else:
uint64_t RealOrderKey(double value);
// Date-times chronologically: before 1899-12-30 a serial is the negative day
// minus the time of day, so 06:00 (-1.25) comes before 18:00 (-1.75).
double ChronologicalDays(double serial);

} // namespace quvelin::db
