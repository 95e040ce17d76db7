// quvelin-csv2mdb OUT.mdb A.csv [B.csv ...]
//
// Builds a Jet 4 .mdb with one table per CSV file, named after the file's
// stem (UTF-8 names, e.g. 普通话字表.csv makes the table 普通话字表), tables in
// the order given, rows in file order.
//
// CSV: UTF-8 with an optional BOM, RFC 4180 quoting ("" inside a quoted field
// is a quote; quoted fields may span lines), CR LF or LF line ends.
// Header row: each cell is `name` or `name:type`, type one of
//   long · text · text(N) with N from 1 to 255 · memo · double · datetime · bool
// (no type means text(255)). Data rows:
//   an empty unquoted cell is NULL, a quoted "" is the empty text;
//   long: a 32-bit whole number; double: a decimal number;
//   datetime: yyyy-MM-dd or yyyy-MM-dd HH:mm:ss; bool: true or false
//   (a NULL bool is stored as false); text(N): at most N UTF-16 code units
//   (a character beyond the BMP counts 2).
// Bad input stops the tool with "FILE:LINE: what is wrong" and exit code 1,
// and OUT.mdb is left as it was.

#include "core/Text.h"
#include "tools/mdbwriter/CsvTable.h"
#include "tools/mdbwriter/MdbWriter.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace {

// The stem's bytes are UTF-8 on Linux.
std::u16string TableNameOf(const std::filesystem::path& file)
{
    const auto name = quvelin::DecodeUtf8(file.stem().string());
    if (!name)
        throw quvelin::mdbwriter::CsvError(file.string() + ": the file name is not valid UTF-8");
    return *name;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace quvelin::mdbwriter;
    if (argc < 3) {
        std::cerr << "usage: quvelin-csv2mdb OUT.mdb A.csv [B.csv ...]\n";
        return 2;
    }
    try {
        DatabaseDef database;
        size_t rows = 0;
        for (int i = 2; i < argc; ++i) {
            const std::filesystem::path path(argv[i]);
            std::ifstream in(path, std::ios::binary);
            if (!in) {
                std::cerr << path.string() << ": cannot open the file\n";
                return 1;
            }
            std::ostringstream content;
            content << in.rdbuf();
            if (in.bad()) {
                std::cerr << path.string() << ": cannot read the file\n";
                return 1;
            }
            database.tables.push_back(ParseCsvTable(content.str(), TableNameOf(path), path.string()));
            rows += database.tables.back().rows.size();
        }
        WriteDatabase(database, argv[1]);
        std::cout << "wrote " << argv[1] << ": " << database.tables.size() << " tables, " << rows << " rows\n";
        return 0;
    } catch (const CsvError& e) {
        std::cerr << e.what() << "\n";
    } catch (const std::invalid_argument& e) {
        std::cerr << argv[1] << ": " << e.what() << "\n";
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << "\n";
    }
    return 1;
}
