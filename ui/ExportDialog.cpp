/*
 * A dialog that collects the syllabary export's settings: format, layout, tone style with an
 * editable tone table, whether blank initials are kept, and a target path. After exec, format(),
 * options() and path() read those settings back. The static ExportSyllabary runs the dialog,
 * builds a document from the tables with the chosen options, writes it, and reports the outcome in
 * a message box. ExportSorted skips the dialog and asks only for a save-file name. It takes the
 * format from the chosen filter, unless the file's own suffix names one of the three formats it
 * accepts.
 */
#include "ui/ExportDialog.h"

#include "core/Syllabary.h"
#include "export/Export.h"
#include "export/SyllabaryDocument.h"
#include "ui/MessageBox.h"
#include "ui/Texts.h"
#include "ui/ToneTableDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace quvelin::ui {

namespace {
using exporting::Format;
// The format box lists these in this order, so Docx is the first and default item, matching the
// ".docx" the proposed path starts with.
const Format kSyllabaryFormats[] = {Format::Docx, Format::Pdf, Format::Odt, Format::Html, Format::Txt};
// The tone style box lists these in this order, so Bracket is selected at first.
const ToneStyle kStyles[] = {ToneStyle::Bracket,  ToneStyle::Plain,   ToneStyle::Superscript,
                             ToneStyle::Category, ToneStyle::Circled, ToneStyle::Letters};

// The combo box text and the save dialog's filter are the same string, so a filter returned by a
// save dialog can be compared with FilterOf to find its format.
QString FilterOf(Format format) { return Texts::FormatName(format); }
} // namespace

// toneTable_ starts as the default table built from the tones column and lives only as long as the
// dialog; options() hands it out with the other settings.
ExportDialog::ExportDialog(const WorkingTables& tables, SortMode mode, QWidget* parent)
    : QDialog(parent), mode_(mode), toneTable_(DefaultToneTable(tables.pxDiaoArray))
{
    setObjectName(QStringLiteral("ExportDialog"));
    setWindowTitle(Texts::ExportSyllabaryTitle());
    formatBox_ = new QComboBox(this);
    formatBox_->setObjectName(QStringLiteral("formatBox"));
    // Each item carries the enum's integer as its data; format() casts that back, so the displayed
    // name plays no part in the value.
    for (Format f : kSyllabaryFormats)
        formatBox_->addItem(FilterOf(f), static_cast<int>(f));
    layoutBox_ = new QComboBox(this);
    layoutBox_->setObjectName(QStringLiteral("layoutBox"));
    layoutBox_->addItem(Texts::LayoutName(SyllabaryLayout::Monograph), static_cast<int>(SyllabaryLayout::Monograph));
    layoutBox_->addItem(Texts::LayoutName(SyllabaryLayout::Seed), static_cast<int>(SyllabaryLayout::Seed));
    toneStyleBox_ = new QComboBox(this);
    toneStyleBox_->setObjectName(QStringLiteral("toneStyleBox"));
    for (ToneStyle s : kStyles)
        toneStyleBox_->addItem(Texts::ToneStyleName(s), static_cast<int>(s));
    auto* toneTableBtn = new QPushButton(Texts::EditToneTable(), this);
    toneTableBtn->setObjectName(QStringLiteral("toneTableBtn"));
    connect(toneTableBtn, &QPushButton::clicked, this, [this] {
        // Edit returns an empty optional when the user cancels, so the table in use stays as it
        // was.
        if (auto edited = ToneTableDialog::Edit(toneTable_, this))
            toneTable_ = std::move(*edited);
    });
    blankInitialsBox_ = new QCheckBox(Texts::KeepBlankInitials(), this);
    blankInitialsBox_->setObjectName(QStringLiteral("blankInitialsBox"));
    // The proposed path is the home folder plus the syllabary title with ".docx", the suffix of
    // the format selected first.
    fileEdt_ = new QLineEdit(QDir::home().filePath(Texts::SyllabaryTitle() + QStringLiteral(".docx")), this);
    fileEdt_->setObjectName(QStringLiteral("fileEdt"));
    auto* browseBtn = new QPushButton(Texts::Browse(), this);
    browseBtn->setObjectName(QStringLiteral("browseBtn"));
    connect(browseBtn, &QPushButton::clicked, this, &ExportDialog::Browse);
    // Connected only after the format box is filled, so adding the items does not run
    // FormatChanged during construction.
    connect(formatBox_, &QComboBox::currentIndexChanged, this, &ExportDialog::FormatChanged);

    auto* styleRow = new QHBoxLayout;
    styleRow->addWidget(toneStyleBox_, 1);
    styleRow->addWidget(toneTableBtn);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(fileEdt_, 1);
    fileRow->addWidget(browseBtn);
    auto* form = new QFormLayout;
    form->addRow(Texts::FormatLabel(), formatBox_);
    form->addRow(Texts::LayoutLabel(), layoutBox_);
    form->addRow(Texts::ToneStyleLabel(), styleRow);
    form->addRow(QString(), blankInitialsBox_);
    form->addRow(Texts::FileLabel(), fileRow);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &ExportDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ExportDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // Only the width is set; with a height of 0 the layout's minimum height decides how tall the
    // dialog is.
    resize(520, 0);
}

Format ExportDialog::format() const { return static_cast<Format>(formatBox_->currentData().toInt()); }

// Brace-initialised, so these values must stay in the order in which SyllabaryOptions declares its
// fields.
exporting::SyllabaryOptions ExportDialog::options() const
{
    return {mode_, static_cast<SyllabaryLayout>(layoutBox_->currentData().toInt()),
            static_cast<ToneStyle>(toneStyleBox_->currentData().toInt()), toneTable_, blankInitialsBox_->isChecked()};
}

// Trimmed, so a name made only of spaces counts as empty both in accept and in FormatChanged.
QString ExportDialog::path() const { return fileEdt_->text().trimmed(); }

void ExportDialog::FormatChanged()
{
    // The file name follows the format.
    const QFileInfo info(path());
    // An empty path stays empty. Otherwise only the last suffix is replaced:
    // "/home/u/list.v2.docx" keeps folder and "list.v2" and takes the suffix SuffixOf gives for
    // the new format.
    if (!path().isEmpty())
        fileEdt_->setText(info.dir().filePath(info.completeBaseName() + QLatin1Char('.') + exporting::SuffixOf(format())));
}

void ExportDialog::Browse()
{
    // The dialog proposes the current path and offers the current format's filter. Cancelling
    // returns an empty string and leaves the field unchanged. Choosing a file here does not change
    // the format box.
    const QString chosen = QFileDialog::getSaveFileName(this, Texts::ExportSyllabaryTitle(), path(), FilterOf(format()));
    if (!chosen.isEmpty())
        fileEdt_->setText(chosen);
}

void ExportDialog::accept()
{
    // Returning without calling QDialog::accept keeps the dialog open, so exec cannot report
    // Accepted with no file name.
    if (path().isEmpty()) {
        MessageBox::information(this, Texts::NoFileName());
        return;
    }
    QDialog::accept();
}

// The dialog is a local; its settings are read after exec returns and before it goes out of scope.
void ExportDialog::ExportSyllabary(const WorkingTables& tables, SortMode mode, QWidget* parent)
{
    ExportDialog dialog(tables, mode, parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const exporting::SyllabaryDocument doc = exporting::MakeSyllabaryDocument(tables, dialog.options());
    // A document with no entries is not written; the user gets the same refusal as when nothing
    // has been sorted.
    if (doc.entries == 0) {
        MessageBox::information(parent, Texts::Refusal(StepRefusal::NothingSorted));
        return;
    }
    // The status's error, when there is one, goes into the message; on success the message names
    // the path and the document's note.
    if (auto status = exporting::WriteSyllabary(doc, dialog.format(), dialog.path()); !status)
        MessageBox::information(parent, Texts::ExportError(status.error()));
    else
        MessageBox::information(parent, Texts::Exported(dialog.path(), doc.note));
}

void ExportDialog::ExportSorted(const WorkingTables& tables, SortMode mode, QWidget* parent)
{
    // Starts on the xlsx filter, so the save dialog offers that one first; the dialog overwrites
    // it with the filter the user picks.
    QString selected = FilterOf(Format::Xlsx);
    const QString filters = QStringList{FilterOf(Format::Xlsx), FilterOf(Format::Csv), FilterOf(Format::Txt)}.join(QStringLiteral(";;"));
    QString path = QFileDialog::getSaveFileName(parent, Texts::ExportSortedTitle(),
                                                QDir::home().filePath(Texts::SortedListTitle() + QStringLiteral(".xlsx")),
                                                filters, &selected);
    if (path.isEmpty())
        return;
    // The chosen filter sets the format; if it matches none of the three, Xlsx stays.
    Format format = Format::Xlsx;
    for (Format f : {Format::Xlsx, Format::Csv, Format::Txt})
        if (selected == FilterOf(f))
            format = f;
    // A recognised suffix overrides the filter: choosing the CSV filter but typing "list.xlsx"
    // writes xlsx. A suffix outside these three, or none at all, leaves the filter's format.
    if (const auto named = exporting::FormatOf(path); named && (*named == Format::Csv || *named == Format::Txt || *named == Format::Xlsx))
        format = *named;
    if (auto status = exporting::ExportSorted(tables, mode, format, path); !status)
        MessageBox::information(parent, Texts::ExportError(status.error()));
    else {
        // Built again only for the counts in the success message: how many entries were taken and
        // how many were left out.
        const Syllabary taken = BuildSyllabary(tables, {mode, false});
        MessageBox::information(parent, Texts::Exported(path, Texts::LeftOutNote(taken.entries, taken.leftOut, 0)));
    }
}

} // namespace quvelin::ui
