/*
 * Opens an .mdb through mdbtools and reads it back for the tests. The constructor opens the file,
 * replaces the input decoder with UTF-16LE, sets the bind size and the date and Boolean formats,
 * then reads the table catalog, which Tables and Read both walk. Read finds a table by name, binds
 * one buffer per column and fetches every row as text, also copying the raw 8 bytes of Double and
 * DateTime values. Handle closes the mdb when destroyed, including when the constructor throws
 * after opening.
 */
#include "tests/mdbwriter/LibmdbFile.h"

#include <mdbtools.h>

#include <cstring>
#include <stdexcept>

namespace quvelin::mdbwriter::testing {

namespace {
// The longest memo in the fixtures is 10000 × (言 + 𠮶), 70000 bytes of UTF-8, well under this size.
// Each buffer gets one extra byte.
constexpr size_t kBindSize = 200000;
}

struct LibmdbFile::Handle {
    MdbHandle* mdb = nullptr;
    ~Handle()
    {
        if (mdb)
            mdb_close(mdb);
    }
};

LibmdbFile::LibmdbFile(const std::string& path) : handle_(std::make_unique<Handle>())
{
    handle_->mdb = mdb_open(path.c_str(), MDB_NOFLAGS);
    if (!handle_->mdb)
        throw std::runtime_error("libmdb cannot open " + path);
    MdbHandle* mdb = handle_->mdb;
    // libmdb decodes with UCS-2LE, which turns each surrogate into '?'.
    iconv_close(mdb->iconv_in);
    mdb->iconv_in = iconv_open("UTF-8", "UTF-16LE");
    mdb_set_bind_size(mdb, kBindSize);
    mdb_set_date_fmt(mdb, "%Y-%m-%d %H:%M:%S");
    mdb_set_boolean_fmt_numbers(mdb);
    if (!mdb_read_catalog(mdb, MDB_TABLE))
        throw std::runtime_error("libmdb cannot read the catalog of " + path);
}

LibmdbFile::~LibmdbFile() = default;

std::vector<CatalogTable> LibmdbFile::Tables() const
{
    std::vector<CatalogTable> tables;
    MdbHandle* mdb = handle_->mdb;
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type != MDB_TABLE)
            continue;
        tables.push_back({entry->object_name, mdb_is_system_table(entry) != 0, entry->table_pg});
    }
    return tables;
}

ReadTable LibmdbFile::Read(const std::string& name) const
{
    MdbHandle* mdb = handle_->mdb;
    MdbCatalogEntry* found = nullptr;
    // There is no break, so if two table entries share a name, the last one wins.
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type == MDB_TABLE && name == entry->object_name)
            found = entry;
    }
    if (!found)
        throw std::runtime_error("no table " + name);
    // The definition is freed by mdb_free_tabledef on every path out of Read, including the throws
    // below.
    std::unique_ptr<MdbTableDef, void (*)(MdbTableDef*)> table(mdb_read_table(found), mdb_free_tabledef);
    if (!table)
        throw std::runtime_error("libmdb cannot read the definition of " + name);
    // The columns must be read before they are bound, and the table rewound before the first
    // fetch.
    mdb_read_columns(table.get());
    mdb_rewind_table(table.get());

    ReadTable result;
    result.storedRowCount = table->num_rows;
    const unsigned columnCount = table->num_cols;
    std::vector<std::vector<char>> buffers(columnCount, std::vector<char>(kBindSize + 1));
    std::vector<int> lengths(columnCount);
    std::vector<MdbColumn*> columns(columnCount);
    for (unsigned c = 0; c < columnCount; ++c) {
        columns[c] = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, c));
        result.columnNames.push_back(columns[c]->name);
        result.columnTypes.push_back(columns[c]->col_type);
        result.columnSizes.push_back(columns[c]->col_size);
        // libmdb numbers bound columns from 1, so column c binds as c + 1.
        mdb_bind_column(table.get(), static_cast<int>(c + 1), buffers[c].data(), &lengths[c]);
    }
    while (mdb_fetch_row(table.get())) {
        std::vector<std::string> row;
        std::vector<std::optional<double>> numbers;
        for (unsigned c = 0; c < columnCount; ++c) {
            // The string takes exactly lengths[c] bytes. A NULL and an empty text both give "".
            row.emplace_back(buffers[c].data(), static_cast<size_t>(lengths[c]));
            std::optional<double> number;
            const int type = columns[c]->col_type;
            // A NULL has length 0, so its number stays nullopt.
            if ((type == MDB_DOUBLE || type == MDB_DATETIME) && lengths[c] > 0) {
                // The row's page is in pg_buf; read the stored 8 bytes.
                double d = 0;
                std::memcpy(&d, mdb->pg_buf + columns[c]->cur_value_start, sizeof d);
                number = d;
            }
            numbers.push_back(number);
        }
        result.rows.push_back(std::move(row));
        result.numbers.push_back(std::move(numbers));
    }
    return result;
}

} // namespace quvelin::mdbwriter::testing
