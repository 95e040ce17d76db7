/*
 * Formats the reader's typed values as text and maps values to keys that give their order.
 * Floating-point numbers use std::to_chars's shortest round-trip form. Currency splits
 * ten-thousandths into a whole part and a trimmed fraction. Date serials become civil dates
 * through a day-count conversion. Text sort keys map each UTF-16 unit on its own, folding case and
 * moving surrogates so that code-unit order matches code-point order.
 */
#include "db/ValueText.h"

#include "core/Text.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace quvelin::db {


std::string FormatDouble(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string FormatSingle(float value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string FormatMoney(int64_t tenThousandths)
{
    const bool negative = tenThousandths < 0;
    // Negating in unsigned arithmetic keeps INT64_MIN in range; -5 gives magnitude 5 and the text
    // "-0.0005".
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(tenThousandths) : static_cast<uint64_t>(tenThousandths);
    std::string text = negative ? "-" : "";
    text += std::to_string(magnitude / 10000);
    uint64_t fraction = magnitude % 10000;
    if (fraction != 0) {
        char digits[5];
        // The fraction is below 10000, so four digits and the terminator fit; 123400 gives "3400",
        // trimmed to "34", and the text "12.34".
        std::snprintf(digits, sizeof digits, "%04u", static_cast<unsigned>(fraction));
        std::string f(digits);
        while (!f.empty() && f.back() == '0')
            f.pop_back();
        text += '.';
        text += f;
    }
    return text;
}

namespace {

// Proleptic Gregorian date of a day count from 1970-01-01.
void CivilFromDays(int64_t z, int64_t& year, unsigned& month, unsigned& day)
{
    // Shifts the epoch to 0000-03-01 so that leap days fall at the end of a year; eras of 400
    // years (146097 days) use floor division so that negative counts land in the era before.
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const uint64_t doe = static_cast<uint64_t>(z - era * 146097);
    const uint64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const uint64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March, so January and February (mp 10 and 11) belong to the next civil
    // year. Day 0 gives era 4, year of era 369, day of year 306 and mp 10, which is 1970-01-01.
    const uint64_t mp = (5 * doy + 2) / 153;
    day = static_cast<unsigned>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<unsigned>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int64_t>(yoe) + era * 400 + (month <= 2);
}

// Days from 1899-12-30, where serials count from, to 1970-01-01, where CivilFromDays counts from.
constexpr int64_t kDaysFrom1899To1970 = 25569;

} // namespace

std::string FormatDateTime(double days)
{
    // Far outside Access's years 100 to 9999 the value cannot be a date.
    if (!std::isfinite(days) || std::fabs(days) > 1e7)
        return FormatDouble(days);
    // trunc takes the day toward zero and the fraction's magnitude is the time, so -1.25 is day -1
    // (1899-12-29) at 06:00:00.
    const double whole = std::trunc(days);
    int64_t dayNumber = static_cast<int64_t>(whole);
    int64_t seconds = std::llround(std::fabs(days - whole) * 86400.0);
    // Rounding can reach a whole day: 0.9999999 rounds to 86400 seconds, which becomes midnight of
    // the next day.
    if (seconds >= 86400) {
        dayNumber += 1;
        seconds -= 86400;
    }
    int64_t year = 0;
    unsigned month = 0, day = 0;
    CivilFromDays(dayNumber - kDaysFrom1899To1970, year, month, day);
    char buffer[64];
    if (seconds == 0)
        std::snprintf(buffer, sizeof buffer, "%04lld-%02u-%02u", static_cast<long long>(year), month, day);
    else
        std::snprintf(buffer, sizeof buffer, "%04lld-%02u-%02u %02u:%02u:%02u", static_cast<long long>(year), month,
                      day, static_cast<unsigned>(seconds / 3600), static_cast<unsigned>(seconds / 60 % 60),
                      static_cast<unsigned>(seconds % 60));
    return buffer;
}

std::u16string FormatBinary(std::string_view bytes)
{
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    std::u16string text = u"0x";
    text.reserve(2 + 2 * bytes.size());
    for (char c : bytes) {
        // Each byte is taken as unsigned so that bytes above 0x7F index the table in range; bytes
        // 0x0A 0xFF give "0x0AFF".
        const auto b = static_cast<unsigned char>(c);
        text += kHex[b >> 4];
        text += kHex[b & 15];
    }
    return text;
}

double ChronologicalDays(double serial)
{
    // Non-negative serials and NaN pass through. Otherwise 2 * day - serial mirrors the time
    // within its day: -1.25 gives -0.75 and -1.75 gives -0.25.
    if (!(serial < 0))
        return serial;
    const double day = std::trunc(serial);
    return day + (day - serial);
}

// Flipping the sign bit maps INT64_MIN to 0, -1 to 2^63 - 1 and 0 to 2^63, so unsigned order
// equals signed order.
uint64_t IntegerOrderKey(int64_t value) { return static_cast<uint64_t>(value) ^ (uint64_t{1} << 63); }

uint64_t RealOrderKey(double value)
{
    if (std::isnan(value))
        return UINT64_MAX;
    if (value == 0)
        value = 0; // -0 orders with 0
    // Inverting every bit of a negative number reverses its magnitude order and clears the top
    // bit, while positive numbers get the top bit set; +infinity becomes 0xFFF0000000000000.
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    // Negative numbers in reverse, below the positive ones; the largest key
    // a number gets is +infinity's, below NaN's.
    return bits >> 63 ? ~bits : bits | (uint64_t{1} << 63);
}

namespace {

// Upper to lower case for the letters of the Latin, Greek and Cyrillic
// alphabets that a word list mixes in letter case, pinyin's and
// Vietnamese's letters with tone marks among them.
char16_t FoldCase(char16_t c)
{
    // This block is checked first because its code points lie above every range below; 0x1E96 to
    // 0x1E9F are left unchanged.
    if (c >= 0x1E00) // Latin Extended Additional: pairs, upper case even
        return (c <= 0x1E95 || c >= 0x1EA0) && c % 2 == 0 ? static_cast<char16_t>(c + 1) : c;
    if (c >= 0x1CD && c <= 0x1DC && c % 2 == 1) // Ǎ ǎ ... Ǜ ǜ
        return static_cast<char16_t>(c + 1);
    if (((c >= 0x1DE && c <= 0x1EF) || (c >= 0x1F8 && c <= 0x21F)) && c % 2 == 0)
        return static_cast<char16_t>(c + 1);
    switch (c) { // Greek with tonos
    case 0x386: return 0x3AC;
    case 0x388: case 0x389: case 0x38A: return static_cast<char16_t>(c + 37);
    case 0x38C: return 0x3CC;
    case 0x38E: case 0x38F: return static_cast<char16_t>(c + 63);
    default: break;
    }
    // 0xD7 and 0x3A2 lie inside these runs but have no partner 32 above, so they are excluded.
    if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2)
        || (c >= 0x410 && c <= 0x42F))
        return static_cast<char16_t>(c + 32);
    // These are moved 80 up, to 0x450 to 0x45F.
    if (c >= 0x400 && c <= 0x40F)
        return static_cast<char16_t>(c + 80);
    if (((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) && c % 2 == 0)
        return static_cast<char16_t>(c + 1);
    if (((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) && c % 2 == 1)
        return static_cast<char16_t>(c + 1);
    // The lower-case partner of 0x178 is 0xFF, outside the runs above.
    if (c == 0x178)
        return 0xFF;
    return c;
}

} // namespace

char16_t TextSortUnit(char16_t c)
{
    // Every range FoldCase changes lies below 0x430 or in Latin Extended Additional, so other
    // units skip it.
    if (c < 0x430 || (c >= 0x1E00 && c < 0x1F00))
        return FoldCase(c);
    if (c >= 0xE000)
        return static_cast<char16_t>(c - 0x800); // below the surrogates, which stand for higher code points
    // Surrogates move to 0xF800 to 0xFFFF, above the shifted 0xE000 to 0xFFFF (now 0xD800 to
    // 0xF7FF), so U+FFFD (0xF7FD) sorts before any high surrogate.
    if (c >= 0xD800)
        return static_cast<char16_t>(c + 0x2000);
    return c;
}

void AppendTextSortKey(std::u16string_view text, std::u16string& key)
{
    for (char16_t c : text)
        key.push_back(TextSortUnit(c));
}

std::u16string TextSortKey(std::u16string_view text)
{
    std::u16string key;
    // A key has one unit per text unit, so it is as long as the text.
    key.reserve(text.size());
    AppendTextSortKey(text, key);
    return key;
}

} // namespace quvelin::db
