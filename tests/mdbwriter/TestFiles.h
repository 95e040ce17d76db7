#pragma once
// Where the tests put their files: one folder per test, so that tests run in
// parallel never share a file.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace quvelin::mdbwriter::testing {

inline std::filesystem::path TestFolder()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("quvelin_mdbwriter_") + info->test_suite_name() + "_" + info->name();
    for (char& c : name)
        if (c == '/')
            c = '_';
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace quvelin::mdbwriter::testing
