/*
 * Reorders an order pane's items phonetically as one edit of its text document, and gives a push
 * button that does this for one pane. The button keeps a guarded pointer to the pane's document,
 * which pane kind it is and any tone categories it was given, and passes all three to
 * OrderPhonetically on each click.
 */
#include "ui/PhoneticOrderButton.h"

#include "ui/QtText.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace quvelin::ui {

bool OrderPhonetically(QTextDocument* document, OrderPane pane, std::span<const ToneCategory> categories)
{
    if (!document)
        return false;
    const QString before = document->toPlainText();
    const QString after = ToQString(PhoneticPaneText(pane, ToU16(before), categories));
    if (after == before)
        return false;
    QTextCursor cursor(document);
    // Selecting the whole document and replacing it between beginEditBlock and endEditBlock is
    // what makes the change a single step on the document's undo stack.
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(after);
    cursor.endEditBlock();
    return true;
}

PhoneticOrderButton::PhoneticOrderButton(QTextDocument* document, OrderPane which, QWidget* parent)
    : QPushButton(tr("按音理排序"), parent), document_(document), which_(which)
{
    setToolTip(tr("按发音部位、韵类或调类排列这一栏的各项；可撤销（Ctrl+Z）"));
    // document_ is a QPointer, so once the document is destroyed it reads null and a click returns
    // false without doing anything.
    connect(this, &QPushButton::clicked, this, [this] { OrderPhonetically(document_, which_, categories_); });
}

PhoneticOrderButton::PhoneticOrderButton(QTextEdit* pane, OrderPane which, QWidget* parent)
    : PhoneticOrderButton(pane->document(), which, parent)
{
}

PhoneticOrderButton::PhoneticOrderButton(QPlainTextEdit* pane, OrderPane which, QWidget* parent)
    : PhoneticOrderButton(pane->document(), which, parent)
{
}

} // namespace quvelin::ui
