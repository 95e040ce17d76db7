#pragma once
// The link a tab shows beside its step buttons after step 4 when the sort
// left entries out. The step's own message keeps its words; the link names
// how many were left out and opens the list of them, with the reasons.

#include "core/WorkingTables.h"

#include <QPushButton>

#include <cstddef>

namespace quvelin::ui {

class LeftOutLink : public QPushButton {
    Q_OBJECT
public:
    // `tables` are the working tables the sort ran on; they must outlive the link.
    LeftOutLink(const WorkingTables& tables, QWidget* parent = nullptr);

    // After a sort: shown naming `count` entries when there are any, hidden
    // when none was left out.
    void ShowCount(size_t count);

signals:
    // The record at `row` of the load, chosen in the list.
    void recordRequested(int row);

private:
    void Open();

    const WorkingTables& tables_;
};

} // namespace quvelin::ui
