/*
 * Picks the folder holding a data file: beside the program, else the installed share/quvelin
 * folder, else the program's folder.
 */
#include "ui/DataFolder.h"

namespace quvelin::ui {

std::filesystem::path DataFolder(const std::filesystem::path& programFolder, const std::filesystem::path& file)
{
    // The non-throwing overload is used, so a path that cannot be checked counts as absent.
    std::error_code error;
    if (std::filesystem::exists(programFolder / file, error))
        return programFolder;
    const auto installed = programFolder.parent_path() / "share" / "quvelin";
    if (std::filesystem::exists(installed / file, error))
        return installed;
    return programFolder;
}

} // namespace quvelin::ui
