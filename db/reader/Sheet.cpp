/*
 * Collects the cells of one spreadsheet table and writes them as the reader's answer. The first
 * row that holds cells becomes the header: its values are kept as text and later turned into field
 * names by FieldNames. Every later row is encoded straight into rows_ as protocol value bytes, and
 * its end offset and cell count are recorded. Within a row, cells must come in strictly rising
 * columns; EndRow closes each row, and Answer comes last, sending Field frames, a row count and
 * Row frames padded with Null up to the table's width. Also provides the date, number and name
 * helpers that the sources share.
 */
#include "db/reader/Sheet.h"

#include "core/Text.h"
#include "db/ValueText.h"
#include "db/reader/Answer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace quvelin::db::reader {

namespace proto = protocol;

namespace {

void AppendRaw(std::string& to, const void* p, size_t n) { to.append(static_cast<const char*>(p), n); }

// The value a spreadsheet's general format shows: 15 significant digits.
double Shown(double value)
{
    // Rounds to 15 significant digits by printing and parsing back: 0.1 + 0.2, stored as
    // 0.30000000000000004, comes back as 0.3. Zero, infinities and NaN are returned unchanged.
    if (!std::isfinite(value) || value == 0)
        return value;
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", value);
    return std::strtod(text, nullptr);
}

} // namespace

namespace {
// Counts days from 1970-01-01 in the proleptic Gregorian calendar. Tracing 1970-01-01: y becomes
// 1969, era 4, yoe 369, doy 306, doe 135080, and 4 × 146097 + 135080 − 719468 = 0.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// Fails when the digits would run past the end of the text or when any character is not an ASCII
// digit.
bool Digits(std::u16string_view text, size_t at, size_t count, unsigned& value)
{
    if (at + count > text.size())
        return false;
    value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return false;
        value = value * 10 + (text[i] - u'0');
    }
    return true;
}
} // namespace

// Accepts only YYYY-MM-DD, optionally followed by THH:MM:SS, a decimal fraction and a final Z. Any
// other time-zone form gives nullopt.
std::optional<double> SerialOfIsoDate(std::u16string_view text)
{
    unsigned y = 0, m = 0, d = 0, hh = 0, mm = 0, ss = 0;
    if (!Digits(text, 0, 4, y) || text.size() < 10 || text[4] != u'-' || !Digits(text, 5, 2, m) || text[7] != u'-'
        || !Digits(text, 8, 2, d) || m < 1 || m > 12 || d < 1 || d > 31)
        return std::nullopt;
    double fraction = 0;
    if (text.size() > 10) {
        if (text.size() < 19 || text[10] != u'T' || !Digits(text, 11, 2, hh) || text[13] != u':'
            || !Digits(text, 14, 2, mm) || text[16] != u':' || !Digits(text, 17, 2, ss) || hh > 23 || mm > 59 || ss > 60)
            return std::nullopt;
        size_t i = 19;
        if (i < text.size() && text[i] == u'.') {
            double scale = 0.1;
            for (++i; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i, scale /= 10)
                fraction += (text[i] - u'0') * scale;
        }
        if (i != text.size() && !(i + 1 == text.size() && text[i] == u'Z'))
            return std::nullopt;
    }
    // Counts days from 1899-12-30, so that day itself is serial 0 and the next day is 1. A time of
    // 12:00:00 adds 0.5.
    const int64_t days = DaysFromCivil(y, m, d) - DaysFromCivil(1899, 12, 30);
    return static_cast<double>(days) + (hh * 3600 + mm * 60 + ss + fraction) / 86400.0;
}

std::optional<double> ParseNumber(std::u16string_view text)
{
    // Only digits, signs, dots and e/E get through, so strtod never sees spaces, hex, "inf" or
    // "nan". The whole text must be consumed and the result finite.
    if (text.empty() || text.size() > 64)
        return std::nullopt;
    char ascii[65];
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (!((c >= u'0' && c <= u'9') || c == u'-' || c == u'+' || c == u'.' || c == u'e' || c == u'E'))
            return std::nullopt;
        ascii[i] = static_cast<char>(c);
    }
    ascii[text.size()] = '\0';
    char* end = nullptr;
    const double value = std::strtod(ascii, &end);
    if (end != ascii + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool SameTableName(std::u16string_view a, std::u16string_view b) { return SameIgnoringAsciiCase(a, b); }

// Replaces ASCII square brackets with their fullwidth forms (U+FF3B, U+FF3D), so the returned name
// never contains them.
std::u16string QueryableName(std::u16string name)
{
    for (char16_t& c : name)
        if (c == u'[' || c == u']')
            c = c == u'[' ? u'\uFF3B' : u'\uFF3D';
    return name;
}

// Bijective base 26: 0 gives A, 25 gives Z, and 26 gives n = 27, so (27 − 1) % 26 is A, then n = 1
// gives A again, making AA.
std::u16string ColumnLetters(uint32_t column)
{
    std::u16string letters;
    for (uint64_t n = uint64_t{column} + 1; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), static_cast<char16_t>(u'A' + (n - 1) % 26));
    return letters;
}

std::vector<std::u16string> FieldNames(const std::vector<std::u16string>& header, uint32_t width)
{
    std::vector<std::u16string> names(width);
    std::vector<bool> made(width, false);
    const auto taken = [&](std::u16string_view name, uint32_t before) {
        for (uint32_t j = 0; j < before; ++j)
            if (!names[j].empty() && SameIgnoringAsciiCase(names[j], name))
                return true;
        return false;
    };
    // Given names first, so that a made-up name never takes one the user gave.
    for (uint32_t i = 0; i < width; ++i) {
        std::u16string name = i < header.size() ? QueryableName(Trim(header[i])) : std::u16string();
        // An empty header cell, or one equal (ignoring ASCII case) to an earlier name, gets a
        // made-up name. With the header "ID", "id", the second column is named 列B.
        if (name.empty() || taken(name, i))
            made[i] = true;
        else
            names[i] = std::move(name);
    }
    for (uint32_t i = 0; i < width; ++i) {
        if (!made[i])
            continue;
        const std::u16string base = u"列" + ColumnLetters(i);
        std::u16string name = base;
        // Made-up names are checked against all columns, given ones included, and gain _2, _3 and
        // so on until they are unused.
        for (int n = 2; taken(name, width); ++n)
            name = base + u"_" + FromUtf8(std::to_string(n));
        names[i] = std::move(name);
    }
    return names;
}

bool Sheet::Place(uint32_t column)
{
    rowHasCells_ = true;
    // Marks the row as holding cells even when the header takes the value.
    if (column >= kMaxColumns)
        Finish(proto::kTableUnreadable, "column");
    // Until the header row ends, returns false so that the caller keeps the value as header text,
    // and only widens the header.
    if (!headerDone_) {
        headerWidth_ = std::max(headerWidth_, column + 1);
        return false;
    }
    if (column < cells_)
        Finish(proto::kTableUnreadable, "cell order");
    // Fills skipped columns with Null bytes: with cells_ at 1 and a value at column 4, three Nulls
    // are written and cells_ becomes 5. A column below cells_ fails the read.
    rows_.append(column - cells_, static_cast<char>(proto::kNull));
    cells_ = column + 1;
    width_ = std::max(width_, cells_);
    return true;
}

void Sheet::HeaderText(uint32_t column, std::u16string text)
{
    if (header_.size() <= column)
        header_.resize(column + 1);
    header_[column] = std::move(text);
}

void Sheet::Text(uint32_t column, std::u16string_view text)
{
    // Empty text neither places a cell nor marks the row, so a row holding only empty texts is
    // dropped.
    if (text.empty())
        return;
    if (!Place(column)) {
        HeaderText(column, std::u16string(text));
        return;
    }
    rows_.push_back(static_cast<char>(proto::kText16));
    // The length is in bytes, two per UTF-16 unit.
    const uint32_t bytes = static_cast<uint32_t>(text.size() * 2);
    AppendRaw(rows_, &bytes, 4);
    AppendRaw(rows_, text.data(), bytes);
}

void Sheet::Integer(uint32_t column, int64_t value)
{
    if (!Place(column)) {
        HeaderText(column, FromUtf8(std::to_string(value)));
        return;
    }
    rows_.push_back(static_cast<char>(proto::kInteger));
    AppendRaw(rows_, &value, 8);
}

void Sheet::Number(uint32_t column, double value)
{
    // Whole numbers below 10^15 show as they are (and most numbers of a
    // field table are such: IDs, tones): no rounding to do.
    if (std::trunc(value) == value && std::fabs(value) < 1e15) {
        Integer(column, static_cast<int64_t>(value));
        return;
    }
    const double shown = Shown(value);
    // Rounding can make a number whole (2.9999999999999996 becomes 3), which is then sent as an
    // Integer. Otherwise the rounded value is sent as a Double.
    if (std::trunc(shown) == shown && std::fabs(shown) < 1e15) {
        Integer(column, static_cast<int64_t>(shown));
        return;
    }
    if (!Place(column)) {
        HeaderText(column, FromUtf8(FormatDouble(shown)));
        return;
    }
    rows_.push_back(static_cast<char>(proto::kDouble));
    AppendRaw(rows_, &shown, 8);
}

void Sheet::DateTime(uint32_t column, double serial)
{
    if (!Place(column)) {
        HeaderText(column, FromUtf8(FormatDateTime(serial)));
        return;
    }
    rows_.push_back(static_cast<char>(proto::kDateTime));
    AppendRaw(rows_, &serial, 8);
}

void Sheet::Boolean(uint32_t column, bool value)
{
    if (!Place(column)) {
        HeaderText(column, value ? u"True" : u"False");
        return;
    }
    rows_.push_back(static_cast<char>(proto::kBoolean));
    rows_.push_back(value ? 1 : 0);
}

void Sheet::EndRow()
{
    // The first row with cells ends the header. Later rows record where their bytes end and how
    // many cells they placed. Rows without cells leave no trace.
    if (rowHasCells_) {
        if (!headerDone_) {
            headerDone_ = true;
        } else {
            rowEnds_.push_back(rows_.size());
            rowCells_.push_back(cells_);
        }
    }
    rowHasCells_ = false;
    cells_ = 0;
}

void Sheet::Answer(Request request, proto::ValueType fieldType) const
{
    // Width covers both the header and the widest data row, so header cells past the last data
    // column still become fields.
    const uint32_t width = std::max(headerWidth_, width_);
    for (const std::u16string& name : FieldNames(header_, width)) {
        std::string payload(1, static_cast<char>(fieldType));
        payload += ToUtf8(name);
        out.Frame(proto::kField, payload);
    }
    if (request != Request::Rows)
        return;
    out.Begin(proto::kRowCount);
    out.Raw<uint64_t>(rowEnds_.size());
    out.End();
    size_t start = 0;
    for (size_t r = 0; r < rowEnds_.size(); ++r) {
        out.Begin(proto::kRow);
        out.Append(std::string_view(rows_).substr(start, rowEnds_[r] - start));
        // Short rows are padded with Null from their own cell count up to the width.
        for (uint32_t c = rowCells_[r]; c < width; ++c)
            out.Byte(proto::kNull);
        out.End();
        start = rowEnds_[r];
    }
}

} // namespace quvelin::db::reader
