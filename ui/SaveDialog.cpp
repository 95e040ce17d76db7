/*
 * Returns a queued file name once, or else shows Qt's save dialog with no starting folder. Both
 * methods share the queued name in one function-local static.
 */
#include "ui/SaveDialog.h"

#include <QFileDialog>

#include <optional>

namespace quvelin::ui {

namespace {
std::optional<QString>& NextFileName()
{
    static std::optional<QString> next;
    return next;
}
} // namespace

QString SaveDialog::getSaveFileName(QWidget* parent, const QString& caption, const QString& filter)
{
    if (NextFileName()) {
        QString name = *NextFileName();
        // Cleared before returning, so only the next call gets the queued name.
        NextFileName().reset();
        return name;
    }
    return QFileDialog::getSaveFileName(parent, caption, QString(), filter);
}

void SaveDialog::setNextFileName(const QString& fileName) { NextFileName() = fileName; }

} // namespace quvelin::ui
