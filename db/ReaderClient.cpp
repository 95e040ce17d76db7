#include "db/ReaderClient.h"

#include "core/Text.h"
#include "db/HeaderCheck.h"
#include "db/Cancel.h"
#include "db/Error.h"

#include <cerrno>
#include <cstring>
#include <mutex>
#include <optional>
#include <system_error>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace quvelin::db {

namespace {

using Clock = std::chrono::steady_clock;
namespace proto = protocol;

constexpr const char* kReaderName = "quvelin-reader";

// An answer larger than this is no healthy answer: the reader is looping or
// writing garbage, and the program must not take it all into memory. Every
// value in an answer stands for bytes of the file; the most an answer grows
// is a Boolean's, one bit of the file and two bytes of the answer, which
// makes a table of nothing but Booleans answer about 14 bytes per byte of
// its rows. A Byte column grows ninefold, text at most twofold.
size_t AnswerLimit(uintmax_t fileSize)
{
    constexpr uintmax_t kCeiling = uintmax_t{1} << 30;
    const uintmax_t limit = (uintmax_t{64} << 20) + 32 * std::min(fileSize, kCeiling);
    return static_cast<size_t>(std::min(limit, kCeiling));
}

// Set once at start-up, or by tests between reads; reads on other threads
// take a copy under the lock.
struct ReaderPlace {
    std::mutex mutex;
    std::filesystem::path programFolder;
    std::filesystem::path override;
};

ReaderPlace& Place()
{
    static ReaderPlace place;
    return place;
}

std::filesystem::path RunningProgramFolder()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}

std::string Utf8(std::u16string_view text) { return ToUtf8(text); }

std::u16string FromBytes(std::string_view bytes) { return FromUtf8(bytes); }

// How the reader process ended, with everything it wrote.
struct Outcome {
    enum Kind { Exited, Signalled, TimedOut, TooLarge, Cancelled, SpawnFailed } kind = SpawnFailed;
    int status = 0;
    std::string output;
};

// The program's environment without what would change libmdb's answer:
// its debugging options (printed on standard output), its search path for
// files it cannot find, and the encoding of the text it returns.
std::vector<char*> ReaderEnvironment()
{
    std::vector<char*> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view text(*entry);
        if (text.starts_with("MDBOPTS=") || text.starts_with("MDBPATH=") || text.starts_with("MDBICONV="))
            continue;
        environment.push_back(*entry);
    }
    environment.push_back(nullptr);
    return environment;
}

// Moves a descriptor above the three standard ones (they may be closed in the
// program), keeping it close-on-exec.
int AboveStandardDescriptors(int fd)
{
    if (fd > STDERR_FILENO)
        return fd;
    const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    ::close(fd);
    return moved;
}

// Ends the reader and everything it started (its process group, whose id
// is the reader's own until the reader has been reaped), then reaps it.
void KillReader(pid_t pid)
{
    ::kill(-pid, SIGKILL);
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

Outcome Spawn(const std::filesystem::path& reader, const std::vector<std::string>& args,
              std::chrono::milliseconds timeout, size_t answerLimit)
{
    Outcome outcome;
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return outcome;
    pipeFds[0] = AboveStandardDescriptors(pipeFds[0]);
    pipeFds[1] = AboveStandardDescriptors(pipeFds[1]);
    if (pipeFds[0] < 0 || pipeFds[1] < 0) {
        for (int fd : pipeFds)
            if (fd >= 0)
                ::close(fd);
        return outcome;
    }

    // The reader gets its answer pipe and /dev/null, and none of the
    // program's other descriptors, close-on-exec or not.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);

    // The reader starts with default signal handling and nothing blocked,
    // whatever the program has set for itself, in a process group of its own
    // so that killing it kills whatever it started.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

    std::vector<char*> argv;
    std::string program = reader.string();
    argv.push_back(program.data());
    std::vector<std::string> copies = args;
    for (std::string& a : copies)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> environment = ReaderEnvironment();

    pid_t pid = 0;
    const int spawnError =
        ::posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(pipeFds[1]);
    if (spawnError != 0) {
        ::close(pipeFds[0]);
        return outcome;
    }

    const Clock::time_point deadline = Clock::now() + timeout;
    // A wait never lasts longer than this, so that a cancellation is seen soon.
    constexpr long long kCancelCheckMs = 20;
    const Cancellation* cancellation = CurrentCancellation();
    const auto cancelled = [cancellation] { return cancellation && cancellation->Requested(); };
    outcome.kind = Outcome::Exited;
    std::string& out = outcome.output;
    size_t used = 0;
    out.resize(std::min<size_t>(256 << 10, answerLimit));
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            outcome.kind = Outcome::TimedOut;
            break;
        }
        if (cancelled()) {
            outcome.kind = Outcome::Cancelled;
            break;
        }
        pollfd p{pipeFds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(std::min<long long>(left.count() + 1, kCancelCheckMs)));
        if (ready < 0 && errno != EINTR) {
            outcome.kind = Outcome::TimedOut;
            break;
        }
        if (ready <= 0)
            continue;
        if (used == out.size()) {
            if (out.size() >= answerLimit) {
                outcome.kind = Outcome::TooLarge;
                break;
            }
            out.resize(std::min(out.size() * 2, answerLimit));
        }
        const ssize_t n = ::read(pipeFds[0], out.data() + used, out.size() - used);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0)
            break; // end of the answer (or a broken pipe, judged below)
        used += static_cast<size_t>(n);
    }
    ::close(pipeFds[0]);
    out.resize(used);

    if (outcome.kind != Outcome::Exited) {
        KillReader(pid);
        return outcome;
    }
    // The reader closes its output only by ending; should it linger, the
    // deadline still holds. It is left unreaped until then, so that its
    // process group cannot have gone to anyone else.
    for (;;) {
        siginfo_t info{};
        const int waited = ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT);
        if (waited == 0 && info.si_pid == pid)
            break;
        if (waited < 0 && errno != EINTR) {
            outcome.kind = Outcome::Signalled;
            return outcome;
        }
        if (Clock::now() >= deadline || cancelled()) {
            KillReader(pid);
            outcome.kind = cancelled() ? Outcome::Cancelled : Outcome::TimedOut;
            return outcome;
        }
        ::usleep(200);
    }
    // Nothing the reader started outlives the request.
    ::kill(-pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status)) {
        outcome.kind = Outcome::Signalled;
    } else {
        outcome.status = WEXITSTATUS(status);
    }
    return outcome;
}

// Reads the frames of one answer. Returns false when they are malformed.
class Decoder {
public:
    Decoder(ReaderRequest request, ReaderAnswer& answer) : request_(request), answer_(answer) {}

    bool Run()
    {
        const std::string& b = answer_.bytes;
        size_t pos = 0;
        while (pos < b.size()) {
            if (finished_)
                return false; // nothing may follow the last frame
            if (b.size() - pos < 5)
                return false;
            const uint8_t tag = static_cast<uint8_t>(b[pos]);
            uint32_t length = 0;
            std::memcpy(&length, b.data() + pos + 1, 4);
            pos += 5;
            if (length > b.size() - pos)
                return false;
            if (!Frame(tag, pos, length))
                return false;
            pos += length;
        }
        return finished_;
    }

    std::optional<proto::FailureCode> failure;
    std::string failureDetail;

private:
    bool Frame(uint8_t tag, size_t pos, uint32_t length)
    {
        const std::string& b = answer_.bytes;
        const std::string_view payload(b.data() + pos, length);
        switch (tag) {
        case proto::kEnd:
            finished_ = true;
            return length == 0;
        case proto::kFailure:
            if (length < 1)
                return false;
            finished_ = true;
            failure = static_cast<proto::FailureCode>(payload[0]);
            failureDetail.assign(payload.substr(1));
            return true;
        case proto::kTable: {
            if (request_ != ReaderRequest::Tables || length < 1)
                return false;
            const uint8_t kind = static_cast<uint8_t>(payload[0]);
            if (kind != proto::kUserTable && kind != proto::kSystemTable)
                return false;
            answer_.tables.push_back(TableEntry{FromBytes(payload.substr(1)),
                                                kind == proto::kSystemTable ? TableKind::SystemTable : TableKind::Table});
            return true;
        }
        case proto::kField: {
            if (request_ == ReaderRequest::Tables || length < 1 || answer_.rowCount > 0)
                return false;
            const uint8_t type = static_cast<uint8_t>(payload[0]);
            if (type == proto::kNull || type == proto::kText16 || type > proto::kAny)
                return false;
            answer_.fields.push_back(FieldInfo{FromBytes(payload.substr(1)), static_cast<proto::ValueType>(type)});
            return true;
        }
        case proto::kRow:
            return request_ == ReaderRequest::Rows && Row(pos, length);
        default:
            return false;
        }
    }

    bool Row(size_t pos, uint32_t length)
    {
        const std::string& b = answer_.bytes;
        const size_t end = pos + length;
        for (const FieldInfo& field : answer_.fields) {
            if (pos >= end)
                return false;
            Cell cell;
            cell.type = static_cast<proto::ValueType>(static_cast<uint8_t>(b[pos++]));
            const bool text16 = cell.type == proto::kText16 && (field.type == proto::kText || field.type == proto::kAny);
            if (cell.type == proto::kAny
                || (cell.type != proto::kNull && cell.type != field.type && !text16 && field.type != proto::kAny))
                return false;
            auto take = [&](void* into, size_t size) {
                if (end - pos < size)
                    return false;
                std::memcpy(into, b.data() + pos, size);
                pos += size;
                return true;
            };
            switch (cell.type) {
            case proto::kNull:
                break;
            case proto::kInteger:
            case proto::kMoney:
                if (!take(&cell.integer, 8))
                    return false;
                break;
            case proto::kDouble:
            case proto::kDateTime:
                if (!take(&cell.number, 8))
                    return false;
                break;
            case proto::kSingle: {
                float f = 0;
                if (!take(&f, 4))
                    return false;
                cell.number = f;
                break;
            }
            case proto::kBoolean: {
                uint8_t v = 0;
                if (!take(&v, 1) || v > 1)
                    return false;
                cell.integer = v;
                break;
            }
            case proto::kText:
            case proto::kBinary:
            case proto::kText16:
                if (!take(&cell.length, 4) || cell.length > end - pos
                    || (cell.type == proto::kText16 && cell.length % 2 != 0))
                    return false;
                cell.offset = static_cast<uint32_t>(pos);
                pos += cell.length;
                break;
            default:
                return false;
            }
            answer_.cells.push_back(cell);
        }
        if (pos != end)
            return false;
        ++answer_.rowCount;
        return true;
    }

    ReaderRequest request_;
    ReaderAnswer& answer_;
    bool finished_ = false;
};

} // namespace

void SetProgramFolder(std::filesystem::path folder)
{
    std::lock_guard lock(Place().mutex);
    Place().programFolder = std::move(folder);
}

void SetReaderExecutable(std::filesystem::path path)
{
    std::lock_guard lock(Place().mutex);
    Place().override = std::move(path);
}

std::filesystem::path ReaderExecutable()
{
    std::filesystem::path folder;
    {
        std::lock_guard lock(Place().mutex);
        if (!Place().override.empty())
            return Place().override;
        folder = Place().programFolder;
    }
    if (folder.empty())
        folder = RunningProgramFolder();
    folder = folder.lexically_normal();
    if (!folder.has_filename()) // "/usr/bin/" is "/usr/bin"
        folder = folder.parent_path();
    // A relative folder would name a place under the working directory.
    if (!folder.is_absolute())
        return std::filesystem::path(kReaderName);
    const std::filesystem::path places[] = {folder / kReaderName,
                                            folder.parent_path() / "libexec" / "quvelin" / kReaderName};
    for (const std::filesystem::path& place : places)
        if (::access(place.c_str(), X_OK) == 0)
            return place;
    return places[0];
}

std::chrono::milliseconds ReaderTimeout(uintmax_t fileSize)
{
    return std::chrono::milliseconds(proto::ReaderTimeoutMilliseconds(fileSize));
}

Result<ReaderAnswer> RunReader(ReaderRequest request, const std::filesystem::path& file, std::u16string_view table)
{
    // The file may have gone or changed since it was connected: what the
    // header tells is said plainly, before libmdb sees the file.
    if (Status header = CheckDatabaseFile(file); !header)
        return header.error();
    const std::filesystem::path reader = ReaderExecutable();
    if (!reader.is_absolute() || ::access(reader.c_str(), X_OK) != 0)
        return errors::ReaderMissing(reader);

    // A command line ends a name at its first NUL, which would then name
    // another table; no Jet name holds one.
    if (request != ReaderRequest::Tables && table.find(u'\0') != std::u16string_view::npos)
        return errors::TableNotFound(table);

    std::vector<std::string> args;
    args.push_back(request == ReaderRequest::Tables ? "tables" : request == ReaderRequest::Fields ? "fields" : "rows");
    args.push_back(file.string());
    if (request != ReaderRequest::Tables)
        args.push_back(Utf8(table));

    struct stat info {};
    const uintmax_t size = ::stat(file.c_str(), &info) == 0 ? static_cast<uintmax_t>(info.st_size) : 0;
    Outcome outcome = Spawn(reader, args, ReaderTimeout(size), AnswerLimit(size));
    if (outcome.kind == Outcome::SpawnFailed)
        return errors::ReaderMissing(reader);
    if (outcome.kind == Outcome::Cancelled)
        return errors::Cancelled();
    if (outcome.kind != Outcome::Exited)
        return errors::Damaged(file);
    // 127: the reader could not be run at all (its libraries are missing).
    if (outcome.status == 127 && outcome.output.empty())
        return errors::ReaderMissing(reader);

    ReaderAnswer answer;
    answer.bytes = std::move(outcome.output);
    Decoder decoder(request, answer);
    const bool wellFormed = decoder.Run();
    if (!wellFormed)
        return errors::Damaged(file);
    if (decoder.failure) {
        if (outcome.status == 0)
            return errors::Damaged(file);
        switch (*decoder.failure) {
        case proto::kTableNotFound: return errors::TableNotFound(table);
        case proto::kUnsupportedFormat: return errors::UnknownFormat(file);
        case proto::kValueTooLong: return errors::ValueTooLong(file, FromBytes(decoder.failureDetail));
        default: return errors::Damaged(file);
        }
    }
    if (outcome.status != 0)
        return errors::Damaged(file);
    return answer;
}

} // namespace quvelin::db
