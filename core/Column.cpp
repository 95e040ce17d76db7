/*
 * Implements the copy-on-write column. An entry is read through its code, if the column is coded,
 * to a span, and through the span to the shared buffer. Every change goes through OwnBuffer,
 * OwnSpans or OwnCodes, which copy shared storage first, so other copies keep seeing their values.
 * Emptying an entry in a coded column only writes code 0; any other change turns the column direct
 * with MakeDirect. Gather and Trimmed build new entries over the same buffer without copying text.
 */
#include "core/Column.h"

#include "core/Text.h"

#include <ostream>
#include <stdexcept>

namespace quvelin {

namespace {
// The sum is taken in size_t, so an offset and length near the 32-bit limit cannot wrap around and
// pass.
void CheckInside(const std::vector<Column::Span>& spans, size_t units)
{
    for (const Column::Span& s : spans)
        if (size_t{s.offset} + s.length > units)
            throw std::out_of_range("column span beyond its buffer");
}
} // namespace

Column::Column(std::initializer_list<std::u16string_view> values)
{
    reserve(values.size());
    for (std::u16string_view v : values)
        push_back(v);
}

Column::Column(std::u16string units, std::vector<Span> spans)
    : units_(std::make_shared<std::u16string>(std::move(units))),
      spans_(std::make_shared<std::vector<Span>>(std::move(spans)))
{
    CheckInside(*spans_, units_->size());
}

Column Column::Coded(std::u16string units, std::vector<Span> dictionary, std::vector<uint8_t> codes)
{
    // Code 0 has to be empty because Clear and resize write 0 to empty an entry.
    if (dictionary.empty() || dictionary.size() > 256 || dictionary[0].length != 0)
        throw std::invalid_argument("a column's dictionary has 1 to 256 entries, the first empty");
    CheckInside(dictionary, units.size());
    for (uint8_t code : codes)
        if (code >= dictionary.size())
            throw std::out_of_range("column code beyond its dictionary");
    Column column;
    column.units_ = std::make_shared<std::u16string>(std::move(units));
    column.spans_ = std::make_shared<std::vector<Span>>(std::move(dictionary));
    column.codes_ = std::make_shared<std::vector<uint8_t>>(std::move(codes));
    return column;
}

// A shared buffer is copied before appending; when this column is its sole owner, appending keeps
// every existing offset valid.
std::u16string& Column::OwnBuffer()
{
    if (!units_)
        units_ = std::make_shared<std::u16string>();
    else if (units_.use_count() > 1)
        units_ = std::make_shared<std::u16string>(*units_);
    return *units_;
}

// Makes the column direct first, so span writers never change the dictionary that codes refer to.
std::vector<Column::Span>& Column::OwnSpans()
{
    MakeDirect();
    if (!spans_)
        spans_ = std::make_shared<std::vector<Span>>();
    else if (spans_.use_count() > 1)
        spans_ = std::make_shared<std::vector<Span>>(*spans_);
    return *spans_;
}

// Called only while the column is coded.
std::vector<uint8_t>& Column::OwnCodes()
{
    if (codes_.use_count() > 1)
        codes_ = std::make_shared<std::vector<uint8_t>>(*codes_);
    return *codes_;
}

// Each code is replaced by its dictionary span; the buffer stays as it is. Dictionary {empty,
// "Yes", "No"} with codes {1, 0, 2} gives the spans {Yes, empty, No}.
void Column::MakeDirect()
{
    if (!codes_)
        return;
    auto spans = std::make_shared<std::vector<Span>>();
    spans->reserve(codes_->size());
    for (uint8_t code : *codes_)
        spans->push_back((*spans_)[code]);
    spans_ = std::move(spans);
    codes_.reset();
}

void Column::push_back(std::u16string_view value)
{
    std::vector<Span>& spans = OwnSpans();
    spans.push_back({});
    Set(spans.size() - 1, value);
}

// Empty values go to Clear, so a coded column stays coded. A new value is always appended; the old
// text stays in the buffer, unreferenced.
void Column::Set(size_t i, std::u16string_view value)
{
    if (value.empty()) {
        Clear(i);
        return;
    }
    std::vector<Span>& spans = OwnSpans();
    std::u16string& units = OwnBuffer();
    // Offsets and lengths are 32-bit, so the buffer must stay below UINT32_MAX units.
    if (units.size() + value.size() > UINT32_MAX)
        throw std::length_error("column buffer beyond 4 G code units");
    spans[i] = {static_cast<uint32_t>(units.size()), static_cast<uint32_t>(value.size())};
    units.append(value);
}

void Column::Clear(size_t i)
{
    if (codes_)
        OwnCodes()[i] = 0;
    else
        OwnSpans()[i] = {};
}

// New entries are code 0 or an empty span, both read as empty text.
void Column::resize(size_t n)
{
    if (codes_)
        OwnCodes().resize(n, 0);
    else
        OwnSpans().resize(n);
}

void Column::reserve(size_t n)
{
    if (codes_)
        OwnCodes().reserve(n);
    else
        OwnSpans().reserve(n);
}

// Only this column's pointers are dropped; copies keep their storage, and the column reads as size
// 0.
void Column::clear()
{
    codes_.reset();
    spans_.reset();
    units_.reset();
}

size_t Column::SpanBytes() const
{
    // Capacities are counted, so reserved but unused space shows too.
    const size_t spans = spans_ ? spans_->capacity() * sizeof(Span) : 0;
    return codes_ ? spans + codes_->capacity() : spans;
}

// A row number at or past size() gives an empty entry instead of throwing; a coded result shares
// the dictionary and gets its own codes.
Column Column::Gather(std::span<const uint32_t> rows) const
{
    Column out;
    out.units_ = units_;
    const size_t n = size();
    if (codes_) {
        out.spans_ = spans_;
        auto codes = std::make_shared<std::vector<uint8_t>>();
        codes->reserve(rows.size());
        for (uint32_t r : rows)
            codes->push_back(r < n ? (*codes_)[r] : 0);
        out.codes_ = std::move(codes);
        return out;
    }
    auto spans = std::make_shared<std::vector<Span>>();
    spans->reserve(rows.size());
    for (uint32_t r : rows)
        spans->push_back(r < n ? (*spans_)[r] : Span{});
    out.spans_ = std::move(spans);
    return out;
}

Column Column::Trimmed() const
{
    if (!spans_)
        return *this;
    auto trim = [this](Span s) {
        // An empty span may point anywhere, so it gets no pointer; both loops then stop at once.
        const char16_t* p = s.length ? units_->data() + s.offset : nullptr;
        uint32_t begin = 0, end = s.length;
        while (begin < end && p[begin] <= u' ')
            ++begin;
        while (end > begin && p[end - 1] <= u' ')
            --end;
        return end > begin ? Span{s.offset + begin, end - begin} : Span{};
    };
    // Most values have nothing to trim: the entries stay shared until one has.
    const std::vector<Span>& spans = *spans_;
    // Finds the first entry that trimming would change; when there is none, the result shares
    // everything with this column.
    size_t first = 0;
    for (; first < spans.size(); ++first) {
        const Span t = trim(spans[first]);
        if (t.length != spans[first].length)
            break;
    }
    if (first == spans.size())
        return *this;
    Column out = *this;
    // A coded column trims its dictionary and keeps sharing the codes.
    auto trimmed = std::make_shared<std::vector<Span>>(spans);
    for (size_t i = first; i < trimmed->size(); ++i)
        (*trimmed)[i] = trim((*trimmed)[i]);
    out.spans_ = std::move(trimmed);
    return out;
}

// Compares texts, so a coded column equals a direct one with the same entries.
bool operator==(const Column& a, const Column& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

void PrintTo(const Column& column, std::ostream* os)
{
    *os << '{';
    for (size_t i = 0; i < column.size(); ++i)
        *os << (i ? ", \"" : "\"") << ToUtf8(column[i]) << '"';
    *os << '}';
}

} // namespace quvelin
