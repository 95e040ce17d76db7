/*
 * The main window of a two-tab tool that builds a homophone syllabary from a database in five
 * steps: load the records, analyse them into initials, finals and tones, read the user's orderings
 * of these, sort, and produce a vertical table. Tab one loads from the default connection with a
 * fixed spec; tab two loads from an Access file, table and fields the user picks. Both tabs feed
 * the one global `Tables`, so every step on either tab works on the last successful load,
 * whichever tab made it. Each button handler passes its tab's `TabControls` bundle to a shared
 * step method inside `RunStep`, which disables all step buttons and turns any exception into a
 * message. The pop-up menu's clipboard and select-all commands act on whichever text pane has
 * focus.
 */
#include "ui/Main.h"

#include "core/SortOrders.h"
#include "core/Steps.h"
#include "core/Text.h"
#include "db/Load.h"
#include "ui/FileDialog.h"
#include "ui/FontDialog.h"
#include "ui/Fonts.h"
#include "ui/MessageBox.h"
#include "ui/QtText.h"
#include "ui/RecordModel.h"
#include "ui/Texts.h"
#include "ui/sm.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include <new>

using namespace quvelin;
using namespace quvelin::ui;

TFrmMain* FrmMain = nullptr;
// The single set of working tables shared by both tabs: `LoadRecords` fills it, and every later
// step passes it to the core step functions.
WorkingTables Tables;

namespace {

// Applied once to the window in the constructor, so it cascades to every child; the `RzPanel`
// rules select by object name, so renaming those frames drops their backgrounds.
const QString kStyle = QStringLiteral(
    "QTabBar::tab { width: 156px; height: 27px; padding: 0; margin-right: 2px;" /* 160 x 28 with border and gap */
    "  background: #e4e8ec; border: 1px solid #b8c0c8; border-bottom: none;"
    "  border-top-left-radius: 4px; border-top-right-radius: 4px; color: #303840; }"
    "QTabBar::tab:selected { background: #f7f8f4; color: #102030; }"
    "QTabWidget::pane { border: 1px solid #b8c0c8; background: #f7f8f4; }"
    "QFrame#RzPanel1, QFrame#RzPanel2 { background: #f7f8f4; }"
    "QFrame#RzPanel3, QFrame#RzPanel4 { background: #eef1ea; border: 1px solid #d0d6cc; border-radius: 3px; }"
    "QGroupBox { border: 1px solid #c4cbc0; border-radius: 4px; margin-top: 8px; background: #eef1ea; }"
    "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; color: #38506a; }"
    "QPushButton { background: #fbfcfa; border: 1px solid #9aa8b4; border-radius: 4px; padding: 0 10px; color: #1c2c3c; }"
    "QPushButton:hover { background: #e3edf6; }"
    "QPushButton:pressed { background: #cfdeec; }"
    "QPushButton:disabled { color: #98a0a8; border-color: #c8ced4; }"
    "QTextEdit, QTableView { background: #ffffff; border: 1px solid #b8c0c8; }");

// A fixed horizontal policy keeps each label at its text width, so in the field grid the expanding
// choice boxes take all the spare width.
QLabel* MakeLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    return label;
}

} // namespace

// Works unit for unit in place, so the result has the same length as the raw text and each
// separator becomes exactly one LF; for example "b", U+2029, "p" becomes "b\np".
std::u16string PaneText(const QTextEdit* pane)
{
    // The document's raw text keeps every character the user typed (a plain
    // text export would turn no-break spaces into spaces); only the
    // document's own block and line separators become line breaks.
    std::u16string text = pane->document()->toRawText().toStdU16String();
    for (char16_t& unit : text) {
        if (unit == u'\u2029' || unit == u'\u2028' || unit == u'\uFDD0' || unit == u'\uFDD1')
            unit = u'\n';
    }
    return text;
}

// `ADOQuery1` works on `ADOConnection1`, the database chosen on tab two; `ADOQuery2` uses the
// default connection for tab one; the font dialog first opens on the window font.
TFrmMain::TFrmMain(const db::Connection& defaultConnection, QWidget* parent)
    : QMainWindow(parent), ADOQuery1(ADOConnection1), ADOQuery2(defaultConnection), fontDialogFont_(WindowFont())
{
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(QStringLiteral("Quvelin主窗口"));
    setFont(WindowFont());

    // The names cross over: `DataSource1` serves tab two's `DBGrid2` and `DataSource2` serves tab
    // one's `DBGrid1`.
    DataSource1 = new RecordModel(5, this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DataSource2 = new RecordModel(0, this);
    DataSource2->setObjectName(QStringLiteral("DataSource2"));

    AdvPageControl1 = new QTabWidget(this);
    AdvPageControl1->setObjectName(QStringLiteral("AdvPageControl1"));
    AdvPageControl1->setDocumentMode(false);
    AdvPageControl1->tabBar()->setCursor(Qt::PointingHandCursor);
    AdvPageControl1->tabBar()->setExpanding(false);
    setCentralWidget(AdvPageControl1);

    // Menus come first because the constructor connects `aboutMei` and the pop-up actions below;
    // tab one is added first, so it is index 0, which `FormCreate` selects.
    BuildMenus();
    BuildTab1();
    BuildTab2();

    // Set once every control is in place: a control polished by the style
    // sheet before it has its parent keeps the application's font instead
    // of inheriting the window's.
    setStyleSheet(kStyle);

    // Filled only after both tabs are built, since the bundles copy the control pointers; they
    // carry grid, model, the three order panes, the mode box and the result pane, in that order.
    tab1_ = {DBGrid1, DataSource2, pxshengEdt, pxyunEdt, pxdiaoEdt, PXSYDcbbox, RichEdit1};
    tab2_ = {DBGrid2, DataSource1, pxshengEdt2, pxyunEdt2, pxdiaoEdt2, PXSYDcbbox2, RichEdit2};

    connect(CnnBtn, &QPushButton::clicked, this, &TFrmMain::CnnBtnClick);
    connect(AnalysisSYD_Btn, &QPushButton::clicked, this, &TFrmMain::AnalysisSYD_BtnClick);
    connect(ReadSortArray_Btn, &QPushButton::clicked, this, &TFrmMain::ReadSortArray_BtnClick);
    connect(Sort_Btn, &QPushButton::clicked, this, &TFrmMain::Sort_BtnClick);
    connect(Generation_spbBtn, &QPushButton::clicked, this, &TFrmMain::Generation_spbBtnClick);
    connect(CnnBtn2, &QPushButton::clicked, this, &TFrmMain::CnnBtn2Click);
    connect(AnalysisSYD_Btn2, &QPushButton::clicked, this, &TFrmMain::AnalysisSYD_Btn2Click);
    connect(ReadSortArray_Btn2, &QPushButton::clicked, this, &TFrmMain::ReadSortArray_Btn2Click);
    connect(Sort_Btn2, &QPushButton::clicked, this, &TFrmMain::Sort_Btn2Click);
    connect(Generation_spbBtn2, &QPushButton::clicked, this, &TFrmMain::Generation_spbBtn2Click);
    connect(PathBtn, &QPushButton::clicked, this, &TFrmMain::PathBtnClick);
    // Runs when the user chooses a table, not when the box is filled.
    connect(biaobox, &QComboBox::activated, this, &TFrmMain::biaoboxChange);
    connect(aboutMei, &QAction::triggered, this, &TFrmMain::aboutMeiClick);
    connect(FontMei, &QAction::triggered, this, &TFrmMain::FontMeiClick);
    connect(CopyMei, &QAction::triggered, this, &TFrmMain::CopyMeiClick);
    connect(PasteMei, &QAction::triggered, this, &TFrmMain::PasteMeiClick);
    connect(CutMei, &QAction::triggered, this, &TFrmMain::CutMeiClick);
    connect(SelectAllMei, &QAction::triggered, this, &TFrmMain::SelectAllMeiClick);

    // Runs last, once the menu bar exists, because the window size depends on the menu bar's size
    // hint.
    FormCreate();
}

TFrmMain::~TFrmMain() = default;

// The window is sized and centred first and only then maximised, so the centred geometry is the
// one it returns to when restored; with a menu bar 22 pixels high, the restored size is 1223 x
// 702.
void TFrmMain::FormCreate()
{
    // Restored, the window stands centred with a 1223 x 680 client area; the
    // menu bar lies outside that area, above it.
    resize(1223, 680 + menuBar()->sizeHint().height());
    if (const QScreen* screen = this->screen()) {
        QRect frame(QPoint(0, 0), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    setWindowState(Qt::WindowMaximized);
    AdvPageControl1->setCurrentIndex(0);
}

void TFrmMain::BuildMenus()
{
    // Only the help menu sits in the bar; `PopupMenu1` is shown as a context menu by
    // `AttachPopupMenu`.
    QMenuBar* MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    helpMei = MainMenu1->addMenu(QStringLiteral("帮助"));
    helpMei->setObjectName(QStringLiteral("helpMei"));
    aboutMei = helpMei->addAction(QStringLiteral("作者及相关介绍"));
    aboutMei->setObjectName(QStringLiteral("aboutMei"));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    FontMei = PopupMenu1->addAction(QStringLiteral("字体"));
    FontMei->setObjectName(QStringLiteral("FontMei"));
    CopyMei = PopupMenu1->addAction(QStringLiteral("复制"));
    CopyMei->setObjectName(QStringLiteral("CopyMei"));
    PasteMei = PopupMenu1->addAction(QStringLiteral("粘贴"));
    PasteMei->setObjectName(QStringLiteral("PasteMei"));
    CutMei = PopupMenu1->addAction(QStringLiteral("剪切"));
    CutMei->setObjectName(QStringLiteral("CutMei"));
    SelectAllMei = PopupMenu1->addAction(QStringLiteral("全选"));
    SelectAllMei->setObjectName(QStringLiteral("SelectAllMei"));
}

QPushButton* TFrmMain::MakeStepButton(const QString& name, const QString& caption)
{
    // Created without a parent; the layout it is added to reparents it.
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    button->setFixedHeight(36);
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoDefault(false);
    return button;
}

QTableView* TFrmMain::MakeGrid(const QString& name, RecordModel* model)
{
    auto* grid = new QTableView;
    grid->setObjectName(name);
    grid->setModel(model);
    // The cells take the pane font; the header is given the window font explicitly, so it stops
    // inheriting from the grid.
    grid->setFont(PaneFont());
    // The title row keeps the window's font when the cells' typeface changes.
    grid->horizontalHeader()->setFont(WindowFont());
    // The ID column numbers the records already; no second numbering.
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(24);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setWordWrap(false);
    // At this point this uses the model's column count from construction; `LoadStep` calls it
    // again after each load, because the count can change.
    SetGridColumnWidths(grid);
    AttachPopupMenu(grid);
    return grid;
}

QComboBox* TFrmMain::MakeChoiceBox(const QString& name)
{
    // A minimum content length of 8 characters gives an empty box a usable width until its names
    // are filled in.
    auto* box = new QComboBox;
    box->setObjectName(name);
    box->setEditable(false);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(8);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return box;
}

void TFrmMain::AttachPopupMenu(QWidget* control)
{
    // Every grid and pane shares the one `PopupMenu1`; its Cut, Copy and Paste only reach the
    // focused text pane, so they do nothing when opened over a grid.
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* area = qobject_cast<QAbstractScrollArea*>(control);
    connect(control, &QWidget::customContextMenuRequested, this, [this, control, area](const QPoint& pos) {
        // A scroll area reports the position in its viewport's coordinates.
        QWidget* origin = area ? area->viewport() : control;
        PopupMenu1->popup(origin->mapToGlobal(pos));
    });
}

// Fills the four out-parameters with the three order panes and the mode box, giving each the base
// name plus `suffix` (for example "pxshengEdt2"), and returns `panel` itself.
QWidget* TFrmMain::BuildOrderPanel(QFrame* panel, const QString& suffix, QTextEdit*& sheng, QTextEdit*& yun,
                                   QTextEdit*& diao, QComboBox*& mode)
{
    // The labels and controls stand in one column 280 pixels wide, centred
    // in the panel however wide the window is.
    auto* column = new QWidget(panel);
    column->setFixedWidth(280);
    auto* outer = new QHBoxLayout(panel);
    outer->setContentsMargins(6, 3, 6, 3);
    outer->addStretch(1);
    outer->addWidget(column);
    outer->addStretch(1);

    auto makePane = [&](const QString& name, int height) {
        // Plain text only, wrapped at the widget's width with no horizontal bar, so a long order
        // stays visible without sideways scrolling.
        auto* pane = new QTextEdit(column);
        pane->setObjectName(name + suffix);
        pane->setFont(PaneFont());
        pane->setAcceptRichText(false);
        pane->setFixedHeight(height);
        pane->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        pane->setLineWrapMode(QTextEdit::WidgetWidth);
        AttachPopupMenu(pane);
        return pane;
    };
    // Spaced tightly: with tab 2's taller group below, the panes' fixed
    // heights and four labels must fit the 680-pixel client area.
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(new QLabel(QStringLiteral("请对声母进行排序"), column));
    sheng = makePane(QStringLiteral("pxshengEdt"), 110);
    layout->addWidget(sheng);
    layout->addSpacing(3);
    layout->addWidget(new QLabel(QStringLiteral("请对韵母进行排序"), column));
    yun = makePane(QStringLiteral("pxyunEdt"), 186);
    layout->addWidget(yun);
    layout->addSpacing(3);
    layout->addWidget(new QLabel(QStringLiteral("请对声调进行排序"), column));
    diao = makePane(QStringLiteral("pxdiaoEdt"), 81);
    layout->addWidget(diao);
    layout->addSpacing(3);
    layout->addWidget(new QLabel(QStringLiteral("请选择排序的方式"), column));
    mode = new QComboBox(column);
    mode->setObjectName(QStringLiteral("PXSYDcbbox") + suffix);
    mode->setEditable(false);
    // Items are added in `SortMode` order from 0, so a combo index equals the mode value that
    // `SortStep` and `VerticalTableStep` pass on via `currentIndex`.
    for (SortMode m = 0; m < kSortModeCount; ++m)
        mode->addItem(Texts::Mode(m));
    mode->setCurrentIndex(0);
    layout->addWidget(mode);
    layout->addStretch(1);
    return panel;
}

void TFrmMain::BuildTab1()
{
    AdvTabSheet1 = new QWidget;
    AdvTabSheet1->setObjectName(QStringLiteral("AdvTabSheet1"));
    AdvPageControl1->addTab(AdvTabSheet1, QStringLiteral("同音字汇自动生成方法一"));

    RzPanel1 = new QFrame(AdvTabSheet1);
    RzPanel1->setObjectName(QStringLiteral("RzPanel1"));
    auto* sheetLayout = new QVBoxLayout(AdvTabSheet1);
    sheetLayout->setContentsMargins(0, 0, 0, 0);
    sheetLayout->addWidget(RzPanel1);

    // Tab one's width split: grid fixed at 543, the result pane at 357, and only the order panel
    // (stretch 1) takes what is left; the buttons sit below in a group fixed at 98 pixels high.
    DBGrid1 = MakeGrid(QStringLiteral("DBGrid1"), DataSource2);
    DBGrid1->setFixedWidth(543);
    RzPanel4 = new QFrame;
    RzPanel4->setObjectName(QStringLiteral("RzPanel4"));
    BuildOrderPanel(RzPanel4, QString(), pxshengEdt, pxyunEdt, pxdiaoEdt, PXSYDcbbox);
    RichEdit1 = new QTextEdit;
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setFixedWidth(357);

    GroupBox2 = new QGroupBox(QStringLiteral("功能键"));
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setFixedHeight(98);
    CnnBtn = MakeStepButton(QStringLiteral("CnnBtn"), QStringLiteral(" 第一步 连接数据库"));
    AnalysisSYD_Btn = MakeStepButton(QStringLiteral("AnalysisSYD_Btn"), QStringLiteral("第二步 从数据库中分析得到声、韵、调"));
    ReadSortArray_Btn = MakeStepButton(QStringLiteral("ReadSortArray_Btn"), QStringLiteral("第三步读入排序顺序"));
    Sort_Btn = MakeStepButton(QStringLiteral("Sort_Btn"), QStringLiteral("第四步 同音字汇排序"));
    Generation_spbBtn = MakeStepButton(QStringLiteral("Generation_spbBtn"), QStringLiteral("第五步 生成竖排表"));
    auto* buttons = new QHBoxLayout(GroupBox2);
    buttons->setContentsMargins(16, 14, 16, 10);
    buttons->setSpacing(16);
    // Equal expanding policies share the group's width evenly among the five buttons.
    for (QPushButton* button : {CnnBtn, AnalysisSYD_Btn, ReadSortArray_Btn, Sort_Btn, Generation_spbBtn}) {
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        buttons->addWidget(button);
    }

    auto* regions = new QHBoxLayout;
    regions->setSpacing(6);
    regions->addWidget(DBGrid1);
    regions->addWidget(RzPanel4, 1);
    regions->addWidget(RichEdit1);
    auto* panelLayout = new QVBoxLayout(RzPanel1);
    panelLayout->setContentsMargins(4, 4, 4, 4);
    panelLayout->setSpacing(4);
    panelLayout->addLayout(regions, 1);
    panelLayout->addWidget(GroupBox2);

    RichEdit1->setFont(PaneFont());
    RichEdit1->setAcceptRichText(false);
    // No wrapping, so each line of a sort result or vertical table stays on one row.
    RichEdit1->setLineWrapMode(QTextEdit::NoWrap);
    AttachPopupMenu(RichEdit1);
}

void TFrmMain::BuildTab2()
{
    AdvTabSheet2 = new QWidget;
    AdvTabSheet2->setObjectName(QStringLiteral("AdvTabSheet2"));
    AdvPageControl1->addTab(AdvTabSheet2, QStringLiteral("同音字汇自动生成方法二"));

    RzPanel2 = new QFrame(AdvTabSheet2);
    RzPanel2->setObjectName(QStringLiteral("RzPanel2"));
    auto* sheetLayout = new QVBoxLayout(AdvTabSheet2);
    sheetLayout->setContentsMargins(0, 0, 0, 0);
    sheetLayout->addWidget(RzPanel2);

    // Tab two uses slightly different fixed widths (551 and 351) because its lower group is taller
    // and wider.
    DBGrid2 = MakeGrid(QStringLiteral("DBGrid2"), DataSource1);
    DBGrid2->setFixedWidth(551);
    RzPanel3 = new QFrame;
    RzPanel3->setObjectName(QStringLiteral("RzPanel3"));
    BuildOrderPanel(RzPanel3, QStringLiteral("2"), pxshengEdt2, pxyunEdt2, pxdiaoEdt2, PXSYDcbbox2);
    RichEdit2 = new QTextEdit;
    RichEdit2->setObjectName(QStringLiteral("RichEdit2"));
    RichEdit2->setFixedWidth(351);
    RichEdit2->setFont(PaneFont());
    RichEdit2->setAcceptRichText(false);
    RichEdit2->setLineWrapMode(QTextEdit::NoWrap);
    AttachPopupMenu(RichEdit2);

    // The database, table and field choice.
    GroupBox3 = new QGroupBox(QStringLiteral("设置数据库地址、表名、字段名"));
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    GroupBox3->setFixedWidth(549);
    pathEdt = new QLineEdit;
    pathEdt->setObjectName(QStringLiteral("pathEdt"));
    pathEdt->setFixedWidth(441);
    PathBtn = new QPushButton(QStringLiteral("选择数据库"));
    PathBtn->setObjectName(QStringLiteral("PathBtn"));
    PathBtn->setCursor(Qt::PointingHandCursor);
    PathBtn->setAutoDefault(false);
    // The table box is filled by `PathBtnClick`; the five field boxes are filled by
    // `biaoboxChange`.
    biaobox = MakeChoiceBox(QStringLiteral("biaobox"));
    IDbox = MakeChoiceBox(QStringLiteral("IDbox"));
    ZMbox = MakeChoiceBox(QStringLiteral("ZMbox"));
    Shengbox = MakeChoiceBox(QStringLiteral("Shengbox"));
    Yunbox = MakeChoiceBox(QStringLiteral("Yunbox"));
    diaobox = MakeChoiceBox(QStringLiteral("diaobox"));

    auto* choice = new QGridLayout(GroupBox3);
    choice->setContentsMargins(10, 12, 10, 6);
    choice->setHorizontalSpacing(6);
    choice->setVerticalSpacing(5);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(pathEdt);
    pathRow->addWidget(PathBtn, 1);
    // The path row spans all six grid columns above the label and box pairs.
    choice->addLayout(pathRow, 0, 0, 1, 6);
    choice->addWidget(MakeLabel(QStringLiteral("请选择表名"), GroupBox3), 1, 0);
    choice->addWidget(biaobox, 1, 1);
    choice->addWidget(MakeLabel(QStringLiteral("ID"), GroupBox3), 1, 2);
    choice->addWidget(IDbox, 1, 3);
    choice->addWidget(MakeLabel(QStringLiteral("字目"), GroupBox3), 1, 4);
    choice->addWidget(ZMbox, 1, 5);
    choice->addWidget(MakeLabel(QStringLiteral("声"), GroupBox3), 2, 0);
    choice->addWidget(Shengbox, 2, 1);
    choice->addWidget(MakeLabel(QStringLiteral("韵"), GroupBox3), 2, 2);
    choice->addWidget(Yunbox, 2, 3);
    choice->addWidget(MakeLabel(QStringLiteral("调"), GroupBox3), 2, 4);
    choice->addWidget(diaobox, 2, 5);

    GroupBox1 = new QGroupBox(QStringLiteral("功能键"));
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setFixedHeight(134);
    CnnBtn2 = MakeStepButton(QStringLiteral("CnnBtn2"), QStringLiteral(" 第一步 连接数据库"));
    AnalysisSYD_Btn2 = MakeStepButton(QStringLiteral("AnalysisSYD_Btn2"), QStringLiteral("第二步 从数据库中分析得到声、韵、调"));
    ReadSortArray_Btn2 = MakeStepButton(QStringLiteral("ReadSortArray_Btn2"), QStringLiteral("第三步读入排序顺序"));
    Sort_Btn2 = MakeStepButton(QStringLiteral("Sort_Btn2"), QStringLiteral("第四步 同音字汇排序"));
    Generation_spbBtn2 = MakeStepButton(QStringLiteral("Generation_spbBtn2"), QStringLiteral("第五步 生成竖排表"));
    auto* steps = new QGridLayout;
    steps->setHorizontalSpacing(16);
    steps->setVerticalSpacing(10);
    steps->addWidget(CnnBtn2, 0, 0);
    steps->addWidget(AnalysisSYD_Btn2, 0, 1);
    steps->addWidget(ReadSortArray_Btn2, 1, 0);
    steps->addWidget(Sort_Btn2, 1, 1);
    // Steps one to four form a 2 x 2 grid; step five spans both rows in the third column, centred
    // vertically.
    steps->addWidget(Generation_spbBtn2, 0, 2, 2, 1, Qt::AlignVCenter);
    auto* group = new QHBoxLayout(GroupBox1);
    group->setContentsMargins(6, 12, 16, 6);
    group->setSpacing(16);
    group->addWidget(GroupBox3);
    group->addLayout(steps, 1);

    auto* regions = new QHBoxLayout;
    regions->setSpacing(6);
    regions->addWidget(DBGrid2);
    regions->addWidget(RzPanel3, 1);
    regions->addWidget(RichEdit2);
    auto* panelLayout = new QVBoxLayout(RzPanel2);
    panelLayout->setContentsMargins(4, 4, 4, 4);
    panelLayout->setSpacing(4);
    panelLayout->addLayout(regions, 1);
    panelLayout->addWidget(GroupBox1);
}

// ---- The busy guard and the step protocol --------------------------------

void TFrmMain::SetStepButtonsEnabled(bool enabled)
{
    // All ten buttons on both tabs change together, so while a step runs, including while any
    // message shown inside it is open, no step on either tab can be started.
    for (QPushButton* button : {CnnBtn, AnalysisSYD_Btn, ReadSortArray_Btn, Sort_Btn, Generation_spbBtn, CnnBtn2,
                                AnalysisSYD_Btn2, ReadSortArray_Btn2, Sort_Btn2, Generation_spbBtn2})
        button->setEnabled(enabled);
}

void TFrmMain::Message(const QString& text)
{
    MessageBox::information(this, text);
}

// Must not throw, because `RunStep` calls it from a catch block inside a slot; the outer try
// absorbs a failure while building or showing the text.
void TFrmMain::ShowError(std::exception_ptr error) noexcept
{
    try {
        QString text;
        try {
            std::rethrow_exception(error);
        } catch (const std::bad_alloc&) {
            text = QStringLiteral("内存不足，这一步没有完成。");
        } catch (const std::exception& e) {
            // The exception's `what()` text is decoded as UTF-8.
            text = QStringLiteral("这一步出错，没有完成：\n") + QString::fromUtf8(e.what());
        } catch (...) {
            text = QStringLiteral("这一步出错，没有完成。");
        }
        Message(text);
    } catch (...) {
        // Nothing more can be said; the window goes on.
    }
}

template <class Work>
void TFrmMain::RunStep(Work&& work)
{
    // `work` runs synchronously; because the catch swallows every exception and `ShowError` is
    // noexcept, the buttons are always enabled again after it.
    SetStepButtonsEnabled(false);
    try {
        work();
    } catch (...) {
        // Qt would end the program if this left the slot.
        ShowError(std::current_exception());
    }
    SetStepButtonsEnabled(true);
}

// ---- Step 1: the load ------------------------------------------------------

void TFrmMain::SetGridColumnWidths(QTableView* grid)
{
    // A grid without a model has zero columns, and nothing is changed.
    const int columns = grid->model() ? grid->model()->columnCount() : 0;
    for (int c = 0; c < columns; ++c)
        grid->setColumnWidth(c, c == 0 ? 66 : 100);
}

void TFrmMain::LoadStep(db::Query& query, bool methodTwo, const TabControls& tab)
{
    // Method two keeps the rest of method one's spec and overrides only the table and the five
    // field names, each trimmed.
    db::LoadSpec spec = db::MethodOneSpec();
    if (methodTwo) {
        spec.table = Trim(ToU16(biaobox->currentText()));
        const QComboBox* boxes[] = {IDbox, ZMbox, Shengbox, Yunbox, diaobox};
        // The box order fixes the field slots: 0 ID, 1 字目, 2 声, 3 韵, 4 调.
        for (size_t i = 0; i < 5; ++i)
            spec.fields[i] = Trim(ToU16(boxes[i]->currentText()));
    }
    // Method two's grid shows just the five chosen fields; method one's shows all of them.
    const auto columns = methodTwo ? db::GridColumns::ChosenFields : db::GridColumns::AllFields;
    auto records = db::LoadRecords(query, spec, columns, Tables);
    if (!records) {
        // The working tables and the grid keep the last good load.
        Message(Texts::Error(records.error()));
        return;
    }
    // The model is replaced only on success, and the column widths are reset because the new
    // records may have a different column count.
    tab.model->setRecords(std::move(records).value());
    SetGridColumnWidths(tab.grid);
    Message(Texts::LoadSucceeded());
}

void TFrmMain::CnnBtnClick()
{
    // Method one loads through `ADOQuery2` on the default connection.
    RunStep([&] { LoadStep(ADOQuery2, false, tab1_); });
}

void TFrmMain::CnnBtn2Click()
{
    try {
        // Tested before the guard: without a path the buttons are not touched.
        if (IsBlank(ToU16(pathEdt->text()))) {
            Message(Texts::NoDatabaseChosen());
            return;
        }
    } catch (...) {
        ShowError(std::current_exception());
        return;
    }
    // Method two loads through `ADOQuery1` on the chosen database.
    RunStep([&] { LoadStep(ADOQuery1, true, tab2_); });
}

// ---- Steps 2 to 5 ------------------------------------------------------------

void TFrmMain::AnalyseStep(const TabControls& tab)
{
    auto result = quvelin::AnalyseStep(Tables);
    const auto* texts = std::get_if<InventoryTexts>(&result);
    if (!texts)
        return; // fewer than 8 records: nothing to analyse, nothing said
    // Overwrites whatever orders the user had typed into the three panes.
    tab.sheng->setPlainText(ToQString(texts->sheng));
    tab.yun->setPlainText(ToQString(texts->yun));
    tab.diao->setPlainText(ToQString(texts->diao));
}

void TFrmMain::ReadOrdersStep(const TabControls& tab)
{
    // `PaneText` turns the document's separators into LF before `ReadSortOrders` stores the three
    // orders in `Tables`; this step never refuses, and the report names the mode that is currently
    // chosen.
    const OrderCounts counts = ReadSortOrders(Tables, PaneText(tab.sheng), PaneText(tab.yun), PaneText(tab.diao));
    Message(Texts::OrderReport(counts, tab.mode->currentText()));
}

void TFrmMain::SortStep(const TabControls& tab)
{
    // The mode box's index is passed as the `SortMode`; on a refusal the result pane keeps its old
    // text.
    auto result = quvelin::SortStep(Tables, tab.mode->currentIndex());
    if (const auto* refusal = std::get_if<StepRefusal>(&result)) {
        Message(Texts::Refusal(*refusal));
        return;
    }
    // Past the refusal check the result is read as a `SortOutcome`; if it held anything else,
    // `std::get` would throw `bad_variant_access`, which `RunStep` reports.
    const SortOutcome& outcome = std::get<SortOutcome>(result);
    tab.result->setPlainText(ToPaneText(outcome.text));
    Message(Texts::SortReport(outcome.count));
}

void TFrmMain::VerticalTableStep(const TabControls& tab)
{
    // Same protocol as `SortStep`, but a success writes the vertical table and shows no count.
    auto result = quvelin::VerticalTableStep(Tables, tab.mode->currentIndex());
    if (const auto* refusal = std::get_if<StepRefusal>(&result)) {
        Message(Texts::Refusal(*refusal));
        return;
    }
    tab.result->setPlainText(ToPaneText(std::get<std::u16string>(result)));
}

// Each button pair runs the same step, differing only in which tab's controls it reads and writes.
void TFrmMain::AnalysisSYD_BtnClick() { RunStep([&] { AnalyseStep(tab1_); }); }
void TFrmMain::AnalysisSYD_Btn2Click() { RunStep([&] { AnalyseStep(tab2_); }); }
void TFrmMain::ReadSortArray_BtnClick() { RunStep([&] { ReadOrdersStep(tab1_); }); }
void TFrmMain::ReadSortArray_Btn2Click() { RunStep([&] { ReadOrdersStep(tab2_); }); }
void TFrmMain::Sort_BtnClick() { RunStep([&] { SortStep(tab1_); }); }
void TFrmMain::Sort_Btn2Click() { RunStep([&] { SortStep(tab2_); }); }
void TFrmMain::Generation_spbBtnClick() { RunStep([&] { VerticalTableStep(tab1_); }); }
void TFrmMain::Generation_spbBtn2Click() { RunStep([&] { VerticalTableStep(tab2_); }); }

// ---- Method two: database, table and fields -----------------------------

bool TFrmMain::ConnectChosenDatabase(const QString& path)
{
    // Returns whether the chosen file is now connected, and tells the user either way.
    db::Status status = db::ConnectChosenDatabase(ADOConnection1, path.toStdU16String());
    if (!status) {
        // The program keeps running on the connection it had; the user's
        // orders and results stay in the panes.
        Message(Texts::ChosenNotConnected() + QLatin1Char('\n') + Texts::Error(status.error()));
        return false;
    }
    Message(Texts::ChosenConnected());
    return true;
}

void TFrmMain::PathBtnClick()
{
    try {
        const QString file = FileDialog::getOpenFileName(this, QStringLiteral("选择数据库"),
                                                         QStringLiteral("Access数据库Mdb后缀文件 (*.mdb)"));
        // An empty name means the dialog was cancelled, and nothing changes.
        if (file.isEmpty())
            return;
        const QString previousPath = pathEdt->text();
        pathEdt->setText(file);
        // The file's existence is checked before connecting; in that case the new path stays in
        // the field while the connection is unchanged.
        if (!QFileInfo(file).isFile()) {
            Message(Texts::ChosenFileMissing());
            return;
        }
        if (!ConnectChosenDatabase(file)) {
            // Tab 2 stays as it was: path, connection and boxes together.
            pathEdt->setText(previousPath);
            return;
        }
        // The boxes now belong to the new database; names of the old one
        // could not be loaded from it.
        biaobox->clear();
        for (QComboBox* box : {IDbox, ZMbox, Shengbox, Yunbox, diaobox})
            box->clear();
        auto tables = ADOConnection1.ListTables();
        if (!tables) {
            Message(Texts::Error(tables.error()));
            return;
        }
        for (const std::u16string& name : db::VisibleTableNames(*tables))
            biaobox->addItem(ToQString(name));
        // No table is preselected, so the user must pick one; that emits `activated`, which runs
        // `biaoboxChange`, whereas this programmatic change does not.
        biaobox->setCurrentIndex(-1);
    } catch (...) {
        ShowError(std::current_exception());
    }
}

// `index` comes from `activated`; all five field boxes receive the same field list and each starts
// on its first field, so each must be set by the user; an empty list leaves them at -1.
void TFrmMain::biaoboxChange(int index)
{
    try {
        const std::u16string table = Trim(ToU16(biaobox->itemText(index)));
        QComboBox* boxes[] = {IDbox, ZMbox, Shengbox, Yunbox, diaobox};
        for (QComboBox* box : boxes)
            box->clear();
        auto fields = ADOConnection1.ListFields(table);
        if (!fields) {
            Message(Texts::Error(fields.error()));
            return;
        }
        QStringList names;
        for (const std::u16string& name : *fields)
            names << ToQString(name);
        for (QComboBox* box : boxes)
            box->addItems(names);
        for (QComboBox* box : boxes)
            box->setCurrentIndex(names.isEmpty() ? -1 : 0);
    } catch (...) {
        ShowError(std::current_exception());
    }
}

// ---- Panes: clipboard, select all, font -------------------------------------

QList<QTextEdit*> TFrmMain::Panes() const
{
    // The eight text panes of both tabs; the grids are not included, so the menu's clipboard and
    // select-all commands pass them by.
    return {pxshengEdt, pxyunEdt, pxdiaoEdt, RichEdit1, pxshengEdt2, pxyunEdt2, pxdiaoEdt2, RichEdit2};
}

void TFrmMain::SendKeys(QTextEdit* pane, int key)
{
    // The pane carries out the command through its own shortcut handling,
    // once the events reach it after this handler has returned.
    pane->setFocus();
    QCoreApplication::postEvent(pane, new QKeyEvent(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier));
    QCoreApplication::postEvent(pane, new QKeyEvent(QEvent::KeyPress, key, Qt::ControlModifier));
    QCoreApplication::postEvent(pane, new QKeyEvent(QEvent::KeyRelease, key, Qt::ControlModifier));
    QCoreApplication::postEvent(pane, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier));
}

void TFrmMain::SendCutKeys(QTextEdit* pane) { SendKeys(pane, Qt::Key_X); }
void TFrmMain::SendCopyKeys(QTextEdit* pane) { SendKeys(pane, Qt::Key_C); }
void TFrmMain::SendPasteKeys(QTextEdit* pane) { SendKeys(pane, Qt::Key_V); }

void TFrmMain::CutMeiClick()
{
    // At most one pane has focus, so at most one pane receives the keys; if focus is elsewhere,
    // nothing happens.
    for (QTextEdit* pane : Panes())
        if (QApplication::focusWidget() == pane)
            SendCutKeys(pane);
}

void TFrmMain::CopyMeiClick()
{
    for (QTextEdit* pane : Panes())
        if (QApplication::focusWidget() == pane)
            SendCopyKeys(pane);
}

void TFrmMain::PasteMeiClick()
{
    for (QTextEdit* pane : Panes())
        if (QApplication::focusWidget() == pane)
            SendPasteKeys(pane);
}

void TFrmMain::SelectAllMeiClick()
{
    // Select all is called directly on the pane, not simulated with keys.
    for (QTextEdit* pane : Panes())
        if (QApplication::focusWidget() == pane)
            pane->selectAll();
}

void TFrmMain::FontMeiClick()
{
    try {
        std::optional<QFont> chosen = FontDialog::getFont(this, fontDialogFont_);
        if (!chosen)
            return;
        // Remembered so that the dialog reopens on the last choice rather than the window font.
        fontDialogFont_ = *chosen;
        const QStringList families = FamiliesFor(chosen->family());
        // Only the typeface changes: size, style and the grids' title rows stay.
        for (QWidget* control : std::initializer_list<QWidget*>{DBGrid1, DBGrid2, pxshengEdt, pxyunEdt, pxdiaoEdt,
                                                                pxshengEdt2, pxyunEdt2, pxdiaoEdt2, RichEdit1, RichEdit2}) {
            // Each control keeps its own size and style, because only the family list of a copy of
            // its current font is replaced.
            QFont font = control->font();
            font.setFamilies(families);
            control->setFont(font);
        }
    } catch (...) {
        ShowError(std::current_exception());
    }
}

// ---- About ---------------------------------------------------------------------

void TFrmMain::aboutMeiClick()
{
    // The one About window: found among the application's windows by its
    // exact class, created only if there is none.
    TFrmsm* form = nullptr;
    // Matches the exact class through its meta-object, so a subclass of `TFrmsm` would not count
    // as the About window.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->metaObject() == &TFrmsm::staticMetaObject) {
            form = static_cast<TFrmsm*>(widget);
            break;
        }
    }
    if (!form)
        form = new TFrmsm(this);
    Frmsm = form;
    // A minimised window is restored in place, a hidden one is centred and shown, and a visible
    // one keeps its position; all three are then raised and activated.
    if (form->isMinimized()) {
        form->showNormal();
        form->activateWindow();
    } else if (!form->isVisible()) {
        form->CentreOnScreen();
        form->show();
    }
    form->raise();
    form->activateWindow();
}
