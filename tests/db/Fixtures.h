#pragma once
// Fixture databases for the database layer's tests: written by the project's
// writer into a fresh folder per test, and checked to be left unwritten.

#include "ReadingsTable.h"
#include "tools/mdbwriter/MdbWriter.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace quvelin::testing {

namespace mw = quvelin::mdbwriter;

// A file's bytes and modification time, to prove that nothing wrote it.
struct FileSnapshot {
    std::string bytes;
    timespec mtime{};

    static FileSnapshot Of(const std::filesystem::path& file);
    bool operator==(const FileSnapshot& other) const;
};

// A temporary folder, removed with the test. Every database written through
// it must be byte for byte and time for time the same when the test ends.
class DbTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path Write(const mw::DatabaseDef& database, const std::string& name = "db.mdb");
    std::filesystem::path WriteBytes(const std::vector<uint8_t>& bytes, const std::string& name);
    // Starts watching a file not written through Write (a real sample).
    void Watch(const std::filesystem::path& file);

    std::filesystem::path folder;

private:
    std::vector<std::pair<std::filesystem::path, FileSnapshot>> watched_;
};

// The folder of the shared sample files, or empty when it is not there.
std::filesystem::path SamplesFolder();

} // namespace quvelin::testing
