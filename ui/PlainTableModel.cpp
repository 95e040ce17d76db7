/*
 * Presents a report table read-only to Qt views, turning a cell into a QString only when a role
 * asks for it. Display, tooltip, alignment and sort values all come from the same cell. For the
 * sort role, keys set for that column come first, then the numeric value for number columns, then
 * the plain text.
 */
#include "ui/PlainTableModel.h"

#include "ui/QtText.h"

#include <algorithm>

namespace quvelin::ui {

PlainTableModel::PlainTableModel(PlainTable table, std::vector<int> numberColumns, QObject* parent)
    : QAbstractTableModel(parent), table_(std::move(table)), numberColumns_(std::move(numberColumns))
{
}

void PlainTableModel::setSortKeys(int column, std::vector<qint64> keys)
{
    // Keys of any other length are dropped silently. data() indexes the keys by row with no
    // further check, so this size test is what keeps that lookup in range.
    if (keys.size() == table_.rows.size())
        sortKeys_[column] = std::move(keys);
}

int PlainTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(table_.rows.size());
}

int PlainTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(table_.header.size());
}

QVariant PlainTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || static_cast<size_t>(index.row()) >= table_.rows.size())
        return {};
    const auto& row = table_.rows[static_cast<size_t>(index.row())];
    // A row may be shorter than the header; a missing cell gives an empty QVariant instead of
    // reading past the row.
    if (static_cast<size_t>(index.column()) >= row.size())
        return {};
    const QString text = ToQString(row[static_cast<size_t>(index.column())]);
    const bool number = std::find(numberColumns_.begin(), numberColumns_.end(), index.column()) != numberColumns_.end();
    switch (role) {
    case Qt::DisplayRole:
        return text;
    case Qt::ToolTipRole:
        if (std::find(codePointTips_.begin(), codePointTips_.end(), index.column()) != codePointTips_.end())
            return text + QLatin1Char('\n') + ToQString(CodePointsText(row[static_cast<size_t>(index.column())]));
        return text;
    case Qt::TextAlignmentRole:
        return number ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    case kSortRole: {
        if (auto keys = sortKeys_.find(index.column()); keys != sortKeys_.end())
            return keys->second[static_cast<size_t>(index.row())];
        // Number columns sort by toLongLong(), so "10" comes after "9"; text that is not a number
        // converts to 0.
        if (number)
            return text.toLongLong();
        return text;
    }
    default:
        return {};
    }
}

QVariant PlainTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section < 0 || static_cast<size_t>(section) >= table_.header.size())
        return {};
    return ToQString(table_.header[static_cast<size_t>(section)]);
}

} // namespace quvelin::ui
