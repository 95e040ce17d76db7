#pragma once
// The tone table (调类表): each tone value with its category number and
// name, edited in a small table.

#include "core/ToneTable.h"

#include <QDialog>

#include <optional>
#include <variant>

class QTableWidget;

namespace quvelin::ui {

class ToneTableDialog : public QDialog {
    Q_OBJECT
public:
    ToneTableDialog(const ToneTable& table, QWidget* parent = nullptr);

    // The table as the rows stand, or the 1-based row that is wrong (a blank
    // or repeated value, a number not 1 to 99).
    std::variant<ToneTable, int> table() const;

    // Opens the dialog on `current` and returns the edited table, or
    // nullopt when the user cancels.
    static std::optional<ToneTable> Edit(const ToneTable& current, QWidget* parent);

    void accept() override;

private:
    QTableWidget* view_;
};

} // namespace quvelin::ui
