#pragma once
// The 声韵调配合表 window: initials against finals (a button swaps them),
// in each cell per tone the first characters and the count, totals at the
// ends, and its export to Excel, Word or text.

#include "core/Grid.h"
#include "core/WorkingTables.h"

#include <QWidget>

class QSpinBox;
class QTableWidget;

namespace quvelin::ui {

class GridWindow : public QWidget {
    Q_OBJECT
public:
    // Takes its own copy of the tables (cheap: columns share their text).
    explicit GridWindow(const WorkingTables& tables, QWidget* parent = nullptr);

    // One call for the menu item 声韵调配合表…: a window of its own that
    // deletes itself when closed.
    static GridWindow* Open(const WorkingTables& tables, QWidget* parent);

    const Grid& grid() const { return grid_; }

private:
    void Rebuild();
    void Fill();
    void Swap();
    void Export();

    WorkingTables tables_;
    ToneTable toneTable_;
    Grid grid_;
    bool swapped_ = false;
    QTableWidget* gridView_;
    QSpinBox* charsBox_;
};

} // namespace quvelin::ui
