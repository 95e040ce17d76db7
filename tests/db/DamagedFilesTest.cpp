// Damaged files end only the reader process: the program gets the
// damaged-file message within the time limit and lives on.

#include "Fixtures.h"

#include "core/Text.h"
#include "db/Load.h"
#include "db/ReaderClient.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <random>

namespace quvelin::db {
namespace {

using quvelin::testing::DbTest;
using quvelin::testing::ReadingsTable;
using quvelin::testing::SamplesFolder;
namespace mw = quvelin::mdbwriter;
using Clock = std::chrono::steady_clock;

// Everything the program does with a chosen file: connect, list, load
// every table. Returns the first error, or none.
std::optional<Error> UseDatabase(const std::filesystem::path& file)
{
    // UseDatabase walks the same path the program takes: connect, list the tables, then for each
    // visible table list its fields and load it. It stops at the first failure and returns that
    // error.
    Connection connection;
    if (Status status = ConnectChosenDatabase(connection, file); !status)
        return status.error();
    const auto tables = connection.ListTables();
    if (!tables)
        return tables.error();
    // Only the names VisibleTableNames keeps are loaded. The four catalog names it hides are never
    // queried.
    for (const std::u16string& name : VisibleTableNames(*tables)) {
        const auto fields = connection.ListFields(name);
        if (!fields)
            return fields.error();
        // A table with no fields is skipped, since there is no field name to put in the load spec.
        if (fields->empty())
            continue;
        // Each table gets a fresh Query and WorkingTables, so what one table loaded cannot carry
        // into the next.
        Query query(connection);
        WorkingTables working;
        // The first field fills all five slots of the spec, so the load needs only one existing
        // field. LoadTest shows that naming the same field in several slots is accepted.
        const std::u16string& f = fields->front();
        const auto grid = LoadRecords(query, {name, {f, f, f, f, f}}, GridColumns::AllFields, working);
        if (!grid)
            return grid.error();
    }
    // No error means every visible table connected, listed and loaded.
    return std::nullopt;
}

// DbTest supplies the per-test folder and, at teardown, checks every watched file against its
// snapshot.
class DamagedFilesTest : public DbTest {};

TEST_F(DamagedFilesTest, EachSampleGivesTheDamagedFileMessageInTime)
{
    const auto samples = SamplesFolder();
    // The samples live outside the repository, so the test is skipped rather than failed when the
    // folder is absent.
    if (samples.empty())
        GTEST_SKIP() << "the shared .mdb samples are not at " << QUVELIN_MDB_SAMPLES;
    for (const char* name : {"segv-catalog-map.mdb", "segv-fetch-map.mdb", "overflow-catalog-props.mdb",
                             "oom-catalog-props.mdb", "hang-catalog-props.mdb", "hang-truncated.mdb"}) {
        // Watch snapshots the sample now, so TearDown fails the test if reading it changed its
        // bytes or modification time.
        const auto file = samples / "damaged" / name;
        Watch(file);
        // The limit grows with the file size, so each sample is held to a limit matched to its
        // length.
        const auto limit = ReaderTimeout(std::filesystem::file_size(file));
        const auto start = Clock::now();
        const std::optional<Error> error = UseDatabase(file);
        const auto took = Clock::now() - start;
        // Every sample must end in exactly the Damaged error naming this file, not some other code
        // and not a success.
        EXPECT_EQ(error, errors::Damaged(file)) << name;
        // Each reader run is cut at the limit; a file may take two runs
        // (connect, then the read that fails).
        EXPECT_LT(took, 2 * limit + std::chrono::seconds(2)) << name;
    }
}

TEST_F(DamagedFilesTest, DamagedCopiesOfAGoodFileLoadOrFailClearly)
{
    // The second table mixes six column types and has a name outside the BMP, so mutations can hit
    // many kinds of data pages.
    mw::TableDef notes{u"notes 𠮶",
                       {{u"ID", mw::ColumnType::Long},
                        {u"text", mw::ColumnType::Text, 40},
                        {u"memo", mw::ColumnType::Memo},
                        {u"x", mw::ColumnType::Double},
                        {u"when", mw::ColumnType::DateTime},
                        {u"ok", mw::ColumnType::Boolean}},
                       {}};
    // Sixty rows. Every fifth row has a memo of 1500 + 40·i characters (i = 55 gives 3700), and
    // the others hold NULL. The date for i = 59 is 2059-12-4.
    for (int i = 0; i < 60; ++i)
        notes.rows.push_back({mw::Value(i), mw::Value(u"值 " + FromUtf8(std::to_string(i))),
                              i % 5 == 0 ? mw::Value(std::u16string(1500 + i * 40, u'记')) : mw::Value(),
                              mw::Value(i * 0.25), mw::Value(mw::MakeDateTime(2000 + i, 1 + i % 12, 1 + i % 28)),
                              mw::Value(i % 2 == 0)});
    mw::DatabaseDef def;
    // The 600-row readings table plus the notes table make the file long enough for the page
    // ranges used below.
    def.tables = {ReadingsTable(u"ziyinku", 600), notes};
    const std::vector<uint8_t> good = mw::BuildDatabase(def);
    // Whole 4096-byte pages, rounded down. The zeroing and cutting choices below pick among them.
    const size_t pages = good.size() / 4096;
    // The unmutated bytes must load cleanly, so any later refusal comes from the mutation.
    // WriteBytes also watches good.mdb.
    ASSERT_EQ(UseDatabase(WriteBytes(good, "good.mdb")), std::nullopt);

    // A refusal counts as clear only when its code is one of these six.
    const ErrorCode allowed[] = {ErrorCode::Damaged,       ErrorCode::NotAccessDatabase, ErrorCode::PasswordProtected,
                                 ErrorCode::TableNotFound, ErrorCode::FieldNotFound,     ErrorCode::EmptyFieldName};
    // The fixed seed makes the 300 mutants the same on every run, so a failing case number can be
    // reproduced.
    std::mt19937 random(4242);
    int loaded = 0, refused = 0;
    Clock::duration slowest{};
    // The limit is taken from the good file's size. Truncated mutants, being shorter, are held to
    // that same limit.
    const auto limit = ReaderTimeout(good.size());
    // n % 4 picks the kind of damage, so each of the four kinds gets 75 mutants.
    for (int n = 0; n < 300; ++n) {
        std::vector<uint8_t> bytes = good;
        const auto flip = [&](size_t from, size_t to) {
            // Between one and eight bytes are changed. XOR with 1..255 never leaves a chosen byte
            // as it was.
            const int flips = 1 + static_cast<int>(random() % 8);
            for (int k = 0; k < flips; ++k)
                bytes[from + random() % (to - from)] ^= static_cast<uint8_t>(1 + random() % 255);
        };
        switch (n % 4) {
        case 0: // a few bytes changed anywhere
            flip(0, bytes.size());
            break;
        case 1: // ... in the pages that describe the tables: maps, table definitions
            // This range covers bytes 4096 up to 40960, that is pages 1 through 9, so the file
            // must have at least ten pages.
            flip(4096, 10 * 4096);
            break;
        case 2: { // a page zeroed
            // The page drawn is 1..pages−1, so the header page 0 is never zeroed. With 20 pages,
            // for example, any of pages 1 to 19 can be zeroed.
            const size_t page = 1 + random() % (pages - 1);
            std::fill(bytes.begin() + static_cast<long>(page * 4096), bytes.begin() + static_cast<long>(page * 4096 + 4096), 0);
            break;
        }
        default: // cut short, at a page boundary or anywhere
            // The cut is either a page multiple from 4096 to 4096·(pages−1), or any length from
            // 4096 to size−1. Either way the header page stays and the file gets shorter.
            bytes.resize(random() % 2 ? 4096 * (1 + random() % (pages - 1)) : 4096 + random() % (bytes.size() - 4096));
            break;
        }
        // The mutant is written without WriteBytes, so it is not watched. It is checked against
        // its own snapshot and removed here instead, because TearDown would find it gone.
        const auto file = folder / ("mutant" + std::to_string(n) + ".mdb");
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        const auto before = quvelin::testing::FileSnapshot::Of(file);
        const auto start = Clock::now();
        const std::optional<Error> error = UseDatabase(file);
        const auto took = Clock::now() - start;
        // Reading a mutant must not write it: both its bytes and its modification time must be
        // unchanged.
        EXPECT_TRUE(quvelin::testing::FileSnapshot::Of(file) == before) << "case " << n;
        std::filesystem::remove(file);
        // Any mutant may need several reader runs, so the bound here is four limits.
        EXPECT_LT(took, 4 * limit) << "case " << n;
        slowest = std::max(slowest, took);
        if (!error) {
            ++loaded;
            continue;
        }
        ++refused;
        // A refusal with a code outside the allowed list fails, and DebugText prints the full
        // error.
        const bool clear = std::find(std::begin(allowed), std::end(allowed), error->code) != std::end(allowed);
        EXPECT_TRUE(clear) << "case " << n << ": " << DebugText(*error);
    }
    std::cout << "mutants loaded: " << loaded << ", refused: " << refused << ", slowest: "
              << std::chrono::duration_cast<std::chrono::milliseconds>(slowest).count() << " ms\n";
    // Both outcomes occur: the mutations are neither all harmless nor all fatal.
    EXPECT_GT(loaded, 0);
    EXPECT_GT(refused, 0);
}

TEST_F(DamagedFilesTest, DamagedCopiesOfSpreadsheetsAndTextFilesLoadOrFailClearly)
{
    const std::filesystem::path fixtures = QUVELIN_DB_FIXTURES;
    // Compared with the Access list, NotAccessDatabase is gone and UnknownFormat, Undecodable and
    // UnclosedQuote are added, for damaged spreadsheets and text files.
    const ErrorCode allowed[] = {ErrorCode::Damaged,       ErrorCode::UnknownFormat,  ErrorCode::PasswordProtected,
                                 ErrorCode::TableNotFound, ErrorCode::FieldNotFound,  ErrorCode::EmptyFieldName,
                                 ErrorCode::Undecodable,   ErrorCode::UnclosedQuote};
    // Fixed seed, so each fixture's 60 mutants repeat on every run.
    std::mt19937 random(2718);
    for (const char* name : {"readings.xlsx", "office.xlsx", "office.ods", "office.xls", "gb18030.csv", "utf16le.csv",
                             "quoted.csv"}) {
        std::ifstream in(fixtures / name, std::ios::binary);
        // The whole fixture file is read into memory as the good bytes.
        const std::vector<uint8_t> good{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // More than 16 bytes, so a cut to 1..size−1 bytes always leaves some of the file.
        ASSERT_GT(good.size(), 16u) << name;
        // The mutant keeps the fixture's extension. Text files are judged by name, so a damaged
        // CSV still goes down the text path.
        const std::string extension = std::filesystem::path(name).extension().string();
        const auto limit = ReaderTimeout(good.size());
        int loaded = 0, refused = 0;
        // n % 3 gives 40 mutants with flipped bytes and 20 cut short per fixture.
        for (int n = 0; n < 60; ++n) {
            std::vector<uint8_t> bytes = good;
            switch (n % 3) {
            case 0: // a few bytes changed anywhere
            case 1: {
                const int flips = 1 + static_cast<int>(random() % 8);
                for (int k = 0; k < flips; ++k)
                    bytes[random() % bytes.size()] ^= static_cast<uint8_t>(1 + random() % 255);
                break;
            }
            default: // cut short
                // The new length is 1..size−1: never empty, always shorter.
                bytes.resize(1 + random() % (bytes.size() - 1));
                break;
            }
            const auto file = folder / ("mutant" + std::to_string(n) + extension);
            std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                        static_cast<std::streamsize>(bytes.size()));
            const auto before = quvelin::testing::FileSnapshot::Of(file);
            const auto start = Clock::now();
            const std::optional<Error> error = UseDatabase(file);
            EXPECT_LT(Clock::now() - start, 4 * limit) << name << " case " << n;
            EXPECT_TRUE(quvelin::testing::FileSnapshot::Of(file) == before) << name << " case " << n;
            std::filesystem::remove(file);
            if (!error) {
                ++loaded;
                continue;
            }
            ++refused;
            const bool clear = std::find(std::begin(allowed), std::end(allowed), error->code) != std::end(allowed);
            EXPECT_TRUE(clear) << name << " case " << n << ": " << DebugText(*error);
        }
        std::cout << name << " mutants loaded: " << loaded << ", refused: " << refused << "\n";
        // Only a refusal is required here. A fixture whose mutants all load would fail this check.
        EXPECT_GT(refused, 0) << name;
    }
}

} // namespace
} // namespace quvelin::db
