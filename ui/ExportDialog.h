#pragma once
// The choices of a syllabary export: format, layout, tone style (with the
// tone table), blank initials and the file name.

#include "core/WorkingTables.h"
#include "export/ExportOptions.h"
#include "ui/DialogHook.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace quvelin::ui {

class ExportDialog : public QDialog {
    Q_OBJECT
public:
    ExportDialog(const WorkingTables& tables, SortMode mode, QWidget* parent = nullptr);

    // The choices the dialog starts from (the options' mode is the one given
    // to the constructor).
    void SetChoices(exporting::Format format, const exporting::SyllabaryOptions& options, const QString& path);

    exporting::Format format() const;
    exporting::SyllabaryOptions options() const;
    QString path() const;
    // The tone table as it stands, edited or not.
    const ToneTable& toneTable() const { return toneTable_; }

    // Refuses to close on an empty file name.
    void accept() override;

    // Shows the dialog modally and returns QDialog::Accepted or Rejected.
    int Run();
    // While set, Run() calls the hook instead of showing the dialog; it works
    // the controls and ends with accept() or reject(), as a user would.
    using Hook = DialogHook<ExportDialog, void(ExportDialog& dialog)>;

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
