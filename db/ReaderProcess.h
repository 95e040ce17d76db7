#pragma once
// Starting the reader process and taking its answer as it comes. The reader
// runs with nothing of the program's but what it is given: its arguments, a
// fixed minimal environment, /dev/null for input and errors, the answer pipe
// for output, default signal handling, and a process group of its own that is
// killed whole when the request ends.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace quvelin::db {

// Takes the answer as it arrives.
class AnswerSink {
public:
    virtual ~AnswerSink() = default;
    // Where the next bytes go; never empty.
    virtual std::span<char> Space() = 0;
    // `count` bytes have been written to the start of the last Space().
    // Returns false to stop: the reader is then killed.
    virtual bool Received(size_t count) = 0;
};

struct ReaderExit {
    enum Kind {
        Exited,      // ended by itself, with `status`
        Signalled,   // killed by a signal it did not expect (a crash)
        TimedOut,    // still running at the deadline, and killed
        Stopped,     // the sink stopped it, and it was killed
        Cancelled,   // the read's cancellation was requested (db/Cancel.h), and it was killed
        SpawnFailed, // could not be started; `error` is the errno
    } kind = SpawnFailed;
    int status = 0;
    int error = 0;
};

// The environment the reader gets, whatever the program's: nothing that could
// change how a parser reads a file (libmdb's MDB_JET3_CHARSET, MDBOPTS,
// MDBICONV; iconv's GCONV_PATH; locales) reaches it.
std::vector<std::string> ReaderEnvironment();

// Runs `executable` with `args` and hands its output to `sink` until it ends
// it, the deadline passes, the sink stops or the read is cancelled. Every
// process the reader started is killed and the reader reaped before this
// returns; no descriptor is left open.
ReaderExit RunReaderProcess(const std::filesystem::path& executable, const std::vector<std::string>& args,
                            std::chrono::milliseconds timeout, AnswerSink& sink);

} // namespace quvelin::db
