#pragma once
// A read-only table model over the records of the last load on a tab, for
// the tab's grid. Texts are turned into QStrings only when a cell is drawn,
// so a large load costs no more than the records themselves.

#include "db/Provider.h"

#include <QAbstractTableModel>

namespace quvelin::ui {

class RecordModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // `emptyColumns` is the column count shown before any load (a grid
    // whose columns have no field yet).
    explicit RecordModel(int emptyColumns, QObject* parent = nullptr);

    void setRecords(db::RecordSet records);
    const db::RecordSet& records() const { return records_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    int emptyColumns_;
    bool loaded_ = false;
    db::RecordSet records_;
};

} // namespace quvelin::ui
