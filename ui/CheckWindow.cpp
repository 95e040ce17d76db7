/*
 * Builds the checker report window. The findings and the statistics become plain tables, each
 * wrapped in a sortable model and proxy and shown in its own tab. A double-click maps through the
 * findings proxy back to report order, steps round that finding's records and emits
 * recordRequested; the normalise button only forwards a signal. Export asks for a path, adds .xlsx
 * when the name has neither known extension, and reports a failure in a box. Open builds the
 * window under a wait cursor and makes it delete itself on close, while the constructor leaves
 * deletion off.
 */
#include "ui/CheckWindow.h"

#include "ui/FileDialog.h"
#include "ui/MessageBox.h"
#include "ui/PlainTableModel.h"
#include "ui/ReportExport.h"
#include "ui/Texts.h"
#include "ui/WaitCursor.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace quvelin::ui {

namespace {

// Returns the view and passes the new proxy out through `proxy`, both parented to `parent`.
// Sorting uses PlainTableModel's sort role rather than the displayed text.
QTableView* SortableView(QAbstractItemModel* source, QSortFilterProxyModel*& proxy, QWidget* parent)
{
    proxy = new QSortFilterProxyModel(parent);
    proxy->setSourceModel(source);
    proxy->setSortRole(PlainTableModel::kSortRole);
    auto* view = new QTableView(parent);
    view->setModel(proxy);
    view->setSortingEnabled(true);
    view->sortByColumn(-1, Qt::AscendingOrder); // the report's own order until a header is clicked
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setWordWrap(false);
    view->horizontalHeader()->setStretchLastSection(true);
    return view;
}

} // namespace

CheckWindow::CheckWindow(const WorkingTables& tables, QWidget* parent)
    : QWidget(parent, Qt::Window), report_(check::RunChecks(tables))
{
    setObjectName(QStringLiteral("CheckWindow"));
    setWindowTitle(tr("数据检查"));
    // Off here: Open turns it on, and a caller that builds the window directly decides for itself.
    setAttribute(Qt::WA_DeleteOnClose, false);

    const ReportWords words = Texts::CheckReportWords();
    findingsTable_ = FindingsTable(report_.findings, tables, words);
    statisticsTable_ = StatisticsTable(report_.statistics, words);
    // One cursor per finding, each starting at the finding's first record.
    nextRecord_.assign(report_.findings.size(), 0);

    // Kinds and fields sort in the report's order, not by their names.
    std::vector<qint64> kindKeys, fieldKeys;
    for (size_t i = 0; i < report_.findings.size(); ++i) {
        // The key is the kind times one billion plus the index. For example, kind 2 at index 5
        // gives 2000000005. Rows therefore group by kind and keep report order within a kind, as
        // long as there are fewer than a billion findings.
        kindKeys.push_back(static_cast<qint64>(report_.findings[i].kind) * 1'000'000'000LL + static_cast<qint64>(i));
        fieldKeys.push_back(static_cast<qint64>(report_.findings[i].field) * 1'000'000'000LL + static_cast<qint64>(i));
    }
    findingsModel_ = new PlainTableModel(findingsTable_, {kCountColumn}, this);
    findingsModel_->setSortKeys(kKindColumn, std::move(kindKeys));
    findingsModel_->setSortKeys(kFieldColumn, std::move(fieldKeys));
    findingsView_ = SortableView(findingsModel_, findingsProxy_, this);
    findingsView_->setObjectName(QStringLiteral("findingsView"));
    connect(findingsView_, &QAbstractItemView::doubleClicked, this, &CheckWindow::findingActivated);

    std::vector<qint64> partKeys;
    for (size_t i = 0; i < statisticsTable_.rows.size(); ++i)
        partKeys.push_back(static_cast<qint64>(i)); // initials, finals, tones, each as step 2 lists them
    auto* statisticsModel = new PlainTableModel(statisticsTable_, {kItemCountColumn}, this);
    statisticsModel->setSortKeys(kPartColumn, std::move(partKeys));
    statisticsModel->setCodePointTips(kItemColumn);
    QSortFilterProxyModel* statisticsProxy = nullptr;
    QTableView* statisticsView = SortableView(statisticsModel, statisticsProxy, this);
    statisticsView->setObjectName(QStringLiteral("statisticsView"));

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("checkTabs"));
    tabs->addTab(findingsView_, tr("检查结果"));
    tabs->addTab(statisticsView, tr("统计"));

    // Counts the findings whose kind IsInformation marks as for reference only; this becomes the
    // second number in the summary.
    const auto information = std::count_if(report_.findings.begin(), report_.findings.end(),
                                           [](const Finding& f) { return IsInformation(f.kind); });
    auto* summary = new QLabel(this);
    summary->setObjectName(QStringLiteral("summaryLabel"));
    summary->setText(report_.findings.empty()
                         ? tr("没有发现问题")
                         : tr("共%1条检查结果，其中%2条仅供参考。双击一条可在表格中查看它的记录。")
                               .arg(report_.findings.size())
                               .arg(information));

    auto* exportButton = new QPushButton(tr("导出…"), this);
    exportButton->setObjectName(QStringLiteral("exportBtn"));
    connect(exportButton, &QPushButton::clicked, this, &CheckWindow::exportClicked);
    auto* normaliseButton = new QPushButton(tr("规范化…"), this);
    normaliseButton->setObjectName(QStringLiteral("normaliseBtn"));
    connect(normaliseButton, &QPushButton::clicked, this, &CheckWindow::normaliseRequested);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(summary, 1);
    buttons->addWidget(normaliseButton);
    buttons->addWidget(exportButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs, 1);
    layout->addLayout(buttons);
    resize(960, 560);
}

CheckWindow* CheckWindow::Open(const WorkingTables& tables, QWidget* parent)
{
    CheckWindow* window = nullptr;
    {
        // The constructor runs every check on the GUI thread, so the wait cursor covers that work
        // and ends before the window shows.
        const WaitCursor busy;
        window = new CheckWindow(tables, parent);
    }
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void CheckWindow::findingActivated(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    // The proxy row is the sorted position; mapping it to the source gives the finding's index in
    // report_.
    const auto i = static_cast<size_t>(findingsProxy_->mapToSource(index).row());
    if (i >= report_.findings.size() || report_.findings[i].rows.empty())
        return;
    const std::vector<uint32_t>& rows = report_.findings[i].rows;
    // The modulo wraps round: with three records, successive clicks show records 0, 1 and 2, then
    // 0 again. Findings without records were turned away above.
    const size_t at = nextRecord_[i] % rows.size();
    nextRecord_[i] = at + 1;
    emit recordRequested(static_cast<int>(rows[at]));
}

void CheckWindow::exportClicked()
{
    const QString path = FileDialog::getSaveFileName(this, tr("导出检查结果"), tr("数据检查.xlsx"),
                                                     tr("Excel 工作簿 (*.xlsx);;CSV 文件 (*.csv)"));
    if (path.isEmpty())
        return;
    // The comparison is case-insensitive, so "a.CSV" is kept as it is, while a bare name such as
    // "report" becomes "report.xlsx".
    const bool known = path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive) ||
                       path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive);
    exportTo(known ? path : path + QLatin1String(".xlsx"));
}

bool CheckWindow::exportTo(const QString& path)
{
    // Returns true on success; on failure the user sees a box and the caller gets false.
    if (ExportReport(path, findingsTable_, statisticsTable_))
        return true;
    MessageBox::information(this, Texts::ExportFailed(path));
    return false;
}

} // namespace quvelin::ui
