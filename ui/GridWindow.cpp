/*
 * The window keeps its own copy of the tables and a default tone table, builds a Grid from them,
 * and shows it in a QTableWidget with an extra totals row and column. Rebuild computes the grid
 * again whenever the characters-per-cell value changes, applying the swap again if it is on. Swap
 * only transposes the grid already built. Both end in Fill, which rebuilds every cell of the view.
 * Export writes grid_ as it stands, swapped or not, as xlsx, docx or txt.
 */
#include "ui/GridWindow.h"

#include "export/Export.h"
#include "ui/FileDialog.h"
#include "ui/MessageBox.h"
#include "ui/PathText.h"
#include "ui/QtText.h"
#include "ui/Texts.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace quvelin::ui {

GridWindow::GridWindow(const WorkingTables& tables, QWidget* parent)
    : QWidget(parent, Qt::Window), tables_(tables), toneTable_(DefaultToneTable(tables.pxDiaoArray))
{
    setObjectName(QStringLiteral("GridWindow"));
    setWindowTitle(Texts::GridTitle());
    gridView_ = new QTableWidget(this);
    gridView_->setObjectName(QStringLiteral("gridView"));
    // The cells are read-only.
    gridView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridView_->setWordWrap(true);
    auto* swapBtn = new QPushButton(Texts::SwapRowsAndColumns(), this);
    swapBtn->setObjectName(QStringLiteral("swapBtn"));
    charsBox_ = new QSpinBox(this);
    charsBox_->setObjectName(QStringLiteral("charsBox"));
    // One to twenty characters per cell, starting at three.
    charsBox_->setRange(1, 20);
    charsBox_->setValue(3);
    auto* exportBtn = new QPushButton(Texts::ExportGrid(), this);
    exportBtn->setObjectName(QStringLiteral("exportBtn"));
    connect(swapBtn, &QPushButton::clicked, this, &GridWindow::Swap);
    // Connected after setValue, so construction builds the grid only once, in the Rebuild call at
    // its end.
    connect(charsBox_, &QSpinBox::valueChanged, this, &GridWindow::Rebuild);
    connect(exportBtn, &QPushButton::clicked, this, &GridWindow::Export);

    auto* bar = new QHBoxLayout;
    bar->addWidget(swapBtn);
    bar->addWidget(new QLabel(Texts::CharsPerCell(), this));
    bar->addWidget(charsBox_);
    bar->addStretch(1);
    bar->addWidget(exportBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(gridView_, 1);
    resize(900, 600);
    // Comes last because Rebuild reads charsBox_ and fills gridView_; until this call grid_ is
    // empty.
    Rebuild();
}

GridWindow* GridWindow::Open(const WorkingTables& tables, QWidget* parent)
{
    auto* window = new GridWindow(tables, parent);
    // The window deletes itself when closed, so the returned pointer is good only until the user
    // closes it.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

void GridWindow::Rebuild()
{
    // BuildGrid gives the unswapped orientation; swapped_ carries the user's choice across
    // rebuilds.
    grid_ = BuildGrid(tables_, static_cast<size_t>(charsBox_->value()));
    if (swapped_)
        grid_ = Swapped(grid_);
    Fill();
}

void GridWindow::Swap()
{
    swapped_ = !swapped_;
    // Transposes what is shown without calling BuildGrid again, so the characters-per-cell value
    // is kept.
    grid_ = Swapped(grid_);
    Fill();
}

void GridWindow::Fill()
{
    // The view gets one extra row and one extra column: row `rows` holds the column totals, column
    // `columns` holds the row totals, and their corner holds the grand total. For example, 20 rows
    // by 30 columns gives 21 by 31 cells.
    const int rows = static_cast<int>(grid_.rowKeys.size()), columns = static_cast<int>(grid_.columnKeys.size());
    gridView_->clear();
    gridView_->setRowCount(rows + 1);
    gridView_->setColumnCount(columns + 1);
    QStringList across, down;
    for (const auto& key : grid_.columnKeys)
        across << ToQString(key);
    across << Texts::Total();
    for (const auto& key : grid_.rowKeys)
        down << ToQString(key);
    down << Texts::Total();
    gridView_->setHorizontalHeaderLabels(across);
    gridView_->setVerticalHeaderLabels(down);
    // Each cell's size measured once, as the view measures it (its text and
    // the style's margin beside it): left to the view, sizing rows and
    // columns to their contents lays every cell's text out twice, most of the
    // time a large grid took to show.
    const QFontMetrics metrics(gridView_->font());
    // Twice the style's focus frame margin plus one; for a margin of 2 this adds 6 pixels to each
    // cell's width.
    const int margin = 2 * (gridView_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, gridView_) + 1);
    const auto put = [&](int r, int c, const QString& text) {
        auto* item = new QTableWidgetItem(text);
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
        // With an empty rectangle and no wrap flag, boundingRect measures the text at its natural
        // size, one line per "\n". The view's delegate then returns this hint as the cell's size.
        item->setSizeHint(metrics.boundingRect(QRect(), Qt::AlignLeft | Qt::AlignTop, text).size() + QSize(margin, 0));
        gridView_->setItem(r, c, item);
    };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c)
            put(r, c,
                ToQString(CellText(grid_, grid_.At(static_cast<size_t>(r), static_cast<size_t>(c)), ToneStyle::Bracket,
                                   toneTable_, u"\n")));
        put(r, columns, QString::number(grid_.rowTotals[static_cast<size_t>(r)]));
    }
    for (int c = 0; c < columns; ++c)
        put(rows, c, QString::number(grid_.columnTotals[static_cast<size_t>(c)]));
    put(rows, columns, QString::number(grid_.total));
    // These now read the size hints set above instead of laying out each cell's text again.
    gridView_->resizeColumnsToContents();
    gridView_->resizeRowsToContents();
}

void GridWindow::Export()
{
    using exporting::Format;
    QString selected = Texts::FormatName(Format::Xlsx);
    const QString filters = QStringList{Texts::FormatName(Format::Xlsx), Texts::FormatName(Format::Docx),
                                        Texts::FormatName(Format::Txt)}
                                .join(QStringLiteral(";;"));
    const QString path = FileDialog::getSaveFileName(this, Texts::GridTitle(),
                                                     QDir::home().filePath(Texts::GridTitle() + QStringLiteral(".xlsx")),
                                                     filters, &selected);
    if (path.isEmpty())
        return;
    // The same rule as the sorted-list export: the chosen filter sets the format, and a recognised
    // suffix of the three overrides it, so "grid.docx" under the xlsx filter writes docx.
    Format format = Format::Xlsx;
    for (Format f : {Format::Xlsx, Format::Docx, Format::Txt})
        if (selected == Texts::FormatName(f))
            format = f;
    if (const auto named = exporting::FormatOf(path); named && (*named == Format::Docx || *named == Format::Txt || *named == Format::Xlsx))
        format = *named;
    // Refuses to write over any path in sources_, comparing with IsSameFile, before anything is
    // written.
    for (const QString& source : sources_) {
        if (IsSameFile(path, source)) {
            MessageBox::information(this, Texts::ExportError({exporting::ExportError::SameAsSource, path, {}}));
            return;
        }
    }
    // Exported with the same tone style and tone table as the cells on screen.
    if (auto status = exporting::ExportGrid(grid_, ToneStyle::Bracket, toneTable_, format, path); !status)
        MessageBox::information(this, Texts::ExportError(status.error()));
    else
        MessageBox::information(this, Texts::Exported(path, Texts::LeftOutNote(grid_.total, grid_.leftOut, 0)));
}

} // namespace quvelin::ui
