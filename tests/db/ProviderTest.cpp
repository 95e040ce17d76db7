// Connections and queries: opening files, listing tables and fields, walking
// a query, and every refusal with its message.

#include "Fixtures.h"

#include "db/Load.h"
#include "db/ReaderClient.h"

#include <cstring>
#include <fstream>
#include <optional>

namespace quvelin::db {
namespace {

using quvelin::testing::DbTest;
using quvelin::testing::ReadingsTable;
namespace mw = quvelin::mdbwriter;

// Widens each UTF-8 code unit to one char16_t, giving the path text that error arguments and
// connection strings are compared with.
std::u16string U16(const std::filesystem::path& path)
{
    const std::u8string u8 = path.u8string();
    return std::u16string(u8.begin(), u8.end()); // test paths below are ASCII unless built from u16
}

class ProviderTest : public DbTest {};

TEST_F(ProviderTest, ListsEveryTableInCatalogOrderAndHidesOnlyTheFourNames)
{
    mw::DatabaseDef def;
    // The tables are added in this order, and the listing must keep it.
    def.tables.push_back(ReadingsTable(u"字表", 3));
    def.tables.push_back(ReadingsTable(u"B c", 0));
    def.tables.push_back(ReadingsTable(u"a𠮶", 1));
    Connection connection;
    ASSERT_TRUE(ConnectChosenDatabase(connection, Write(def)).ok());

    const auto tables = connection.ListTables();
    ASSERT_TRUE(tables.ok()) << DebugText(tables.error());
    std::vector<std::u16string> names, system;
    for (const TableEntry& entry : *tables)
        (entry.kind == TableKind::SystemTable ? system : names).push_back(entry.name);
    EXPECT_EQ(names, (std::vector<std::u16string>{u"字表", u"B c", u"a𠮶"}));
    EXPECT_EQ(system, (std::vector<std::u16string>{u"MSysObjects", u"MSysACEs", u"MSysQueries", u"MSysRelationships",
                                                   u"MSysAccessObjects"}));
    // Of the system tables, only MSysAccessObjects stays visible, and it comes first because it
    // comes first in the catalog.
    EXPECT_EQ(VisibleTableNames(*tables), (std::vector<std::u16string>{u"MSysAccessObjects", u"字表", u"B c", u"a𠮶"}));
}

TEST(VisibleTableNames, ComparesTheFourNamesExactly)
{
    // A name is hidden only when it matches one of the four exactly, with case and trailing space
    // counting. A system table with another name, such as MSysNameMap, stays visible.
    const std::vector<TableEntry> tables = {
        {u"MSysObjects", TableKind::SystemTable}, {u"msysobjects", TableKind::Table},
        {u"MSysACEs", TableKind::SystemTable},    {u"MSysQueries ", TableKind::Table},
        {u"Z", TableKind::Table},                 {u"MSysRelationships", TableKind::SystemTable},
        {u"MSysQueries", TableKind::SystemTable}, {u"MSysNameMap", TableKind::SystemTable},
    };
    EXPECT_EQ(VisibleTableNames(tables),
              (std::vector<std::u16string>{u"msysobjects", u"MSysQueries ", u"Z", u"MSysNameMap"}));
}

TEST_F(ProviderTest, ListsFieldsInColumnOrderMatchingTheTableIgnoringCase)
{
    mw::DatabaseDef def;
    def.tables.push_back({u"Readings",
                          {{u"编号", mw::ColumnType::Long},
                           {u"Zi Mu", mw::ColumnType::Text},
                           {u"𠮶", mw::ColumnType::Memo},
                           {u"when", mw::ColumnType::DateTime}},
                          {}});
    Connection connection;
    ASSERT_TRUE(ConnectChosenDatabase(connection, Write(def)).ok());
    // The table is found whatever the case of its name, and the fields come back in column order.
    const auto fields = connection.ListFields(u"rEADINGS");
    ASSERT_TRUE(fields.ok());
    EXPECT_EQ(*fields, (std::vector<std::u16string>{u"编号", u"Zi Mu", u"𠮶", u"when"}));

    // A prefix of the name, and the real name followed by a NUL and more (built with length 10),
    // are both refused. The error quotes the name as it was given.
    for (const std::u16string& table : {std::u16string(u"Reading"), std::u16string(u"Readings\0x", 10)}) {
        const auto missing = connection.ListFields(table);
        ASSERT_FALSE(missing.ok());
        EXPECT_EQ(missing.error(), errors::TableNotFound(table));
    }
}

TEST_F(ProviderTest, QueryWalksEveryRecordOnceAndReadsFieldsByName)
{
    mw::DatabaseDef def;
    def.tables.push_back(ReadingsTable(u"ziyinku", 3));
    def.tables.push_back(ReadingsTable(u"empty", 0));
    Connection connection;
    ASSERT_TRUE(ConnectChosenDatabase(connection, Write(def)).ok());

    Query query(connection);
    // Close on a query that was never opened does nothing.
    query.Close(); // closing a closed query does nothing
    // The text needs an ORDER BY clause: without one, Open gives QuerySyntax, as the next test
    // shows.
    query.SetText(u"SELECT * FROM ziyinku ORDER BY id");
    ASSERT_TRUE(query.Open().ok());
    std::vector<std::u16string> ids;
    for (query.First(); !query.Eof(); query.Next()) {
        ids.push_back(*query.FieldByName(u"ID"));
        // FieldByName ignores case, so both spellings read the same value.
        EXPECT_EQ(*query.FieldByName(u"ZIMU"), *query.FieldByName(u"zimu"));
    }
    EXPECT_EQ(ids, (std::vector<std::u16string>{u"1", u"2", u"3"}));
    // Once Eof is reached, reading a field fails.
    EXPECT_FALSE(query.FieldByName(u"ID").ok()); // past the last record

    query.First();
    const auto missing = query.FieldByName(u"tone");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error(), errors::FieldNotFound(u"ziyinku", u"tone"));

    // Lowercase keywords and bracketed names are accepted.
    query.SetText(u"select * from [empty] order by [ID]");
    ASSERT_TRUE(query.Open().ok());
    // An empty table is at Eof right after Open, yet its five field names are still reported.
    EXPECT_TRUE(query.Eof());
    EXPECT_EQ(query.Records().fieldNames.size(), 5u);

    query.Close();
    EXPECT_FALSE(query.Active());
    // After Close, Eof reads true as well.
    EXPECT_TRUE(query.Eof());
}

TEST_F(ProviderTest, QueryRefusesBadTextMissingTablesAndFields)
{
    mw::DatabaseDef def;
    def.tables.push_back(ReadingsTable(u"ziyinku", 2));
    Connection connection;
    ASSERT_TRUE(ConnectChosenDatabase(connection, Write(def)).ok());
    struct Case {
        std::u16string text;
        Error error;
    };
    const Case cases[] = {
        {u"select * from ziyinku", errors::QuerySyntax(u"select * from ziyinku")},
        {u"select * from nothere order by ID", errors::TableNotFound(u"nothere")},
        {u"select * from ziyinku order by [I D]", errors::FieldNotFound(u"ziyinku", u"I D")},
    };
    for (const Case& c : cases) {
        Query query(connection);
        query.SetText(c.text);
        const Status status = query.Open();
        ASSERT_FALSE(status.ok());
        EXPECT_EQ(status.error(), c.error);
        // A failed Open leaves the query inactive.
        EXPECT_FALSE(query.Active());
    }

    // A query on a connection that never connected cannot open.
    Connection never;
    Query unconnected(never);
    unconnected.SetText(u"select * from ziyinku order by ID");
    EXPECT_FALSE(unconnected.Open().ok());
}

TEST_F(ProviderTest, RefusesFilesItCannotReadNamingThem)
{
    mw::DatabaseDef locked;
    locked.tables.push_back(ReadingsTable(u"ziyinku", 2));
    locked.password = u"secret";
    const auto lockedFile = Write(locked, "locked.mdb");
    const auto textFile = folder / "notes.mdb";
    // A text file under an .mdb name is refused, since the bytes, not the name, decide an Access
    // file.
    std::ofstream(textFile) << "ID,zimu\n1,a\n";
    const auto emptyFile = folder / "empty.mdb";
    // The temporary stream creates an empty file and closes it.
    std::ofstream{emptyFile};
    mw::DatabaseDef good;
    good.tables.push_back(ReadingsTable(u"ziyinku", 1));
    std::vector<uint8_t> shortFile = mw::BuildDatabase(good);
    // Only the header page is left, so the file reads as damaged rather than as foreign.
    shortFile.resize(4096); // the header page alone
    const auto headerOnly = WriteBytes(shortFile, "header-only.mdb");

    struct Case {
        std::filesystem::path file;
        ErrorCode code;
    };
    const Case cases[] = {
        {folder / "missing.mdb", ErrorCode::FileMissing},
        {folder / "no-such-folder" / "a.mdb", ErrorCode::FileMissing},
        {textFile, ErrorCode::NotAccessDatabase},
        {emptyFile, ErrorCode::NotAccessDatabase},
        {folder, ErrorCode::NotAccessDatabase},
        {lockedFile, ErrorCode::PasswordProtected},
        {headerOnly, ErrorCode::Damaged},
    };
    for (const Case& c : cases) {
        Connection connection;
        // Connecting through the connection string avoids ConnectChosenDatabase and tests Connect
        // directly.
        connection.SetConnectionString(JetConnectionString(U16(c.file)));
        const Status status = connection.Connect();
        ASSERT_FALSE(status.ok()) << c.file;
        // Each refusal carries one argument, the path as given.
        EXPECT_EQ(status.error(), (Error{c.code, {U16(c.file)}}));
        // A failed Connect leaves the connection unconnected.
        EXPECT_FALSE(connection.Connected());
    }
}

// The same database with an ACE (.accdb) header of the given version.
std::vector<uint8_t> AsAce(std::vector<uint8_t> bytes, uint8_t version)
{
    // The 15-byte magic is written from offset 4, and the version goes in byte 0x14.
    std::memcpy(bytes.data() + 4, "Standard ACE DB", 15);
    bytes[0x14] = version;
    return bytes;
}

TEST_F(ProviderTest, ReadsAccdbHeadersAndRefusesEncryptedOrPasswordProtectedOnes)
{
    mw::DatabaseDef def;
    def.tables.push_back(ReadingsTable(u"ziyinku", 3));
    const std::vector<uint8_t> plain = mw::BuildDatabase(def);
    def.password = u"秘密";
    const std::vector<uint8_t> withPassword = mw::BuildDatabase(def);
    std::vector<uint8_t> encrypted = AsAce(plain, 3);
    encrypted[0x3E] ^= 0x5A; // a non-zero encoding key, under the header's mask

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::optional<ErrorCode> error; // none: it loads
    };
    const Case cases[] = {
        {"ACE 12 (2007)", AsAce(plain, 2), std::nullopt},
        {"ACE 14 (2010)", AsAce(plain, 3), std::nullopt},
        {"ACE 17", AsAce(plain, 6), std::nullopt},
        {"with a password", AsAce(withPassword, 2), ErrorCode::PasswordProtected},
        {"encrypted", encrypted, ErrorCode::PasswordProtected},
        {"a version libmdb does not know", AsAce(plain, 7), ErrorCode::NotAccessDatabase},
        {"ACE magic with a Jet version", AsAce(plain, 1), ErrorCode::NotAccessDatabase},
    };
    for (const Case& c : cases) {
        // Each case's label becomes its file name, with the .accdb extension.
        const auto file = WriteBytes(c.bytes, std::string(c.what) + ".accdb");
        Connection connection;
        const Status status = ConnectChosenDatabase(connection, file);
        if (!c.error) {
            ASSERT_TRUE(status.ok()) << c.what << ": " << DebugText(status.error());
            Query query(connection);
            WorkingTables tables;
            // The accepted headers must also load all three records, not just connect.
            const auto grid = LoadRecords(query, MethodOneSpec(), GridColumns::AllFields, tables);
            ASSERT_TRUE(grid.ok()) << c.what << ": " << DebugText(grid.error());
            EXPECT_EQ(tables.IDArray, (Column{u"1", u"2", u"3"})) << c.what;
        } else {
            ASSERT_FALSE(status.ok()) << c.what;
            // The error quotes the file as FileText renders it.
            EXPECT_EQ(status.error(), (Error{*c.error, {FileText(file)}})) << c.what;
        }
    }
}

TEST_F(ProviderTest, AFailedChoiceLeavesThePreviousConnectionAsItWas)
{
    mw::DatabaseDef def;
    def.tables.push_back(ReadingsTable(u"first", 2));
    const auto first = Write(def, "first.mdb");
    Connection connection;
    ASSERT_TRUE(ConnectChosenDatabase(connection, first).ok());
    const std::u16string before = connection.ConnectionString();
    // The query is bound to the connection before the failed choice, and must still work after it.
    Query query(connection);

    const auto bad = folder / "bad.mdb";
    std::ofstream(bad) << "not a database";
    const Status failed = ConnectChosenDatabase(connection, bad);
    EXPECT_FALSE(failed.ok());
    // The failed choice keeps the earlier connection, its string and its path.
    EXPECT_TRUE(connection.Connected());
    EXPECT_EQ(connection.ConnectionString(), before);
    EXPECT_EQ(connection.Path(), first);
    query.SetText(u"select * from first order by ID");
    EXPECT_TRUE(query.Open().ok());

    def.tables[0].name = u"second";
    const auto second = Write(def, "second.mdb");
    ASSERT_TRUE(ConnectChosenDatabase(connection, second).ok());
    EXPECT_EQ(connection.Path(), second);
    // The same Query object reads from the newly chosen database.
    query.SetText(u"select * from second order by ID"); // the query follows its connection
    EXPECT_TRUE(query.Open().ok());
}

TEST_F(ProviderTest, AFileGoneSinceConnectingIsReportedAsMissing)
{
    mw::DatabaseDef def;
    def.tables.push_back(ReadingsTable(u"ziyinku", 2));
    const auto file = folder / "gone.mdb";
    // The file is written without Write, so it is not watched. The file is deleted below, and a
    // watched snapshot would no longer match.
    mw::WriteDatabase(def, file);
    Connection connection;
    ASSERT_TRUE(ConnectChosenDatabase(connection, file).ok());
    std::filesystem::remove(file);
    const Error missing = errors::FileMissing(file);
    Query query(connection);
    query.SetText(u"select * from ziyinku order by ID");
    // Once the file is gone, opening a query, listing tables and listing fields all report
    // FileMissing naming it.
    EXPECT_EQ(query.Open().error(), missing);
    EXPECT_EQ(connection.ListTables().error(), missing);
    EXPECT_EQ(connection.ListFields(u"ziyinku").error(), missing);
}

TEST_F(ProviderTest, OpensTheDefaultDatabaseBesideTheProgram)
{
    Connection connection;
    const Status missing = OpenDefaultDatabase(connection, folder);
    ASSERT_FALSE(missing.ok());
    // With no default file, the error names the path that was expected: fangyan.mdb in the given
    // folder.
    EXPECT_EQ(missing.error(), errors::FileMissing(folder / "fangyan.mdb"));

    mw::DatabaseDef def;
    def.tables.push_back(ReadingsTable(u"ziyinku", 2));
    Write(def, "fangyan.mdb");
    ASSERT_TRUE(OpenDefaultDatabase(connection, folder).ok());
    EXPECT_TRUE(connection.Connected());
    // The connection string holds the default file's full path.
    EXPECT_EQ(PathFromConnectionString(connection.ConnectionString()), U16(folder / "fangyan.mdb"));
}

TEST_F(ProviderTest, AMissingReaderIsReportedByName)
{
    mw::DatabaseDef def;
    def.tables.push_back(ReadingsTable(u"ziyinku", 1));
    const auto file = Write(def);
    // The real reader path is saved and restored before the assertions, so later tests use it.
    const std::filesystem::path reader = ReaderExecutable();
    SetReaderExecutable(folder / "quvelin-reader");
    Connection connection;
    const Status status = ConnectChosenDatabase(connection, file);
    SetReaderExecutable(reader);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error(), errors::ReaderMissing(folder / "quvelin-reader"));
    // After the restore, the same file connects.
    EXPECT_TRUE(ConnectChosenDatabase(connection, file).ok());
}

TEST_F(ProviderTest, FindsTheReaderInTheProgramFolderOrTheInstalledLibexecNeverTheWorkingDirectory)
{
    mw::DatabaseDef def;
    def.tables.push_back(ReadingsTable(u"ziyinku", 1));
    const auto file = Write(def);
    const std::filesystem::path real = ReaderExecutable();
    namespace fs = std::filesystem;
    const fs::path beside = folder / "app", prefix = folder / "usr";
    fs::create_directories(beside);
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "libexec" / "quvelin");
    // A symlink to the real reader is placed both beside the program and under
    // prefix/libexec/quvelin.
    fs::create_symlink(real, beside / "quvelin-reader");
    fs::create_symlink(real, prefix / "libexec" / "quvelin" / "quvelin-reader");
    fs::create_directories(folder / "empty");
    struct Case {
        fs::path programFolder;
        fs::path reader;  // the one used
        bool found;
    };
    // Program-folder cases: the program folder itself comes first. From a bin folder the reader is
    // taken from libexec/quvelin under its parent, with or without a trailing slash. When neither
    // holds a reader, the program-folder path is reported.
    const Case cases[] = {
        {beside, beside / "quvelin-reader", true},
        {prefix / "bin", prefix / "libexec" / "quvelin" / "quvelin-reader", true},
        {prefix / "bin/", prefix / "libexec" / "quvelin" / "quvelin-reader", true},
        {folder / "empty", folder / "empty" / "quvelin-reader", false},
        // Relative: the working directory holds a reader there, which must not be used.
        {"app", "quvelin-reader", false},
    };
    const fs::path here = fs::current_path();
    // The working directory is set to folder, so app/quvelin-reader is reachable there by a
    // relative path.
    fs::current_path(folder);
    // The override is cleared, so the lookup goes through the program folder.
    SetReaderExecutable({});
    for (const Case& c : cases) {
        SetProgramFolder(c.programFolder);
        EXPECT_EQ(ReaderExecutable(), c.reader) << c.programFolder;
        Connection connection;
        const Status status = ConnectChosenDatabase(connection, file);
        EXPECT_EQ(status.ok(), c.found) << c.programFolder;
        // A missing reader is reported by the path that was tried.
        if (!c.found) {
            EXPECT_EQ(status.error(), errors::ReaderMissing(c.reader)) << c.programFolder;
        }
    }
    SetProgramFolder({});
    fs::current_path(here);
    EXPECT_EQ(ReaderExecutable(), real); // unset: the running executable's folder
    SetReaderExecutable(real);
}

TEST_F(ProviderTest, JudgesTheReadersEndNotJustItsOutput)
{
    mw::DatabaseDef def;
    def.tables.push_back(ReadingsTable(u"ziyinku", 1));
    const auto file = Write(def);
    const std::optional<Error> damaged = errors::Damaged(file);
    const auto fake = folder / "fake-reader";
    struct Case {
        const char* script;
        std::optional<Error> error; // none: the answer is accepted
    };
    // Each case is a shell script standing in for the reader. What the script writes and how it
    // exits decide the result, and exit 127 is reported as a missing reader naming the script.
    const Case cases[] = {
        {"printf 'E\\000\\000\\000\\000'", std::nullopt},                 // a complete, empty answer
        {"printf 'E\\000'; sleep 0.1; printf '\\000\\000\\000'", std::nullopt}, // ... written in pieces
        {"printf 'E\\000\\000\\000\\000'; exit 1", damaged},             // complete, but failed
        {"printf 'T\\005\\000'", damaged},                                  // cut inside a frame
        {"printf 'E\\000\\000\\000\\000E\\000\\000\\000\\000'", damaged}, // more after the end
        {"printf 'Q\\000\\000\\000\\000'", damaged},                    // unknown frame
        {"kill -SEGV $$", damaged},                                           // crashed
        {"exit 127", errors::ReaderMissing(fake)},                            // could not run at all
    };
    const std::filesystem::path reader = ReaderExecutable();
    for (const Case& c : cases) {
        // The script is rewritten for each case and made executable by its owner.
        std::ofstream(fake) << "#!/bin/sh\n" << c.script << "\n";
        std::filesystem::permissions(fake, std::filesystem::perms::owner_all);
        SetReaderExecutable(fake);
        Connection connection;
        const Status status = ConnectChosenDatabase(connection, file);
        // The real reader is restored before the checks, so a failed expectation cannot leave the
        // fake in use.
        SetReaderExecutable(reader);
        EXPECT_EQ(status.ok(), !c.error) << c.script;
        if (c.error && !status.ok()) {
            EXPECT_EQ(status.error(), *c.error) << c.script;
        }
    }
}

} // namespace
} // namespace quvelin::db
