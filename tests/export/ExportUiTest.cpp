// The grid window, the tone table dialog and the export dialog, driven
// through their controls.

#include "ui/ExportDialog.h"
#include "ui/GridWindow.h"
#include "ui/MessageBox.h"
#include "ui/QtText.h"
#include "ui/ToneTableDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace quvelin::ui {
namespace {

// Builds nine characters whose IDs run 1 to 9 in row order. The px arrays fix the order of grid
// rows (p, t, k), grid columns (a, o) and tones within a cell (33, 55, 21), and the expectations
// below depend on that order.
WorkingTables Example()
{
    LoadedColumns load;
    const char16_t* rows[][4] = {
        {u"巴", u"p", u"a", u"33"}, {u"疤", u"p", u"a", u"33"}, {u"把", u"p", u"a", u"55"}, {u"爸", u"p", u"a", u"21"},
        {u"打", u"t", u"a", u"55"}, {u"波", u"p", u"o", u"33"}, {u"玻", u"p", u"o", u"33"}, {u"簸", u"p", u"o", u"55"},
        {u"哥", u"k", u"o", u"33"},
    };
    int id = 1;
    for (auto& r : rows) {
        load.IDArray.push_back(ToU16(QString::number(id++)));
        load.ZimuArray.push_back(r[0]);
        load.ShengArray.push_back(r[1]);
        load.YunArray.push_back(r[2]);
        load.DiaoArray.push_back(r[3]);
    }
    WorkingTables t;
    t.InstallLoad(std::move(load));
    t.pxYunArray = {u"a", u"o"};
    t.pxShengArray = {u"p", u"t", u"k"};
    t.pxDiaoArray = {u"33", u"55", u"21"};
    return t;
}

// A cell with no item reads as an empty QString, so empty grid cells compare equal to QString().
QString Cell(QTableWidget* view, int r, int c) { return view->item(r, c) ? view->item(r, c)->text() : QString(); }

// The grid has initials as rows and finals as columns, plus one totals row and one totals column.
// Row p's total is 7: four characters under a and three under o. Column a's total is 5: four from
// p and one from t. The corner cell holds all 9.
TEST(GridWindow, ShowsCellsTotalsAndSwapsAndCountsCharacters)
{
    GridWindow window(Example());
    auto* view = window.findChild<QTableWidget*>(QStringLiteral("gridView"));
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->rowCount(), 4);    // p t k and the totals
    ASSERT_EQ(view->columnCount(), 3); // a o and the totals
    EXPECT_EQ(view->horizontalHeaderItem(2)->text(), QStringLiteral("合计"));
    // Within a cell each tone gets its own line, in pxDiaoArray order. The count in brackets is
    // the number of characters with that tone.
    EXPECT_EQ(Cell(view, 0, 0), QStringLiteral("[33]巴疤（2）\n[55]把（1）\n[21]爸（1）"));
    EXPECT_EQ(Cell(view, 1, 1), QString()); // t o: empty
    EXPECT_EQ(Cell(view, 0, 2), QStringLiteral("7"));
    EXPECT_EQ(Cell(view, 3, 0), QStringLiteral("5"));
    EXPECT_EQ(Cell(view, 3, 2), QStringLiteral("9"));

    // With charsBox at 1 only the first character of each tone is listed, but the count stays
    // whole: 巴疤（2） becomes 巴（2）.
    window.findChild<QSpinBox*>(QStringLiteral("charsBox"))->setValue(1);
    EXPECT_EQ(Cell(view, 0, 0), QStringLiteral("[33]巴（2）\n[55]把（1）\n[21]爸（1）"));

    // After the swap the finals are the rows: two finals plus totals gives 3 rows, and k becomes
    // column 2. So k/o is found at (1, 2).
    window.findChild<QPushButton*>(QStringLiteral("swapBtn"))->click();
    ASSERT_EQ(view->rowCount(), 3);
    EXPECT_EQ(view->verticalHeaderItem(1)->text(), QStringLiteral("o"));
    EXPECT_EQ(view->horizontalHeaderItem(2)->text(), QStringLiteral("k"));
    EXPECT_EQ(Cell(view, 1, 2), QStringLiteral("[33]哥（1）"));
    // A new count of characters keeps the rows and columns swapped.
    window.findChild<QSpinBox*>(QStringLiteral("charsBox"))->setValue(2);
    EXPECT_EQ(view->verticalHeaderItem(1)->text(), QStringLiteral("o"));
    // After the swap, cell (0, 0) is a/p rather than p/a. It holds the same characters, so with
    // two characters allowed it matches the unswapped text.
    EXPECT_EQ(Cell(view, 0, 0), QStringLiteral("[33]巴疤（2）\n[55]把（1）\n[21]爸（1）"));
}

// The dialog's columns are the tone value (0), its number (1) and its name (2). By default the
// third tone is numbered 3.
TEST(ToneTableDialog, PrefilledEditedAndCheckedRowByRow)
{
    ToneTableDialog dialog(DefaultToneTable({u"33", u"55", u"21"}));
    auto* view = dialog.findChild<QTableWidget*>(QStringLiteral("toneTableView"));
    ASSERT_EQ(view->rowCount(), 3);
    EXPECT_EQ(Cell(view, 2, 1), QStringLiteral("3"));
    view->item(0, 2)->setText(QStringLiteral("阴平"));
    view->item(1, 1)->setText(QStringLiteral("1"));
    // table() yields either a ToneTable or an int, and the int is the 1-based row that failed. Row
    // index 2 is reported as 3.
    auto table = dialog.table();
    ASSERT_TRUE(std::holds_alternative<ToneTable>(table));
    EXPECT_EQ(std::get<ToneTable>(table).entries[0].name, u"阴平");
    EXPECT_EQ(std::get<ToneTable>(table).entries[1].number, 1);

    // Each case spoils one cell of row index 2 in turn: number 0, a non-number, a value that
    // repeats row 0's 33, and a blank value. The old text is put back after each case so that only
    // one cell is ever bad.
    struct Case {
        int row, column;
        const char* text;
    } cases[] = {{2, 1, "0"}, {2, 1, "x"}, {2, 0, "33"}, {2, 0, " "}};
    for (const Case& c : cases) {
        const QString before = view->item(c.row, c.column)->text();
        view->item(c.row, c.column)->setText(QString::fromUtf8(c.text));
        auto bad = dialog.table();
        ASSERT_TRUE(std::holds_alternative<int>(bad)) << c.text;
        EXPECT_EQ(std::get<int>(bad), 3);
        view->item(c.row, c.column)->setText(before);
    }
    // OK on a wrong row says so and keeps the dialog open.
    QString said;
    // The hook captures the message instead of showing a box. It is cleared straight after so that
    // no later test writes into this local.
    MessageBox::setHook([&](const QString& text) { said = text; });
    view->item(2, 1)->setText(QStringLiteral("0"));
    dialog.accept();
    MessageBox::setHook({});
    EXPECT_TRUE(said.startsWith(QStringLiteral("第 3 行"))) << said.toStdString();
    // A Rejected result here means accept() returned without closing the dialog.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// The mode passed to the constructor (2) has no control of its own; it comes back unchanged in
// options().mode.
TEST(ExportDialog, ControlsMakeTheOptionsAndTheNameFollowsTheFormat)
{
    ExportDialog dialog(Example(), 2);
    auto* format = dialog.findChild<QComboBox*>(QStringLiteral("formatBox"));
    auto* style = dialog.findChild<QComboBox*>(QStringLiteral("toneStyleBox"));
    auto* layout = dialog.findChild<QComboBox*>(QStringLiteral("layoutBox"));
    auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("fileEdt"));
    // The path's extension follows the chosen format: picking Pdf turns /tmp/字汇.docx into
    // /tmp/字汇.pdf.
    file->setText(QStringLiteral("/tmp/字汇.docx"));
    format->setCurrentIndex(format->findData(static_cast<int>(exporting::Format::Pdf)));
    style->setCurrentIndex(style->findData(static_cast<int>(ToneStyle::Circled)));
    layout->setCurrentIndex(layout->findData(static_cast<int>(SyllabaryLayout::Seed)));
    dialog.findChild<QCheckBox*>(QStringLiteral("blankInitialsBox"))->setChecked(true);
    EXPECT_EQ(dialog.path(), QStringLiteral("/tmp/字汇.pdf"));
    EXPECT_EQ(dialog.format(), exporting::Format::Pdf);
    const auto o = dialog.options();
    EXPECT_EQ(o.mode, 2);
    EXPECT_EQ(o.toneStyle, ToneStyle::Circled);
    EXPECT_EQ(o.layout, SyllabaryLayout::Seed);
    EXPECT_TRUE(o.keepBlankInitials);
    // Without any edits, the tone table has one entry per tone of the tables, in pxDiaoArray
    // order, so entry 2 holds 21.
    ASSERT_EQ(o.toneTable.entries.size(), 3u); // numbered in the tones' order
    EXPECT_EQ(o.toneTable.entries[2].value, u"21");

    QString said;
    MessageBox::setHook([&](const QString& text) { said = text; });
    file->clear();
    dialog.accept();
    MessageBox::setHook({});
    EXPECT_EQ(said, QStringLiteral("请给出要保存的文件名！"));
}

} // namespace
} // namespace quvelin::ui

// The offscreen platform must be set before QApplication is created, so that the widgets need no
// display. The QApplication must also exist before any test builds a widget.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
