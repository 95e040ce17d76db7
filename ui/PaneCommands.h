#pragma once
// The context menu of the panes and grids (字体, 复制, 粘贴, 剪切, 全选) and
// what its commands do. Cut, copy and paste reach a focused pane as the
// keys Ctrl+X, C and V, carried out by the pane after the menu has closed;
// in a grid, copy puts the selected cells on the clipboard as tab-separated
// lines (a spreadsheet pastes them as cells) and select all selects every
// cell.

#include <QFont>
#include <QList>
#include <QObject>

class QAction;
class QMenu;
class QTableView;
class QWidget;

namespace quvelin::ui {

class LineView;
class TextPane;

class PaneCommands : public QObject {
    Q_OBJECT
public:
    explicit PaneCommands(QWidget* window);

    QMenu* Menu() const { return PopupMenu1; }

    // Panes and grids are tested in the order they were added.
    void AddPane(TextPane* pane);
    void AddPane(LineView* pane);
    void AddGrid(QTableView* grid);

    // The selected cells of `grid`, row by row, cells separated by tabs and
    // rows by LF; the gaps of a ragged selection are empty cells.
    static QString SelectedCellsText(const QTableView& grid);

public slots:
    void FontMeiClick();
    void CopyMeiClick();
    void PasteMeiClick();
    void CutMeiClick();
    void SelectAllMeiClick();

private:
    void AttachMenu(QWidget* control);
    QWidget* FocusedPane() const;
    QTableView* FocusedGrid() const;
    static void SendKeys(QWidget* pane, int key);

    QWidget* window_;
    QMenu* PopupMenu1;
    QList<QWidget*> panes_; // order panes (TextPane) and result panes (LineView)
    QList<QTableView*> grids_;
    QFont fontDialogFont_; // the dialog's own font: its last confirmed choice
};

} // namespace quvelin::ui
