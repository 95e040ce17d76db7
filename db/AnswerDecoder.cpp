/*
 * Decodes a database answer arriving in pieces: the caller asks Space for room, reads into it,
 * reports the byte count to Received, and calls Finish after the last byte. Each frame is a tag
 * byte, a 32-bit payload length and the payload, and Frame dispatches on the tag to collect the
 * encoding, table entries, field descriptions, a row count hint and rows. Rows go field by field
 * into one DecodedColumn each, created when the first row arrives. The state leaves Reading once,
 * for a terminal state, and later calls change nothing; the answer size limit, the memory budget
 * and the row count bound the work.
 */
#include "db/AnswerDecoder.h"

#include "core/Text.h"
#include "db/QueryText.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace quvelin::db {

namespace proto = protocol;

namespace {

// The buffer starts at this size and grows only for a frame larger than it;
// a read gets at least kMinSpace bytes of room.
constexpr size_t kInitialBuffer = size_t{1} << 20;
constexpr size_t kMinSpace = size_t{64} << 10;
// The decoded values are weighed after this many answer bytes of rows.
constexpr uint64_t kCheckEvery = uint64_t{1} << 20;
constexpr size_t kFrameHeader = 5;
constexpr size_t kRowsToJudgeText = 4096;

// Reads a value from any position in the buffer by copying its bytes, so the payload needs no
// alignment; the bytes are taken in host order.
template <class T>
T Load(const char* p)
{
    T v;
    std::memcpy(&v, p, sizeof(T));
    return v;
}

} // namespace

AnswerDecoder::AnswerDecoder(Options options) : options_(std::move(options)) {}

// Gives the free tail of the buffer for the next read. When consumed bytes lie at the front and
// less than kMinSpace is free, the unread bytes are moved to the start; if still short, a buffer
// of at least twice the capacity and at least 1 MiB replaces it. The first call, with capacity 0,
// allocates 1 MiB.
std::span<char> AnswerDecoder::Space()
{
    if (begin_ > 0 && capacity_ - end_ < kMinSpace) {
        std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    // A frame longer than the buffer (a long memo) grows it as its bytes
    // come, never for a length that may be garbage.
    const size_t needed = end_ + kMinSpace;
    if (needed > capacity_) {
        const size_t size = std::max({needed, 2 * capacity_, kInitialBuffer});
        auto grown = std::make_unique_for_overwrite<char[]>(size);
        if (end_ > begin_)
            std::memcpy(grown.get(), buffer_.get() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
        buffer_ = std::move(grown);
        capacity_ = size;
    }
    return {buffer_.get() + end_, capacity_ - end_};
}

// `count` is the number of bytes written into the span Space last returned. False means the
// decoder has left Reading, and the state tells why.
bool AnswerDecoder::Received(size_t count)
{
    if (state_ != State::Reading)
        return false;
    end_ += count;
    total_ += count;
    // total_ counts every byte received, so the limit covers the whole answer and not only what is
    // buffered.
    if (total_ > options_.answerLimit) {
        state_ = State::AnswerTooLarge;
        return false;
    }
    try {
        while (end_ - begin_ >= kFrameHeader) {
            const char* head = buffer_.get() + begin_;
            // total_ minus the buffered bytes is the answer offset where this frame starts: with a
            // limit of 100, total_ 90 and 20 bytes buffered, the frame starts at 70, so a 40-byte
            // payload would end at 115 and is refused before it arrives.
            const uint32_t length = Load<uint32_t>(head + 1);
            // A frame that would take the answer past its limit will never
            // be complete: no need to wait for it, nor to make room for it.
            if (total_ - (end_ - begin_) + kFrameHeader + length > options_.answerLimit) {
                state_ = State::AnswerTooLarge;
                return false;
            }
            if (end_ - begin_ - kFrameHeader < length)
                break;
            if (finished_ || !Frame(static_cast<uint8_t>(head[0]), head + kFrameHeader, length)) {
                // A state already set inside Frame, such as OrderFieldMissing or OverBudget, is
                // kept; any other refusal, including a frame after the end or failure frame, is
                // Malformed.
                if (state_ == State::Reading)
                    state_ = State::Malformed;
                return false;
            }
            begin_ += kFrameHeader + length;
        }
    } catch (const std::bad_alloc&) {
        state_ = State::OverBudget;
        return false;
    }
    // With everything consumed, the offsets return to zero so that the next Space needs no move.
    if (begin_ == end_)
        begin_ = end_ = 0;
    return true;
}

// Leftover bytes, or no end or failure frame, make the answer malformed. A row request that ended
// without rows still has to find its order field and set up its empty columns, which StartRows
// does here, unless the answer reported a failure.
AnswerDecoder::State AnswerDecoder::Finish()
{
    if (state_ != State::Reading)
        return state_;
    if (begin_ != end_ || !finished_)
        state_ = State::Malformed;
    else if (options_.request == Request::Rows && !failure && !StartRows())
        state_ = State::OrderFieldMissing;
    else if (options_.request == Request::Rows && !failure && !WithinBudget())
        state_ = State::OverBudget;
    else
        state_ = State::Complete;
    return state_;
}

// Handles one complete frame; false refuses the answer. The encoding, fields and row count are
// refused after the first row, because StartRows sizes the columns from them.
bool AnswerDecoder::Frame(uint8_t tag, const char* payload, uint32_t length)
{
    switch (tag) {
    case proto::kEnd:
        finished_ = true;
        return length == 0;
    case proto::kFailure:
        if (length < 1)
            return false;
        finished_ = true;
        // The first payload byte is the failure code and the remaining bytes are its detail text.
        failure = static_cast<proto::FailureCode>(static_cast<uint8_t>(payload[0]));
        failureDetail.assign(payload + 1, length - 1);
        return true;
    case proto::kEncoding:
        if (!encoding.empty() || length == 0 || length > 64 || rowsStarted_)
            return false;
        encoding.assign(payload, length);
        return true;
    case proto::kTable: {
        if (options_.request != Request::Tables || length < 1)
            return false;
        const uint8_t kind = static_cast<uint8_t>(payload[0]);
        if (kind > proto::kSavedQuery)
            return false;
        const TableKind kinds[] = {TableKind::Table, TableKind::SystemTable, TableKind::SavedQuery};
        tables.push_back(TableEntry{FromUtf8(std::string_view(payload + 1, length - 1)), kinds[kind]});
        return true;
    }
    case proto::kField: {
        if (options_.request == Request::Tables || length < 1 || rowsStarted_)
            return false;
        const uint8_t type = static_cast<uint8_t>(payload[0]);
        // A field may not be declared null or as 16-bit text; kText16 appears only as the type of
        // a value inside a row.
        if (type == proto::kNull || type == proto::kText16 || type > proto::kAny)
            return false;
        fields.push_back(FieldInfo{FromUtf8(std::string_view(payload + 1, length - 1)),
                                   static_cast<proto::ValueType>(type)});
        return true;
    }
    case proto::kRowCount:
        if (options_.request != Request::Rows || length != 8 || rowsStarted_)
            return false;
        rowHint_ = Load<uint64_t>(payload);
        return true;
    case proto::kRow:
        if (options_.request != Request::Rows)
            return false;
        // The first row fixes the columns and checks the budget once before any value is stored.
        if (!rowsStarted_) {
            if (!StartRows()) {
                state_ = State::OrderFieldMissing;
                return false;
            }
            if (!WithinBudget())
                return false;
        }
        if (!Row(payload, length))
            return false;
        // Row frames count toward the next check by their full size, so the columns are weighed
        // about once per kCheckEvery bytes of rows.
        sinceCheck_ += length + kFrameHeader;
        if (sinceCheck_ >= kCheckEvery && !WithinBudget())
            return false;
        return true;
    default:
        return false;
    }
}

// Runs once. The first field whose name matches the order field, ignoring ASCII case, becomes
// orderColumn; fields.size() means none matched. Every column is reserved for the hinted row
// count, capped by hintCap so that a huge hint allocates little.
bool AnswerDecoder::StartRows()
{
    if (rowsStarted_)
        return true;
    rowsStarted_ = true;
    orderColumn = fields.size();
    for (size_t i = 0; i < fields.size() && orderColumn == fields.size(); ++i)
        if (SameNameIgnoringAsciiCase(fields[i].name, options_.orderField))
            orderColumn = i;
    if (orderColumn == fields.size())
        return false;
    columns.reserve(fields.size());
    const size_t reserve = static_cast<size_t>(std::min(rowHint_, options_.hintCap));
    for (size_t i = 0; i < fields.size(); ++i) {
        columns.emplace_back(fields[i].type, i == orderColumn);
        columns.back().Reserve(reserve);
    }
    return true;
}

// Sums the bytes of every column; over budget, any column no longer addressable, or the row count
// reaching UINT32_MAX sets OverBudget.
bool AnswerDecoder::WithinBudget()
{
    sinceCheck_ = 0;
    uint64_t bytes = 0;
    bool addressable = true;
    for (const DecodedColumn& column : columns) {
        bytes += column.Bytes();
        addressable = addressable && column.Addressable();
    }
    // Rows are numbered in 32 bits, like the spans of a column's text.
    if (bytes > options_.budget || !addressable || rows >= UINT32_MAX) {
        state_ = State::OverBudget;
        return false;
    }
    return true;
}

// Each field reads a type byte then its value. A value may be null, match the field's type, be of
// any type for a kAny field, or be 16-bit text for a text or kAny field; a value tagged kAny is
// refused. The payload must be used up exactly.
bool AnswerDecoder::Row(const char* p, uint32_t length)
{
    const char* const end = p + length;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (p >= end)
            return false;
        const proto::ValueType fieldType = fields[i].type;
        const auto type = static_cast<proto::ValueType>(static_cast<uint8_t>(*p++));
        const bool text16 = type == proto::kText16 && (fieldType == proto::kText || fieldType == proto::kAny);
        if (type == proto::kAny || (type != proto::kNull && type != fieldType && !text16 && fieldType != proto::kAny))
            return false;
        const size_t left = static_cast<size_t>(end - p);
        DecodedColumn& column = columns[i];
        switch (type) {
        case proto::kNull:
            column.Null();
            break;
        case proto::kInteger:
        case proto::kMoney:
            if (left < 8)
                return false;
            if (type == proto::kInteger)
                column.Integer(Load<int64_t>(p));
            else
                column.Money(Load<int64_t>(p));
            p += 8;
            break;
        case proto::kDouble:
        case proto::kDateTime:
            if (left < 8)
                return false;
            column.Real(Load<double>(p), type);
            p += 8;
            break;
        case proto::kSingle:
            if (left < 4)
                return false;
            column.Real(Load<float>(p), type);
            p += 4;
            break;
        case proto::kBoolean:
            // A boolean byte must be 0 or 1.
            if (left < 1 || static_cast<uint8_t>(*p) > 1)
                return false;
            column.Boolean(*p != 0);
            p += 1;
            break;
        case proto::kText:
        case proto::kBinary:
        case proto::kText16: {
            if (left < 4)
                return false;
            const uint32_t size = Load<uint32_t>(p);
            p += 4;
            // The size is weighed against the bytes left after the length itself, and 16-bit text
            // must have an even byte count.
            if (size > left - 4 || (type == proto::kText16 && size % 2 != 0))
                return false;
            if (type == proto::kText16)
                column.Text16(p, size);
            else if (type == proto::kText)
                column.Text8(p, size);
            else
                column.Binary(p, size);
            p += size;
            break;
        }
        default:
            return false;
        }
    }
    // Bytes left after the last field make the row malformed.
    if (p != end)
        return false;
    // Once the first rows have shown how long the values run, the text gets
    // room for every row the table says it has, instead of being copied at
    // each doubling.
    if (++rows == kRowsToJudgeText && rowHint_ > rows)
        for (DecodedColumn& column : columns)
            column.ReserveTextLike(static_cast<size_t>(std::min(rowHint_, options_.hintCap)));
    return true;
}

} // namespace quvelin::db
