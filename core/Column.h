#pragma once
// A column of texts held compactly: the code units of every entry lie in one
// buffer, and each entry is a span of it. A column of few distinct values (a
// Yes/No field) may instead hold one byte per entry, a code into a small
// dictionary of spans. Copies share the buffer and the entries until one of
// them changes (copy on write), so the working tables' copies, the grid's
// view of a load and a Trimmed() column with nothing to trim cost nothing;
// emptying an entry, as steps 2 and 5 do, changes only its span or code.
//
// Copies may live on different threads; a column itself is not to be changed
// on one thread while it is read or copied on another.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quvelin {

class Column {
public:
    struct Span {
        uint32_t offset = 0;
        uint32_t length = 0;
    };

    Column() = default;
    Column(std::initializer_list<std::u16string_view> values);
    template <class It>
    Column(It first, It last)
    {
        for (; first != last; ++first)
            push_back(std::u16string_view(*first));
    }
    explicit Column(const std::vector<std::u16string>& values) : Column(values.begin(), values.end()) {}
    // Entries that are spans of `units`, which the column takes over; every
    // span must lie inside it (std::out_of_range otherwise).
    Column(std::u16string units, std::vector<Span> spans);
    // Entries that are codes into `dictionary`, whose spans lie in `units`;
    // code 0 must be the empty span, and there are at most 256 codes
    // (std::out_of_range or std::invalid_argument otherwise).
    static Column Coded(std::u16string units, std::vector<Span> dictionary, std::vector<uint8_t> codes);

    size_t size() const { return codes_ ? codes_->size() : spans_ ? spans_->size() : 0; }
    bool empty() const { return size() == 0; }
    std::u16string_view operator[](size_t i) const
    {
        const Span s = (*spans_)[codes_ ? (*codes_)[i] : i];
        return s.length == 0 ? std::u16string_view() : std::u16string_view(units_->data() + s.offset, s.length);
    }
    std::u16string_view back() const { return (*this)[size() - 1]; }

    void push_back(std::u16string_view value);
    // Replaces entry i; emptying it never touches the shared buffer.
    void Set(size_t i, std::u16string_view value);
    void Clear(size_t i);
    // Grows with empty entries or drops entries from the end.
    void resize(size_t n);
    void reserve(size_t n);
    void clear();

    // The entries at `rows`, in that order, sharing this column's buffer.
    Column Gather(std::span<const uint32_t> rows) const;
    // Each entry without its leading and trailing code units up to U+0020,
    // sharing this column's buffer.
    Column Trimmed() const;

    // Bytes held for the entries (spans, or codes and their dictionary) and
    // for the text buffer; copies may share either.
    size_t SpanBytes() const;
    size_t BufferBytes() const { return units_ ? units_->capacity() * sizeof(char16_t) : 0; }
    // True when the entries are one-byte codes.
    bool IsCoded() const { return codes_ != nullptr; }

    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = std::u16string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::u16string_view;
        const_iterator() = default;
        const_iterator(const Column* c, size_t i) : c_(c), i_(i) {}
        std::u16string_view operator*() const { return (*c_)[i_]; }
        const_iterator& operator++() { ++i_; return *this; }
        const_iterator operator++(int) { auto t = *this; ++i_; return t; }
        const_iterator& operator--() { --i_; return *this; }
        const_iterator& operator+=(difference_type d) { i_ += d; return *this; }
        const_iterator operator+(difference_type d) const { return {c_, i_ + d}; }
        difference_type operator-(const const_iterator& o) const { return static_cast<difference_type>(i_ - o.i_); }
        bool operator==(const const_iterator& o) const { return i_ == o.i_; }
        auto operator<=>(const const_iterator& o) const { return i_ <=> o.i_; }
    private:
        const Column* c_ = nullptr;
        size_t i_ = 0;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    friend bool operator==(const Column& a, const Column& b);
    // The entries as UTF-8, for test failures and logs.
    friend void PrintTo(const Column& column, std::ostream* os);

private:
    // The buffer is shared between copies and only ever appended to; a
    // column appends to it only while it is the buffer's sole owner.
    std::u16string& OwnBuffer();
    // The entries, made this column's own first if they are shared.
    std::vector<Span>& OwnSpans();
    std::vector<uint8_t>& OwnCodes();
    // Turns codes into spans, for changes a dictionary cannot take.
    void MakeDirect();

    std::shared_ptr<std::u16string> units_;
    // Direct: one span per entry. Coded: the dictionary (entry 0 empty),
    // never changed once made.
    std::shared_ptr<std::vector<Span>> spans_;
    std::shared_ptr<std::vector<uint8_t>> codes_; // coded: one per entry
};

} // namespace quvelin
