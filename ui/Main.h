#pragma once
// The main window: two tabs, one per method, each with its grid, three order
// panes, mode box, result pane and five step buttons. Both tabs work on the
// one set of working tables, `Tables`.

#include "core/WorkingTables.h"
#include "db/Provider.h"

#include <QFont>
#include <QMainWindow>

#include <exception>
#include <string>

class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableView;
class QTextEdit;
class QWidget;

namespace quvelin::ui {
class RecordModel;
}

class TFrmMain : public QMainWindow {
    Q_OBJECT
public:
    // `defaultConnection` is the data module's connection, on which method
    // one reads; it must outlive the window.
    explicit TFrmMain(const quvelin::db::Connection& defaultConnection, QWidget* parent = nullptr);
    ~TFrmMain() override;

    // Controls, named as in the window's design; each also carries its name
    // as objectName.
    QTabWidget* AdvPageControl1;
    QWidget* AdvTabSheet1;
    QWidget* AdvTabSheet2;
    QFrame* RzPanel1;
    QFrame* RzPanel2;
    QFrame* RzPanel3;
    QFrame* RzPanel4;
    QGroupBox* GroupBox1;
    QGroupBox* GroupBox2;
    QGroupBox* GroupBox3;
    QTableView* DBGrid1;
    QTableView* DBGrid2;
    QTextEdit* RichEdit1;
    QTextEdit* RichEdit2;
    QTextEdit* pxshengEdt;
    QTextEdit* pxyunEdt;
    QTextEdit* pxdiaoEdt;
    QTextEdit* pxshengEdt2;
    QTextEdit* pxyunEdt2;
    QTextEdit* pxdiaoEdt2;
    QComboBox* PXSYDcbbox;
    QComboBox* PXSYDcbbox2;
    QPushButton* CnnBtn;
    QPushButton* AnalysisSYD_Btn;
    QPushButton* ReadSortArray_Btn;
    QPushButton* Sort_Btn;
    QPushButton* Generation_spbBtn;
    QPushButton* CnnBtn2;
    QPushButton* AnalysisSYD_Btn2;
    QPushButton* ReadSortArray_Btn2;
    QPushButton* Sort_Btn2;
    QPushButton* Generation_spbBtn2;
    QLineEdit* pathEdt;
    QPushButton* PathBtn;
    QComboBox* biaobox;
    QComboBox* IDbox;
    QComboBox* ZMbox;
    QComboBox* Shengbox;
    QComboBox* Yunbox;
    QComboBox* diaobox;
    QMenu* helpMei;
    QAction* aboutMei;
    QMenu* PopupMenu1;
    QAction* FontMei;
    QAction* CopyMei;
    QAction* PasteMei;
    QAction* CutMei;
    QAction* SelectAllMei;

    // Method two's connection to the database chosen on tab 2, and the two
    // tabs' queries with the models through which their grids show them.
    quvelin::db::Connection ADOConnection1;
    quvelin::db::Query ADOQuery1; // method two, on ADOConnection1
    quvelin::db::Query ADOQuery2; // method one, on the data module's connection
    quvelin::ui::RecordModel* DataSource1;
    quvelin::ui::RecordModel* DataSource2;

private slots:
    void CnnBtnClick();
    void AnalysisSYD_BtnClick();
    void ReadSortArray_BtnClick();
    void Sort_BtnClick();
    void Generation_spbBtnClick();
    void CnnBtn2Click();
    void AnalysisSYD_Btn2Click();
    void ReadSortArray_Btn2Click();
    void Sort_Btn2Click();
    void Generation_spbBtn2Click();
    void PathBtnClick();
    void biaoboxChange(int index);
    void aboutMeiClick();
    void FontMeiClick();
    void CopyMeiClick();
    void PasteMeiClick();
    void CutMeiClick();
    void SelectAllMeiClick();

private:
    // The controls of one tab that a step reads or writes.
    struct TabControls {
        QTableView* grid;
        quvelin::ui::RecordModel* model;
        QTextEdit* sheng;
        QTextEdit* yun;
        QTextEdit* diao;
        QComboBox* mode;
        QTextEdit* result;
    };

    void FormCreate();
    void BuildTab1();
    void BuildTab2();
    void BuildMenus();
    QWidget* BuildOrderPanel(QFrame* panel, const QString& suffix, QTextEdit*& sheng, QTextEdit*& yun,
                             QTextEdit*& diao, QComboBox*& mode);
    QPushButton* MakeStepButton(const QString& name, const QString& caption);
    QTableView* MakeGrid(const QString& name, quvelin::ui::RecordModel* model);
    QComboBox* MakeChoiceBox(const QString& name);
    void AttachPopupMenu(QWidget* control);

    void SetStepButtonsEnabled(bool enabled);
    bool ConnectChosenDatabase(const QString& path);

    // The step protocol: buttons off, the step, buttons on again; anything
    // the step throws is shown in a box instead of ending the program.
    template <class Work>
    void RunStep(Work&& work);
    void ShowError(std::exception_ptr error) noexcept;
    void Message(const QString& text);

    void LoadStep(quvelin::db::Query& query, bool methodTwo, const TabControls& tab);
    void AnalyseStep(const TabControls& tab);
    void ReadOrdersStep(const TabControls& tab);
    void SortStep(const TabControls& tab);
    void VerticalTableStep(const TabControls& tab);
    static void SetGridColumnWidths(QTableView* grid);

    QList<QTextEdit*> Panes() const; // the eight panes, in their fixed order
    void SendKeys(QTextEdit* pane, int key);
    void SendCutKeys(QTextEdit* pane);
    void SendCopyKeys(QTextEdit* pane);
    void SendPasteKeys(QTextEdit* pane);

    TabControls tab1_{};
    TabControls tab2_{};
    QFont fontDialogFont_; // FontDialog1's font: its last confirmed choice
};

// The whole text of a pane, with each line break as one LF.
std::u16string PaneText(const QTextEdit* pane);

extern TFrmMain* FrmMain;
extern quvelin::WorkingTables Tables;
