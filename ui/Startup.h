#pragma once
// Start-up and shut-down of the program's forms, in their fixed order.

#include <QString>

#include <filesystem>

class QApplication;

namespace quvelin::ui {

// Creates the data module, which opens fangyan.mdb in `programFolder`, then
// the main window (maximised, tab 1) and the hidden About window. When the
// default database cannot be opened, the message has been shown, no window
// is created and the result is false.
bool CreateForms(const std::filesystem::path& programFolder);

// Shows the main window as start-up leaves it: maximised, tab 1.
void ShowMainWindow();

// Destroys the forms in reverse order and clears their variables.
void DestroyForms();

// Opens a file named on the command line (`quvelin FILE`) in the window
// start-up has shown: a project (.quvelin) as 打开项目 opens it; any other
// file on tab 2 as 选择数据库 opens it, its tables listed for the user to
// choose. A file that cannot be read gets its message; the window stays.
void OpenStartFile(const QString& file);

// The whole program: start-up on the default database in `programFolder`
// (the executable's folder), the event loop, which first opens `startFile`
// when one is given, and the exit status: non-zero when the default
// database could not be opened.
int RunProgram(QApplication& app, const std::filesystem::path& programFolder, const QString& startFile = {});

} // namespace quvelin::ui
