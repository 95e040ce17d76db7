#pragma once
// One field's values as they arrive from the reader, kept straight away as
// the text the program shows: one UTF-16 buffer and a span per value, or,
// for a Yes/No field, one byte per value. The field a query orders by also
// keeps what its order needs: each value's rank (NULL, number, text) and, for
// numbers, a key that orders as an unsigned integer.

#include "core/Column.h"
#include "db/reader/Protocol.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quvelin::db {

struct OrderKeys {
    enum Rank : uint8_t { kNull = 0, kNumber = 1, kText = 2 };
    std::vector<uint8_t> rank;    // one per row
    std::vector<uint64_t> number; // one per row; meaningful where rank is kNumber
};

class DecodedColumn {
public:
    // `type` is the field's (never Null or Text16); `ordering` keeps OrderKeys.
    DecodedColumn(protocol::ValueType type, bool ordering);

    void Reserve(size_t rows);
    // Room for the text of `rows` rows in all, judged by the rows so far.
    void ReserveTextLike(size_t rows);

    // One value each. A value's type is that of the field (Text16 for Text),
    // or any for a field of type Any; the caller has checked it.
    void Null();
    void Boolean(bool value);
    void Integer(int64_t value);
    void Money(int64_t tenThousandths);
    void Real(double value, protocol::ValueType type); // Double, Single or DateTime
    void Text16(const char* bytes, size_t size);       // UTF-16LE, an even size
    void Text8(const char* bytes, size_t size);        // UTF-8
    void Binary(const char* bytes, size_t size);

    size_t Rows() const { return coded_ ? codes_.size() : spans_.size(); }
    // Memory held now, in bytes.
    size_t Bytes() const;
    // False once the text passed what a Column can address (4 G code units).
    bool Addressable() const { return units_.size() <= UINT32_MAX; }

    const OrderKeys& Keys() const { return keys_; }

    // The values in stored order, leaving this column empty.
    Column Take();

private:
    void AppendAscii(const char* text, size_t size);
    void EndText(size_t start, OrderKeys::Rank rank);
    void Number(uint64_t key);

    protocol::ValueType type_;
    bool ordering_;
    bool coded_;
    std::u16string units_;
    std::vector<Column::Span> spans_;
    std::vector<uint8_t> codes_; // Yes/No: 0 NULL, 1 True, 2 False
    OrderKeys keys_;
};

} // namespace quvelin::db
