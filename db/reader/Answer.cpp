/*
 * Writes the reader's single buffered answer to its descriptor, and ends the process when writing
 * fails or a failure is reported.
 */
#include "db/reader/Answer.h"

#include <cerrno>

namespace quvelin::db::reader {

Output out;

void Output::Flush()
{
    const char* p = buffer_.data();
    size_t left = buffer_.size();
    while (left > 0) {
        const ssize_t n = write(answerFd_, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        // _exit ends the process at once, without running destructors.
        if (n <= 0)
            _exit(3); // the program went away; nobody is listening
        p += n;
        left -= static_cast<size_t>(n);
    }
    buffer_.clear();
}

void Finish(protocol::FailureCode code, std::string_view detail)
{
    std::string payload(1, static_cast<char>(code));
    payload.append(detail);
    // Abandoning first keeps a half-built frame from coming before the failure frame.
    out.Abandon();
    out.Frame(protocol::kFailure, payload);
    out.Flush();
    _exit(2);
}

} // namespace quvelin::db::reader
