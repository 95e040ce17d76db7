#pragma once
// One method's tab page: the grid of the loaded records, the order panel
// (three order panes and the mode box), the result pane and the five step
// buttons, with method two's database choice in its step group. Both tabs
// are this one class, each built from its description; both work on the one
// set of working tables, `Tables`.

#include "core/SortOrders.h"
#include "core/WorkingTables.h"
#include "db/Provider.h"

#include <QString>
#include <QWidget>

#include <array>
#include <memory>

class QComboBox;
class QGroupBox;
class QPushButton;
class QSplitter;
class QTableView;

namespace quvelin::ui {

class DatabaseChoice;
class LeftOutLink;
class LineView;
class PaneCommands;
class PhoneticOrderButton;
class RecordModel;
class StepRunner;
class TextPane;

// What differs between the two tabs.
struct MethodTabDescription {
    QString caption;       // the tab's caption
    QString suffix;        // added to the names of the panes, mode box and step buttons
    const char* page;      // the tab page
    const char* panel;     // the panel filling it
    const char* orderPanel;
    const char* grid;
    const char* model;     // the grid's model
    const char* result;    // the result pane
    const char* stepGroup; // the group "功能键"
    int stepGroupHeight;
    // The default widths of the three regions on a large screen; the result
    // pane takes any width beyond them.
    int gridWidth;
    int orderWidth;
    int resultWidth;
    bool choosesDatabase; // method two: any database, table and fields
};

MethodTabDescription MethodOneTab();
MethodTabDescription MethodTwoTab();

class MethodTab : public QWidget {
    Q_OBJECT
public:
    // `defaultConnection` is method one's database (unused by method two);
    // it must outlive the tab.
    MethodTab(const MethodTabDescription& description, const db::Connection& defaultConnection, StepRunner& runner,
              PaneCommands& commands, const QString& programFolder, QWidget* parent = nullptr);
    ~MethodTab() override;

    // The five step buttons, step 1 first.
    std::array<QPushButton*, 5> StepButtons() const { return steps_; }
    DatabaseChoice* Choice() const { return choice_; } // method two only, else nullptr

    // The texts of the three order panes: initials, finals, tones.
    std::array<QString, 3> OrderTexts() const;
    void SetOrderTexts(const std::array<QString, 3>& texts);
    SortMode Mode() const;
    void SetMode(SortMode mode);
    // Selects and shows the grid's record with this ID; false if none has it.
    bool SelectGridRow(const QString& id);
    // Selects and shows the record at `row` of the load (the working tables'
    // row); false when the grid has no such row.
    bool SelectGridRow(int row);

    // The 按音理排序 buttons of the initials, finals and tones panes.
    std::array<PhoneticOrderButton*, 3> PhoneticButtons() const { return phonetic_; }
    // The link to the entries the last sort left out; hidden when none was.
    LeftOutLink* LeftOut() const { return leftOut_; }

signals:
    // Step 1 has installed a new load in the working tables.
    void Loaded();

public slots:
    void CnnBtnClick();
    void AnalysisSYD_BtnClick();
    void ReadSortArray_BtnClick();
    void Sort_BtnClick();
    void Generation_spbBtnClick();

private:
    QWidget* BuildOrderPanel(const MethodTabDescription& description);
    QGroupBox* BuildStepGroup(const MethodTabDescription& description);
    void LoadStep();
    void AnalyseStep();
    void ReadOrdersStep();
    void SortStep();
    void VerticalTableStep();

    StepRunner& runner_;
    DatabaseChoice* choice_ = nullptr;
    std::unique_ptr<db::Query> query_;
    RecordModel* model_;
    QTableView* grid_;
    QSplitter* regions_;
    TextPane* sheng_;
    TextPane* yun_;
    TextPane* diao_;
    QComboBox* mode_;
    LineView* result_;
    std::array<QPushButton*, 5> steps_{};
    std::array<PhoneticOrderButton*, 3> phonetic_{};
    LeftOutLink* leftOut_ = nullptr;
};

} // namespace quvelin::ui

// The working tables that every step of both tabs reads and writes.
extern quvelin::WorkingTables Tables;
