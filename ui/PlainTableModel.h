#pragma once
// A read-only, sortable view of a report table (core/ReportTable): the
// cells are turned into QStrings only when drawn. Columns of counts sort as
// numbers; a column may be given keys of its own (the kind of a finding
// sorts in the report's order, not by its name).

#include "core/ReportTable.h"

#include <QAbstractTableModel>

#include <map>
#include <vector>

namespace quvelin::ui {

class PlainTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The role a QSortFilterProxyModel sorts by.
    static constexpr int kSortRole = Qt::UserRole + 1;

    explicit PlainTableModel(PlainTable table, std::vector<int> numberColumns = {}, QObject* parent = nullptr);

    // Sort keys for one column, one per row.
    void setSortKeys(int column, std::vector<qint64> keys);
    // The cells of `column` show their code points as a tooltip: "a" and
    // "a" + U+3000 look alike in a table.
    void setCodePointTips(int column) { codePointTips_.push_back(column); }

    const PlainTable& table() const { return table_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    PlainTable table_;
    std::vector<int> numberColumns_;
    std::map<int, std::vector<qint64>> sortKeys_;
    std::vector<int> codePointTips_;
};

} // namespace quvelin::ui
