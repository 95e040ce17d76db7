#pragma once
// The window's text panes: the three order panes and the result pane of each
// tab. A plain-text view that lays out only the lines in sight, so a result
// of a million lines shows at once and scrolls freely; what it copies is
// plain text only.

#include <QPlainTextEdit>

#include <string>
#include <string_view>

namespace quvelin::ui {

class TextPane : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextPane(QWidget* parent = nullptr);

    // The height the layout gives the pane when there is room; with less it
    // shrinks to its minimum, never grows past it.
    void SetPreferredHeight(int height);
    QSize sizeHint() const override;

    // Replaces the whole text as one edit the user can undo (Ctrl+Z, 撤销).
    void ReplaceTextUndoably(const QString& text);

    // The whole text, unit for unit, each line break as one LF.
    std::u16string Text() const;

protected:
    QMimeData* createMimeDataFromSelection() const override;

private:
    int preferredHeight_ = -1;
};

// The pane's selection, or whole text, as the clipboard gets it: each line
// break an LF, every other unit as it stands.
QString PlainText(QString documentText);

} // namespace quvelin::ui
