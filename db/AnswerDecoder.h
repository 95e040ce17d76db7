#pragma once
// Decodes the reader's answer (db/reader/Protocol.h) while it arrives: each
// complete frame is taken apart as soon as its last byte is in, so that a
// table's values go straight into their columns and the answer itself is
// never held whole. Any malformed frame, and anything after the last frame,
// makes the whole answer malformed.

#include "db/DecodedColumn.h"
#include "db/Provider.h"
#include "db/ReaderProcess.h"
#include "db/reader/Protocol.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quvelin::db {

struct FieldInfo {
    std::u16string name;
    protocol::ValueType type = protocol::kText;
};

class AnswerDecoder final : public AnswerSink {
public:
    enum class Request { Tables, Fields, Rows };
    struct Options {
        Request request = Request::Tables;
        // Rows: the field whose order keys are kept (matched ignoring ASCII case).
        std::u16string orderField;
        // The most bytes the answer may have; beyond it the answer is too large.
        uint64_t answerLimit = UINT64_MAX;
        // Rows: the most bytes the decoded values may take.
        uint64_t budget = UINT64_MAX;
        // Rows: the most rows a row-count hint may reserve room for.
        uint64_t hintCap = 0;
    };
    enum class State {
        Reading,           // more may come
        Complete,          // ended by its End or Failure frame
        Malformed,         // cut, garbled, or with bytes after its end
        AnswerTooLarge,    // more bytes than answerLimit
        OverBudget,        // the values take more than the budget
        OrderFieldMissing, // Rows: no field is named orderField
    };

    explicit AnswerDecoder(Options options);

    std::span<char> Space() override;
    bool Received(size_t count) override;

    // Once the reader has ended: the state of the whole answer.
    State Finish();
    State state() const { return state_; }
    // Bytes received so far.
    uint64_t BytesReceived() const { return total_; }

    // What the answer said.
    std::optional<protocol::FailureCode> failure;
    std::string failureDetail;
    // A text file's encoding, as the reader found it; empty for other files.
    std::string encoding;
    std::vector<TableEntry> tables;
    std::vector<FieldInfo> fields;
    // Rows: one per field, and the field the order keys are kept for.
    std::vector<DecodedColumn> columns;
    size_t orderColumn = 0;
    size_t rows = 0;

private:
    bool Frame(uint8_t tag, const char* payload, uint32_t length);
    bool StartRows();
    bool Row(const char* p, uint32_t length);
    bool WithinBudget();

    Options options_;
    State state_ = State::Reading;
    std::unique_ptr<char[]> buffer_;
    size_t capacity_ = 0, begin_ = 0, end_ = 0;
    uint64_t total_ = 0;
    bool finished_ = false;
    bool rowsStarted_ = false;
    uint64_t rowHint_ = 0;
    uint64_t sinceCheck_ = 0; // answer bytes of rows since the budget was last checked
};

} // namespace quvelin::db
