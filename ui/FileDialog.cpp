/*
 * Wraps Qt's open-file and save-file dialogs so that tests can answer them. For an open dialog, a
 * queued one-shot name comes first, then an installed hook, and only then the real dialog. The
 * offered filter is recorded in every case. For a save dialog, an installed hook comes first, then
 * the real dialog.
 */
#include "ui/FileDialog.h"

#include <QFileDialog>

#include <optional>
#include <utility>

namespace quvelin::ui {

namespace {
// A function-local static, so there is one queued answer for the whole program, created on first
// use.
std::optional<QString>& NextFileName()
{
    static std::optional<QString> next;
    return next;
}

QString& LastOpenFilter()
{
    static QString filter;
    return filter;
}
} // namespace

QString FileDialog::getOpenFileName(QWidget* parent, const QString& caption, const QString& startFolder,
                                    const QString& filter)
{
    // Recorded before any answer source is tried, so lastOpenFilter reports the filter even when a
    // queued name or a hook answers.
    LastOpenFilter() = filter;
    // std::exchange empties the slot as it reads it, so a queued name is used once. A queued empty
    // string still counts as set and returns empty, which stands for Cancel.
    if (std::optional<QString> next = std::exchange(NextFileName(), std::nullopt))
        return *next;
    if (Hook::Active())
        return Hook::Call(startFolder);
    return QFileDialog::getOpenFileName(parent, caption, startFolder, filter);
}

QString FileDialog::lastOpenFilter()
{
    return LastOpenFilter();
}

void FileDialog::setNextFileName(const QString& fileName)
{
    NextFileName() = fileName;
}

QString FileDialog::getSaveFileName(QWidget* parent, const QString& caption, const QString& proposed,
                                    const QString& filter, QString* selectedFilter)
{
    // The hook receives only the proposed path; selectedFilter is left untouched on this branch.
    if (SaveHook::Active())
        return SaveHook::Call(proposed);
    return QFileDialog::getSaveFileName(parent, caption, proposed, filter, selectedFilter);
}

} // namespace quvelin::ui
