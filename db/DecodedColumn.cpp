/*
 * Turns one field's decoded values into display text as they arrive, and also records each value's
 * order rank and key when the column orders a query. Each value method appends its text to units_
 * and closes it with EndText, which adds the span and a placeholder key; numeric methods then
 * overwrite that key. Yes/No fields skip the text and store one code per row. Take hands the text
 * over as a Column, which is why the per-row layout must stay one span or code per value call.
 */
#include "db/DecodedColumn.h"

#include "core/Text.h"
#include "db/ValueText.h"

#include <bit>
#include <charconv>
#include <cstring>

namespace quvelin::db {

namespace proto = protocol;

// Text16 copies UTF-16LE bytes straight into char16_t units, which is only correct on a
// little-endian machine.
static_assert(std::endian::native == std::endian::little, "Text16 values are copied as they come");

// Only a field of type Boolean is coded; a Boolean arriving in an Any field is stored as text.
DecodedColumn::DecodedColumn(proto::ValueType type, bool ordering)
    : type_(type), ordering_(ordering), coded_(type == proto::kBoolean)
{
}

void DecodedColumn::Reserve(size_t rows)
{
    if (coded_)
        codes_.reserve(rows);
    else
        spans_.reserve(rows);
    if (ordering_) {
        keys_.rank.reserve(rows);
        keys_.number.reserve(rows);
    }
}

// If the column is coded, has no rows yet, or already holds the requested count, nothing is
// reserved.
void DecodedColumn::ReserveTextLike(size_t rows)
{
    const size_t seen = Rows();
    if (coded_ || seen == 0 || rows <= seen)
        return;
    // An eighth more than the rows so far promise, so that a table whose
    // later values run a little longer still needs no copy of its text.
    const double perRow = static_cast<double>(units_.size()) / static_cast<double>(seen);
    units_.reserve(static_cast<size_t>(perRow * static_cast<double>(rows) * 1.125) + 16);
}

void DecodedColumn::Number(uint64_t key)
{
    if (ordering_) {
        keys_.rank.push_back(OrderKeys::kNumber);
        keys_.number.push_back(key);
    }
}

// The start and length are cut to 32 bits; Addressable lets the caller notice when the text has
// grown past that.
void DecodedColumn::EndText(size_t start, OrderKeys::Rank rank)
{
    spans_.push_back({static_cast<uint32_t>(start), static_cast<uint32_t>(units_.size() - start)});
    if (ordering_) {
        keys_.rank.push_back(rank);
        keys_.number.push_back(0);
    }
}

// Each byte becomes one code unit, which is only right for ASCII; Text8 checks this first, and
// number formatting only ever produces ASCII.
void DecodedColumn::AppendAscii(const char* text, size_t size)
{
    const size_t start = units_.size();
    units_.resize(start + size);
    for (size_t i = 0; i < size; ++i)
        units_[start + i] = static_cast<unsigned char>(text[i]);
}

void DecodedColumn::Null()
{
    if (coded_)
        codes_.push_back(0);
    else
        spans_.push_back({});
    if (ordering_) {
        keys_.rank.push_back(OrderKeys::kNull);
        keys_.number.push_back(0);
    }
}

void DecodedColumn::Boolean(bool value)
{
    // Jet stores True as -1: in order it comes before False.
    const uint64_t key = type_ == proto::kAny ? RealOrderKey(value ? -1.0 : 0.0) : (value ? 0 : 1);
    if (coded_) {
        codes_.push_back(value ? 1 : 2);
        Number(key);
        return;
    }
    const size_t start = units_.size();
    units_.append(value ? u"True" : u"False");
    // EndText pushes a number key of 0, which the next line replaces with the real key.
    EndText(start, OrderKeys::kNumber);
    if (ordering_)
        keys_.number.back() = key;
}

void DecodedColumn::Integer(int64_t value)
{
    // The longest int64 takes 20 characters, so 24 is enough room.
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    const size_t start = units_.size();
    AppendAscii(buffer, static_cast<size_t>(end - buffer));
    EndText(start, OrderKeys::kNumber);
    if (ordering_)
        keys_.number.back() = type_ == proto::kAny ? RealOrderKey(static_cast<double>(value)) : IntegerOrderKey(value);
}

// In an Any field the key is the amount in whole units, so 12345 orders as 1.2345 next to reals;
// otherwise the count of ten-thousandths is the integer key.
void DecodedColumn::Money(int64_t tenThousandths)
{
    const std::string text = FormatMoney(tenThousandths);
    const size_t start = units_.size();
    AppendAscii(text.data(), text.size());
    EndText(start, OrderKeys::kNumber);
    if (ordering_)
        keys_.number.back() = type_ == proto::kAny ? RealOrderKey(static_cast<double>(tenThousandths) / 10000.0)
                                                   : IntegerOrderKey(tenThousandths);
}

void DecodedColumn::Real(double value, proto::ValueType type)
{
    const size_t start = units_.size();
    if (type == proto::kDateTime) {
        const std::string text = FormatDateTime(value);
        AppendAscii(text.data(), text.size());
    } else {
        // A Single is printed as a float, so it gets the shortest text that round-trips as a
        // float: 0.1f prints as "0.1", not the double's longer digits.
        char buffer[64];
        const auto end = type == proto::kSingle
                             ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value)).ptr
                             : std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
        AppendAscii(buffer, static_cast<size_t>(end - buffer));
    }
    EndText(start, OrderKeys::kNumber);
    if (ordering_)
        keys_.number.back() = RealOrderKey(type == proto::kDateTime ? ChronologicalDays(value) : value);
}

void DecodedColumn::Text16(const char* bytes, size_t size)
{
    const size_t start = units_.size();
    // An odd size drops its last byte, because only size / 2 units are copied.
    units_.resize(start + size / 2);
    std::memcpy(units_.data() + start, bytes, size / 2 * 2);
    EndText(start, OrderKeys::kText);
}

void DecodedColumn::Text8(const char* bytes, size_t size)
{
    const size_t start = units_.size();
    bool ascii = true;
    for (size_t i = 0; i < size && ascii; ++i)
        ascii = static_cast<unsigned char>(bytes[i]) < 0x80;
    // Pure ASCII is widened byte by byte; any byte at or above 0x80 sends the whole value through
    // FromUtf8.
    if (ascii)
        AppendAscii(bytes, size);
    else
        units_ += FromUtf8(std::string_view(bytes, size));
    EndText(start, OrderKeys::kText);
}

void DecodedColumn::Binary(const char* bytes, size_t size)
{
    const size_t start = units_.size();
    units_ += FormatBinary(std::string_view(bytes, size));
    EndText(start, OrderKeys::kText);
}

size_t DecodedColumn::Bytes() const
{
    // Capacities are counted, not sizes, so room set aside by Reserve already counts against a
    // budget; codes_ and rank hold one byte per entry.
    return units_.capacity() * sizeof(char16_t) + spans_.capacity() * sizeof(Column::Span) + codes_.capacity()
           + keys_.rank.capacity() + keys_.number.capacity() * sizeof(uint64_t);
}

Column DecodedColumn::Take()
{
    // The coded table is "TrueFalse": code 0 spans nothing, code 1 spans "True" (0, 4) and code 2
    // spans "False" (4, 5).
    Column column = coded_ ? Column::Coded(u"TrueFalse", {{0, 0}, {0, 4}, {4, 5}}, std::move(codes_))
                           : Column(std::move(units_), std::move(spans_));
    // Resetting the moved-from members leaves Rows() at 0 and the memory released; Keys() keeps
    // what it had.
    codes_ = {};
    units_ = {};
    spans_ = {};
    return column;
}

} // namespace quvelin::db
