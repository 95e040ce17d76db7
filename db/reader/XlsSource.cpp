// Excel 97-2003 workbooks (.xls), read through libfreexl: each worksheet a
// table. libfreexl gives dates as text in the form the program shows dates
// in ("2024-03-05", "2024-03-05 14:30:00"); they are passed on as dates.

#include "db/reader/Answer.h"
#include "db/reader/Sheet.h"
#include "db/reader/Source.h"

#include "core/Text.h"

#include <freexl.h>

#include <cstring>
#include <memory>
#include <string>

namespace quvelin::db::reader {

namespace {

namespace proto = protocol;

// Passed to the unique_ptr below so that the workbook handle is closed when the function returns;
// a unique_ptr never calls its deleter on a null pointer, so an open that leaves the handle null
// closes nothing.
struct XlsCloser {
    void operator()(const void* handle) const { freexl_close(handle); }
};

// An .xlsx or .ods protected by a password is a compound document holding
// the encrypted package; its directory names it in UTF-16.
bool IsEncryptedPackage(const char* path)
{
    // Only the first 64 KiB are searched; the compound document's directory is expected to lie
    // within them. A file that cannot be opened counts as not encrypted.
    FILE* f = std::fopen(path, "rb");
    if (!f)
        return false;
    std::string head(1 << 16, '\0');
    // The string is cut to the bytes actually read, so a short file is searched without trailing
    // padding.
    head.resize(std::fread(head.data(), 1, head.size(), f));
    std::fclose(f);
    static const char kName[] = "E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0";
    return head.find(std::string_view(kName, sizeof kName - 1)) != std::string::npos;
}

// Any status other than FREEXL_OK ends the process, with `what` naming the step that failed.
void Check(int status, const char* what)
{
    if (status != FREEXL_OK)
        Finish(proto::kTableUnreadable, what);
}

// libfreexl separates date and time with a space, which SerialOfIsoDate does not accept:
// "2024-03-05 14:30:00" (19 characters, space at index 10) becomes "2024-03-05T14:30:00". A date
// alone, "2024-03-05", passes unchanged. Text that still does not parse is kept as the original
// text.
void PutDate(Sheet& sheet, uint32_t column, const char* text)
{
    const std::u16string t = FromUtf8(text ? text : "");
    std::u16string iso = t;
    if (iso.size() == 19 && iso[10] == u' ')
        iso[10] = u'T';
    if (const auto serial = SerialOfIsoDate(iso))
        sheet.DateTime(column, *serial);
    else
        sheet.Text(column, t);
}

} // namespace

// Tables lists every worksheet without reading any cells. Fields and Rows read the first sheet
// whose name matches, one cell at a time, and return after answering.
void AnswerFromXls(Request request, const char* path, const char* table)
{
    const void* raw = nullptr;
    const int opened = freexl_open(path, &raw);
    std::unique_ptr<const void, XlsCloser> handle(raw);
    if (opened != FREEXL_OK) {
        // The encryption test comes before the status test: a protected .xlsx or .ods is a
        // compound document too, and would otherwise be reported as unsupported or unopenable.
        if (IsEncryptedPackage(path))
            Finish(proto::kEncrypted, path);
        if (opened == FREEXL_BIFF_WORKBOOK_NOT_FOUND)
            Finish(proto::kUnsupportedFormat, path); // a compound document, but no workbook (.doc, .msg)
        Finish(proto::kCannotOpen, path);
    }
    unsigned int value = 0;
    // If the password query itself fails, the workbook is read as unprotected.
    if (freexl_get_info(raw, FREEXL_BIFF_PASSWORD, &value) == FREEXL_OK && value == FREEXL_BIFF_OBFUSCATED)
        Finish(proto::kEncrypted, path);
    unsigned int sheets = 0;
    Check(freexl_get_info(raw, FREEXL_BIFF_SHEET_COUNT, &sheets), "sheets");
    const std::u16string wanted = FromUtf8(table);
    for (unsigned short i = 0; i < sheets; ++i) {
        const char* name = nullptr;
        Check(freexl_get_worksheet_name(raw, i, &name), "sheet name");
        // Names are converted exactly as they are listed, so a name taken from the Tables answer
        // matches again here.
        const std::u16string name16 = QueryableName(FromUtf8(name ? name : ""));
        if (request == Request::Tables) {
            out.Frame(proto::kTable, std::string(1, static_cast<char>(proto::kUserTable)) + ToUtf8(name16));
            continue;
        }
        if (!SameTableName(name16, wanted))
            continue;
        Check(freexl_select_active_worksheet(raw, i), "sheet");
        unsigned int rows = 0;
        unsigned short columns = 0;
        // Columns past kMaxColumns are never read, since the inner loop stops at the smaller of
        // the two bounds.
        Check(freexl_worksheet_dimensions(raw, &rows, &columns), "dimensions");
        Sheet sheet;
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < columns && c < kMaxColumns; ++c) {
                FreeXL_CellValue cell{};
                Check(freexl_get_cell_value(raw, r, c, &cell), "cell");
                switch (cell.type) {
                // Every cell position is asked for, so an empty cell is simply left out.
                case FREEXL_CELL_INT: sheet.Integer(c, cell.value.int_value); break;
                case FREEXL_CELL_DOUBLE: sheet.Number(c, cell.value.double_value); break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                // Time-only cells are passed on as text; only DATE and DATETIME become dates.
                case FREEXL_CELL_TIME:
                    sheet.Text(c, FromUtf8(cell.value.text_value ? cell.value.text_value : ""));
                    break;
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME: PutDate(sheet, c, cell.value.text_value); break;
                default: break; // empty
                }
            }
            // A row is ended even when it had no cells; Sheet does not count such a row as a
            // record.
            sheet.EndRow();
        }
        sheet.Answer(request, proto::kAny);
        return;
    }
    // For Tables, a workbook with no sheets yields no frames and no error.
    if (request != Request::Tables)
        Finish(proto::kTableNotFound, table);
}

} // namespace quvelin::db::reader
