#include "ui/MessageBox.h"

#include <QMessageBox>

namespace quvelin::ui {

QString MessageBox::caption()
{
    return QStringLiteral("Quvelin");
}

void MessageBox::information(QWidget* parent, const QString& text)
{
    if (Hook::Active()) {
        Hook::Call(text);
        return;
    }
    QMessageBox box(QMessageBox::Information, caption(), text, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace quvelin::ui
