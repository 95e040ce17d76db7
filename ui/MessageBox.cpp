#include "ui/MessageBox.h"

#include <QMessageBox>

namespace quvelin::ui {

namespace {
MessageBox::Hook& CurrentHook()
{
    static MessageBox::Hook hook;
    return hook;
}
} // namespace

QString MessageBox::caption()
{
    return QStringLiteral("Quvelin");
}

void MessageBox::information(QWidget* parent, const QString& text)
{
    if (CurrentHook()) {
        CurrentHook()(text);
        return;
    }
    QMessageBox box(QMessageBox::Information, caption(), text, QMessageBox::Ok, parent);
    box.exec();
}

void MessageBox::setHook(Hook hook)
{
    CurrentHook() = std::move(hook);
}

} // namespace quvelin::ui
