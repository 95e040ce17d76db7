#include "db/ReaderClient.h"

#include "core/Text.h"
#include "db/Error.h"
#include "db/FileFormat.h"
#include "db/HeaderCheck.h"
#include "db/ReaderProcess.h"
#include "db/RecordOrder.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quvelin::db {

namespace {

namespace proto = protocol;

constexpr const char* kReaderName = "quvelin-reader";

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

std::atomic<uint64_t> budgetOverride{0};

// The default read budget. A field database of 10,000 readings takes about
// 1 MB of values, and a table a hundred times larger still takes well under
// 100 MB; the budget is there to refuse, with a clear message, a file that
// would otherwise push the machine into swapping or the program out of
// memory. A quarter of the machine's memory (the program also holds the
// grid's view, the working tables and the results, and the desktop needs
// the rest), at most 2 GiB, at least 256 MiB.
uint64_t DefaultBudget()
{
    constexpr uint64_t kMost = uint64_t{2} << 30, kLeast = uint64_t{256} << 20;
    const long pages = ::sysconf(_SC_PHYS_PAGES), pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return kMost;
    const uint64_t quarter = static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize) / 4;
    return std::clamp(quarter, kLeast, kMost);
}

uintmax_t FileSize(const std::filesystem::path& file)
{
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 ? static_cast<uintmax_t>(info.st_size) : 0;
}

// Whether the file is a zip container, judged as the reader judges it.
bool IsZip(const std::filesystem::path& file)
{
    uint8_t head[4] = {};
    ssize_t got = 0;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd >= 0) {
        got = ::read(fd, head, sizeof head);
        ::close(fd);
    }
    return JudgeFormat(std::span<const uint8_t>(head, got > 0 ? static_cast<size_t>(got) : 0), file) == FileFormat::Zip;
}

// What every request checks before the reader starts: the file's header
// (the file may have gone or changed since it was connected; what the header
// tells is said plainly, before any parser sees the file), the reader, and
// the table name.
Status Prepare(const std::filesystem::path& file, const std::filesystem::path& reader, bool named,
               std::u16string_view table)
{
    if (Status header = CheckDatabaseFile(file); !header)
        return header.error();
    if (!reader.is_absolute() || ::access(reader.c_str(), X_OK) != 0)
        return errors::ReaderMissing(reader);
    // A command line ends a name at its first NUL, which would then name
    // another table; no Jet name holds one.
    if (named && table.find(u'\0') != std::u16string_view::npos)
        return errors::TableNotFound(table);
    return {};
}

// Runs the reader on `decoder` and judges everything but the answer's
// content: how the reader ended, and whether the answer was whole.
Status Run(const std::filesystem::path& reader, std::vector<std::string> args, const std::filesystem::path& file,
           std::u16string_view table, AnswerDecoder& decoder)
{
    const ReaderExit exit = RunReaderProcess(reader, args, ReaderTimeout(FileSize(file), IsZip(file)), decoder);
    switch (exit.kind) {
    case ReaderExit::SpawnFailed:
        if (exit.error == ENOENT || exit.error == EACCES || exit.error == ENOEXEC || exit.error == ENOTDIR)
            return errors::ReaderMissing(reader);
        return errors::ReaderFailed(reader);
    case ReaderExit::Cancelled: return errors::Cancelled();
    case ReaderExit::TimedOut:
    case ReaderExit::Signalled: return errors::Damaged(file);
    case ReaderExit::Stopped:
    case ReaderExit::Exited: break;
    }
    // 127: the reader could not be run at all (its libraries are missing).
    if (exit.kind == ReaderExit::Exited && exit.status == 127 && decoder.BytesReceived() == 0)
        return errors::ReaderMissing(reader);
    switch (decoder.Finish()) {
    case AnswerDecoder::State::Complete: break;
    case AnswerDecoder::State::OverBudget: return errors::TooLarge(table, ReadBudget());
    case AnswerDecoder::State::OrderFieldMissing: return Status(); // judged by the caller, who knows the field
    default: return errors::Damaged(file);
    }
    if (decoder.failure) {
        if (exit.status == 0)
            return errors::Damaged(file);
        switch (*decoder.failure) {
        case proto::kTableNotFound: return errors::TableNotFound(table);
        case proto::kNotATable: return errors::SavedQuery(table);
        case proto::kUnsupportedFormat: return errors::UnknownFormat(file);
        case proto::kValueTooLong: return errors::ValueTooLong(file, FromUtf8(decoder.failureDetail));
        case proto::kSetupFailed: return errors::ReaderFailed(reader);
        case proto::kEncrypted: return errors::PasswordProtected(file);
        case proto::kUndecodable: {
            const std::string& d = decoder.failureDetail;
            const size_t tab = d.find('\t');
            return errors::Undecodable(file, FromUtf8(d.substr(0, tab)),
                                       tab == std::string::npos ? std::u16string() : FromUtf8(d.substr(tab + 1)));
        }
        case proto::kUnclosedQuote: return errors::UnclosedQuote(file, FromUtf8(decoder.failureDetail));
        default: return errors::Damaged(file);
        }
    }
    if (exit.status != 0)
        return errors::Damaged(file);
    return {};
}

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

uint64_t ReadBudget()
{
    const uint64_t set = budgetOverride.load(std::memory_order_relaxed);
    if (set != 0)
        return set;
    static const uint64_t standard = DefaultBudget();
    return standard;
}

void SetReadBudget(uint64_t bytes) { budgetOverride.store(bytes, std::memory_order_relaxed); }

std::chrono::milliseconds ReaderTimeout(uintmax_t fileSize, bool zipped)
{
    return std::chrono::milliseconds(proto::ReaderTimeoutMilliseconds(fileSize, zipped));
}

// An answer larger than this is no healthy answer: the reader is looping or
// writing garbage. Every value in an answer stands for bytes of the file;
// the most an answer grows is a Boolean's, one bit of the file and two bytes
// of the answer, which makes a table of nothing but Booleans answer about 14
// bytes per byte of its rows. A Byte column grows ninefold, text at most
// twofold. The answer is decoded as it comes and never held whole, so the
// limit needs no ceiling: the read budget bounds the memory.
uint64_t AnswerLimit(uintmax_t fileSize) { return (uint64_t{64} << 20) + 32 * static_cast<uint64_t>(fileSize); }

Result<ReaderAnswer> RunReader(ReaderRequest request, const std::filesystem::path& file, std::u16string_view table)
{
    const std::filesystem::path reader = ReaderExecutable();
    const bool fields = request == ReaderRequest::Fields;
    if (Status ready = Prepare(file, reader, fields, table); !ready)
        return ready.error();
    std::vector<std::string> args{fields ? "fields" : "tables", file.string()};
    if (fields)
        args.push_back(ToUtf8(table));
    AnswerDecoder decoder({fields ? AnswerDecoder::Request::Fields : AnswerDecoder::Request::Tables, {},
                           AnswerLimit(FileSize(file)), UINT64_MAX, 0});
    if (Status run = Run(reader, std::move(args), file, table, decoder); !run)
        return run.error();
    return ReaderAnswer{std::move(decoder.tables), std::move(decoder.fields), std::move(decoder.encoding)};
}

Result<RecordSet> ReadRecords(const std::filesystem::path& file, std::u16string_view table,
                              std::u16string_view orderField)
{
    const std::filesystem::path reader = ReaderExecutable();
    if (Status ready = Prepare(file, reader, true, table); !ready)
        return ready.error();
    const uintmax_t size = FileSize(file);
    // A row takes some bytes of the file: a row-count hint beyond that is
    // no reason to reserve room.
    AnswerDecoder decoder({AnswerDecoder::Request::Rows, std::u16string(orderField), AnswerLimit(size), ReadBudget(),
                           size / 4 + 1});
    if (Status run = Run(reader, {"rows", file.string(), ToUtf8(table)}, file, table, decoder); !run)
        return run.error();
    if (decoder.state() == AnswerDecoder::State::OrderFieldMissing)
        return errors::FieldNotFound(table, orderField);

    RecordSet records;
    records.rowCount = decoder.rows;
    records.fieldNames.reserve(decoder.fields.size());
    for (FieldInfo& field : decoder.fields)
        records.fieldNames.push_back(std::move(field.name));
    records.columns.reserve(decoder.columns.size());
    for (DecodedColumn& column : decoder.columns)
        records.columns.push_back(column.Take());
    const std::vector<uint32_t> order =
        SortedRows(decoder.columns[decoder.orderColumn].Keys(), records.columns[decoder.orderColumn]);
    if (!order.empty())
        for (Column& column : records.columns)
            column = column.Gather(order);
    return records;
}

} // namespace quvelin::db
