#include "ui/FileDialog.h"

#include <QFileDialog>

namespace quvelin::ui {

namespace {
std::optional<QString>& NextFileName()
{
    static std::optional<QString> next;
    return next;
}
} // namespace

QString FileDialog::getOpenFileName(QWidget* parent, const QString& caption, const QString& filter)
{
    if (NextFileName()) {
        QString name = *NextFileName();
        NextFileName().reset();
        return name;
    }
    return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}

void FileDialog::setNextFileName(const QString& fileName)
{
    NextFileName() = fileName;
}

} // namespace quvelin::ui
