#pragma once
// The reader's answer as it is written: frames (Protocol.h) built into one
// buffer and written in large pieces; a row is written in place and its
// length patched once it is complete. Shared by the reader's sources of
// every file format.

#include "db/reader/Protocol.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include <unistd.h>

namespace quvelin::db::reader {

class Output {
public:
    void Frame(uint8_t tag, std::string_view payload)
    {
        Begin(tag);
        buffer_.append(payload);
        End();
    }
    void Begin(uint8_t tag)
    {
        buffer_.push_back(static_cast<char>(tag));
        frameStart_ = buffer_.size();
        buffer_.append(4, '\0');
        open_ = true;
    }
    // Drops a frame begun but not ended, so that a failure frame can follow.
    void Abandon()
    {
        if (open_)
            buffer_.resize(frameStart_ - 1);
        open_ = false;
    }
    void End()
    {
        const uint32_t length = static_cast<uint32_t>(buffer_.size() - frameStart_ - 4);
        std::memcpy(buffer_.data() + frameStart_, &length, 4);
        open_ = false;
        if (buffer_.size() >= (1u << 20))
            Flush();
    }
    void Byte(uint8_t b) { buffer_.push_back(static_cast<char>(b)); }
    // Bytes already in the answer's form.
    void Append(std::string_view bytes) { buffer_.append(bytes); }
    template <class T>
    void Raw(T value)
    {
        char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        buffer_.append(bytes, sizeof(T));
    }
    void Bytes(const char* data, size_t size)
    {
        Raw(static_cast<uint32_t>(size));
        buffer_.append(data, size);
    }
    // A length-prefixed value written in place: room for at most `most`
    // bytes, of which Commit() keeps the first `used`.
    char* Reserve(size_t most)
    {
        Raw(uint32_t{0});
        valueStart_ = buffer_.size();
        buffer_.resize(valueStart_ + most);
        return buffer_.data() + valueStart_;
    }
    void Commit(size_t used)
    {
        buffer_.resize(valueStart_ + used);
        const uint32_t length = static_cast<uint32_t>(used);
        std::memcpy(buffer_.data() + valueStart_ - 4, &length, 4);
    }
    // The answer goes to `fd`; standard output is left to whatever a
    // library prints there.
    void SetDescriptor(int fd) { answerFd_ = fd; }
    // Writes what is buffered; ends the process when nobody reads any more.
    void Flush();

private:
    std::string buffer_;
    int answerFd_ = STDOUT_FILENO;
    size_t frameStart_ = 0;
    size_t valueStart_ = 0;
    bool open_ = false;
};

// The one answer of this process.
extern Output out;

// A failure frame is the last thing written; the process then ends with a
// non-zero status.
[[noreturn]] void Finish(protocol::FailureCode code, std::string_view detail);

} // namespace quvelin::db::reader
