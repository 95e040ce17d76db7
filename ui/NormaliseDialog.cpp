/*
 * Lets the user pick which kinds of checker findings to normalise, shows every value change they
 * would make, and on 应用 produces a changed copy of the loaded columns. Run checks the tables under
 * a wait cursor, shows the dialog modally and, on acceptance, installs the copy and returns the
 * columns it replaced. Each tick in the kinds list goes through updatePreview, which replans the
 * changes from the stored findings and resets ChangesModel. The model only holds a pointer to the
 * dialog's changes_ vector. apply hands that same vector to ApplyChanges, which gives back either
 * the changed copy or nothing.
 */
#include "ui/NormaliseDialog.h"

#include "check/Check.h"
#include "core/Text.h"
#include "ui/MessageBox.h"
#include "ui/QtText.h"
#include "ui/Texts.h"
#include "ui/WaitCursor.h"

#include <QAbstractTableModel>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace quvelin::ui {

namespace {

// The kinds ticked when the dialog opens: the ones whose replacement
// cannot be wrong. A look-alike, a date, a tone form or a zero initial is
// the linguist's call.
bool SafeKind(FindingKind kind)
{
    // Only these four kinds start ticked; every other kind that can be normalised is listed
    // unticked.
    return kind == FindingKind::InvisibleCharacter || kind == FindingKind::StraySpace ||
           kind == FindingKind::FullWidth || kind == FindingKind::ToneAsDecimal;
}

// A value as the preview shows it: between corner brackets, so that spaces
// around it show, and with each character that draws nothing (controls,
// format characters, spaces other than U+0020) named by its code point.
QString Visible(std::u16string_view value)
{
    QString out = QStringLiteral("「");
    const QString text = ToQString(value);
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A valid surrogate pair is combined into one code point, so a character beyond U+FFFF is
        // tested and named as a whole. A lone surrogate stays one unit, falls into Other_Surrogate
        // below, and is named rather than copied.
        const char32_t cp = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()
                                ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
                                : text.at(i).unicode();
        // The number of UTF-16 units this character took, so that both the copy and the loop's
        // step cover a whole pair.
        const qsizetype units = cp > 0xFFFF ? 2 : 1;
        const auto category = QChar::category(cp);
        const bool invisible = category == QChar::Other_Control || category == QChar::Other_Format ||
                               category == QChar::Other_Surrogate ||
                               ((category == QChar::Separator_Space || category == QChar::Separator_Line ||
                                 category == QChar::Separator_Paragraph) &&
                                cp != U' ');
        if (invisible)
            out += QStringLiteral("⟨U+%1⟩").arg(QString::number(static_cast<uint>(cp), 16).toUpper().rightJustified(4, QLatin1Char('0')));
        else
            out += text.mid(i, units);
        // Skips the low surrogate of a pair; together with the loop's ++i this advances by units.
        i += units - 1;
    }
    return out + QStringLiteral("」");
}

} // namespace

// The preview: one row per change, the record named by its ID.
class ChangesModel : public QAbstractTableModel {
public:
    // The tables are used only for the ID column; the changes vector belongs to the dialog and
    // arrives through setChanges.
    ChangesModel(const WorkingTables& tables, QObject* parent) : QAbstractTableModel(parent), tables_(tables) {}

    void setChanges(const std::vector<Change>* changes)
    {
        beginResetModel();
        changes_ = changes;
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // A flat table: child indexes have no rows, and there are no rows until setChanges has
        // been called.
        return parent.isValid() || !changes_ ? 0 : static_cast<int>(changes_->size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 4; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || role != Qt::DisplayRole || !changes_)
            return {};
        const Change& c = (*changes_)[static_cast<size_t>(index.row())];
        switch (index.column()) {
        case 0: {
            // A change whose row lies past IDArray, or whose ID is blank, is named by its 1-based
            // row instead. For example, row 4 shows as #5.
            const std::u16string_view id = c.row < tables_.IDArray.size() ? tables_.IDArray[c.row] : std::u16string_view();
            return IsBlank(id) ? QStringLiteral("#%1").arg(c.row + 1) : ToQString(id);
        }
        case 1: return Texts::FieldName(c.field);
        case 2: return Visible(c.before);
        case 3: return Visible(c.after);
        }
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        // Rows are numbered from 1 in the vertical header.
        if (orientation == Qt::Vertical)
            return section + 1;
        switch (section) {
        case 0: return NormaliseDialog::tr("记录ID");
        case 1: return NormaliseDialog::tr("字段");
        case 2: return NormaliseDialog::tr("原值");
        case 3: return NormaliseDialog::tr("改为");
        }
        return {};
    }

private:
    const WorkingTables& tables_;
    const std::vector<Change>* changes_ = nullptr;
};

NormaliseDialog::NormaliseDialog(const WorkingTables& tables, std::vector<Finding> findings, QWidget* parent)
    : QDialog(parent), tables_(tables), findings_(std::move(findings))
{
    setObjectName(QStringLiteral("NormaliseDialog"));
    setWindowTitle(tr("规范化"));

    kinds_ = new QListWidget(this);
    kinds_->setObjectName(QStringLiteral("kindsList"));
    // Lists one checkable item per kind that can be normalised and has findings with a
    // replacement. The kind's number is stored in UserRole, so chosenKinds and setChosenKinds can
    // map items back to kinds.
    for (int k = 0; k < kFindingKindCount; ++k) {
        const auto kind = static_cast<FindingKind>(k);
        if (!CanNormalise(kind))
            continue;
        // Findings without a replacement are not counted, and a kind with none is left out. For
        // example, three stray-space findings with replacements are listed as the kind's name
        // followed by （3）.
        const auto count = std::count_if(findings_.begin(), findings_.end(),
                                         [&](const Finding& f) { return f.kind == kind && f.replacement; });
        if (count == 0)
            continue;
        auto* item = new QListWidgetItem(tr("%1（%2）").arg(Texts::KindName(kind)).arg(count), kinds_);
        item->setData(Qt::UserRole, k);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(SafeKind(kind) ? Qt::Checked : Qt::Unchecked);
    }
    // Connected only after the items are built, so the initial ticks do not each replan; the
    // constructor plans once at its end.
    connect(kinds_, &QListWidget::itemChanged, this, &NormaliseDialog::updatePreview);

    model_ = new ChangesModel(tables_, this);
    preview_ = new QTableView(this);
    preview_->setObjectName(QStringLiteral("previewView"));
    preview_->setModel(model_);
    preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    preview_->setSelectionBehavior(QAbstractItemView::SelectRows);
    preview_->horizontalHeader()->setStretchLastSection(true);

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("previewLabel"));
    summary_->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(this);
    applyButton_ = buttons->addButton(tr("应用"), QDialogButtonBox::AcceptRole);
    applyButton_->setObjectName(QStringLiteral("applyBtn"));
    QPushButton* cancel = buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelBtn"));
    connect(applyButton_, &QPushButton::clicked, this, &NormaliseDialog::apply);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(tr("要改正的类别："), this));
    left->addWidget(kinds_, 1);
    top->addLayout(left, 1);
    top->addWidget(preview_, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(summary_);
    layout->addWidget(buttons);
    resize(880, 480);

    updatePreview();
}

NormaliseDialog::~NormaliseDialog() = default;

std::vector<FindingKind> NormaliseDialog::chosenKinds() const
{
    std::vector<FindingKind> kinds;
    for (int i = 0; i < kinds_->count(); ++i)
        if (kinds_->item(i)->checkState() == Qt::Checked)
            kinds.push_back(static_cast<FindingKind>(kinds_->item(i)->data(Qt::UserRole).toInt()));
    return kinds;
}

void NormaliseDialog::setChosenKinds(const std::vector<FindingKind>& kinds)
{
    // Blocks itemChanged while several items are ticked, so the preview is replanned once at the
    // end instead of once per item.
    const QSignalBlocker blocker(kinds_);
    for (int i = 0; i < kinds_->count(); ++i) {
        const auto kind = static_cast<FindingKind>(kinds_->item(i)->data(Qt::UserRole).toInt());
        // Kinds in the argument that are not listed are ignored.
        const bool chosen = std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
        kinds_->item(i)->setCheckState(chosen ? Qt::Checked : Qt::Unchecked);
    }
    updatePreview();
}

void NormaliseDialog::updatePreview()
{
    const std::vector<FindingKind> kinds = chosenKinds();
    // Replans from scratch from the stored findings, so unticking a kind drops all of its changes.
    changes_ = PlanChanges(tables_, FindingsOfKinds(findings_, kinds));
    // The model points at changes_, and its reset makes the view reread the new vector.
    model_->setChanges(&changes_);
    summary_->setText(changes_.empty() ? tr("所选类别没有要改的值。")
                                       : tr("将改动%1处。只改程序中载入的数据，不改数据库文件；重新载入即可复原。")
                                             .arg(changes_.size()));
    // With nothing to apply, 应用 is disabled.
    applyButton_->setEnabled(!changes_.empty());
}

void NormaliseDialog::apply()
{
    if (changes_.empty())
        return;
    // tables_ is a const reference, so nothing is installed here; the copy is kept for takeResult
    // and installed by the caller.
    std::optional<LoadedColumns> copy = ApplyChanges(tables_, changes_);
    if (!copy) {
        // The data changed under the preview: change nothing.
        MessageBox::information(this, tr("载入的数据在预览之后已经改变，没有做任何改动：请重新检查后再规范化。"));
        // Rejecting makes Run see no acceptance, so it returns nullopt and installs nothing.
        reject();
        return;
    }
    result_ = std::move(copy);
    accept();
}

std::optional<LoadedColumns> NormaliseDialog::Run(WorkingTables& tables, QWidget* parent)
{
    std::vector<Finding> findings;
    {
        // Scoped to the checks, so the normal cursor is back before the modal dialog opens.
        const WaitCursor busy;
        findings = check::RunChecks(tables).findings;
    }
    NormaliseDialog dialog(tables, std::move(findings), parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Guarded because result_ is set only when apply accepted with a copy.
    std::optional<LoadedColumns> normalised = dialog.takeResult();
    if (!normalised)
        return std::nullopt;
    // The current columns are captured before InstallLoad replaces them, so the caller can put
    // them back for undo. The dialog has already closed, so its const view of the tables no longer
    // matters.
    LoadedColumns previous = LoadedColumnsOf(tables);
    tables.InstallLoad(std::move(*normalised));
    return previous;
}

} // namespace quvelin::ui
