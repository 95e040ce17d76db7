#include "db/ReaderProcess.h"

#include "db/Cancel.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quvelin::db {

namespace {

using Clock = std::chrono::steady_clock;

// posix_spawn's set-up objects, destroyed with their scope. Each step is
// taken only while every earlier one (and the initialisation) succeeded;
// Error() is the first failure's errno, or 0.
class FileActions {
public:
    FileActions() { error_ = initError_ = ::posix_spawn_file_actions_init(&actions_); }
    ~FileActions()
    {
        if (!initError_)
            ::posix_spawn_file_actions_destroy(&actions_);
    }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;

    void Open(int fd, const char* path, int flags)
    {
        if (!error_)
            error_ = ::posix_spawn_file_actions_addopen(&actions_, fd, path, flags, 0);
    }
    void Dup2(int from, int to)
    {
        if (!error_)
            error_ = ::posix_spawn_file_actions_adddup2(&actions_, from, to);
    }
    void CloseFrom(int from)
    {
        if (!error_)
            error_ = ::posix_spawn_file_actions_addclosefrom_np(&actions_, from);
    }
    int Error() const { return error_; }
    const posix_spawn_file_actions_t* Get() const { return &actions_; }

private:
    posix_spawn_file_actions_t actions_{};
    int error_ = 0;
    int initError_ = 0;
};

class SpawnAttributes {
public:
    SpawnAttributes() { error_ = initError_ = ::posix_spawnattr_init(&attributes_); }
    ~SpawnAttributes()
    {
        if (!initError_)
            ::posix_spawnattr_destroy(&attributes_);
    }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;

    template <class F>
    void Step(F&& f)
    {
        if (!error_)
            error_ = f(&attributes_);
    }
    int Error() const { return error_; }
    const posix_spawnattr_t* Get() const { return &attributes_; }

private:
    posix_spawnattr_t attributes_{};
    int error_ = 0;
    int initError_ = 0;
};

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

// A program started with SIGCHLD ignored (a shell's `trap '' CHLD`, some
// service managers) has its children reaped by the kernel the moment they
// end: their exit status, and with it the reader's verdict, is lost, and the
// reader's process id may go to another process before its group is killed.
// The program waits for every child it starts, so an inherited "ignore" (or
// SA_NOCLDWAIT) is undone before each start; a handler stays as it is.
void KeepChildrenWaitable()
{
    struct sigaction current {};
    if (::sigaction(SIGCHLD, nullptr, &current) != 0)
        return;
    const bool ignored = !(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_IGN;
    if (!ignored && !(current.sa_flags & SA_NOCLDWAIT))
        return;
    if (ignored)
        current.sa_handler = SIG_DFL;
    current.sa_flags &= ~SA_NOCLDWAIT;
    ::sigaction(SIGCHLD, &current, nullptr);
}

} // namespace

std::vector<std::string> ReaderEnvironment() { return {"LC_ALL=C"}; }

ReaderExit RunReaderProcess(const std::filesystem::path& executable, const std::vector<std::string>& args,
                            std::chrono::milliseconds timeout, AnswerSink& sink)
{
    ReaderExit exit;
    KeepChildrenWaitable();

    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        exit.error = errno;
        return exit;
    }
    pipeFds[0] = AboveStandardDescriptors(pipeFds[0]);
    pipeFds[1] = AboveStandardDescriptors(pipeFds[1]);
    if (pipeFds[0] < 0 || pipeFds[1] < 0) {
        exit.error = errno;
        for (int fd : pipeFds)
            if (fd >= 0)
                ::close(fd);
        return exit;
    }
    // A larger pipe lets the reader write a whole buffer at once; where the
    // system refuses, the default size only costs more wake-ups.
    ::fcntl(pipeFds[0], F_SETPIPE_SZ, 1 << 20);

    // The reader gets its answer pipe and /dev/null, and none of the
    // program's other descriptors, close-on-exec or not.
    FileActions actions;
    actions.Open(STDIN_FILENO, "/dev/null", O_RDONLY);
    actions.Dup2(pipeFds[1], STDOUT_FILENO);
    actions.Open(STDERR_FILENO, "/dev/null", O_WRONLY);
    actions.CloseFrom(STDERR_FILENO + 1);

    // Default signal handling and nothing blocked, whatever the program has
    // set for itself, in a process group of its own so that killing it kills
    // whatever it started.
    SpawnAttributes attributes;
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    attributes.Step([&](posix_spawnattr_t* a) { return ::posix_spawnattr_setsigmask(a, &none); });
    attributes.Step([&](posix_spawnattr_t* a) { return ::posix_spawnattr_setsigdefault(a, &all); });
    attributes.Step([&](posix_spawnattr_t* a) { return ::posix_spawnattr_setpgroup(a, 0); });
    attributes.Step([&](posix_spawnattr_t* a) {
        return ::posix_spawnattr_setflags(a, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
    });

    std::string program = executable.string();
    std::vector<std::string> argStrings = args;
    std::vector<char*> argv{program.data()};
    for (std::string& a : argStrings)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> environmentStrings = ReaderEnvironment();
    std::vector<char*> environment;
    for (std::string& e : environmentStrings)
        environment.push_back(e.data());
    environment.push_back(nullptr);

    pid_t pid = 0;
    int spawnError = actions.Error() ? actions.Error() : attributes.Error();
    if (!spawnError)
        spawnError = ::posix_spawn(&pid, program.c_str(), actions.Get(), attributes.Get(), argv.data(),
                                   environment.data());
    ::close(pipeFds[1]);
    if (spawnError != 0) {
        ::close(pipeFds[0]);
        exit.error = spawnError;
        return exit;
    }

    const Clock::time_point deadline = Clock::now() + timeout;
    // A wait never lasts longer than this, so that a cancellation is seen soon.
    constexpr long long kCancelCheckMs = 20;
    const Cancellation* cancellation = CurrentCancellation();
    const auto cancelled = [cancellation] { return cancellation && cancellation->Requested(); };
    exit.kind = ReaderExit::Exited;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            exit.kind = ReaderExit::TimedOut;
            break;
        }
        if (cancelled()) {
            exit.kind = ReaderExit::Cancelled;
            break;
        }
        pollfd p{pipeFds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(std::min<long long>(left.count() + 1, kCancelCheckMs)));
        if (ready < 0 && errno != EINTR) {
            exit.kind = ReaderExit::Signalled;
            break;
        }
        if (ready <= 0)
            continue;
        const std::span<char> space = sink.Space();
        const ssize_t n = ::read(pipeFds[0], space.data(), space.size());
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0)
            break; // end of the answer (or a broken pipe, judged below)
        if (!sink.Received(static_cast<size_t>(n))) {
            exit.kind = ReaderExit::Stopped;
            break;
        }
    }
    ::close(pipeFds[0]);

    if (exit.kind != ReaderExit::Exited) {
        KillReader(pid);
        return exit;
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
            exit.kind = ReaderExit::Signalled;
            KillReader(pid);
            return exit;
        }
        if (Clock::now() >= deadline || cancelled()) {
            exit.kind = cancelled() ? ReaderExit::Cancelled : ReaderExit::TimedOut;
            KillReader(pid);
            return exit;
        }
        ::usleep(200);
    }
    // Nothing the reader started outlives the request.
    ::kill(-pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status))
        exit.kind = ReaderExit::Signalled;
    else
        exit.status = WEXITSTATUS(status);
    return exit;
}

} // namespace quvelin::db
