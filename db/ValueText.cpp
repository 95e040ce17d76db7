#include "db/ValueText.h"

#include "core/Text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace quvelin::db {

namespace proto = protocol;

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
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(tenThousandths) : static_cast<uint64_t>(tenThousandths);
    std::string text = negative ? "-" : "";
    text += std::to_string(magnitude / 10000);
    uint64_t fraction = magnitude % 10000;
    if (fraction != 0) {
        char digits[5];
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
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const uint64_t doe = static_cast<uint64_t>(z - era * 146097);
    const uint64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const uint64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const uint64_t mp = (5 * doy + 2) / 153;
    day = static_cast<unsigned>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<unsigned>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int64_t>(yoe) + era * 400 + (month <= 2);
}

constexpr int64_t kDaysFrom1899To1970 = 25569;

} // namespace

std::string FormatDateTime(double days)
{
    // Far outside Access's years 100 to 9999 the value cannot be a date.
    if (!std::isfinite(days) || std::fabs(days) > 1e7)
        return FormatDouble(days);
    const double whole = std::trunc(days);
    int64_t dayNumber = static_cast<int64_t>(whole);
    int64_t seconds = std::llround(std::fabs(days - whole) * 86400.0);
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

std::u16string CellText(const ReaderAnswer& answer, const Cell& cell)
{
    switch (cell.type) {
    case proto::kNull: return {};
    case proto::kInteger: return FromUtf8(std::to_string(cell.integer));
    case proto::kMoney: return FromUtf8(FormatMoney(cell.integer));
    case proto::kDouble: return FromUtf8(FormatDouble(cell.number));
    case proto::kSingle: return FromUtf8(FormatSingle(static_cast<float>(cell.number)));
    case proto::kDateTime: return FromUtf8(FormatDateTime(cell.number));
    case proto::kBoolean: return cell.integer ? u"True" : u"False";
    case proto::kText: return FromUtf8(answer.Bytes(cell));
    case proto::kText16: {
        const std::string_view bytes = answer.Bytes(cell);
        std::u16string text(bytes.size() / 2, u'\0');
        for (size_t i = 0; i < text.size(); ++i)
            text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i])
                                            | static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
        return text;
    }
    case proto::kAny: return {}; // a column's type, never a value's
    case proto::kBinary: {
        static constexpr char16_t kHex[] = u"0123456789ABCDEF";
        std::u16string text = u"0x";
        for (char c : answer.Bytes(cell)) {
            const auto b = static_cast<unsigned char>(c);
            text += kHex[b >> 4];
            text += kHex[b & 15];
        }
        return text;
    }
    }
    return {};
}

namespace {

int CompareNumbers(double a, double b)
{
    // NaN, which no healthy file holds, goes last so that the order stays strict.
    const bool na = std::isnan(a), nb = std::isnan(b);
    if (na || nb)
        return na == nb ? 0 : (na ? 1 : -1);
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Before 1899-12-30 a serial is the negative day minus the time of day, so
// 06:00 (-1.25) is a larger serial than 18:00 (-1.75) of the same day.
double Chronological(double serial)
{
    if (!(serial < 0))
        return serial;
    const double day = std::trunc(serial);
    return day + (day - serial);
}

} // namespace

namespace {

// Upper to lower case for the letters of the Latin, Greek and Cyrillic
// alphabets that a word list mixes in letter case, pinyin's and
// Vietnamese's letters with tone marks among them.
char16_t FoldCase(char16_t c)
{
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
    if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2)
        || (c >= 0x410 && c <= 0x42F))
        return static_cast<char16_t>(c + 32);
    if (c >= 0x400 && c <= 0x40F)
        return static_cast<char16_t>(c + 80);
    if (((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) && c % 2 == 0)
        return static_cast<char16_t>(c + 1);
    if (((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) && c % 2 == 1)
        return static_cast<char16_t>(c + 1);
    if (c == 0x178)
        return 0xFF;
    return c;
}

} // namespace

std::u16string TextSortKey(const ReaderAnswer& answer, const Cell& cell)
{
    std::u16string key = CellText(answer, cell);
    for (char16_t& c : key) {
        if (c < 0x430 || (c >= 0x1E00 && c < 0x1F00))
            c = FoldCase(c);
        else if (c >= 0xE000)
            c = static_cast<char16_t>(c - 0x800); // below the surrogates, which stand for higher code points
        else if (c >= 0xD800)
            c = static_cast<char16_t>(c + 0x2000);
    }
    return key;
}

namespace {
bool IsNumeric(proto::ValueType t)
{
    return t == proto::kInteger || t == proto::kMoney || t == proto::kDouble || t == proto::kSingle
           || t == proto::kDateTime || t == proto::kBoolean;
}
double NumberOf(const Cell& c)
{
    switch (c.type) {
    case proto::kInteger: return static_cast<double>(c.integer);
    case proto::kMoney: return static_cast<double>(c.integer) / 10000.0;
    case proto::kBoolean: return c.integer ? -1.0 : 0.0; // as Jet stores True
    case proto::kDateTime: return Chronological(c.number);
    default: return c.number;
    }
}
} // namespace

bool CellLess(const ReaderAnswer& answer, const Cell& a, const Cell& b)
{
    if (a.type == proto::kNull || b.type == proto::kNull)
        return a.type == proto::kNull && b.type != proto::kNull;
    // A column of mixed values (a spreadsheet's): numbers by value, before text.
    if (a.type != b.type && (IsNumeric(a.type) || IsNumeric(b.type))) {
        if (IsNumeric(a.type) && IsNumeric(b.type))
            return CompareNumbers(NumberOf(a), NumberOf(b)) < 0;
        return IsNumeric(a.type);
    }
    switch (a.type) {
    case proto::kInteger:
    case proto::kMoney: return a.integer < b.integer;
    case proto::kBoolean: return a.integer > b.integer; // True (-1 in Jet) first
    case proto::kDouble:
    case proto::kSingle: return CompareNumbers(a.number, b.number) < 0;
    case proto::kDateTime: return CompareNumbers(Chronological(a.number), Chronological(b.number)) < 0;
    default: return TextSortKey(answer, a) < TextSortKey(answer, b);
    }
}

} // namespace quvelin::db
