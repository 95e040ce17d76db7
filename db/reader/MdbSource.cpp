// Access databases (.mdb and .accdb), read through libmdb: the only code of the program
// that runs it. libmdb can crash, loop forever or allocate without bound on a
// damaged file, which is why it runs only inside the reader process.

#include "db/reader/Answer.h"
#include "db/reader/Protocol.h"
#include "db/reader/Source.h"

// glib first: mdbtools.h includes it inside extern "C", where its C++
// parts do not compile.
#include <glib.h>
#include <mdbtools.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace quvelin::db::protocol;
using quvelin::db::reader::Finish;
using quvelin::db::reader::out;

struct HandleCloser {
    void operator()(MdbHandle* h) const { mdb_close(h); }
};
struct TableFreer {
    void operator()(MdbTableDef* t) const { mdb_free_tabledef(t); }
};

ValueType TypeOf(const MdbColumn* col)
{
    switch (col->col_type) {
    case MDB_BOOL: return kBoolean;
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
    case MDB_COMPLEX: return kInteger;
    case MDB_MONEY: return kMoney;
    case MDB_FLOAT: return kSingle;
    case MDB_DOUBLE: return kDouble;
    case MDB_DATETIME: return kDateTime;
    case MDB_BINARY: return kBinary;
    default: return kText; // Text, Memo, replication ID, Numeric: libmdb's text form
    }
}

// Bytes a fixed-size column must have, or 0 for variable ones.
int FixedSize(int colType)
{
    switch (colType) {
    case MDB_BYTE: return 1;
    case MDB_INT: return 2;
    case MDB_LONGINT:
    case MDB_COMPLEX:
    case MDB_FLOAT: return 4;
    case MDB_MONEY:
    case MDB_DOUBLE:
    case MDB_DATETIME: return 8;
    default: return 0;
    }
}

template <class T>
T Load(const unsigned char* p)
{
    T v;
    std::memcpy(&v, p, sizeof(T));
    return v;
}

// Jet 4 and ACE keep a Text value as UTF-16LE, or "compressed": after FF FE,
// a 00 byte switches between one byte per character (the high byte being 0)
// and two. Expanded here, straight into the answer, rather than by libmdb,
// whose converter and buffers cost more than the rest of the read, and which
// loops forever on a compressed value that ends in half a character.
void AppendText16(const unsigned char* p, size_t length)
{
    out.Byte(kText16);
    if (length >= 2 && p[0] == 0xFF && p[1] == 0xFE) {
        char* units = out.Reserve(2 * length);
        size_t used = 0;
        bool compressed = true;
        for (size_t i = 2; i < length;) {
            if (p[i] == 0) {
                compressed = !compressed;
                ++i;
            } else if (compressed) {
                units[used++] = static_cast<char>(p[i++]);
                units[used++] = '\0';
            } else if (i + 1 < length) {
                units[used++] = static_cast<char>(p[i]);
                units[used++] = static_cast<char>(p[i + 1]);
                i += 2;
            } else {
                break; // half a character: dropped
            }
        }
        out.Commit(used);
    } else {
        out.Bytes(reinterpret_cast<const char*>(p), length & ~size_t{1});
    }
}

// A GUID (replication ID) as stored: the first three groups little-endian.
// Written in the standard form {8E39276A-BCA8-4AC4-891E-49911D8438DD}.
void AppendGuid(const unsigned char* b)
{
    char text[40];
    const int n = std::snprintf(text, sizeof text,
                                "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", b[3], b[2],
                                b[1], b[0], b[5], b[4], b[7], b[6], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    out.Byte(kText);
    out.Bytes(text, static_cast<size_t>(n));
}

// Saved queries that return records, as views: select (0), crosstab (16)
// and union (128) queries; their type is in bits 4 to 7 of the catalog's
// flags. Action, data-definition and pass-through queries are procedures,
// and names starting with "~" are Access's own hidden queries.
bool IsView(const MdbCatalogEntry* entry)
{
    const int type = entry->flags & 0xF0;
    return entry->object_name[0] != '~' && (type == 0x00 || type == 0x10 || type == 0x80);
}

MdbCatalogEntry* FindObject(GPtrArray* catalog, int type, const char* name)
{
    for (guint i = 0; i < catalog->len; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(catalog, i));
        if (entry && entry->object_type == type && g_ascii_strcasecmp(entry->object_name, name) == 0)
            return entry;
    }
    return nullptr;
}

// Tables, system tables and views, in the catalog's order.
void ListTables(GPtrArray* catalog)
{
    for (guint i = 0; i < catalog->len; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(catalog, i));
        TableKindCode kind;
        if (entry && entry->object_type == MDB_TABLE)
            kind = mdb_is_system_table(entry) ? kSystemTable : kUserTable;
        else if (entry && entry->object_type == MDB_QUERY && IsView(entry))
            kind = kSavedQuery;
        else
            continue;
        std::string payload(1, static_cast<char>(kind));
        payload.append(entry->object_name, strnlen(entry->object_name, sizeof entry->object_name));
        out.Frame(kTable, payload);
    }
}

void ReadTable(MdbHandle* mdb, MdbCatalogEntry* entry, bool withRows)
{
    std::unique_ptr<MdbTableDef, TableFreer> table(mdb_read_table(entry));
    if (!table)
        Finish(kTableUnreadable, entry->object_name);
    if (!mdb_read_columns(table.get()) || !table->columns || table->columns->len != table->num_cols)
        Finish(kTableUnreadable, entry->object_name);

    const unsigned columnCount = table->num_cols;
    std::vector<MdbColumn*> columns(columnCount);
    unsigned textColumns = 0;
    for (unsigned i = 0; i < columnCount; ++i) {
        columns[i] = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
        if (!columns[i])
            Finish(kTableUnreadable, entry->object_name);
        std::string payload(1, static_cast<char>(TypeOf(columns[i])));
        payload.append(columns[i]->name, strnlen(columns[i]->name, sizeof columns[i]->name));
        out.Frame(kField, payload);
        if (TypeOf(columns[i]) == kText && !(!IS_JET3(mdb) && columns[i]->col_type == MDB_TEXT))
            ++textColumns;
    }
    if (!withRows)
        return;
    // How many rows the table says it has: a hint that lets the program
    // reserve room once (a damaged or stale count only costs memory).
    out.Begin(kRowCount);
    out.Raw<uint64_t>(table->num_rows);
    out.End();

    // libmdb cuts text longer than its bind size (16 KiB by default), which a
    // long memo exceeds. Raised only now: the catalog read above binds
    // buffers of the default size. Every text column needs a buffer of the
    // full bind size, so the size shrinks with many of them.
    size_t bindSize = 16u << 20;
    if (textColumns > 0)
        bindSize = std::max<size_t>(64u << 10, std::min<size_t>(bindSize, (512u << 20) / textColumns));
    mdb_set_bind_size(mdb, bindSize);

    // Jet 4 and ACE Text values are taken from the page as they are
    // (AppendText16); Memo and the other text forms go through libmdb's
    // bound buffers.
    const bool rawText = !IS_JET3(mdb);
    auto isRawText = [&](const MdbColumn* col) { return rawText && col->col_type == MDB_TEXT; };
    std::vector<std::unique_ptr<char[]>> buffers(columnCount);
    std::vector<int> lengths(columnCount, 0);
    for (unsigned i = 0; i < columnCount; ++i) {
        if (TypeOf(columns[i]) != kText || columns[i]->col_type == MDB_OLE || columns[i]->col_type == MDB_REPID
            || isRawText(columns[i]))
            continue;
        buffers[i] = std::make_unique_for_overwrite<char[]>(bindSize); // untouched until used
        buffers[i][0] = '\0';
        if (mdb_bind_column(table.get(), static_cast<int>(i + 1), buffers[i].get(), &lengths[i]) < 0)
            Finish(kTableUnreadable, entry->object_name);
    }

    const size_t pageSize = static_cast<size_t>(mdb->fmt->pg_size);
    mdb_rewind_table(table.get());
    while (mdb_fetch_row(table.get())) {
        out.Begin(kRow);
        for (unsigned i = 0; i < columnCount; ++i) {
            const MdbColumn* col = columns[i];
            const ValueType type = TypeOf(col);
            if (type == kBoolean) {
                // libmdb keeps a Boolean in the null bit: "null" means False.
                out.Byte(kBoolean);
                out.Byte(col->cur_value_len == 0 ? 1 : 0);
                continue;
            }
            if (col->cur_value_len == 0) {
                out.Byte(kNull);
                continue;
            }
            if (isRawText(col)) {
                const int start = col->cur_value_start;
                const int length = col->cur_value_len;
                if (start < 0 || length < 0 || static_cast<size_t>(start) + static_cast<size_t>(length) > pageSize)
                    Finish(kTableUnreadable, entry->object_name);
                AppendText16(mdb->pg_buf + start, static_cast<size_t>(length));
                continue;
            }
            if (col->col_type == MDB_REPID) {
                const int start = col->cur_value_start;
                if (start < 0 || col->cur_value_len != 16 || static_cast<size_t>(start) + 16 > pageSize)
                    Finish(kTableUnreadable, entry->object_name);
                AppendGuid(mdb->pg_buf + start);
                continue;
            }
            if (type == kText) {
                if (col->col_type == MDB_OLE) { // OLE objects have no text form
                    out.Byte(kText);
                    out.Bytes("", 0);
                    continue;
                }
                const size_t length = strnlen(buffers[i].get(), bindSize);
                if (length + 1 >= bindSize)
                    Finish(kValueTooLong, col->name);
                out.Byte(kText);
                out.Bytes(buffers[i].get(), length);
                continue;
            }
            const int start = col->cur_value_start;
            const int length = col->cur_value_len;
            if (start < 0 || length < 0 || static_cast<size_t>(start) + static_cast<size_t>(length) > pageSize)
                Finish(kTableUnreadable, entry->object_name);
            const unsigned char* p = mdb->pg_buf + start;
            if (type == kBinary) {
                out.Byte(kBinary);
                out.Bytes(reinterpret_cast<const char*>(p), static_cast<size_t>(length));
                continue;
            }
            if (length != FixedSize(col->col_type))
                Finish(kTableUnreadable, entry->object_name);
            out.Byte(type);
            switch (col->col_type) {
            case MDB_BYTE: out.Raw<int64_t>(p[0]); break;
            case MDB_INT: out.Raw<int64_t>(Load<int16_t>(p)); break;
            case MDB_LONGINT:
            case MDB_COMPLEX: out.Raw<int64_t>(Load<int32_t>(p)); break;
            case MDB_MONEY: out.Raw<int64_t>(Load<int64_t>(p)); break;
            case MDB_FLOAT: out.Raw<float>(Load<float>(p)); break;
            default: out.Raw<double>(Load<double>(p)); break; // Double, DateTime
            }
        }
        out.End();
    }
}

} // namespace

namespace quvelin::db::reader {

void AnswerFromAccess(Request request, const char* path, const char* table)
{
    std::unique_ptr<MdbHandle, HandleCloser> mdb(mdb_open(path, MDB_NOFLAGS));
    if (!mdb)
        Finish(kCannotOpen, path);

    // libmdb decodes Jet 4 and ACE text as UCS-2, which turns every character
    // beyond the Basic Multilingual Plane into "??". UTF-16 keeps surrogate
    // pairs. Swapped before the catalog is read, so table and field names
    // gain too.
    if (!IS_JET3(mdb)) {
        const iconv_t utf16 = iconv_open("UTF-8", "UTF-16LE");
        if (utf16 == reinterpret_cast<iconv_t>(-1))
            Finish(kCannotOpen, "iconv");
        if (mdb->iconv_in != reinterpret_cast<iconv_t>(-1))
            iconv_close(mdb->iconv_in);
        mdb->iconv_in = utf16;
    }

    GPtrArray* catalog = mdb_read_catalog(mdb.get(), MDB_ANY);
    if (!catalog)
        Finish(kCatalogUnreadable, path);

    if (request == Request::Tables) {
        ListTables(catalog);
        return;
    }
    MdbCatalogEntry* entry = FindObject(catalog, MDB_TABLE, table);
    if (!entry && FindObject(catalog, MDB_QUERY, table))
        Finish(kNotATable, table);
    if (!entry)
        Finish(kTableNotFound, table);
    ReadTable(mdb.get(), entry, request == Request::Rows);
}

} // namespace quvelin::db::reader
