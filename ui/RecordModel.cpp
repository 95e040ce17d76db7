/*
 * Serves the records of the last load to Qt views as a flat, read-only table. setRecords swaps in
 * the whole set inside a model reset, so every attached view asks again for its counts and cells.
 * Before the first load, the column count comes from emptyColumns_ and no cell has text.
 */
#include "ui/RecordModel.h"

#include "ui/QtText.h"

namespace quvelin::ui {

RecordModel::RecordModel(int emptyColumns, QObject* parent) : QAbstractTableModel(parent), emptyColumns_(emptyColumns) {}

void RecordModel::setRecords(db::RecordSet records)
{
    beginResetModel();
    records_ = std::move(records);
    loaded_ = true;
    endResetModel();
}

int RecordModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(records_.rowCount);
}

int RecordModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // Before any setRecords the grid shows emptyColumns_ blank columns; after it, one column per
    // field name, even when there are none.
    return loaded_ ? static_cast<int>(records_.fieldNames.size()) : emptyColumns_;
}

QVariant RecordModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const auto column = static_cast<size_t>(index.column());
    // A display column with no entry in records_.columns gives an empty cell instead of reading
    // past the stored columns.
    if (column >= records_.columns.size())
        return {};
    return ToQString(records_.At(static_cast<size_t>(index.row()), column));
}

QVariant RecordModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Row headers count from 1: section 0 shows 1.
    if (orientation == Qt::Vertical)
        return section + 1;
    if (!loaded_ || section < 0 || static_cast<size_t>(section) >= records_.fieldNames.size())
        return QString();
    return ToQString(records_.fieldNames[static_cast<size_t>(section)]);
}

Qt::ItemFlags RecordModel::flags(const QModelIndex& index) const
{
    // The working tables are filled only by a load, so edits in the grid
    // would change nothing; the grid shows what was read.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace quvelin::ui
