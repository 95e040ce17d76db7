/*
 * Implements the connection and the query by handing every read to the reader through RunReader
 * and ReadRecords. Connection keeps the file path taken from its connection string and the tables
 * found when it connected. Query holds a reference to one Connection, so it must not outlive it.
 * Open parses the text, reads the whole table into a RecordSet, and the cursor then walks over
 * that set in memory.
 */
#include "db/Provider.h"

#include "core/Text.h"
#include "db/Load.h"
#include "db/Error.h"
#include "db/QueryText.h"
#include "db/ReaderClient.h"


namespace quvelin::db {

namespace {
std::filesystem::path PathFromText(std::u16string_view text)
{
    const std::string utf8 = ToUtf8(text);
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}
} // namespace

// The row must be below rowCount; nothing here checks it.
std::vector<std::u16string> RecordSet::Row(size_t row) const
{
    std::vector<std::u16string> values;
    values.reserve(columns.size());
    for (const Column& column : columns)
        values.emplace_back(column[row]);
    return values;
}

Connection::Connection() = default;
Connection::~Connection() = default;

// A Query holds this object by reference, so after a swap every query bound to it sees the other
// side's file and state.
void Connection::Swap(Connection& other) noexcept
{
    connectionString_.swap(other.connectionString_);
    path_.swap(other.path_);
    encoding_.swap(other.encoding_);
    std::swap(connected_, other.connected_);
    tablesAtConnect_.swap(other.tablesAtConnect_);
}

// Only the flag and the table list are cleared; the connection string, path and encoding stay as
// they were.
void Connection::Disconnect()
{
    connected_ = false;
    tablesAtConnect_.clear();
}

void Connection::SetConnectionString(std::u16string text) { connectionString_ = std::move(text); }

const std::u16string& Connection::ConnectionString() const { return connectionString_; }

Status Connection::Connect()
{
    // The state is reset before anything can fail, so a failed Connect leaves the object
    // disconnected even if it was connected before.
    connected_ = false;
    tablesAtConnect_.clear();
    // The path goes through UTF-8 into a char8_t string, so filesystem::path takes it as UTF-8 and
    // not in the locale's encoding.
    path_ = PathFromText(PathFromConnectionString(connectionString_));
    // The catalog read is where libmdb fails on most damaged files: a file
    // is connected only once it has been read.
    encoding_.clear();
    auto tables = RunReader(ReaderRequest::Tables, path_);
    if (!tables)
        return tables.error();
    tablesAtConnect_ = std::move(tables->tables);
    encoding_ = std::move(tables->encoding);
    connected_ = true;
    return {};
}

bool Connection::Connected() const { return connected_; }

const std::filesystem::path& Connection::Path() const { return path_; }

const std::string& Connection::Encoding() const { return encoding_; }

Result<std::vector<TableEntry>> Connection::ListTables() const
{
    if (!connected_)
        return errors::NotConnected();
    // The catalog is read again rather than copied from tablesAtConnect_, so tables changed since
    // Connect are seen.
    auto answer = RunReader(ReaderRequest::Tables, path_);
    if (!answer)
        return answer.error();
    return std::move(answer->tables);
}

Result<std::vector<std::u16string>> Connection::ListFields(std::u16string_view table) const
{
    if (!connected_)
        return errors::NotConnected();
    auto answer = RunReader(ReaderRequest::Fields, path_, table);
    if (!answer)
        return answer.error();
    std::vector<std::u16string> names;
    names.reserve(answer->fields.size());
    for (FieldInfo& field : answer->fields)
        names.push_back(std::move(field.name));
    return names;
}

Query::Query(const Connection& connection) : connection_(connection) {}

void Query::Close()
{
    active_ = false;
    records_ = {};
    cursor_ = 0;
}

void Query::SetText(std::u16string sql) { text_ = std::move(sql); }

Status Query::Open()
{
    // Closing first means a failed Open leaves the query inactive and with no records. The text is
    // parsed before the connection is checked, so a syntax error is reported even while
    // disconnected.
    Close();
    auto parsed = ParseQuery(text_);
    if (!parsed)
        return parsed.error();
    if (!connection_.Connected())
        return errors::NotConnected();
    auto records = ReadRecords(connection_.Path(), parsed->table, parsed->orderField);
    if (!records)
        return records.error();
    records_ = std::move(*records);
    table_ = parsed->table;
    cursor_ = 0;
    active_ = true;
    return {};
}

bool Query::Active() const { return active_; }

void Query::First() { cursor_ = 0; }

void Query::Next()
{
    // The cursor stops at rowCount, one past the last record, which is where Eof turns true.
    if (cursor_ < records_.rowCount)
        ++cursor_;
}

bool Query::Eof() const { return !active_ || cursor_ >= records_.rowCount; }

Result<size_t> Query::FieldIndex(std::u16string_view name) const
{
    if (!active_)
        return errors::QueryNotOpen();
    // The first name that matches wins if two field names differ only in ASCII letter case.
    for (size_t i = 0; i < records_.fieldNames.size(); ++i)
        if (SameNameIgnoringAsciiCase(records_.fieldNames[i], name))
            return i;
    return errors::FieldNotFound(table_, name);
}

Result<std::u16string> Query::FieldByName(std::u16string_view name) const
{
    auto index = FieldIndex(name);
    if (!index)
        return index.error();
    // The field is looked up first, so an unknown name is reported even when there is no current
    // record.
    if (Eof())
        return errors::NoCurrentRecord();
    // The value is copied out, because the view points into records_, which Close and Open
    // replace.
    return std::u16string(records_.At(cursor_, *index));
}

const RecordSet& Query::Records() const { return records_; }

} // namespace quvelin::db
