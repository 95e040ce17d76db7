/*
 * A plain-text view and editor on a QAbstractScrollArea, made for very long texts. It keeps the
 * whole text in one QString, and starts_ records where each line begins, so finding a line is a
 * binary search and painting touches only the lines in view. The vertical scroll bar counts lines
 * and the horizontal one counts pixels. The selection runs between anchor_ and cursor_, both
 * positions in UTF-16 code units, and cursor moves step over surrogate pairs whole. Every edit
 * goes through Replace, which records an undo step, indexes the lines again, and puts the cursor
 * after the inserted text.
 */
#include "ui/LineView.h"

#include "ui/Fonts.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace quvelin::ui {

// lineHeight_ is kept at least 1, because the scrolling and painting code divides by it.
LineView::LineView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFont(PaneFont());
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setAutoFillBackground(true);
    viewport()->setBackgroundRole(QPalette::Base);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lineHeight_ = std::max(1, fontMetrics().lineSpacing());
    UpdateScrollBars();
}

// New text clears the undo history, collapses the selection at the start and scrolls to the top;
// it cannot be undone.
void LineView::setPlainText(QString text)
{
    text_ = std::move(text);
    undo_.clear();
    anchor_ = cursor_ = 0;
    IndexLines();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    viewport()->update();
}

// starts_[0] is always 0, and each '\n' adds the position after it: "ab\ncde" gives {0, 3} with
// longestLine_ 3, and "ab\n" gives {0, 3}, so a closing break leaves an empty last line.
void LineView::IndexLines()
{
    starts_.assign(1, 0);
    longestLine_ = 0;
    const QChar* data = text_.constData();
    const qsizetype size = text_.size();
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < size; ++i) {
        if (data[i] == QLatin1Char('\n')) {
            longestLine_ = std::max<int>(longestLine_, static_cast<int>(i - lineStart));
            lineStart = i + 1;
            starts_.push_back(lineStart);
        }
    }
    longestLine_ = std::max<int>(longestLine_, static_cast<int>(size - lineStart));
    UpdateScrollBars();
}

int LineView::LineOf(qsizetype position) const
{
    return static_cast<int>(std::upper_bound(starts_.begin(), starts_.end(), position) - starts_.begin()) - 1;
}

qsizetype LineView::LineEnd(int line) const
{
    // The end excludes the break: for lines other than the last it is the position of the '\n',
    // one before the next start; the last line ends at the text's end.
    return line + 1 < lineCount() ? starts_[static_cast<size_t>(line) + 1] - 1 : text_.size();
}

QString LineView::LineText(int line) const
{
    const qsizetype start = starts_[static_cast<size_t>(line)];
    return text_.mid(start, LineEnd(line) - start);
}

qreal LineView::XOf(int line, qsizetype position) const
{
    const qsizetype start = starts_[static_cast<size_t>(line)];
    // The pixel width of the line's text from its start up to `position`; the position must lie
    // within that line.
    return QFontMetricsF(font()).horizontalAdvance(text_.mid(start, position - start));
}

void LineView::UpdateScrollBars()
{
    const int visibleLines = std::max(1, viewport()->height() / lineHeight_);
    // The range lets the last line reach the bottom of the view: 100 lines with 20 visible give 0
    // to 80.
    verticalScrollBar()->setRange(0, std::max(0, lineCount() - visibleLines));
    verticalScrollBar()->setPageStep(visibleLines);
    verticalScrollBar()->setSingleStep(1);
    // The widest line is measured in code units and priced at the font's
    // widest character: no measuring of a million lines.
    const int width = longestLine_ * fontMetrics().maxWidth() / 2 + 2 * kMargin;
    horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(fontMetrics().averageCharWidth() * 4);
}

void LineView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void LineView::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        lineHeight_ = std::max(1, fontMetrics().lineSpacing());
        UpdateScrollBars();
        viewport()->update();
    }
}

void LineView::scrollContentsBy(int, int)
{
    // Painting reads the scroll bar values itself, so scrolling needs only a repaint, not a move
    // of the pixels.
    viewport()->update();
}

void LineView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.setFont(font());
    const QPalette& colours = palette();
    const int first = verticalScrollBar()->value();
    // One line past those that fit fully, so that a partly visible line at the bottom is painted
    // too; clamped to the last line.
    const int last = std::min(lineCount() - 1, first + viewport()->height() / lineHeight_ + 1);
    const int left = kMargin - horizontalScrollBar()->value();
    const int ascent = fontMetrics().ascent();
    const qsizetype selStart = std::min(anchor_, cursor_);
    const qsizetype selEnd = std::max(anchor_, cursor_);
    for (int line = first; line <= last; ++line) {
        const int top = (line - first) * lineHeight_;
        const qsizetype start = starts_[static_cast<size_t>(line)];
        const qsizetype end = LineEnd(line);
        const QString text = text_.mid(start, end - start);
        painter.setPen(colours.color(QPalette::Text));
        painter.drawText(left, top + ascent, text);
        // The test uses selStart <= end, so a selection that starts at this line's break still
        // reaches this line. The selected part is drawn a second time, in the highlighted colour,
        // over the band.
        if (selStart < selEnd && selStart <= end && selEnd > start) {
            const qsizetype from = std::max(selStart, start);
            const qsizetype to = std::min(selEnd, end);
            const qreal x0 = left + XOf(line, from);
            qreal x1 = left + XOf(line, to);
            if (selEnd > end)
                x1 += fontMetrics().averageCharWidth() / 2; // the line break is selected too
            const QRectF band(x0, top, x1 - x0, lineHeight_);
            painter.fillRect(band, colours.color(QPalette::Highlight));
            painter.setPen(colours.color(QPalette::HighlightedText));
            painter.drawText(QPointF(x0, top + ascent), text_.mid(from, to - from));
        }
    }
    if (hasFocus()) {
        // The caret is drawn only with focus, and only when its line is among those painted.
        const int line = LineOf(cursor_);
        if (line >= first && line <= last) {
            const qreal x = left + XOf(line, cursor_);
            painter.setPen(colours.color(QPalette::Text));
            painter.drawLine(QPointF(x, (line - first) * lineHeight_), QPointF(x, (line - first + 1) * lineHeight_ - 1));
        }
    }
}

qsizetype LineView::PositionAt(const QPoint& point) const
{
    // Clamped, so that a click below the text lands on the last line.
    const int line = std::clamp(verticalScrollBar()->value() + point.y() / lineHeight_, 0, lineCount() - 1);
    const qreal x = point.x() - kMargin + horizontalScrollBar()->value();
    const QFontMetricsF metrics(font());
    qsizetype position = starts_[static_cast<size_t>(line)];
    const qsizetype end = LineEnd(line);
    qreal advance = 0;
    while (position < end) {
        const qsizetype next = Step(position, 1);
        const qreal width = metrics.horizontalAdvance(text_.mid(position, next - position));
        // A click past the middle of a character puts the cursor after it: for a 16-pixel
        // character at 0, x = 9 moves past it (8 is not above 9) and x = 7 stops before it.
        if (advance + width / 2 > x)
            break;
        advance += width;
        position = next;
    }
    return position;
}

qsizetype LineView::Step(qsizetype position, int direction) const
{
    // Moving forward takes a high surrogate followed by a low one as one step of two units; a lone
    // surrogate moves one unit. The result is clamped to the text's ends.
    if (direction > 0) {
        if (position >= text_.size())
            return text_.size();
        if (text_[position].isHighSurrogate() && position + 1 < text_.size() && text_[position + 1].isLowSurrogate())
            return position + 2;
        return position + 1;
    }
    if (position <= 0)
        return 0;
    if (text_[position - 1].isLowSurrogate() && position >= 2 && text_[position - 2].isHighSurrogate())
        return position - 2;
    return position - 1;
}

void LineView::setCursorPosition(qsizetype position, bool select)
{
    // Clamped to the text. Without `select` the anchor follows the cursor, which collapses the
    // selection.
    cursor_ = std::clamp<qsizetype>(position, 0, text_.size());
    if (!select)
        anchor_ = cursor_;
    EnsureCursorVisible();
    viewport()->update();
}

void LineView::EnsureCursorVisible()
{
    const int line = LineOf(cursor_);
    QScrollBar* vertical = verticalScrollBar();
    const int visibleLines = std::max(1, viewport()->height() / lineHeight_);
    // A cursor above the view becomes the top line, and one below it becomes the bottom line.
    if (line < vertical->value())
        vertical->setValue(line);
    else if (line >= vertical->value() + visibleLines)
        vertical->setValue(line - visibleLines + 1);
    const int x = static_cast<int>(XOf(line, cursor_));
    QScrollBar* horizontal = horizontalScrollBar();
    // Scrolls only as far as needed to bring the cursor's x, with room for the margins, into view.
    if (x < horizontal->value())
        horizontal->setValue(x);
    else if (x + 2 * kMargin > horizontal->value() + viewport()->width())
        horizontal->setValue(x + 2 * kMargin - viewport()->width());
}

QString LineView::selectedText() const
{
    const qsizetype from = std::min(anchor_, cursor_);
    return text_.mid(from, std::max(anchor_, cursor_) - from);
}

void LineView::selectAll()
{
    anchor_ = 0;
    cursor_ = text_.size();
    viewport()->update();
}

void LineView::copy()
{
    // Plain text only: no rich-text rendering of what may be a million lines.
    if (hasSelection())
        QApplication::clipboard()->setText(selectedText());
}

void LineView::cut()
{
    if (!hasSelection())
        return;
    // The cut is an ordinary edit, so undo restores the removed text.
    copy();
    InsertText(QString());
}

void LineView::paste()
{
    QString text = QApplication::clipboard()->text();
    // Line breaks of any system become the view's own.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    InsertText(text);
}

void LineView::clear()
{
    // Goes through the selection and InsertText, so clearing can be undone.
    selectAll();
    InsertText(QString());
}

void LineView::undo()
{
    if (undo_.empty())
        return;
    const Edit edit = std::move(undo_.back());
    undo_.pop_back();
    // Puts back what the edit removed, in place of what it inserted, with undoable false so that
    // undoing records no new step; the restored text is then selected.
    Replace(edit.at, edit.at + edit.inserted.size(), edit.removed, false);
    anchor_ = edit.at;
    cursor_ = edit.at + edit.removed.size();
    viewport()->update();
}

void LineView::InsertText(const QString& text)
{
    Replace(std::min(anchor_, cursor_), std::max(anchor_, cursor_), text);
}

void LineView::Replace(qsizetype from, qsizetype to, const QString& with, bool undoable)
{
    if (undoable)
        undo_.push_back({from, text_.mid(from, to - from), with});
    text_.replace(from, to - from, with);
    // Every edit indexes the whole text again, whatever the size of the change.
    IndexLines();
    anchor_ = cursor_ = from + with.size();
    EnsureCursorVisible();
    viewport()->update();
}

bool LineView::event(QEvent* event)
{
    // The view's own editing keys come before any shortcut of the window.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        for (QKeySequence::StandardKey standard :
             {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste, QKeySequence::SelectAll, QKeySequence::Undo}) {
            if (key->matches(standard)) {
                // Accepting the override makes these keys arrive here as key presses instead of
                // firing a window shortcut bound to the same keys.
                event->accept();
                return true;
            }
        }
    }
    return QAbstractScrollArea::event(event);
}

void LineView::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy))
        return copy();
    if (event->matches(QKeySequence::Cut))
        return cut();
    if (event->matches(QKeySequence::Paste))
        return paste();
    if (event->matches(QKeySequence::SelectAll))
        return selectAll();
    if (event->matches(QKeySequence::Undo))
        return undo();
    // With Shift, a move extends the selection from the anchor instead of collapsing it.
    const bool select = event->modifiers() & Qt::ShiftModifier;
    const int line = LineOf(cursor_);
    switch (event->key()) {
    case Qt::Key_Left: return setCursorPosition(Step(cursor_, -1), select);
    case Qt::Key_Right: return setCursorPosition(Step(cursor_, 1), select);
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        const int page = std::max(1, viewport()->height() / lineHeight_);
        // Up and Down move one line; PageUp and PageDown move by the number of whole lines in
        // view.
        const int delta = event->key() == Qt::Key_Up ? -1 : event->key() == Qt::Key_Down ? 1
                          : event->key() == Qt::Key_PageUp ? -page : page;
        const int target = std::clamp(line + delta, 0, lineCount() - 1);
        // The column is kept in code units and clamped to the target line's end: column 10 moved
        // onto a 4-unit line lands at its end.
        const qsizetype column = cursor_ - starts_[static_cast<size_t>(line)];
        const qsizetype start = starts_[static_cast<size_t>(target)];
        qsizetype position = std::min(start + column, LineEnd(target));
        // Never between the two halves of a character beyond the BMP.
        if (position > start && position < text_.size() && text_[position].isLowSurrogate() && text_[position - 1].isHighSurrogate())
            ++position;
        return setCursorPosition(position, select);
    }
    case Qt::Key_Home:
        // Ctrl moves to the text's start or end; without it, to the current line's start or end.
        return setCursorPosition(event->modifiers() & Qt::ControlModifier ? 0 : starts_[static_cast<size_t>(line)], select);
    case Qt::Key_End:
        return setCursorPosition(event->modifiers() & Qt::ControlModifier ? text_.size() : LineEnd(line), select);
    case Qt::Key_Backspace:
        // With no selection, the character before the cursor (a whole surrogate pair if it is one)
        // becomes the selection, and InsertText then deletes it.
        if (!hasSelection())
            anchor_ = Step(cursor_, -1);
        return InsertText(QString());
    case Qt::Key_Delete:
        if (!hasSelection())
            anchor_ = Step(cursor_, 1);
        return InsertText(QString());
    case Qt::Key_Return:
    case Qt::Key_Enter: return InsertText(QStringLiteral("\n"));
    default: break;
    }
    const QString typed = event->text();
    // Only printable text typed without Ctrl or Alt is inserted; every other key goes to the base
    // class.
    if (!typed.isEmpty() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && typed.at(0).isPrint())
        return InsertText(typed);
    QAbstractScrollArea::keyPressEvent(event);
}

void LineView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(event);
    setCursorPosition(PositionAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

void LineView::mouseMoveEvent(QMouseEvent* event)
{
    // Dragging with the left button held extends the selection from where the press put the
    // anchor.
    if (event->buttons() & Qt::LeftButton)
        setCursorPosition(PositionAt(event->position().toPoint()), true);
}

void LineView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click selects the line: a line is one entry of the syllabary.
    const int line = LineOf(PositionAt(event->position().toPoint()));
    // The selection covers the line's text but not its break.
    anchor_ = starts_[static_cast<size_t>(line)];
    cursor_ = LineEnd(line);
    viewport()->update();
}

void LineView::inputMethodEvent(QInputMethodEvent* event)
{
    // Only committed text is inserted; text still being composed is neither inserted nor drawn.
    if (!event->commitString().isEmpty())
        InsertText(event->commitString());
    event->accept();
}

QVariant LineView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImCursorRectangle) {
        const int line = LineOf(cursor_);
        // The caret's rectangle in viewport coordinates, so that the input method can place its
        // window beside the caret.
        const int x = kMargin - horizontalScrollBar()->value() + static_cast<int>(XOf(line, cursor_));
        const int y = (line - verticalScrollBar()->value()) * lineHeight_;
        return QRect(x, y, 1, lineHeight_);
    }
    return QAbstractScrollArea::inputMethodQuery(query);
}

} // namespace quvelin::ui
