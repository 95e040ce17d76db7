#pragma once
// The entries step 4 left out, and why: opened from the link shown after
// step 4, so that a lower count is never the only sign. A sortable table of
// each entry's ID, character, initial, final and tone with the reason;
// double-clicking one asks for its record in the grid.

#include "core/ReportTable.h"
#include "core/WorkingTables.h"

#include <QWidget>

#include <vector>

class QSortFilterProxyModel;
class QTableView;

namespace quvelin::ui {

enum LeftOutColumn { kLeftOutID, kLeftOutCharacter, kLeftOutInitial, kLeftOutFinal, kLeftOutTone, kLeftOutReason, kLeftOutColumnCount };

// The entries the sort leaves out with the current order lists, one row
// each in load order, with the reason in words.
PlainTable LeftOutTable(const WorkingTables& tables);

class LeftOutList : public QWidget {
    Q_OBJECT
public:
    // Lists what `tables` (which it does not keep) leave out now.
    explicit LeftOutList(const WorkingTables& tables, QWidget* parent = nullptr);

    // For the link after step 4: lists, shows, and deletes the window when
    // the user closes it.
    static LeftOutList* Open(const WorkingTables& tables, QWidget* parent);

    int count() const { return static_cast<int>(rows_.size()); }

signals:
    // The record at `row` of the load (the grid's row).
    void recordRequested(int row);

private:
    std::vector<uint32_t> rows_;
    QSortFilterProxyModel* proxy_ = nullptr;
    QTableView* view_ = nullptr;
};

} // namespace quvelin::ui
