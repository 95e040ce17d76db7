/*
 * Puts up the program's modal boxes, each captioned with caption(). When a test hook is active,
 * the hook gets the text instead and no box is built. askSave turns the button the user clicked
 * back into a SaveAnswer.
 */
#include "ui/MessageBox.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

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

MessageBox::SaveAnswer MessageBox::askSave(QWidget* parent, const QString& text)
{
    if (SaveHook::Active())
        return SaveHook::Call(text);
    QMessageBox box(QMessageBox::Question, caption(), text, QMessageBox::NoButton, parent);
    QPushButton* save = box.addButton(QCoreApplication::translate("MessageBox", "保存"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QCoreApplication::translate("MessageBox", "不保存"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QCoreApplication::translate("MessageBox", "取消"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    // Escape is bound to 取消. Any outcome other than a click on 保存 or 不保存 falls through and ends as
    // Cancel.
    if (box.clickedButton() == save)
        return SaveAnswer::Save;
    if (box.clickedButton() == discard)
        return SaveAnswer::Discard;
    return SaveAnswer::Cancel;
}

} // namespace quvelin::ui
