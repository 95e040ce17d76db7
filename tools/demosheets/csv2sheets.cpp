// quvelin-csv2sheets OUT.xlsx OUT.csv A.csv [B.csv ...]
//
// Writes the demo tables as a fieldworker keeps them outside Access: an Excel
// workbook with one sheet per CSV (named after its stem, rows in file
// order; whole numbers as numbers, text as text), and the first table again
// as a CSV file in GB18030, the encoding Chinese Windows saves CSV in.
// The input CSVs are those of quvelin-csv2mdb (tools/mdbwriter/README.md).
// Bad input stops the tool with a message and exit code 1.

#include "core/Text.h"
#include "tools/mdbwriter/CsvTable.h"

#include <xlsxwriter.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iconv.h>
#include <iostream>
#include <memory>
#include <sstream>
#include <variant>

namespace {

namespace mw = quvelin::mdbwriter;
using quvelin::ToUtf8;

// Formats one value as a CSV field. Whole numbers are written in decimal and text as UTF-8.
// Doubles use the default stream format of six significant digits, so 3.14159265 becomes 3.14159.
// Booleans become True or False, and a NULL becomes an empty field.
std::string CsvCell(const mw::Value& value)
{
    std::string text;
    if (const auto* i = std::get_if<int32_t>(&value))
        text = std::to_string(*i);
    else if (const auto* t = std::get_if<std::u16string>(&value))
        text = ToUtf8(*t);
    else if (const auto* d = std::get_if<double>(&value)) {
        std::ostringstream s;
        s << *d;
        text = s.str();
    } else if (const auto* b = std::get_if<bool>(&value))
        text = *b ? "True" : "False";
    // A field is quoted only when it holds a comma, a quote, CR or LF. Inside, each quote is
    // doubled, so a"b,c becomes "a""b,c".
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// Converts the whole UTF-8 text in one iconv call. Any failure of that call throws, and main then
// returns 1 before OUT.csv is written.
std::string Gb18030(const std::string& utf8)
{
    const iconv_t cd = iconv_open("GB18030", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error("iconv has no GB18030");
    // The buffer is twice the input plus slack; the unused tail is cut off once iconv reports how
    // much room is left.
    std::string out(utf8.size() * 2 + 16, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* o = out.data();
    size_t outLeft = out.size();
    const size_t done = iconv(cd, &in, &inLeft, &o, &outLeft);
    iconv_close(cd);
    if (done == static_cast<size_t>(-1))
        throw std::runtime_error("a character GB18030 cannot hold");
    out.resize(out.size() - outLeft);
    return out;
}

// Writes one sheet per table, in argument order, with the column names in row 0 and the data from
// row 1, each cell by its value type. A NULL writes nothing and leaves the cell empty. The file
// itself is produced in workbook_close, which also reports write errors.
void WriteWorkbook(const std::vector<mw::TableDef>& tables, const std::string& path)
{
    lxw_workbook* book = workbook_new(path.c_str());
    if (!book)
        throw std::runtime_error(path + ": cannot create the workbook");
    for (const mw::TableDef& table : tables) {
        // A null sheet means the library refused the name, for example one already used by an
        // earlier sheet, as two inputs with the same stem would give.
        lxw_worksheet* sheet = workbook_add_worksheet(book, ToUtf8(table.name).c_str());
        if (!sheet)
            throw std::runtime_error(path + ": bad sheet name");
        for (size_t c = 0; c < table.columns.size(); ++c)
            worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c), ToUtf8(table.columns[c].name).c_str(), nullptr);
        for (size_t r = 0; r < table.rows.size(); ++r) {
            const auto row = static_cast<lxw_row_t>(r + 1);
            for (size_t c = 0; c < table.rows[r].size(); ++c) {
                const auto col = static_cast<lxw_col_t>(c);
                const mw::Value& v = table.rows[r][c];
                if (const auto* i = std::get_if<int32_t>(&v))
                    worksheet_write_number(sheet, row, col, *i, nullptr);
                else if (const auto* d = std::get_if<double>(&v))
                    worksheet_write_number(sheet, row, col, *d, nullptr);
                else if (const auto* b = std::get_if<bool>(&v))
                    worksheet_write_boolean(sheet, row, col, *b, nullptr);
                else if (const auto* t = std::get_if<std::u16string>(&v))
                    worksheet_write_string(sheet, row, col, ToUtf8(*t).c_str(), nullptr);
            }
        }
    }
    if (workbook_close(book) != LXW_NO_ERROR)
        throw std::runtime_error(path + ": cannot write the workbook");
}

} // namespace

int main(int argc, char** argv)
{
    // Fewer than one input CSV is a usage error, reported with exit code 2 rather than the 1 used
    // for bad input.
    if (argc < 4) {
        std::cerr << "usage: quvelin-csv2sheets OUT.xlsx OUT.csv A.csv [B.csv ...]\n";
        return 2;
    }
    try {
        std::vector<mw::TableDef> tables;
        // Arguments from the third on are the CSVs. Each is read whole in binary mode, so CR LF
        // reaches the parser unchanged. Its file stem, decoded as UTF-8, names both the table and
        // the sheet.
        for (int i = 3; i < argc; ++i) {
            const std::filesystem::path path(argv[i]);
            std::ifstream in(path, std::ios::binary);
            std::ostringstream content;
            content << in.rdbuf();
            if (!in)
                throw std::runtime_error(path.string() + ": cannot read the file");
            const auto name = quvelin::DecodeUtf8(path.stem().string());
            if (!name)
                throw std::runtime_error(path.string() + ": the file name is not valid UTF-8");
            tables.push_back(mw::ParseCsvTable(content.str(), *name, path.string()));
        }
        // The workbook is written first, so a later failure while building or converting the CSV
        // leaves the workbook in place.
        WriteWorkbook(tables, argv[1]);
        std::string csv;
        // The CSV repeats only the first input table, header first, with CR LF after every record;
        // argc of at least 4 means there is always a first table.
        const mw::TableDef& first = tables.front();
        for (size_t c = 0; c < first.columns.size(); ++c)
            csv += (c ? "," : "") + CsvCell(first.columns[c].name);
        csv += "\r\n";
        for (const auto& row : first.rows) {
            for (size_t c = 0; c < row.size(); ++c)
                csv += (c ? "," : "") + CsvCell(row[c]);
            csv += "\r\n";
        }
        const std::string bytes = Gb18030(csv);
        // The bytes go to OUT.csv.part first and are then renamed onto OUT.csv, so OUT.csv is
        // replaced only after the whole text has been written to a file of its own.
        const std::string temporary = std::string(argv[2]) + ".part";
        std::ofstream(temporary, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        std::filesystem::rename(temporary, argv[2]);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
}
