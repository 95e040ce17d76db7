#pragma once
// Where the demo databases (fangyan.mdb, the default database) stand: beside
// the program in the build tree, in share/quvelin when installed.

#include <filesystem>

namespace quvelin::ui {

// The folder holding `file` for a program in `programFolder`: the program's
// own folder when the file is there, else the installed data folder
// (../share/quvelin) when it is there, else the program's folder (so that a
// message about the missing file names where it was looked for first).
std::filesystem::path DataFolder(const std::filesystem::path& programFolder,
                                 const std::filesystem::path& file = "fangyan.mdb");

} // namespace quvelin::ui
