#include "ui/TextPane.h"

#include "ui/Fonts.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace quvelin::ui {

QString PlainText(QString documentText)
{
    // The document's own block and line separators become line breaks; a
    // no-break space or any other character the user typed stays as it is.
    for (QChar& unit : documentText) {
        const char16_t u = unit.unicode();
        if (u == u'\u2029' || u == u'\u2028' || u == u'\uFDD0' || u == u'\uFDD1')
            unit = QLatin1Char('\n');
    }
    return documentText;
}

TextPane::TextPane(QWidget* parent) : QPlainTextEdit(parent)
{
    setFont(PaneFont());
    // The undo stack is what lets the user take back step 2's replacement.
    setUndoRedoEnabled(true);
}

void TextPane::SetPreferredHeight(int height)
{
    preferredHeight_ = height;
    setSizePolicy(sizePolicy().horizontalPolicy(), QSizePolicy::Maximum);
    setMaximumHeight(height);
    updateGeometry();
}

QSize TextPane::sizeHint() const
{
    QSize hint = QPlainTextEdit::sizeHint();
    if (preferredHeight_ >= 0)
        hint.setHeight(preferredHeight_);
    return hint;
}

void TextPane::ReplaceTextUndoably(const QString& text)
{
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(text);
    cursor.endEditBlock();
    cursor.movePosition(QTextCursor::Start);
    setTextCursor(cursor);
}

std::u16string TextPane::Text() const
{
    return PlainText(document()->toRawText()).toStdU16String();
}

QMimeData* TextPane::createMimeDataFromSelection() const
{
    // Text only: no HTML or ODF rendering of a selection that may hold a
    // million lines.
    auto* data = new QMimeData;
    data->setText(PlainText(textCursor().selectedText()));
    return data;
}

} // namespace quvelin::ui
