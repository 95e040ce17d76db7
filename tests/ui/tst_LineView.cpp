// The result pane's line view edited as a user edits it: keys, clipboard and
// undo on small texts whose every unit is checked, and a million lines that
// must be reachable to the last.

#include "ui/LineView.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>

#include <functional>

using quvelin::ui::LineView;

namespace {

// Each case starts from text with the selection from anchor to cursor and a clipboard text, runs
// the edit, then checks text and clipboard. Positions count UTF-16 units, so a character beyond
// the BMP takes two.
struct EditCase {
    const char* name;
    QString text;      // before
    qsizetype anchor;  // selection before: anchor ...
    qsizetype cursor;  // ... to cursor
    QString clipboard; // before
    std::function<void(LineView&)> edit;
    QString expected;          // text after
    QString expectedClipboard; // clipboard after
};

// Sends whatever keys the platform binds to the standard command, so the cases do not depend on
// one keyboard layout.
void Keys(LineView& view, QKeySequence::StandardKey key)
{
    const QKeySequence sequence(key);
    QTest::keySequence(&view, sequence);
}

const QString kText = QStringLiteral("a\n\np[33]巴𠮶\n𠀀[55]把");

const EditCase kCases[] = {
    {"select all, cut", kText, 0, 0, "旧",
     [](LineView& v) {
         Keys(v, QKeySequence::SelectAll);
         Keys(v, QKeySequence::Cut);
     },
     "", kText},
    {"cut, then undo", kText, 3, 9, "旧",
     [](LineView& v) {
         // Anchor 3 to cursor 9 selects "p[33]巴", which must stay on the clipboard after undo
         // restores the text.
         Keys(v, QKeySequence::Cut);
         Keys(v, QKeySequence::Undo);
     },
     kText, "p[33]巴"},
    {"paste over a selection, CR LF as LF", kText, 0, 1, "x\r\ny\rz",
     [](LineView& v) { Keys(v, QKeySequence::Paste); }, "x\ny\nz\n\np[33]巴𠮶\n𠀀[55]把", "x\r\ny\rz"},
    {"backspace takes a character beyond the BMP whole", kText, 11, 11, "",
     [](LineView& v) { QTest::keyClick(&v, Qt::Key_Backspace); }, "a\n\np[33]巴\n𠀀[55]把", ""},
    {"delete joins two lines", kText, 1, 1, "",
     [](LineView& v) { QTest::keyClick(&v, Qt::Key_Delete); }, "a\np[33]巴𠮶\n𠀀[55]把", ""},
    {"typing replaces the selection; Enter breaks the line", QStringLiteral("ab"), 0, 1, "",
     [](LineView& v) {
         // A key press with no key code, only text, the way a composed character arrives; the view
         // must insert the event's text.
         QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("韵"));
         QApplication::sendEvent(&v, &typed);
         QTest::keyClick(&v, Qt::Key_Return);
     },
     "韵\nb", ""},
    {"shift+down selects to the same column below, line break included", kText, 4, 4, "",
     [](LineView& v) {
         QTest::keyClick(&v, Qt::Key_Down, Qt::ShiftModifier);
         Keys(v, QKeySequence::Copy);
     },
     kText, "[33]巴𠮶\n𠀀"},
    {"copy without a selection leaves the clipboard", kText, 2, 2, "旧",
     [](LineView& v) { Keys(v, QKeySequence::Copy); }, kText, "旧"},
    {"right arrow steps over a surrogate pair", kText, 9, 9, "",
     [](LineView& v) {
         // From 9 one step right must reach 11, past both halves of 𠮶.
         QTest::keyClick(&v, Qt::Key_Right, Qt::ShiftModifier);
         Keys(v, QKeySequence::Copy);
     },
     kText, "𠮶"},
};

} // namespace

class LineViewTest : public QObject {
    Q_OBJECT

private slots:
    void edits_data()
    {
        QTest::addColumn<int>("index");
        // Each row carries only an index into kCases, with the case's name as the row name.
        for (int i = 0; i < int(std::size(kCases)); ++i)
            QTest::newRow(kCases[i].name) << i;
    }

    void edits()
    {
        QFETCH(int, index);
        const EditCase& c = kCases[index];
        LineView view;
        view.resize(300, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.setPlainText(c.text);
        view.setCursorPosition(c.anchor);
        // The second call keeps the anchor and moves the cursor, so anchor equal to cursor means
        // no selection.
        view.setCursorPosition(c.cursor, true);
        QApplication::clipboard()->setText(c.clipboard);
        c.edit(view);
        QCOMPARE(view.toPlainText(), c.expected);
        QCOMPARE(QApplication::clipboard()->text(), c.expectedClipboard);
        // Only when the edit put new text on the clipboard must it be plain text alone.
        if (!c.expectedClipboard.isEmpty() && c.expectedClipboard != c.clipboard)
            QCOMPARE(QApplication::clipboard()->mimeData()->formats(), QStringList{"text/plain"});
    }

    // A click puts the cursor before the character under it; a double click
    // selects the whole line.
    void mouse()
    {
        LineView view;
        view.resize(300, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.setPlainText("ab\nID,字目,声\nz");
        const QFontMetrics metrics(view.font());
        // Halfway down the second line.
        const int y = metrics.lineSpacing() + metrics.lineSpacing() / 2;
        // Just past "ID,字", so the click falls inside 目. The expected position is 3 for "ab\n"
        // plus 4 characters.
        const int x = 4 + metrics.horizontalAdvance("ID,字") + 1;
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(x, y));
        QCOMPARE(view.cursorPosition(), 3 + 4);
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, QPoint(x, y));
        QCOMPARE(view.selectedText(), QStringLiteral("ID,字目,声"));
    }

    // A million lines: the last one is reachable by the scroll bar and the
    // keys, and select all + copy takes the whole text.
    void millionLines()
    {
        QString text;
        // The longest line, "1000000,字,p\n", is 12 units.
        text.reserve(1'000'000 * 12);
        for (int i = 1; i <= 1'000'000; ++i)
            text += QString::number(i) + QStringLiteral(",字,p\n");
        // Drops the final LF, so there is no empty line after the millionth.
        text.chop(1);
        LineView view;
        view.resize(300, 230);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.setPlainText(text);
        QCOMPARE(view.lineCount(), 1'000'000);
        QScrollBar* bar = view.verticalScrollBar();
        // The scroll bar counts in lines, so its maximum plus one page equals the line count.
        QCOMPARE(bar->maximum() + bar->pageStep(), 1'000'000);
        QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(view.cursorPosition(), text.size());
        // Reaching the last character must also scroll to the bottom.
        QCOMPARE(bar->value(), bar->maximum());
        view.selectAll();
        view.copy();
        QCOMPARE(QApplication::clipboard()->text().size(), text.size());
    }
};

QTEST_MAIN(LineViewTest)
#include "tst_LineView.moc"
