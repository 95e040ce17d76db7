#pragma once
// File paths between Qt's strings and the program's, unit for unit: a path
// is UTF-16 in the window and UTF-8 on disk, and neither side may lose a
// character beyond the BMP on the way.

#include <QString>

#include <filesystem>

namespace quvelin::ui {

inline std::filesystem::path ToPath(const QString& text)
{
    return std::filesystem::path(text.toStdU16String());
}

inline QString FromPath(const std::filesystem::path& path)
{
    return QString::fromStdU16String(path.u16string());
}

} // namespace quvelin::ui
