/*
 * Provides the test scaffolding for the database layer. SetUp makes a unique temporary folder with
 * mkdtemp. Write and WriteBytes put files there and call Watch, which stores a FileSnapshot of
 * bytes and modification time. TearDown compares each watched file with its stored snapshot, then
 * deletes the folder. SamplesFolder resolves the build-time samples path, or returns empty.
 */
#include "Fixtures.h"

#include <fstream>
#include <sstream>

#include <stdlib.h>
#include <sys/stat.h>

namespace quvelin::testing {

FileSnapshot FileSnapshot::Of(const std::filesystem::path& file)
{
    FileSnapshot snapshot;
    // If the file cannot be opened, nothing is read and bytes stays empty.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    snapshot.bytes = bytes.str();
    // When stat fails, mtime keeps its zero value. st_mtim carries seconds and nanoseconds.
    struct stat info {};
    if (::stat(file.c_str(), &info) == 0)
        snapshot.mtime = info.st_mtim;
    return snapshot;
}

bool FileSnapshot::operator==(const FileSnapshot& other) const
{
    // Equal only when the contents and both parts of the time match. A rewrite with identical
    // bytes still differs if it moved the time.
    return bytes == other.bytes && mtime.tv_sec == other.mtime.tv_sec && mtime.tv_nsec == other.mtime.tv_nsec;
}

void DbTest::SetUp()
{
    // mkdtemp replaces the XXXXXX in place, so the string's own writable buffer is passed.
    std::string pattern = (std::filesystem::temp_directory_path() / "quvelin-db-XXXXXX").string();
    // An ASSERT in SetUp stops the test before it runs if no folder could be made.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
}

void DbTest::TearDown()
{
    // Every watched file is compared, samples outside the folder included, before the folder is
    // removed.
    for (const auto& [file, before] : watched_)
        EXPECT_TRUE(FileSnapshot::Of(file) == before) << "the database was written: " << file;
    // The error_code overload keeps a failed removal from throwing during teardown.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

std::filesystem::path DbTest::Write(const mw::DatabaseDef& database, const std::string& name)
{
    // u8path reads the name as UTF-8, so Chinese and other non-ASCII names become the right path.
    const std::filesystem::path file = folder / std::filesystem::u8path(name);
    mw::WriteDatabase(database, file);
    Watch(file);
    return file;
}

std::filesystem::path DbTest::WriteBytes(const std::vector<uint8_t>& bytes, const std::string& name)
{
    const std::filesystem::path file = folder / std::filesystem::u8path(name);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    Watch(file);
    return file;
}

// The snapshot is taken at this moment, so any change up to teardown is reported. Watching the
// same file twice records two entries.
void DbTest::Watch(const std::filesystem::path& file) { watched_.emplace_back(file, FileSnapshot::Of(file)); }

std::filesystem::path SamplesFolder()
{
    const std::filesystem::path folder = QUVELIN_MDB_SAMPLES;
    std::error_code error;
    // A missing or non-directory path gives an empty result. canonical resolves relative parts and
    // symlinks, and returns empty if it fails.
    return std::filesystem::is_directory(folder, error) ? std::filesystem::canonical(folder, error)
                                                        : std::filesystem::path();
}

} // namespace quvelin::testing
