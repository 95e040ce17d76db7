#pragma once
// 数据检查: the checker's report in a window of its own. The findings (kind,
// field, value, code points, record IDs, count, suggestion) and the
// statistics of the initials, finals and tones, each a table that sorts by
// any column; 导出 saves both as .xlsx or .csv. Double-clicking a finding
// asks for its record in the grid.
//
// The window keeps the report it was opened with: a later load does not
// change it (the user checks again).

#include "check/Check.h"
#include "core/ReportTable.h"

#include <QWidget>

#include <vector>

class QLabel;
class QSortFilterProxyModel;
class QTableView;

namespace quvelin::ui {

class PlainTableModel;

class CheckWindow : public QWidget {
    Q_OBJECT
public:
    // Runs every check on `tables` (which it does not keep).
    explicit CheckWindow(const WorkingTables& tables, QWidget* parent = nullptr);
    // Shows `report`, which RunChecks gave on `tables` (checked off the GUI
    // thread by the caller).
    CheckWindow(const WorkingTables& tables, check::Report report, QWidget* parent = nullptr);

    // For a menu item or a button: checks, shows the window, and deletes it
    // when the user closes it.
    static CheckWindow* Open(const WorkingTables& tables, QWidget* parent);

    const check::Report& report() const { return report_; }

    // Saves the report; a box says so when the file cannot be written.
    bool exportTo(const QString& path);

signals:
    // The record at `row` of the load the window was opened on (the grid's
    // row while that load stands). Double-clicking a finding again steps to
    // its next record.
    void recordRequested(int row);
    // 规范化… was pressed: the caller opens the normaliser on its tables.
    void normaliseRequested();

private:
    void findingActivated(const QModelIndex& index);
    void exportClicked();

    check::Report report_;
    PlainTable findingsTable_, statisticsTable_;
    std::vector<size_t> nextRecord_; // per finding: which of its records a double-click shows next

    PlainTableModel* findingsModel_ = nullptr;
    QSortFilterProxyModel* findingsProxy_ = nullptr;
    QTableView* findingsView_ = nullptr;
};

} // namespace quvelin::ui
