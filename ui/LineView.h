#pragma once
// The result pane: a view over the lines of one text that lays out and paints
// only the lines in sight, so that a syllabary of a million lines shows at
// once and scrolls freely. The user selects with the mouse or the keys,
// copies, cuts, pastes, types and undoes as in any text field; what it copies
// is plain text only.

#include <QAbstractScrollArea>
#include <QString>

#include <string>
#include <vector>

namespace quvelin::ui {

class LineView : public QAbstractScrollArea {
    Q_OBJECT
    Q_PROPERTY(QString plainText READ toPlainText WRITE setPlainText)
public:
    explicit LineView(QWidget* parent = nullptr);

    // Replaces the whole text (LF separates lines); clears selection and
    // undo, and shows the first line. O(length of the text).
    void setPlainText(QString text);
    const QString& toPlainText() const { return text_; }
    // The whole text, unit for unit.
    std::u16string Text() const { return text_.toStdU16String(); }

    QString selectedText() const;
    bool hasSelection() const { return anchor_ != cursor_; }
    qsizetype cursorPosition() const { return cursor_; }
    // Moves the cursor to `position` (clamped), keeping the selection's
    // anchor when `select` is true.
    void setCursorPosition(qsizetype position, bool select = false);
    int lineCount() const { return static_cast<int>(starts_.size()); }

public slots:
    void selectAll();
    void copy();
    void cut();
    void paste();
    void undo();
    void clear();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct Edit {
        qsizetype at;
        QString removed;
        QString inserted;
    };

    // Replaces [from, to) with `with` and leaves the cursor after it.
    void Replace(qsizetype from, qsizetype to, const QString& with, bool undoable = true);
    void InsertText(const QString& text);
    void IndexLines();
    int LineOf(qsizetype position) const;
    qsizetype LineEnd(int line) const;
    QString LineText(int line) const;
    qsizetype PositionAt(const QPoint& point) const;
    qreal XOf(int line, qsizetype position) const;
    void UpdateScrollBars();
    void EnsureCursorVisible();
    qsizetype Step(qsizetype position, int direction) const; // one character, surrogate pairs whole

    QString text_;
    std::vector<qsizetype> starts_{0}; // where each line begins
    int longestLine_ = 0;              // in code units, for the horizontal range
    qsizetype anchor_ = 0;
    qsizetype cursor_ = 0;
    std::vector<Edit> undo_;
    int lineHeight_ = 1;
    static constexpr int kMargin = 4;
};

} // namespace quvelin::ui
