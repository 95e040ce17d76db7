/*
 * Writes report tables into an .xlsx workbook through libxlsxwriter. WriteXlsx builds the workbook
 * under a hidden temporary name in the target's folder, one worksheet per XlsxSheet with a bold
 * header row, whole numbers in the listed columns as numbers and every other cell as a string
 * passed through CutToCell and XlsxCellText. Any failed call stops the writing and removes the
 * temporary file; only a workbook that closed without error is renamed over the target.
 */
#include "check/ReportXlsx.h"

#include "core/XlsxText.h"

#include "core/Text.h"

#include <xlsxwriter.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>
#include <unistd.h>

namespace quvelin::check {

namespace {

struct WorkbookFree {
    void operator()(lxw_workbook* workbook) const { lxw_workbook_free(workbook); }
};
// A workbook that fails half-way is freed without being written;
// workbook_close, which writes and frees it, takes it over on success.
using Workbook = std::unique_ptr<lxw_workbook, WorkbookFree>;

// Digits only, one to fifteen of them, so std::stod gives the exact value; a sign or a dot keeps
// the cell a string.
bool WholeNumber(std::u16string_view cell)
{
    if (cell.empty() || cell.size() > 15)
        return false;
    for (char16_t c : cell)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Keeps kMaxCellLength - 1 units and adds the ellipsis, so a cut cell is exactly kMaxCellLength
// units long, or one less when the last kept unit would be a high surrogate.
std::u16string CutToCell(std::u16string_view text)
{
    if (text.size() <= kMaxCellLength)
        return std::u16string(text);
    size_t end = kMaxCellLength - 1;
    if (end > 0 && text[end - 1] >= 0xD800 && text[end - 1] <= 0xDBFF)
        --end; // never split a pair
    return std::u16string(text.substr(0, end)) + u'…';
}

bool Ok(lxw_error e) { return e == LXW_NO_ERROR; }

} // namespace

// Works unit by unit: controls other than tab and line feed, and U+FFFE and U+FFFF, become
// escapes; an underscore that begins text looking like an escape is itself escaped, so that text
// reads back literally.
std::string XlsxCellText(std::u16string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if ((c < 0x20 && c != u'\t' && c != u'\n') || c == 0xFFFE || c == 0xFFFF)
            out += XlsxEscape(c);
        else if (c == u'_' && LooksLikeXlsxEscape(text, i))
            out += XlsxEscape(u'_');
        else
            out += c;
    }
    return ToUtf8(out);
}

Status<XlsxError> WriteXlsx(const std::string& path, std::span<const XlsxSheet> sheets)
{
    namespace fs = std::filesystem;
    const fs::path target(path);
    // Same folder as the target so the rename stays on one file system: /data/report.xlsx is
    // written as /data/.report.xlsx.1234.part for process 1234.
    const fs::path temporary = target.parent_path() /
                               ("." + target.filename().string() + "." + std::to_string(::getpid()) + ".part");
    bool written = true;
    {
        Workbook book(workbook_new(temporary.c_str()));
        if (!book)
            return XlsxError::CannotWrite;
        lxw_format* header = workbook_add_format(book.get());
        format_set_bold(header);
        for (const XlsxSheet& sheet : sheets) {
            // A sheet name the library rejects stops all writing; the rest of the sheets are not
            // tried.
            lxw_worksheet* ws = workbook_add_worksheet(book.get(), ToUtf8(sheet.name).c_str());
            if (!ws) {
                written = false;
                break;
            }
            // Each sheet's table pointer must be set; it is used without a check.
            const PlainTable& table = *sheet.table;
            const auto numeric = [&](size_t column) {
                for (int c : sheet.numberColumns)
                    if (static_cast<size_t>(c) == column)
                        return true;
                return false;
            };
            // The header takes row 0 and data rows start at row 1, which the frozen pane below
            // keeps in view.
            for (size_t c = 0; c < table.header.size() && written; ++c)
                written = Ok(worksheet_write_string(ws, 0, static_cast<lxw_col_t>(c),
                                                       XlsxCellText(CutToCell(table.header[c])).c_str(), header));
            for (size_t r = 0; r < table.rows.size() && written; ++r) {
                const auto row = static_cast<lxw_row_t>(r + 1);
                for (size_t c = 0; c < table.rows[r].size() && written; ++c) {
                    const std::u16string& cell = table.rows[r][c];
                    const auto col = static_cast<lxw_col_t>(c);
                    // Empty cells are not written and stay blank.
                    if (cell.empty())
                        continue;
                    if (numeric(c) && WholeNumber(cell))
                        written = Ok(worksheet_write_number(ws, row, col, std::stod(ToUtf8(cell)), nullptr));
                    else
                        written = Ok(worksheet_write_string(ws, row, col, XlsxCellText(CutToCell(cell)).c_str(), nullptr));
                }
            }
            if (written)
                worksheet_freeze_panes(ws, 1, 0);
        }
        // release() hands the workbook to workbook_close, which frees it whether or not writing
        // succeeds; on an earlier failure the unique_ptr frees it unwritten at the end of the
        // block.
        if (written)
            written = Ok(workbook_close(book.release()));
    }
    std::error_code ignored;
    if (!written) {
        fs::remove(temporary, ignored);
        return XlsxError::CannotWrite;
    }
    std::error_code renamed;
    // On success the rename replaces any existing file at the target; on failure the old file
    // stays and the temporary one is removed.
    fs::rename(temporary, target, renamed);
    if (renamed) {
        fs::remove(temporary, ignored);
        return XlsxError::CannotReplace;
    }
    return {};
}

} // namespace quvelin::check
