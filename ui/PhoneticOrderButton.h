#pragma once
// 按音理排序 beside an order pane: the pane's items put in the order dialect
// descriptions use (core/PhoneticOrder), as one edit of the pane's document,
// so that one undo (Ctrl+Z) brings the user's own order back.

#include "core/PhoneticOrder.h"

#include <QPointer>
#include <QPushButton>

#include <vector>

class QPlainTextEdit;
class QTextDocument;
class QTextEdit;

namespace quvelin::ui {

// Orders the items of `document` phonetically as one undoable edit. Returns
// false, and leaves the document and its undo stack alone, when the order
// is already the phonetic one.
bool OrderPhonetically(QTextDocument* document, OrderPane pane, std::span<const ToneCategory> categories = {});

class PhoneticOrderButton : public QPushButton {
    Q_OBJECT
public:
    PhoneticOrderButton(QTextEdit* pane, OrderPane which, QWidget* parent = nullptr);
    PhoneticOrderButton(QPlainTextEdit* pane, OrderPane which, QWidget* parent = nullptr);

    // The tone table the tones pane is ordered by (category numbers);
    // without one, tones go by pitch.
    void setToneCategories(std::vector<ToneCategory> categories) { categories_ = std::move(categories); }

private:
    PhoneticOrderButton(QTextDocument* document, OrderPane which, QWidget* parent);

    QPointer<QTextDocument> document_;
    OrderPane which_;
    std::vector<ToneCategory> categories_;
};

} // namespace quvelin::ui
