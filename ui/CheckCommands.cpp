/*
 * Drives the Tools menu over the shared working tables. Check runs the checker through the main
 * window's step runner and opens a report window. Normalise runs the same checks, lets the dialog
 * pick changes, installs the normalised columns, renames the order lists and updates the panes.
 * UndoNormalise restores the one saved snapshot. LoadMade, fired by either tab's Loaded signal,
 * records which tab owns the data and bumps a load counter that report windows capture, so a
 * report from an older load cannot select a grid row; any new load also drops the snapshot.
 */
#include "ui/CheckCommands.h"

#include "check/Check.h"
#include "core/Inventory.h"
#include "core/Normalise.h"
#include "core/NormalisedOrders.h"
#include "core/SortOrders.h"
#include "ui/CheckWindow.h"
#include "ui/LeftOutLink.h"
#include "ui/MainWindow.h"
#include "ui/MessageBox.h"
#include "ui/MethodTab.h"
#include "ui/NormaliseDialog.h"
#include "ui/PhoneticOrderButton.h"
#include "ui/ProjectCommands.h"
#include "ui/QtText.h"
#include "ui/StepRunner.h"
#include "ui/Texts.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>

namespace quvelin::ui {

namespace {

// Converts the project's tone table to the UI's ToneCategory type, keeping the order and each
// entry's value, number and name.
std::vector<ToneCategory> ToneCategories(const std::vector<project::ToneCategory>& table)
{
    std::vector<ToneCategory> categories;
    categories.reserve(table.size());
    for (const project::ToneCategory& c : table)
        categories.push_back({ToU16(c.value), c.number, ToU16(c.name)});
    return categories;
}

// An order list read by step 3, renamed as the pane's text is, with nothing added.
Column RenamedOrder(const Column& order, std::span<const Change> changes, FindingField field)
{
    // An empty list stays empty, and passing an empty Column as the inventory means the renaming
    // can only replace names and never appends values.
    if (order.empty())
        return order;
    return SplitOrderText(OrderTextAfterChanges(JoinWithLeadingSpaces(order), Column(), changes, field));
}

} // namespace

CheckCommands::CheckCommands(TFrmMain& window) : QObject(&window), window_(window)
{
    menu_ = new QMenu(Texts::ToolsMenu(), &window);
    menu_->setObjectName(QStringLiteral("toolsMei"));
    QAction* check = menu_->addAction(Texts::CheckCommand());
    check->setObjectName(QStringLiteral("checkMei"));
    QAction* normalise = menu_->addAction(Texts::NormaliseCommand());
    normalise->setObjectName(QStringLiteral("normaliseMei"));
    undo_ = menu_->addAction(Texts::UndoNormaliseCommand());
    undo_->setObjectName(QStringLiteral("undoNormaliseMei"));
    undo_->setEnabled(false);
    connect(check, &QAction::triggered, this, &CheckCommands::Check);
    connect(normalise, &QAction::triggered, this, &CheckCommands::Normalise);
    connect(undo_, &QAction::triggered, this, &CheckCommands::UndoNormalise);
    window.AddMenu(menu_);

    // Both tabs, 0 and 1, report their loads here, and each has the phonetic button of its tones
    // pane fed when pressed.
    for (int i = 0; i < 2; ++i) {
        MethodTab& tab = window.Tab(i);
        connect(&tab, &MethodTab::Loaded, this, [this, i] { LoadMade(i); });
        // The project's tone table as it stands when the button is pressed.
        PhoneticOrderButton* tones = tab.PhoneticButtons()[static_cast<size_t>(OrderPane::Tones)];
        connect(tones, &QPushButton::pressed, this, [this, tones] {
            tones->setToneCategories(ToneCategories(window_.Projects().Current().toneTable));
        });
    }
}

void CheckCommands::LoadMade(int tab)
{
    owner_ = tab;
    // Report windows capture this number when they open, and ShowRecord compares against it.
    ++loadNumber_;
    // Undo would put back columns of another load.
    undoState_.reset();
    undo_->setEnabled(false);
}

bool CheckCommands::CannotStart()
{
    // A step under way owns the working tables (the checker window's
    // 规范化… is not behind the menu's guard).
    if (window_.Runner().Busy())
        return true;
    if (!Tables.IDArray.empty())
        return false;
    MessageBox::information(&window_, Texts::NothingToCheck());
    return true;
}

std::optional<check::Report> CheckCommands::RunChecks()
{
    StepRunner& runner = window_.Runner();
    std::optional<check::Report> report;
    // The inner lambda runs only if the runner actually starts the step; otherwise report stays
    // nullopt and the callers stop.
    runner.Run([&] { runner.Compute([&] { report.emplace(check::RunChecks(Tables)); }); });
    return report;
}

void CheckCommands::Check()
{
    if (CannotStart())
        return;
    std::optional<check::Report> report = RunChecks();
    if (!report)
        return;
    auto* checkWindow = new CheckWindow(Tables, std::move(*report), &window_);
    checkWindow->setAttribute(Qt::WA_DeleteOnClose);
    // Captured now: after a later load, this window's row numbers refer to older data, and
    // ShowRecord ignores them.
    const int loadNumber = loadNumber_;
    connect(checkWindow, &CheckWindow::recordRequested, this,
            [this, loadNumber](int row) { ShowRecord(row, loadNumber); });
    connect(checkWindow, &CheckWindow::normaliseRequested, this, &CheckCommands::Normalise);
    checkWindow->show();
    checkWindow->raise();
    checkWindow->activateWindow();
}

void CheckCommands::ShowRecord(int row, int loadNumber)
{
    if (loadNumber != loadNumber_)
        return; // the report is of an earlier load: its rows are not the grid's
    MethodTab& tab = window_.Tab(owner_);
    window_.AdvPageControl1->setCurrentWidget(&tab);
    tab.SelectGridRow(row);
    window_.raise();
    window_.activateWindow();
}

void CheckCommands::Normalise()
{
    if (CannotStart())
        return;
    std::optional<check::Report> report = RunChecks();
    if (!report)
        return;
    std::vector<Change> changes;
    std::optional<LoadedColumns> normalised;
    {
        NormaliseDialog dialog(Tables, std::move(report->findings), &window_);
        if (dialog.exec() != QDialog::Accepted)
            return;
        normalised = dialog.takeResult();
        changes = dialog.changes();
    }
    if (!normalised)
        return;

    MethodTab& tab = window_.Tab(owner_);
    // This snapshot is taken before InstallLoad. It holds the old columns, step 3's order lists
    // and the panes' text, which UndoNormalise puts back.
    Undo undo{LoadedColumnsOf(Tables), Tables.pxShengArray, Tables.pxYunArray, Tables.pxDiaoArray,
              tab.OrderTexts(), {}};
    Tables.InstallLoad(std::move(*normalised));
    Tables.pxShengArray = RenamedOrder(undo.pxSheng, changes, FindingField::Initial);
    Tables.pxYunArray = RenamedOrder(undo.pxYun, changes, FindingField::Final);
    Tables.pxDiaoArray = RenamedOrder(undo.pxDiao, changes, FindingField::Tone);

    // The values step 2 would now find, on a copy: step 2 itself changes
    // the working copies it reads.
    WorkingTables scratch;
    scratch.InstallLoad(LoadedColumnsOf(Tables));
    // AnalyseSYD on the scratch copy gives the values step 2 would now find; when it gives
    // nothing, the panes keep their text unchanged.
    if (const std::optional<InventoryTexts> inventory = AnalyseSYD(scratch)) {
        const std::array<QString, 3>& before = undo.panesBefore;
        const std::array<QString, 3> after = {
            ToQString(OrderTextAfterChanges(ToU16(before[0]), inventory->initials, changes, FindingField::Initial)),
            ToQString(OrderTextAfterChanges(ToU16(before[1]), inventory->finals, changes, FindingField::Final)),
            ToQString(OrderTextAfterChanges(ToU16(before[2]), inventory->tones, changes, FindingField::Tone))};
        if (after != before)
            tab.SetOrderTexts(after);
    }
    // Read after any SetOrderTexts, so that UndoNormalise can tell whether the user has edited the
    // panes since.
    undo.panesAfter = tab.OrderTexts();
    tab.LeftOut()->hide(); // it would list entries of the data before
    undoState_ = std::move(undo);
    undo_->setEnabled(true);
}

void CheckCommands::UndoNormalise()
{
    if (!undoState_)
        return;
    // The snapshot is moved out and reset first, so a second undo does nothing.
    Undo undo = std::move(*undoState_);
    undoState_.reset();
    undo_->setEnabled(false);
    Tables.InstallLoad(std::move(undo.columns));
    Tables.pxShengArray = std::move(undo.pxSheng);
    Tables.pxYunArray = std::move(undo.pxYun);
    Tables.pxDiaoArray = std::move(undo.pxDiao);
    MethodTab& tab = window_.Tab(owner_);
    // Panes the user has edited since keep the edits; Ctrl+Z reaches back further.
    if (tab.OrderTexts() == undo.panesAfter && undo.panesAfter != undo.panesBefore)
        tab.SetOrderTexts(undo.panesBefore);
    // Hidden again, as after normalising, since its entries may describe the other data.
    tab.LeftOut()->hide();
}

} // namespace quvelin::ui
