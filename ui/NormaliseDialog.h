#pragma once
// 规范化: the user ticks kinds of findings, sees every change their
// suggested replacements would make (record, field, old → new), and applies
// them to a copy of the loaded data. The file is never written; the caller
// installs the copy and keeps the columns it replaced, so that undo (or a
// reload from the file) brings the data back.

#include "core/Findings.h"
#include "core/Normalise.h"

#include <QDialog>

#include <optional>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class QTableView;

namespace quvelin::ui {

class ChangesModel;

class NormaliseDialog : public QDialog {
    Q_OBJECT
public:
    // `findings` as the checker reported them on `tables`, which must stay
    // as they are while the dialog is open.
    NormaliseDialog(const WorkingTables& tables, std::vector<Finding> findings, QWidget* parent = nullptr);
    ~NormaliseDialog() override;

    // For a menu item or a button: checks `tables`, asks, and on 应用
    // installs the normalised columns. Returns the columns they replaced,
    // for undo; nullopt when the user cancelled or nothing changed.
    static std::optional<LoadedColumns> Run(WorkingTables& tables, QWidget* parent);

    // The kinds ticked now, in the report's order.
    std::vector<FindingKind> chosenKinds() const;
    // Ticks exactly `kinds` (among those listed) and updates the preview.
    void setChosenKinds(const std::vector<FindingKind>& kinds);
    // The changes the preview shows.
    const std::vector<Change>& changes() const { return changes_; }

    // After 应用: the loaded columns with the changes made.
    std::optional<LoadedColumns> takeResult() { return std::move(result_); }

private:
    void updatePreview();
    void apply();

    const WorkingTables& tables_;
    std::vector<Finding> findings_;
    std::vector<Change> changes_;
    std::optional<LoadedColumns> result_;

    QListWidget* kinds_ = nullptr;
    QTableView* preview_ = nullptr;
    ChangesModel* model_ = nullptr;
    QLabel* summary_ = nullptr;
    QPushButton* applyButton_ = nullptr;
};

} // namespace quvelin::ui
