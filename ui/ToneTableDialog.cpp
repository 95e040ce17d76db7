/*
 * Shows a tone table as an editable three-column grid (value, category number, name) and reads it
 * back with checks. The constructor fills one row per entry. table() rebuilds a ToneTable from the
 * cells and stops at the first bad row. accept() runs that check and keeps the dialog open with a
 * message while any row is bad, and Edit() runs the dialog modally and returns the checked table.
 */
#include "ui/ToneTableDialog.h"

#include "ui/MessageBox.h"
#include "ui/QtText.h"
#include "ui/Texts.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace quvelin::ui {

ToneTableDialog::ToneTableDialog(const ToneTable& table, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ToneTableDialog"));
    setWindowTitle(Texts::ToneTableTitle());
    // The row count comes from the entries, so the grid starts with exactly the current table's
    // rows.
    view_ = new QTableWidget(static_cast<int>(table.entries.size()), 3, this);
    view_->setObjectName(QStringLiteral("toneTableView"));
    view_->setHorizontalHeaderLabels({Texts::ToneValue(), Texts::ToneNumber(), Texts::ToneName()});
    view_->horizontalHeader()->setStretchLastSection(true);
    for (int r = 0; r < view_->rowCount(); ++r) {
        const ToneCategory& c = table.entries[static_cast<size_t>(r)];
        view_->setItem(r, 0, new QTableWidgetItem(ToQString(c.value)));
        view_->setItem(r, 1, new QTableWidgetItem(QString::number(c.number)));
        view_->setItem(r, 2, new QTableWidgetItem(ToQString(c.name)));
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &ToneTableDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ToneTableDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_);
    layout->addWidget(buttons);
    resize(360, 320);
}

// Cells are trimmed, and a cell without an item counts as empty. A row is bad when its value is
// blank, its number does not parse or lies outside 1 to 99, or its value already appears in an
// earlier row; rows 55/1 then 55/2 return 2. The name may be blank.
std::variant<ToneTable, int> ToneTableDialog::table() const
{
    ToneTable table;
    const auto text = [&](int r, int c) { return view_->item(r, c) ? view_->item(r, c)->text().trimmed() : QString(); };
    for (int r = 0; r < view_->rowCount(); ++r) {
        bool number = false;
        const int n = text(r, 1).toInt(&number);
        const std::u16string value = ToU16(text(r, 0));
        if (value.empty() || !number || n < 1 || n > 99 || table.Find(value))
            return r + 1;
        table.entries.push_back({value, n, ToU16(text(r, 2))});
    }
    return table;
}

void ToneTableDialog::accept()
{
    const auto result = table();
    // On a bad row the dialog shows the message and stays open.
    if (const int* row = std::get_if<int>(&result)) {
        MessageBox::information(this, Texts::ToneTableInvalid(*row));
        return;
    }
    QDialog::accept();
}

std::optional<ToneTable> ToneTableDialog::Edit(const ToneTable& current, QWidget* parent)
{
    ToneTableDialog dialog(current, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // accept() closes with Accepted only after table() has yielded a table, and the cells do not
    // change after the dialog closes, so get finds a table here.
    return std::get<ToneTable>(dialog.table());
}

} // namespace quvelin::ui
