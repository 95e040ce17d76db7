/*
 * Gives registered text panes and grids one shared context menu with font, copy, paste, cut and
 * select-all commands. AddPane and AddGrid record a control and attach the menu to it. Each
 * command then acts on whichever registered control is the application's focus widget, and does
 * nothing if none is. Text commands reach a pane as posted Ctrl key events, while copy and
 * select-all on a grid work on its selection directly. The font command changes the typeface of
 * every registered control and remembers the chosen font for the dialog's next opening.
 */
#include "ui/PaneCommands.h"

#include "ui/FontDialog.h"
#include "ui/LineView.h"
#include "ui/Fonts.h"
#include "ui/TextPane.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QTableView>

#include <algorithm>
#include <map>

namespace quvelin::ui {

PaneCommands::PaneCommands(QWidget* window) : QObject(window), window_(window), fontDialogFont_(WindowFont())
{
    PopupMenu1 = new QMenu(window);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const std::pair<const char*, void (PaneCommands::*)()> items[] = {
        {"FontMei", &PaneCommands::FontMeiClick},   {"CopyMei", &PaneCommands::CopyMeiClick},
        {"PasteMei", &PaneCommands::PasteMeiClick}, {"CutMei", &PaneCommands::CutMeiClick},
        {"SelectAllMei", &PaneCommands::SelectAllMeiClick}};
    // Captions are paired with items by index, so both arrays must keep the same length and order.
    const QString captions[] = {tr("字体"), tr("复制"), tr("粘贴"), tr("剪切"), tr("全选")};
    for (size_t i = 0; i < std::size(items); ++i) {
        QAction* action = PopupMenu1->addAction(captions[i]);
        action->setObjectName(QString::fromLatin1(items[i].first));
        connect(action, &QAction::triggered, this, items[i].second);
    }
}

void PaneCommands::AddPane(TextPane* pane)
{
    panes_ << pane;
    AttachMenu(pane);
}

void PaneCommands::AddPane(LineView* pane)
{
    panes_ << pane;
    AttachMenu(pane);
}

void PaneCommands::AddGrid(QTableView* grid)
{
    grids_ << grid;
    AttachMenu(grid);
}

void PaneCommands::AttachMenu(QWidget* control)
{
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    // Null when the control is not a scroll area; the position is then mapped from the control
    // itself.
    auto* area = qobject_cast<QAbstractScrollArea*>(control);
    connect(control, &QWidget::customContextMenuRequested, this, [this, control, area](const QPoint& pos) {
        // A pane's own menu offers 撤销 (undo) beside the commands; a scroll
        // area reports the position in its viewport's coordinates.
        QWidget* origin = area ? area->viewport() : control;
        // This menu is built afresh on each request and deletes itself when closed. It reuses the
        // shared actions rather than copies, so both menus trigger the same handlers.
        if (auto* pane = qobject_cast<TextPane*>(control); pane && pane->document()->isUndoAvailable()) {
            auto* menu = new QMenu(window_);
            menu->setAttribute(Qt::WA_DeleteOnClose);
            QAction* undo = menu->addAction(tr("撤销"), pane, &TextPane::undo);
            undo->setObjectName(QStringLiteral("UndoMei"));
            menu->addSeparator();
            menu->addActions(PopupMenu1->actions());
            menu->popup(origin->mapToGlobal(pos));
            return;
        }
        // In every other case, including grids, line views and panes with nothing to undo, the
        // shared menu is shown.
        PopupMenu1->popup(origin->mapToGlobal(pos));
    });
}

QWidget* PaneCommands::FocusedPane() const
{
    QWidget* focus = QApplication::focusWidget();
    // Matched by identity with the focus widget, so a pane counts only when it is itself that
    // widget.
    for (QWidget* pane : panes_)
        if (pane == focus)
            return pane;
    return nullptr;
}

QTableView* PaneCommands::FocusedGrid() const
{
    QWidget* focus = QApplication::focusWidget();
    for (QTableView* grid : grids_)
        if (grid == focus)
            return grid;
    return nullptr;
}

void PaneCommands::SendKeys(QWidget* pane, int key)
{
    // The pane carries out the command through its own shortcut handling,
    // once the events reach it after this handler has returned.
    pane->setFocus();
    // Ctrl press, key press, key release, Ctrl release: a whole chord such as Ctrl+C, queued
    // rather than sent.
    QCoreApplication::postEvent(pane, new QKeyEvent(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier));
    QCoreApplication::postEvent(pane, new QKeyEvent(QEvent::KeyPress, key, Qt::ControlModifier));
    QCoreApplication::postEvent(pane, new QKeyEvent(QEvent::KeyRelease, key, Qt::ControlModifier));
    QCoreApplication::postEvent(pane, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier));
}

QString PaneCommands::SelectedCellsText(const QTableView& grid)
{
    const QItemSelectionModel* selection = grid.selectionModel();
    if (!selection)
        return {};
    // Row, then column: the cells as they stand in the grid, not in the
    // order they were selected.
    std::map<int, std::map<int, QString>> cells;
    // These bound the widest column range selected in any row, so every line gets the same number
    // of tab-separated fields.
    int firstColumn = INT_MAX;
    int lastColumn = -1;
    for (const QModelIndex& index : selection->selectedIndexes()) {
        cells[index.row()][index.column()] = index.data().toString();
        firstColumn = std::min(firstColumn, index.column());
        lastColumn = std::max(lastColumn, index.column());
    }
    QString text;
    for (const auto& [row, columns] : cells) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            if (column > firstColumn)
                text += QLatin1Char('\t');
            // Unselected cells inside the range stay empty so the columns line up. For example,
            // selecting (0,0) holding a and (1,2) holding f gives "a\t\t\n\t\tf\n".
            if (auto cell = columns.find(column); cell != columns.end())
                text += cell->second;
        }
        text += QLatin1Char('\n');
    }
    return text;
}

void PaneCommands::CutMeiClick()
{
    if (QWidget* pane = FocusedPane())
        SendKeys(pane, Qt::Key_X);
}

void PaneCommands::CopyMeiClick()
{
    if (QWidget* pane = FocusedPane())
        SendKeys(pane, Qt::Key_C);
    else if (QTableView* grid = FocusedGrid(); grid && grid->selectionModel() && grid->selectionModel()->hasSelection())
        QApplication::clipboard()->setText(SelectedCellsText(*grid));
}

void PaneCommands::PasteMeiClick()
{
    if (QWidget* pane = FocusedPane())
        SendKeys(pane, Qt::Key_V);
}

void PaneCommands::SelectAllMeiClick()
{
    if (QWidget* pane = FocusedPane())
        QMetaObject::invokeMethod(pane, "selectAll"); // a slot of both kinds of pane
    else if (QTableView* grid = FocusedGrid())
        grid->selectAll();
}

void PaneCommands::FontMeiClick()
{
    std::optional<QFont> chosen = FontDialog::getFont(window_, fontDialogFont_);
    if (!chosen)
        return;
    // Remembered so the dialog opens on the last choice next time.
    fontDialogFont_ = *chosen;
    const QStringList families = FamiliesFor(chosen->family());
    // Only the typeface changes: size, style and the grids' title rows stay.
    QList<QWidget*> controls;
    for (QTableView* grid : grids_)
        controls << grid;
    controls += panes_;
    for (QWidget* control : controls) {
        QFont font = control->font();
        font.setFamilies(families);
        control->setFont(font);
    }
}

} // namespace quvelin::ui
