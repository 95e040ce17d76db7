// The reader process as the program runs it: what it inherits, what it may
// leave behind, and what its libraries may print.

#include "Fixtures.h"

#include "core/Text.h"
#include "db/Load.h"
#include "db/ReaderClient.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quvelin::db {
namespace {

using quvelin::testing::DbTest;
using quvelin::testing::ReadingsTable;
namespace mw = quvelin::mdbwriter;

std::u16string U16(const std::filesystem::path& path) { return FromUtf8(path.string()); }

size_t OpenDescriptors()
{
    size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++n;
    return n - 1; // the iterator's own
}

// True while a process of that id exists and has not ended.
bool Running(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(stat, text))
        return false;
    const size_t close = text.rfind(')');
    return close != std::string::npos && close + 2 < text.size() && text[close + 2] != 'Z';
}

class ReaderProcessTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        mw::DatabaseDef def;
        def.tables.push_back(ReadingsTable(u"ziyinku", 3));
        file = Write(def);
        reader = ReaderExecutable();
    }
    void TearDown() override
    {
        SetReaderExecutable(reader);
        DbTest::TearDown();
    }
    // Runs a shell script as the reader for one connect.
    Status ConnectWithFakeReader(const std::string& script)
    {
        const auto fake = folder / "fake-reader";
        std::ofstream(fake) << "#!/bin/sh\n" << script << "\n";
        std::filesystem::permissions(fake, std::filesystem::perms::owner_all);
        SetReaderExecutable(fake);
        Connection connection;
        const Status status = ConnectChosenDatabase(connection, file);
        SetReaderExecutable(reader);
        return status;
    }

    std::filesystem::path file, reader;
};

constexpr const char* kEmptyAnswer = "printf 'E\\000\\000\\000\\000'";

TEST_F(ReaderProcessTest, InheritsNoDescriptorOfTheProgram)
{
    const int leaky = ::open("/dev/null", O_RDONLY); // no close-on-exec, as some libraries leave them
    ASSERT_GE(leaky, 0);
    const Status status = ConnectWithFakeReader("[ -e /proc/$$/fd/" + std::to_string(leaky) + " ] && exit 1\n"
                                                + kEmptyAnswer);
    ::close(leaky);
    EXPECT_TRUE(status.ok()) << ToUtf8(status.error());
}

TEST_F(ReaderProcessTest, LeavesNoDescriptorChildOrGrandchildBehind)
{
    const size_t before = OpenDescriptors();
    const auto pidFile = folder / "grandchild.pid";
    const std::string damaged = ToUtf8(u"数据库文件已损坏或无法读取：");
    struct Case {
        std::string script;
        bool ok;
    };
    const Case cases[] = {
        {kEmptyAnswer, true},
        {"kill -KILL $$", false},
        {"printf 'garbage'", false},
        {"exec cat /dev/zero", false}, // never ends its answer
        // A process the reader starts must not outlive the request.
        {"sleep 300 </dev/null >/dev/null 2>&1 & echo $! >'" + pidFile.string() + "'\n" + kEmptyAnswer, true},
    };
    for (const Case& c : cases) {
        const Status status = ConnectWithFakeReader(c.script);
        EXPECT_EQ(status.ok(), c.ok) << c.script;
        if (!c.ok) {
            EXPECT_EQ(ToUtf8(status.error()), damaged + file.string()) << c.script;
        }
    }
    pid_t grandchild = 0;
    ASSERT_TRUE(std::ifstream(pidFile) >> grandchild);
    EXPECT_FALSE(Running(grandchild));
    if (Running(grandchild))
        ::kill(grandchild, SIGKILL);

    // Real reads, good and failing, as a session makes them.
    Connection connection;
    ASSERT_TRUE(ConnectChosenDatabase(connection, file).ok());
    Query query(connection);
    WorkingTables tables;
    for (const std::u16string table : {u"ziyinku", u"nothere"})
        LoadRecords(query, {table, {u"ID", u"zimu", u"sheng", u"yun", u"diao"}}, GridColumns::AllFields, tables);
    EXPECT_EQ(tables.IDArray.size(), 3u);

    EXPECT_EQ(OpenDescriptors(), before);
    errno = 0;
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1); // no child left, not even a zombie
    EXPECT_EQ(errno, ECHILD);
}

TEST_F(ReaderProcessTest, ReadsWhateverLibmdbIsToldToPrint)
{
    // libmdb's debugging options print on standard output; the answer must
    // not be mixed with them.
    const char* previous = std::getenv("MDBOPTS");
    const std::string saved = previous ? previous : "";
    ::setenv("MDBOPTS", "debug_all", 1);
    Connection connection;
    const Status connected = ConnectChosenDatabase(connection, file);
    Query query(connection);
    WorkingTables tables;
    const auto grid = LoadRecords(query, MethodOneSpec(), GridColumns::AllFields, tables);
    if (previous)
        ::setenv("MDBOPTS", saved.c_str(), 1);
    else
        ::unsetenv("MDBOPTS");
    ASSERT_TRUE(connected.ok()) << ToUtf8(connected.error());
    ASSERT_TRUE(grid.ok()) << ToUtf8(grid.error());
    EXPECT_EQ(tables.IDArray, (std::vector<std::u16string>{u"1", u"2", u"3"}));
}

TEST_F(ReaderProcessTest, AFileThatIsNoRegularFileIsRefusedWithoutWaiting)
{
    // Opening a named pipe for reading waits for a writer that never comes.
    const auto fifo = folder / "pipe.mdb";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::filesystem::path file;
        std::u16string prefix;
    };
    const Case cases[] = {
        {fifo, u"无法打开数据库文件："},
        {"/dev/zero", u"无法打开数据库文件："},
    };
    for (const Case& c : cases) {
        Connection connection;
        const Status status = ConnectChosenDatabase(connection, c.file);
        EXPECT_EQ(status.error(), c.prefix + U16(c.file));
    }
}

} // namespace
} // namespace quvelin::db
