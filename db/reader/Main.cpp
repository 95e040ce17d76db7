// quvelin-reader: the only process of the program that parses a file.
//
// Parsers of untrusted files (libmdb, libfreexl, the zip and XML readers of
// .xlsx and .ods, the decoders of text files) can crash, loop forever or
// allocate without bound on a damaged file, so they run here, in a process of
// their own, which answers one request and ends. The program reads the answer
// from our answer descriptor (db/reader/Protocol.h) and kills us if we take
// too long; a limit on our address space turns unbounded allocation into a
// quick abort.

#include "db/FileFormat.h"
#include "db/reader/Answer.h"
#include "db/reader/Protocol.h"
#include "db/reader/Source.h"
#include "db/reader/Xml.h"

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <string_view>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quvelin::db;
using namespace quvelin::db::protocol;
using namespace quvelin::db::reader;

namespace {

FileFormat FormatOf(const char* path)
{
    uint8_t head[32] = {};
    ssize_t got = 0;
    const int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd >= 0) {
        got = read(fd, head, sizeof head);
        close(fd);
    }
    return JudgeFormat(std::span<const uint8_t>(head, got > 0 ? static_cast<size_t>(got) : 0), path);
}

// Lowers one limit to `value` (never raises it: a program run under a lower
// limit keeps it). False when the limit cannot be set.
bool Limit(int resource, rlim_t value)
{
    rlimit current{};
    if (getrlimit(resource, &current) != 0)
        return false;
    const rlim_t hard = current.rlim_max == RLIM_INFINITY ? value : std::min(current.rlim_max, value);
    const rlim_t soft = std::min(hard, value);
    const rlimit wanted{soft, hard};
    return setrlimit(resource, &wanted) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    // First of all: a damaged file can make a parser allocate without end,
    // or loop. Without these limits no file is opened.
    // (Only the file's size and first bytes are read before: no parser has
    // seen it.)
    const pid_t parent = getppid();
    struct stat info {};
    const uint64_t fileSize = argc >= 3 && stat(argv[2], &info) == 0 ? static_cast<uint64_t>(info.st_size) : 0;
    const FileFormat format = argc >= 3 ? FormatOf(argv[2]) : FileFormat::Unknown;
    // Processor time: as long as the program would wait for us, so that we
    // end even when nobody is left to kill us.
    const rlim_t seconds =
        static_cast<rlim_t>(ReaderTimeoutMilliseconds(fileSize, format == FileFormat::Zip) / 1000 + 1);
    if (!Limit(RLIMIT_AS, kReaderAddressSpaceLimit) || !Limit(RLIMIT_CPU, seconds))
        Finish(kSetupFailed, "limits");
    if (std::signal(SIGPIPE, SIG_IGN) == SIG_ERR)
        Finish(kSetupFailed, "signals");
    // Should the program end while we loop (killed while it waits for us),
    // end with it. Had it ended before this line, we would have a new
    // parent already.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent)
        Finish(kSetupFailed, "parent");

    // Libraries may print diagnostics on standard output; the answer travels
    // on a descriptor of its own, and standard output goes nowhere.
    const int answer = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (answer < 0 || nowhere < 0 || dup2(nowhere, STDOUT_FILENO) < 0)
        _exit(4);
    close(nowhere);
    out.SetDescriptor(answer);

    const std::string_view command = argc >= 3 ? argv[1] : "";
    Request request;
    if (command == "tables" && argc == 3)
        request = Request::Tables;
    else if (command == "fields" && argc == 4)
        request = Request::Fields;
    else if (command == "rows" && argc == 4)
        request = Request::Rows;
    else
        Finish(kBadRequest, command);
    const char* path = argv[2];
    const char* table = argc == 4 ? argv[3] : "";

    switch (format) {
    case FileFormat::Access: AnswerFromAccess(request, path, table); break;
    case FileFormat::Zip: {
        const ZipArchive zip = OpenZip(path, fileSize);
        if (HasEntry(zip.get(), "content.xml"))
            AnswerFromOds(request, zip.get(), table);
        else if (HasEntry(zip.get(), "[Content_Types].xml"))
            AnswerFromXlsx(request, zip.get(), table);
        else
            Finish(kUnsupportedFormat, path); // another kind of zip file
        break;
    }
    case FileFormat::Ole2: AnswerFromXls(request, path, table); break;
    case FileFormat::Text: AnswerFromText(request, path, table); break;
    default: Finish(kUnsupportedFormat, path);
    }
    out.Frame(kEnd, {});
    out.Flush();
    return 0;
}
