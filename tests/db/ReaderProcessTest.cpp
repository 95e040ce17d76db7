// The reader process as the program runs it: what it inherits, what it may
// leave behind, and what its libraries may print.

#include "Fixtures.h"

#include "core/Text.h"
#include "db/Cancel.h"
#include "db/Load.h"
#include "db/ReaderClient.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/time.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quvelin::db {
namespace {

using quvelin::testing::DbTest;
using quvelin::testing::ReadingsTable;
namespace mw = quvelin::mdbwriter;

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

// True once the process has ended, waiting up to two seconds: a killed
// process ends a moment after the signal was sent.
bool EndsSoon(pid_t pid)
{
    for (int i = 0; i < 200; ++i) {
        if (!Running(pid))
            return true;
        ::usleep(10'000);
    }
    return false;
}

// The processes whose parent is `parent`.
std::vector<pid_t> ChildrenOf(pid_t parent)
{
    std::vector<pid_t> children;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream stat(entry.path() / "stat");
        std::string text;
        if (!std::getline(stat, text) || text.rfind(')') == std::string::npos)
            continue;
        std::istringstream rest(text.substr(text.rfind(')') + 2));
        char state = 0;
        pid_t ppid = 0;
        if (rest >> state >> ppid && ppid == parent)
            children.push_back(std::stoi(name));
    }
    return children;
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
    EXPECT_TRUE(status.ok()) << DebugText(status.error());
}

TEST_F(ReaderProcessTest, LeavesNoDescriptorChildOrGrandchildBehind)
{
    const size_t before = OpenDescriptors();
    const auto pidFile = folder / "grandchild.pid";
    const Error damaged = errors::Damaged(file);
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
            EXPECT_EQ(status.error(), damaged) << c.script;
        }
    }
    pid_t grandchild = 0;
    ASSERT_TRUE(std::ifstream(pidFile) >> grandchild);
    EXPECT_TRUE(EndsSoon(grandchild));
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

TEST_F(ReaderProcessTest, ReadsWhenTheProgramWasStartedWithSigchldIgnored)
{
    // A shell's `trap '' CHLD` (or SA_NOCLDWAIT) lets the kernel reap every
    // child at once, and with it the reader's exit status.
    struct Case {
        const char* what;
        struct sigaction action;
    };
    Case cases[] = {{"ignored", {}}, {"handled without zombies", {}}};
    cases[0].action.sa_handler = SIG_IGN;
    cases[1].action.sa_handler = [](int) {};
    cases[1].action.sa_flags = SA_NOCLDWAIT | SA_RESTART;
    for (Case& c : cases) {
        sigemptyset(&c.action.sa_mask);
        struct sigaction previous {};
        ASSERT_EQ(::sigaction(SIGCHLD, &c.action, &previous), 0);
        Connection connection;
        const Status connected = ConnectChosenDatabase(connection, file);
        Query query(connection);
        WorkingTables tables;
        const auto grid = LoadRecords(query, MethodOneSpec(), GridColumns::AllFields, tables);
        const Status failing = ConnectWithFakeReader("printf 'E\\000\\000\\000\\000'; exit 3");
        ::sigaction(SIGCHLD, &previous, nullptr);
        ASSERT_TRUE(connected.ok()) << c.what << ": " << DebugText(connected.error());
        ASSERT_TRUE(grid.ok()) << c.what << ": " << DebugText(grid.error());
        EXPECT_EQ(tables.IDArray, (Column{u"1", u"2", u"3"})) << c.what;
        // The exit status still counts: a complete answer from a failed reader is no answer.
        ASSERT_FALSE(failing.ok()) << c.what;
        EXPECT_EQ(failing.error(), errors::Damaged(file)) << c.what;
    }
}

TEST_F(ReaderProcessTest, StartsTheReaderWithAFixedEnvironment)
{
    // Variables that would change how libmdb or iconv read a file (Access 97
    // text is decoded by MDB_JET3_CHARSET's character set) never reach it.
    const char* const names[] = {"MDB_JET3_CHARSET", "MDBICONV", "MDBOPTS", "GCONV_PATH", "LANG"};
    for (const char* name : names)
        ::setenv(name, "x", 1);
    const auto dump = folder / "environ";
    const Status status =
        ConnectWithFakeReader("cat /proc/$$/environ >'" + dump.string() + "'\n" + kEmptyAnswer);
    for (const char* name : names)
        ::unsetenv(name);
    ASSERT_TRUE(status.ok()) << DebugText(status.error());
    std::ifstream in(dump, std::ios::binary);
    const std::string environment(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(environment, std::string("LC_ALL=C\0", 9));
}

TEST_F(ReaderProcessTest, ReadsThroughSignalsThatInterruptItsWaits)
{
    // A signal handler installed without SA_RESTART makes every wait of the
    // program return early; the answer must still be read whole.
    mw::DatabaseDef def;
    def.tables.push_back(ReadingsTable(u"ziyinku", 20000));
    const auto big = Write(def, "big.mdb");
    struct sigaction handler {}, previous {};
    handler.sa_handler = [](int) {};
    sigemptyset(&handler.sa_mask);
    ASSERT_EQ(::sigaction(SIGALRM, &handler, &previous), 0);
    const itimerval often{{0, 200}, {0, 200}}, off{};
    ::setitimer(ITIMER_REAL, &often, nullptr);
    Connection connection;
    const Status connected = ConnectChosenDatabase(connection, big);
    Query query(connection);
    WorkingTables tables;
    const auto grid = LoadRecords(query, MethodOneSpec(), GridColumns::AllFields, tables);
    ::setitimer(ITIMER_REAL, &off, nullptr);
    ::sigaction(SIGALRM, &previous, nullptr);
    ASSERT_TRUE(connected.ok()) << DebugText(connected.error());
    ASSERT_TRUE(grid.ok()) << DebugText(grid.error());
    ASSERT_EQ(tables.IDArray.size(), 20000u);
    EXPECT_EQ(tables.IDArray.back(), u"20000");
}

TEST_F(ReaderProcessTest, AGarbledAnswerIsReadAsDamagedAndNothingWorse)
{
    // A true answer of every kind of value, then copies of it with bytes
    // changed or cut off, as a reader gone wrong might send them.
    mw::TableDef table{u"t",
                       {{u"ID", mw::ColumnType::Long},
                        {u"text", mw::ColumnType::Text, 20},
                        {u"memo", mw::ColumnType::Memo},
                        {u"x", mw::ColumnType::Double},
                        {u"when", mw::ColumnType::DateTime},
                        {u"ok", mw::ColumnType::Boolean}},
                       {}};
    for (int i = 0; i < 12; ++i)
        table.rows.push_back({mw::Value(i % 5), mw::Value(i % 4 ? u"字𠮶 " + FromUtf8(std::to_string(i)) : u""),
                              i % 3 ? mw::Value(std::u16string(70 + i, u'记')) : mw::Value(), mw::Value(i * 0.5),
                              mw::Value(mw::MakeDateTime(2000 + i, 1, 2, i)), mw::Value(i % 2 == 0)});
    mw::DatabaseDef def;
    def.tables.push_back(table);
    const auto source = Write(def, "source.mdb");
    const auto answer = folder / "answer";
    const std::string read = "'" + reader.string() + "' rows '" + source.string() + "' t >'" + answer.string() + "'";
    ASSERT_EQ(std::system(read.c_str()), 0);
    std::string good;
    {
        std::ifstream in(answer, std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(good.size(), 1000u);

    const Error damaged = errors::Damaged(file);
    std::mt19937 random(77);
    int accepted = 0, refused = 0;
    for (int n = 0; n < 120; ++n) {
        std::string bytes = good;
        if (n % 3 == 2) {
            bytes.resize(random() % bytes.size());
        } else {
            for (int k = 1 + static_cast<int>(random() % 4); k > 0; --k)
                bytes[random() % bytes.size()] ^= static_cast<char>(1 + random() % 255);
        }
        std::ofstream(answer, std::ios::binary | std::ios::trunc) << bytes;
        const auto fake = folder / "fake-reader";
        std::ofstream(fake) << "#!/bin/sh\n[ \"$1\" = rows ] && exec cat '" << answer.string() << "'\n"
                            << kEmptyAnswer << "\n";
        std::filesystem::permissions(fake, std::filesystem::perms::owner_all);
        SetReaderExecutable(fake);
        Connection connection;
        ASSERT_TRUE(ConnectChosenDatabase(connection, file).ok());
        Query query(connection);
        query.SetText(u"select * from t order by [text]");
        const Status opened = query.Open();
        SetReaderExecutable(reader);
        if (opened.ok()) {
            ++accepted;
            for (query.First(); !query.Eof(); query.Next())
                EXPECT_TRUE(query.FieldByName(u"memo").ok());
        } else {
            ++refused;
            // A changed name may also leave the order field missing.
            EXPECT_TRUE(opened.error() == damaged || opened.error().code == ErrorCode::FieldNotFound)
                << n << ": " << DebugText(opened.error());
        }
    }
    EXPECT_GT(accepted, 0); // changed values are still well-formed answers
    EXPECT_GT(refused, 0);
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
    ASSERT_TRUE(connected.ok()) << DebugText(connected.error());
    ASSERT_TRUE(grid.ok()) << DebugText(grid.error());
    EXPECT_EQ(tables.IDArray, (Column{u"1", u"2", u"3"}));

    // The reader itself, run with the option set, answers the same bytes.
    const std::string run = "'" + reader.string() + "' rows '" + file.string() + "' ziyinku 2>/dev/null >'";
    const auto plain = folder / "plain", told = folder / "told";
    ASSERT_EQ(std::system((run + plain.string() + "'").c_str()), 0);
    ASSERT_EQ(std::system(("MDBOPTS=debug_all " + run + told.string() + "'").c_str()), 0);
    auto bytes = [](const std::filesystem::path& f) {
        std::ifstream in(f, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_GT(bytes(plain).size(), 0u);
    EXPECT_EQ(bytes(told), bytes(plain));
}

TEST_F(ReaderProcessTest, AReaderStuckOnAFileEndsWhenTheProgramIsKilled)
{
    // A user who kills the frozen program must not be left with a reader
    // spinning on the damaged file.
    const auto samples = quvelin::testing::SamplesFolder();
    if (samples.empty())
        GTEST_SKIP() << "the shared .mdb samples are not at " << QUVELIN_MDB_SAMPLES;
    const auto stuck = samples / "damaged" / "hang-truncated.mdb";
    Watch(stuck);
    const pid_t program = ::fork();
    ASSERT_GE(program, 0);
    if (program == 0) {
        Connection connection;
        ConnectChosenDatabase(connection, stuck);
        ::_exit(0);
    }
    pid_t orphan = 0;
    for (int i = 0; i < 300 && orphan == 0; ++i) {
        const auto children = ChildrenOf(program);
        if (children.empty())
            ::usleep(10'000);
        else
            orphan = children.front();
    }
    ::usleep(50'000); // the reader is past its start and reading
    ::kill(program, SIGKILL);
    ::waitpid(program, nullptr, 0);
    ASSERT_NE(orphan, 0);
    EXPECT_TRUE(EndsSoon(orphan));
    if (Running(orphan))
        ::kill(orphan, SIGKILL);
}

TEST_F(ReaderProcessTest, AFileThatIsNoRegularFileIsRefusedWithoutWaiting)
{
    // Opening a named pipe for reading waits for a writer that never comes.
    const auto fifo = folder / "pipe.mdb";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::filesystem::path file;
    };
    const Case cases[] = {{fifo}, {"/dev/zero"}};
    for (const Case& c : cases) {
        Connection connection;
        const Status status = ConnectChosenDatabase(connection, c.file);
        ASSERT_FALSE(status.ok());
        EXPECT_EQ(status.error(), errors::CannotOpenFile(c.file));
    }
}

TEST_F(ReaderProcessTest, ACancelledReadEndsItsReaderAtOnceAndSaysSo)
{
    const auto pidFile = folder / "reader.pid";
    Cancellation cancellation;
    std::thread user([&] {
        // The user cancels once the reader is running (and would run for minutes).
        for (int i = 0; i < 500 && !std::filesystem::exists(pidFile); ++i)
            ::usleep(10'000);
        ::usleep(50'000);
        cancellation.Cancel();
    });
    const auto start = std::chrono::steady_clock::now();
    Status status;
    {
        CancellationScope scope(cancellation);
        status = ConnectWithFakeReader("echo $$ >'" + pidFile.string() + "'\nexec sleep 300");
    }
    const auto took = std::chrono::steady_clock::now() - start;
    user.join();
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error(), errors::Cancelled());
    EXPECT_LT(took, std::chrono::seconds(3));
    std::ifstream in(pidFile);
    pid_t pid = 0;
    ASSERT_TRUE(in >> pid);
    EXPECT_TRUE(EndsSoon(pid));

    // Outside the scope, reads are not cancelled.
    EXPECT_TRUE(ConnectWithFakeReader(kEmptyAnswer).ok());
}

} // namespace
} // namespace quvelin::db
