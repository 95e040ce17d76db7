/*
 * Builds one method tab and runs its steps on the shared working tables. The tab holds a record
 * grid, an order panel with three order panes and a sort-mode box, a result pane and five step
 * buttons. A MethodTabDescription supplies the tab's object names and sizes. When it chooses its
 * database, the tab also has a DatabaseChoice, and its query uses that choice's connection;
 * otherwise the query uses the default connection. Each click hands its step to the StepRunner
 * through Run. Loading reads through Read, while analysis, sorting and the vertical table go
 * through Compute; their results reach the grid, panes and messages only after those calls return.
 */
#include "ui/MethodTab.h"

#include "core/Steps.h"
#include "core/Text.h"
#include "db/Load.h"
#include "db/QueryText.h"
#include "ui/DatabaseChoice.h"
#include "ui/Fonts.h"
#include "ui/LineView.h"
#include "ui/PaneCommands.h"
#include "ui/PresetButtons.h"
#include "ui/QtText.h"
#include "ui/RecordModel.h"
#include "ui/StepRunner.h"
#include "ui/Texts.h"
#include "ui/TextPane.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <optional>

// The one set of working tables that both tabs' steps read and change.
quvelin::WorkingTables Tables;

namespace quvelin::ui {

MethodTabDescription MethodOneTab()
{
    return {QObject::tr("同音字汇自动生成方法一"), QString(), "AdvTabSheet1", "RzPanel1", "RzPanel4", "DBGrid1",
            "DataSource2", "RichEdit1", "GroupBox2", 98, 543, 301, 357, false};
}

MethodTabDescription MethodTwoTab()
{
    return {QObject::tr("同音字汇自动生成方法二"), QStringLiteral("2"), "AdvTabSheet2", "RzPanel2", "RzPanel3",
            "DBGrid2", "DataSource1", "RichEdit2", "GroupBox1", 134, 551, 299, 351, true};
}

namespace {

// Grid, order panel and result pane side by side. Until the user drags a
// handle, each resize lays them out afresh: their default widths where there
// is room, the result pane taking the rest; all three in proportion below.
class RegionSplitter : public QSplitter {
public:
    // Panes cannot be collapsed to zero. The first drag of a handle sets userMoved_, and from then
    // on resizes keep the user's sizes.
    RegionSplitter(std::array<int, 3> defaults, QWidget* parent)
        : QSplitter(Qt::Horizontal, parent), defaults_(defaults)
    {
        setChildrenCollapsible(false);
        setHandleWidth(6);
        connect(this, &QSplitter::splitterMoved, this, [this] { userMoved_ = true; });
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QSplitter::resizeEvent(event);
        // The layout is only worked out once all three regions have been added.
        if (userMoved_ || count() != 3)
            return;
        // Room is the width left after the two handles.
        const int room = width() - 2 * handleWidth();
        const int natural = defaults_[0] + defaults_[1] + defaults_[2];
        QList<int> sizes;
        if (room >= natural) {
            sizes = {defaults_[0], defaults_[1], defaults_[2] + room - natural};
        } else {
            // Integer division rounds down, and the result pane takes the remainder so the sizes
            // add up to room. For example, with defaults 500, 300, 400 (natural 1200) and room
            // 900, the sizes are 375, 225, 300.
            const int grid = defaults_[0] * room / natural;
            const int order = defaults_[1] * room / natural;
            sizes = {grid, order, room - grid - order};
        }
        setSizes(sizes);
    }

private:
    std::array<int, 3> defaults_;
    bool userMoved_ = false;
};

// Step buttons have a fixed 36-pixel height and share the group's width.
QPushButton* MakeStepButton(const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    button->setFixedHeight(36);
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoDefault(false);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

// The first column gets 66 pixels and the others 100. With no model, nothing is set. This runs
// again after each load, because the column count can change.
void SetGridColumnWidths(QTableView* grid)
{
    const int columns = grid->model() ? grid->model()->columnCount() : 0;
    for (int c = 0; c < columns; ++c)
        grid->setColumnWidth(c, c == 0 ? 66 : 100);
}

} // namespace

MethodTab::MethodTab(const MethodTabDescription& d, const db::Connection& defaultConnection, StepRunner& runner,
                     PaneCommands& commands, const QString& programFolder, QWidget* parent)
    : QWidget(parent), runner_(runner)
{
    setObjectName(QString::fromLatin1(d.page));

    // Below the size the regions need, the page scrolls instead of
    // squeezing them; above it they take the room.
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* pageLayout = new QVBoxLayout(this);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(scroll);
    auto* panel = new QFrame;
    panel->setObjectName(QString::fromLatin1(d.panel));
    scroll->setWidget(panel);

    if (d.choosesDatabase)
        choice_ = new DatabaseChoice(runner_, programFolder);
    // choice_ must already be set here, because method two's query reads through the chosen
    // database's connection.
    query_ = std::make_unique<db::Query>(choice_ ? choice_->Connection() : defaultConnection);

    model_ = new RecordModel(d.choosesDatabase ? 5 : 0, this);
    model_->setObjectName(QString::fromLatin1(d.model));
    grid_ = new QTableView;
    grid_->setObjectName(QString::fromLatin1(d.grid));
    grid_->setModel(model_);
    grid_->setFont(PaneFont());
    // The title row keeps the window's font when the cells' typeface changes.
    grid_->horizontalHeader()->setFont(WindowFont());
    // The ID column numbers the records already; no second numbering.
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(24);
    grid_->setWordWrap(false);
    grid_->setMinimumWidth(160);
    SetGridColumnWidths(grid_);

    QWidget* orderPanel = BuildOrderPanel(d);

    result_ = new LineView;
    result_->setObjectName(QString::fromLatin1(d.result));
    result_->setMinimumWidth(160);

    regions_ = new RegionSplitter({d.gridWidth, d.orderWidth, d.resultWidth}, panel);
    regions_->setObjectName(QString::fromLatin1(d.panel) + QStringLiteral("Regions"));
    regions_->addWidget(grid_);
    regions_->addWidget(orderPanel);
    regions_->addWidget(result_);
    // Only the result pane takes spare width by stretch. Until the user drags a handle,
    // RegionSplitter::resizeEvent sets the sizes anyway.
    regions_->setStretchFactor(0, 0);
    regions_->setStretchFactor(1, 0);
    regions_->setStretchFactor(2, 1);

    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(4, 4, 4, 4);
    panelLayout->setSpacing(4);
    panelLayout->addWidget(regions_, 1);
    panelLayout->addWidget(BuildStepGroup(d));

    // The grid and the four panes are registered with the pane commands. The step buttons are
    // registered with the runner, which handles them while a step runs.
    commands.AddGrid(grid_);
    for (TextPane* pane : {sheng_, yun_, diao_})
        commands.AddPane(pane);
    commands.AddPane(result_);
    for (QPushButton* step : steps_)
        runner_.AddStepButton(step);

    // The connections go by index, so steps_ must keep the order of the names array in
    // BuildStepGroup.
    connect(steps_[0], &QPushButton::clicked, this, &MethodTab::CnnBtnClick);
    connect(steps_[1], &QPushButton::clicked, this, &MethodTab::AnalysisSYD_BtnClick);
    connect(steps_[2], &QPushButton::clicked, this, &MethodTab::ReadSortArray_BtnClick);
    connect(steps_[3], &QPushButton::clicked, this, &MethodTab::Sort_BtnClick);
    connect(steps_[4], &QPushButton::clicked, this, &MethodTab::Generation_spbBtnClick);
}

MethodTab::~MethodTab() = default;

QWidget* MethodTab::BuildOrderPanel(const MethodTabDescription& d)
{
    auto* panel = new QFrame;
    panel->setObjectName(QString::fromLatin1(d.orderPanel));
    panel->setMinimumWidth(170);
    // The labels and controls stand in one column up to 280 pixels wide,
    // centred in the panel however wide it is.
    auto* column = new QWidget(panel);
    column->setMaximumWidth(280);
    column->setMinimumWidth(150);
    auto* outer = new QHBoxLayout(panel);
    outer->setContentsMargins(6, 3, 6, 3);
    outer->addStretch(1);
    // With stretch 1000 against 1 on each side, the column takes the width up to its 280 maximum.
    // Past that, the two equal side stretches share the rest, which keeps the column centred.
    outer->addWidget(column, 1000);
    outer->addStretch(1);

    auto makePane = [&](const char* name, int height) {
        auto* pane = new TextPane(column);
        pane->setObjectName(QString::fromLatin1(name) + d.suffix);
        pane->SetPreferredHeight(height);
        pane->setMinimumHeight(40);
        pane->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        pane->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        return pane;
    };
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(new QLabel(tr("请对声母进行排序"), column));
    sheng_ = makePane("pxshengEdt", 110);
    // Each pane's stretch equals its preferred height, so spare height is shared 110:186:81 among
    // the three panes.
    layout->addWidget(sheng_, 110);
    layout->addSpacing(3);
    layout->addWidget(new QLabel(tr("请对韵母进行排序"), column));
    yun_ = makePane("pxyunEdt", 186);
    layout->addWidget(yun_, 186);
    layout->addSpacing(3);
    layout->addWidget(new QLabel(tr("请对声调进行排序"), column));
    diao_ = makePane("pxdiaoEdt", 81);
    layout->addWidget(diao_, 81);
    layout->addSpacing(3);
    {
        // The label's row also holds the presets' button, no taller than the label.
        auto* row = new QHBoxLayout;
        auto* label = new QLabel(tr("请选择排序的方式"), column);
        auto* presets = new PresetButtons(*this, column);
        presets->setMaximumHeight(label->sizeHint().height());
        row->addWidget(label);
        row->addStretch(1);
        row->addWidget(presets);
        layout->addLayout(row);
    }
    mode_ = new QComboBox(column);
    mode_->setObjectName(QStringLiteral("PXSYDcbbox") + d.suffix);
    mode_->setEditable(false);
    // Item index and SortMode value coincide, because Mode() and the steps read currentIndex() as
    // the mode.
    for (SortMode m = 0; m < kSortModeCount; ++m)
        mode_->addItem(Texts::Mode(m));
    mode_->setCurrentIndex(0);
    layout->addWidget(mode_);
    layout->addStretch(1);
    return panel;
}

QGroupBox* MethodTab::BuildStepGroup(const MethodTabDescription& d)
{
    auto* group = new QGroupBox(tr("功能键"));
    group->setObjectName(QString::fromLatin1(d.stepGroup));
    group->setFixedHeight(d.stepGroupHeight);
    const char* names[] = {"CnnBtn", "AnalysisSYD_Btn", "ReadSortArray_Btn", "Sort_Btn", "Generation_spbBtn"};
    const QString captions[] = {tr(" 第一步 连接数据库"), tr("第二步 从数据库中分析得到声、韵、调"), tr("第三步读入排序顺序"),
                                tr("第四步 同音字汇排序"), tr("第五步 生成竖排表")};
    for (size_t i = 0; i < steps_.size(); ++i)
        steps_[i] = MakeStepButton(QString::fromLatin1(names[i]) + d.suffix, captions[i]);

    // Without a database choice, all five buttons stand in one row, in the order of the steps.
    if (!choice_) {
        // One row, in the order of the steps, over the group's width.
        auto* row = new QHBoxLayout(group);
        row->setContentsMargins(16, 14, 16, 10);
        row->setSpacing(16);
        for (QPushButton* step : steps_)
            row->addWidget(step);
        return group;
    }
    // The choice at the left; steps 1 and 2, then 3 and 4 in two rows, and
    // step 5 to the right of both, midway.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(10);
    grid->addWidget(steps_[0], 0, 0);
    grid->addWidget(steps_[1], 0, 1);
    grid->addWidget(steps_[2], 1, 0);
    grid->addWidget(steps_[3], 1, 1);
    grid->addWidget(steps_[4], 0, 2, 2, 1, Qt::AlignVCenter);
    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(6, 12, 16, 6);
    row->setSpacing(16);
    // The choice gets 549 parts of the spare width, against 1 for the button grid.
    row->addWidget(choice_, 549);
    row->addLayout(grid, 1);
    return group;
}

// ---- State for a saved project ------------------------------------------------

std::array<QString, 3> MethodTab::OrderTexts() const
{
    // The order is sheng, yun, diao; SetOrderTexts takes them in the same order.
    return {ToQString(sheng_->Text()), ToQString(yun_->Text()), ToQString(diao_->Text())};
}

void MethodTab::SetOrderTexts(const std::array<QString, 3>& texts)
{
    // Each pane's replacement is one undoable edit, so loading a project's orders can be taken
    // back.
    sheng_->ReplaceTextUndoably(texts[0]);
    yun_->ReplaceTextUndoably(texts[1]);
    diao_->ReplaceTextUndoably(texts[2]);
}

SortMode MethodTab::Mode() const
{
    return mode_->currentIndex();
}

void MethodTab::SetMode(SortMode mode)
{
    // An out-of-range mode is ignored and the current selection stays.
    if (mode >= 0 && mode < kSortModeCount)
        mode_->setCurrentIndex(mode);
}

bool MethodTab::SelectGridRow(const QString& id)
{
    const db::RecordSet& records = model_->records();
    // The ID field is the first field of the load spec in use, the same spec LoadStep reads with.
    const std::u16string idField = choice_ ? choice_->Spec().fields[0] : db::MethodOneSpec().fields[0];
    size_t column = 0;
    // Names are compared ignoring ASCII case, and the last matching field wins. If no field
    // matches, column stays 0 and the first column is searched.
    for (size_t c = 0; c < records.fieldNames.size(); ++c)
        if (db::SameNameIgnoringAsciiCase(records.fieldNames[c], idField))
            column = c;
    // This only fails when the record set has no columns.
    if (column >= records.columns.size())
        return false;
    // Cells are compared exactly as UTF-16 text. The first matching row is selected and scrolled
    // into view.
    const std::u16string wanted = ToU16(id);
    for (size_t row = 0; row < records.rowCount; ++row) {
        if (records.At(row, column) == wanted) {
            grid_->selectRow(static_cast<int>(row));
            grid_->scrollTo(model_->index(static_cast<int>(row), 0));
            return true;
        }
    }
    return false;
}

// ---- The five steps -------------------------------------------------------------

void MethodTab::LoadStep()
{
    // Method two returns here without loading when its path cannot be connected.
    if (choice_ && !choice_->EnsurePathConnected())
        return;
    const db::LoadSpec spec = choice_ ? choice_->Spec() : db::MethodOneSpec();
    // Method two's grid shows only the spec's chosen fields, while method one's shows every field.
    const auto columns = choice_ ? db::GridColumns::ChosenFields : db::GridColumns::AllFields;
    std::optional<db::Result<db::RecordSet>> records;
    // Off the GUI thread; the working tables change only once every record
    // has been read, so a cancelled or failed load leaves them as they were.
    runner_.Read([&] { records.emplace(db::LoadRecords(*query_, spec, columns, Tables)); });
    // On a failed result, the error is reported and the grid keeps its old records.
    if (!*records) {
        runner_.Message(Texts::Error(records->error()));
        return;
    }
    // The model takes the records, then the column widths are reset for the new columns.
    model_->setRecords(std::move(*records).value());
    SetGridColumnWidths(grid_);
    runner_.Message(Texts::LoadSucceeded());
}

void MethodTab::AnalyseStep()
{
    std::optional<StepResult<InventoryTexts>> result;
    runner_.Compute([&] { result.emplace(quvelin::AnalyseStep(Tables)); });
    const auto* texts = std::get_if<InventoryTexts>(&*result);
    if (!texts)
        return; // fewer than 8 records: nothing to analyse, nothing said
    // The user's arranged orders are replaced as one edit each, which Ctrl+Z
    // or 撤销 takes back.
    sheng_->ReplaceTextUndoably(ToQString(texts->sheng));
    yun_->ReplaceTextUndoably(ToQString(texts->yun));
    diao_->ReplaceTextUndoably(ToQString(texts->diao));
}

void MethodTab::ReadOrdersStep()
{
    // This step runs on the GUI thread, without Compute. It reads the three panes' texts into the
    // working tables and reports the counts along with the mode's caption.
    const OrderCounts counts = ReadSortOrders(Tables, sheng_->Text(), yun_->Text(), diao_->Text());
    runner_.Message(Texts::OrderReport(counts, mode_->currentText()));
}

void MethodTab::SortStep()
{
    // The mode is read here on the GUI thread, before Compute, so the work done off that thread
    // touches no widget.
    const SortMode mode = mode_->currentIndex();
    std::optional<StepResult<SortOutcome>> result;
    QString text;
    // The sort and the text off the GUI thread; the pane takes the text at once.
    runner_.Compute([&] {
        result.emplace(quvelin::SortStep(Tables, mode));
        // The pane text is converted off the GUI thread as well, so the GUI thread only hands it
        // to the pane.
        if (const auto* outcome = std::get_if<SortOutcome>(&*result))
            text = ToPaneText(outcome->text);
    });
    // On a refusal, its message is shown and the result pane keeps its old text.
    if (const auto* refusal = std::get_if<StepRefusal>(&*result)) {
        runner_.Message(Texts::Refusal(*refusal));
        return;
    }
    result_->setPlainText(std::move(text));
    runner_.Message(Texts::SortReport(std::get<SortOutcome>(*result).count));
}

void MethodTab::VerticalTableStep()
{
    const SortMode mode = mode_->currentIndex();
    // This follows SortStep, but nothing is reported on success; only the result pane changes.
    std::optional<StepResult<std::u16string>> result;
    QString text;
    runner_.Compute([&] {
        result.emplace(quvelin::VerticalTableStep(Tables, mode));
        if (const auto* table = std::get_if<std::u16string>(&*result))
            text = ToPaneText(*table);
    });
    if (const auto* refusal = std::get_if<StepRefusal>(&*result)) {
        runner_.Message(Texts::Refusal(*refusal));
        return;
    }
    result_->setPlainText(std::move(text));
}

void MethodTab::CnnBtnClick()
{
    if (choice_) {
        // The path check runs outside Run, so anything it throws is caught here and shown through
        // the runner.
        try {
            // Tested before the guard: without a path the buttons are not touched.
            if (IsBlank(ToU16(choice_->Path()))) {
                runner_.Message(Texts::NoDatabaseChosen());
                return;
            }
        } catch (...) {
            runner_.ShowError(std::current_exception());
            return;
        }
    }
    runner_.Run([this] { LoadStep(); });
}

// The other four buttons go straight to Run. The heavy parts of their steps are handed on to Read
// or Compute.
void MethodTab::AnalysisSYD_BtnClick() { runner_.Run([this] { AnalyseStep(); }); }
void MethodTab::ReadSortArray_BtnClick() { runner_.Run([this] { ReadOrdersStep(); }); }
void MethodTab::Sort_BtnClick() { runner_.Run([this] { SortStep(); }); }
void MethodTab::Generation_spbBtnClick() { runner_.Run([this] { VerticalTableStep(); }); }

} // namespace quvelin::ui
