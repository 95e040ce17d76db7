/*
 * Writes the sorted list and the grid as one-sheet xlsx workbooks through libxlsxwriter. Each
 * writer opens a constant-memory Workbook on a TemporaryBeside name and writes cells row by row.
 * It then closes the workbook and only after that renames the file over the target, so a failure
 * on the way leaves the target as it was. Every string cell passes through CellBytes.
 */
#include "export/Xlsx.h"

#include "core/XlsxText.h"
#include "export/XmlText.h"
#include "ui/QtText.h"
#include "ui/Texts.h"

#include <xlsxwriter.h>

#include <memory>

namespace quvelin::exporting {

namespace {

// A workbook not yet closed is freed without being written on every early
// return; Close() writes it.
class Workbook {
public:
    explicit Workbook(const QByteArray& native)
    {
        lxw_workbook_options options{};
        // In this mode a row cannot be written once a later row has begun, so both writers fill
        // rows strictly in order.
        options.constant_memory = LXW_TRUE; // rows go straight to the file
        book_ = workbook_new_opt(native.constData(), &options);
    }
    ~Workbook()
    {
        if (book_)
            lxw_workbook_free(book_);
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    lxw_workbook* get() const { return book_; }
    lxw_error Close()
    {
        // Clearing book_ keeps the destructor from freeing it a second time.
        const lxw_error e = workbook_close(book_); // frees it too
        book_ = nullptr;
        return e;
    }

private:
    lxw_workbook* book_ = nullptr;
};

// Excel holds at most 32,767 characters in a cell.
constexpr qsizetype kCellMax = 32767;
QByteArray CellBytes(const QString& text)
{
    // The format reads "_x0041_" in a cell as "A": a literal run keeps its
    // underscore escaped.
    QString safe = XmlSafe(QString::fromStdU16String(ProtectXlsxEscapes(text.toStdU16String())));
    // The cut falls one unit earlier when it would split a surrogate pair. If unit 32,767 is a
    // high surrogate, 32,766 units remain.
    if (safe.size() > kCellMax) {
        qsizetype cut = kCellMax;
        if (safe.at(cut - 1).isHighSurrogate())
            --cut;
        safe.truncate(cut);
    }
    return safe.toUtf8();
}

ExportError Failed(const QString& path, lxw_error e)
{
    return ExportError{ExportError::SpreadsheetFailed, path, QString::fromUtf8(lxw_strerror(e))};
}

// A sheet name Excel takes: at most 31 characters, none of []:*?/\.
QByteArray SheetName(QString name)
{
    // Each forbidden character becomes an underscore, so "a/b" becomes "a_b"; the name is then cut
    // to 31 UTF-16 units.
    for (QChar& c : name)
        if (QStringLiteral("[]:*?/\\").contains(c))
            c = QLatin1Char('_');
    return name.left(31).toUtf8();
}

} // namespace

ExportStatus WriteSortedXlsx(const SortedList& list, const QString& sheetName, const QString& path)
{
    TemporaryBeside temporary(path);
    Workbook book(temporary.native());
    // workbook_new_opt gives no error code when it fails, so the detail stays empty.
    if (!book.get())
        return ExportError{ExportError::CannotWrite, path, {}};
    lxw_worksheet* sheet = workbook_add_worksheet(book.get(), SheetName(sheetName).constData());
    lxw_format* bold = workbook_add_format(book.get());
    format_set_bold(bold);
    worksheet_freeze_panes(sheet, 1, 0);
    // The header takes row 0, so entry r goes to row r+1.
    for (qsizetype c = 0; c < list.header.size(); ++c)
        if (lxw_error e = worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c), CellBytes(list.header[c]).constData(), bold))
            return Failed(path, e);
    QByteArray utf8;
    for (size_t r = 0; r < list.rows(); ++r)
        for (size_t c = 0; c < list.columns.size(); ++c) {
            const std::u16string_view value = list.columns[c][r];
            // An empty value leaves the cell blank instead of holding an empty string.
            if (value.empty())
                continue;
            utf8 = CellBytes(ui::ToQString(value));
            if (lxw_error e = worksheet_write_string(sheet, static_cast<lxw_row_t>(r + 1), static_cast<lxw_col_t>(c),
                                                     utf8.constData(), nullptr))
                return Failed(path, e);
        }
    if (lxw_error e = book.Close())
        return Failed(path, e);
    return temporary.Commit();
}

ExportStatus WriteGridXlsx(const Grid& grid, ToneStyle style, const ToneTable& toneTable, const QString& sheetName,
                           const QString& path)
{
    TemporaryBeside temporary(path);
    Workbook book(temporary.native());
    if (!book.get())
        return ExportError{ExportError::CannotWrite, path, {}};
    lxw_worksheet* sheet = workbook_add_worksheet(book.get(), SheetName(sheetName).constData());
    lxw_format* key = workbook_add_format(book.get());
    format_set_bold(key);
    // Horizontal and vertical alignment are set by separate calls on the one format.
    format_set_align(key, LXW_ALIGN_CENTER);
    format_set_align(key, LXW_ALIGN_VERTICAL_CENTER);
    format_set_border(key, LXW_BORDER_THIN);
    lxw_format* cellFormat = workbook_add_format(book.get());
    format_set_text_wrap(cellFormat);
    format_set_align(cellFormat, LXW_ALIGN_VERTICAL_TOP);
    format_set_border(cellFormat, LXW_BORDER_THIN);
    worksheet_freeze_panes(sheet, 1, 1);
    // Only the data columns, 1 to the number of column keys, are widened; the key and total
    // columns keep the default width.
    worksheet_set_column(sheet, 1, static_cast<lxw_col_t>(grid.columnKeys.size()), 16, nullptr);

    const auto write = [&](size_t r, size_t c, const QString& text, lxw_format* f) {
        return worksheet_write_string(sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c),
                                      CellBytes(text).constData(), f);
    };
    const size_t columns = grid.columnKeys.size();
    // e keeps the first error, and every later step checks it, so writing stops at the first
    // failure.
    lxw_error e = write(0, 0, QString(), key);
    for (size_t c = 0; c < columns && !e; ++c)
        e = write(0, c + 1, ui::ToQString(grid.columnKeys[c]), key);
    if (!e)
        e = write(0, columns + 1, ui::Texts::Total(), key);
    for (size_t r = 0; r < grid.rowKeys.size() && !e; ++r) {
        e = write(r + 1, 0, ui::ToQString(grid.rowKeys[r]), key);
        for (size_t c = 0; c < columns && !e; ++c)
            e = write(r + 1, c + 1, ui::ToQString(CellText(grid, grid.At(r, c), style, toneTable, u"\n")), cellFormat);
        // Totals are written as numbers, not text.
        if (!e)
            e = worksheet_write_number(sheet, static_cast<lxw_row_t>(r + 1), static_cast<lxw_col_t>(columns + 1),
                                       static_cast<double>(grid.rowTotals[r]), key);
    }
    // The totals row follows the header and the rows: with 3 row keys, it is row 4.
    const size_t last = grid.rowKeys.size() + 1;
    if (!e)
        e = write(last, 0, ui::Texts::Total(), key);
    for (size_t c = 0; c < columns && !e; ++c)
        e = worksheet_write_number(sheet, static_cast<lxw_row_t>(last), static_cast<lxw_col_t>(c + 1),
                                   static_cast<double>(grid.columnTotals[c]), key);
    if (!e)
        e = worksheet_write_number(sheet, static_cast<lxw_row_t>(last), static_cast<lxw_col_t>(columns + 1),
                                   static_cast<double>(grid.total), key);
    if (e)
        return Failed(path, e);
    if ((e = book.Close()))
        return Failed(path, e);
    return temporary.Commit();
}

} // namespace quvelin::exporting
