#include "core/Column.h"

#include "core/Text.h"

#include <ostream>
#include <stdexcept>

namespace quvelin {

Column::Column(std::initializer_list<std::u16string_view> values)
{
    spans_.reserve(values.size());
    for (std::u16string_view v : values)
        push_back(v);
}

Column::Column(std::u16string units, std::vector<Span> spans)
    : units_(std::make_shared<std::u16string>(std::move(units))), spans_(std::move(spans))
{
    for (const Span& s : spans_)
        if (size_t{s.offset} + s.length > units_->size())
            throw std::out_of_range("column span beyond its buffer");
}

std::u16string& Column::OwnBuffer()
{
    if (!units_)
        units_ = std::make_shared<std::u16string>();
    else if (units_.use_count() > 1)
        units_ = std::make_shared<std::u16string>(*units_);
    return *units_;
}

void Column::push_back(std::u16string_view value)
{
    spans_.push_back({});
    Set(spans_.size() - 1, value);
}

void Column::Set(size_t i, std::u16string_view value)
{
    if (value.empty()) {
        spans_[i] = {};
        return;
    }
    std::u16string& units = OwnBuffer();
    if (units.size() + value.size() > UINT32_MAX)
        throw std::length_error("column buffer beyond 4 G code units");
    spans_[i] = {static_cast<uint32_t>(units.size()), static_cast<uint32_t>(value.size())};
    units.append(value);
}

void Column::clear()
{
    spans_.clear();
    units_.reset();
}

Column Column::Gather(std::span<const uint32_t> rows) const
{
    Column out;
    out.units_ = units_;
    out.spans_.reserve(rows.size());
    for (uint32_t r : rows)
        out.spans_.push_back(r < spans_.size() ? spans_[r] : Span{});
    return out;
}

Column Column::Trimmed() const
{
    Column out;
    out.units_ = units_;
    out.spans_ = spans_;
    for (Span& s : out.spans_) {
        const char16_t* p = s.length ? units_->data() + s.offset : nullptr;
        uint32_t begin = 0, end = s.length;
        while (begin < end && p[begin] <= u' ')
            ++begin;
        while (end > begin && p[end - 1] <= u' ')
            --end;
        s = end > begin ? Span{s.offset + begin, end - begin} : Span{};
    }
    return out;
}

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
