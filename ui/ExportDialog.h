#pragma once
// The export of the syllabary: format, layout, tone style (with the tone
// table), blank initials and the file name, then the export itself. The
// sorted list's export needs only a file name.

#include "core/WorkingTables.h"
#include "export/ExportOptions.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace quvelin::ui {

class ExportDialog : public QDialog {
    Q_OBJECT
public:
    ExportDialog(const WorkingTables& tables, SortMode mode, QWidget* parent = nullptr);

    exporting::Format format() const;
    exporting::SyllabaryOptions options() const;
    QString path() const;

    // Refuses to close on an empty file name.
    void accept() override;

    // One call for the menu item 导出同音字汇…: asks, writes the file in the
    // tab's mode, and says where it went and what the sort left out.
    static void ExportSyllabary(const WorkingTables& tables, SortMode mode, QWidget* parent);
    // 导出排序字表…: a file name (txt, csv or xlsx), then the file.
    static void ExportSorted(const WorkingTables& tables, SortMode mode, QWidget* parent);

private:
    void FormatChanged();
    void Browse();

    SortMode mode_;
    ToneTable toneTable_;
    QComboBox* formatBox_;
    QComboBox* layoutBox_;
    QComboBox* toneStyleBox_;
    QCheckBox* blankInitialsBox_;
    QLineEdit* fileEdt_;
};

} // namespace quvelin::ui
