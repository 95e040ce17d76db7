/*
 * Builds the table of entries the sort leaves out, and a window that shows it. LeftOutTable turns
 * each entry from LeftOutEntries into a row of cells read from the tables' columns at the entry's
 * load row, with the reasons in words. The window keeps only those load rows, in rows_, in the
 * same order as the table's rows, and so relies on both calls to LeftOutEntries giving the entries
 * in the same order. A double-clicked row maps through the sort proxy back to a model row, then
 * through rows_ to the load row that recordRequested carries.
 */
#include "ui/LeftOutList.h"

#include "core/LeftOut.h"
#include "ui/PlainTableModel.h"
#include "ui/QtText.h"
#include "ui/Texts.h"
#include "ui/WaitCursor.h"

#include <QHeaderView>
#include <QLabel>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

namespace quvelin::ui {

namespace {

// A row past the end of a column gives an empty view instead of reading out of range, so a short
// column yields blank cells.
std::u16string_view Cell(const Column& column, uint32_t row)
{
    return row < column.size() ? column[row] : std::u16string_view();
}

} // namespace

PlainTable LeftOutTable(const WorkingTables& tables)
{
    PlainTable table;
    table.header = {ToU16(Texts::FieldName(FindingField::ID)),      ToU16(Texts::FieldName(FindingField::Character)),
                    ToU16(Texts::FieldName(FindingField::Initial)), ToU16(Texts::FieldName(FindingField::Final)),
                    ToU16(Texts::FieldName(FindingField::Tone)),    ToU16(LeftOutList::tr("原因"))};
    for (const LeftOutEntry& entry : LeftOutEntries(tables)) {
        // Sized by the column count, so each LeftOutColumn index has a slot whatever order they
        // are filled in.
        std::vector<std::u16string> row(kLeftOutColumnCount);
        row[kLeftOutID] = Cell(tables.IDArray, entry.row);
        row[kLeftOutCharacter] = Cell(tables.ZimuArray, entry.row);
        row[kLeftOutInitial] = Cell(tables.ShengArray, entry.row);
        row[kLeftOutFinal] = Cell(tables.YunArray, entry.row);
        row[kLeftOutTone] = Cell(tables.DiaoArray, entry.row);
        // The reason text is given this row's own initial, final and tone, read just above.
        row[kLeftOutReason] = ToU16(Texts::LeftOutReasons(entry.reasons, ToQString(row[kLeftOutInitial]),
                                                          ToQString(row[kLeftOutFinal]), ToQString(row[kLeftOutTone])));
        table.rows.push_back(std::move(row));
    }
    return table;
}

LeftOutList::LeftOutList(const WorkingTables& tables, QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("LeftOutList"));
    setWindowTitle(tr("排序时略去的字"));
    for (const LeftOutEntry& entry : LeftOutEntries(tables))
        rows_.push_back(entry.row);
    PlainTable table = LeftOutTable(tables);

    // The ID column sorts by these keys, which are the load rows, so sorting by ID follows load
    // order rather than the text of the IDs.
    std::vector<qint64> order(rows_.begin(), rows_.end()); // the ID column sorts in load order
    auto* model = new PlainTableModel(std::move(table), {}, this);
    model->setSortKeys(kLeftOutID, std::move(order));
    for (int column : {kLeftOutInitial, kLeftOutFinal, kLeftOutTone})
        model->setCodePointTips(column);
    proxy_ = new QSortFilterProxyModel(this);
    proxy_->setSourceModel(model);
    // The proxy sorts on kSortRole, which is how the keys passed to setSortKeys take effect.
    proxy_->setSortRole(PlainTableModel::kSortRole);

    view_ = new QTableView(this);
    view_->setObjectName(QStringLiteral("leftOutView"));
    view_->setModel(proxy_);
    view_->setSortingEnabled(true);
    // A column of -1 keeps the model's own order, which is load order, until the user clicks a
    // header.
    view_->sortByColumn(-1, Qt::AscendingOrder);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->horizontalHeader()->setStretchLastSection(true);
    connect(view_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        // mapToSource gives the model row, which is also the index into rows_; the range check
        // drops an invalid index, whose row is -1.
        const int source = proxy_->mapToSource(index).row();
        if (source >= 0 && static_cast<size_t>(source) < rows_.size())
            emit recordRequested(static_cast<int>(rows_[static_cast<size_t>(source)]));
    });

    auto* summary = new QLabel(rows_.empty() ? tr("排序没有略去任何字。")
                                             : tr("排序时略去了%1条记录：它们的声母、韵母或声调不在排序中，或者为空。").arg(rows_.size()),
                               this);
    summary->setObjectName(QStringLiteral("leftOutLabel"));
    summary->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary);
    layout->addWidget(view_, 1);
    resize(720, 480);
}

LeftOutList* LeftOutList::Open(const WorkingTables& tables, QWidget* parent)
{
    LeftOutList* window = nullptr;
    {
        // Scoped so the busy cursor covers only the building of the list and is gone before the
        // window shows.
        const WaitCursor busy;
        window = new LeftOutList(tables, parent);
    }
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    // Raised and activated so that the list comes to the front.
    window->raise();
    window->activateWindow();
    return window;
}

} // namespace quvelin::ui
