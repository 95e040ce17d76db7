/*
 * Connects a Connection to an Access file and loads five named fields, plus an optional note
 * field, into the working tables and a grid. A connection string is built around the path, and
 * PathFromConnectionString can recover that path even when it contains ';'. LoadRecords trims and
 * checks every name, opens one ordered query, and resolves every field before it installs
 * anything, so any failure leaves the working tables as they were. The grid then shares the
 * query's columns rather than copying them.
 */
#include "db/Load.h"

#include "core/Text.h"
#include "db/Error.h"

#include <optional>

namespace quvelin::db {

namespace {

constexpr std::u16string_view kSourceKey = u"Data Source=";
constexpr std::u16string_view kAfterPath = u";Mode=Share Deny None;";

std::u16string PathText(const std::filesystem::path& path)
{
    const std::u8string u8 = path.u8string();
    return FromUtf8(std::string_view(reinterpret_cast<const char*>(u8.data()), u8.size()));
}

} // namespace

std::u16string JetConnectionString(std::u16string_view path)
{
    // Only the path changes from one call to the next; the rest is fixed text, and
    // PathFromConnectionString relies on ";Mode=Share Deny None;" following the path.
    std::u16string text = u"Provider=Microsoft.Jet.OLEDB.4.0;User ID=Admin;Data Source=";
    text += path;
    text += u";";
    text += u"Mode=Share Deny None;";
    text += u"Extended Properties=\"\";";
    text += u"Jet OLEDB:System database=\"\";";
    text += u"Jet OLEDB:Registry Path=\"\";";
    text += u"Jet OLEDB:Database Password=\"\";";
    text += u"Jet OLEDB:Engine Type=5;";
    text += u"Jet OLEDB:Database Locking Mode=1;";
    text += u"Jet OLEDB:Global Partial Bulk Ops=2;";
    text += u"Jet OLEDB:Global Bulk Transactions=1;";
    text += u"Jet OLEDB:New Database Password=\"\";";
    text += u"Jet OLEDB:Create System Database=False;";
    text += u"Jet OLEDB:Encrypt Database=False;";
    text += u"Jet OLEDB:Don't Copy Locale on Compact=False;";
    text += u"Jet OLEDB:Compact Without Replica Repair=False;";
    text += u"Jet OLEDB:SFP=False";
    return text;
}

std::u16string PathFromConnectionString(std::u16string_view text)
{
    // The path goes in unquoted and may itself hold ';' or "Data Source=":
    // it runs from the first key to the last piece that follows it.
    const size_t key = text.find(kSourceKey);
    if (key == std::u16string_view::npos)
        return {};
    const size_t begin = key + kSourceKey.size();
    // Example: for the path "a;b" the text reads "Data Source=a;b;Mode=Share Deny None;…", and the
    // last ";Mode=…" gives "a;b". If that marker is missing or comes before the path, the path
    // ends at the first ';'.
    size_t end = text.rfind(kAfterPath);
    if (end == std::u16string_view::npos || end < begin) {
        end = text.find(u';', begin);
        if (end == std::u16string_view::npos)
            end = text.size();
    }
    return std::u16string(text.substr(begin, end - begin));
}

std::filesystem::path DefaultDatabasePath(const std::filesystem::path& programFolder)
{
    return programFolder / "fangyan.mdb";
}

Status OpenDefaultDatabase(Connection& connection, const std::filesystem::path& programFolder)
{
    // The old connection is dropped first, so a failed Connect leaves it disconnected.
    connection.Disconnect();
    connection.SetConnectionString(JetConnectionString(PathText(DefaultDatabasePath(programFolder))));
    return connection.Connect();
}

Status ConnectChosenDatabase(Connection& connection, const std::filesystem::path& path)
{
    // The new connection is tried on its own and swapped in only if it connects, so a failure
    // leaves the current one untouched.
    Connection fresh;
    fresh.SetConnectionString(JetConnectionString(PathText(path)));
    if (Status status = fresh.Connect(); !status)
        return status;
    connection.Swap(fresh);
    return {};
}

LoadSpec MethodOneSpec() { return LoadSpec{u"ziyinku", {u"ID", u"zimu", u"sheng", u"yun", u"diao"}}; }

Result<RecordSet> LoadRecords(Query& query, const LoadSpec& spec, GridColumns columns, WorkingTables& tables)
{
    const std::u16string table = Trim(spec.table);
    std::array<std::u16string, 5> fields;
    for (size_t i = 0; i < fields.size(); ++i)
        fields[i] = Trim(spec.fields[i]);
    // The table name is checked before the fields, and the fields are checked in their listed
    // order, so the first empty name is the one reported.
    if (table.empty())
        return errors::EmptyTableName();
    for (const std::u16string& field : fields)
        if (field.empty())
            return errors::EmptyFieldName(table);

    query.Close();
    // Names are bracketed and the rows are sorted by the first field; a name containing ']' is
    // passed through as it stands.
    query.SetText(u"select * from [" + table + u"] order by [" + fields[0] + u"]");
    if (Status opened = query.Open(); !opened)
        return opened.error();

    std::array<size_t, 5> index{};
    // Any field that is not found ends the load with the query's error, before the working tables
    // are touched.
    for (size_t i = 0; i < fields.size(); ++i) {
        auto found = query.FieldIndex(fields[i]);
        if (!found)
            return found.error();
        index[i] = *found;
    }
    const std::u16string note = Trim(spec.note);
    std::optional<size_t> noteIndex;
    if (!note.empty()) {
        auto found = query.FieldIndex(note);
        if (!found)
            return found.error();
        noteIndex = *found;
    }

    // The loaded columns are trimmed views of the query's text, and the grid
    // shares it too: no value is copied.
    const RecordSet& records = query.Records();
    LoadedColumns load;
    load.IDArray = records.columns[index[0]].Trimmed();
    load.ZimuArray = records.columns[index[1]].Trimmed();
    load.ShengArray = records.columns[index[2]].Trimmed();
    load.YunArray = records.columns[index[3]].Trimmed();
    load.DiaoArray = records.columns[index[4]].Trimmed();
    if (noteIndex)
        load.NoteArray = records.columns[*noteIndex].Trimmed();

    RecordSet grid;
    // With all fields the grid is the whole record set; otherwise it holds only the five fields in
    // spec order, without the note field.
    if (columns == GridColumns::AllFields) {
        grid = records;
    } else {
        for (size_t i : index) {
            grid.fieldNames.push_back(records.fieldNames[i]);
            grid.columns.push_back(records.columns[i]);
        }
        grid.rowCount = records.rowCount;
    }

    // Only a load that read every record reaches the working tables.
    tables.InstallLoad(std::move(load));
    return grid;
}

std::vector<std::u16string> VisibleTableNames(const std::vector<TableEntry>& tables)
{
    // The match is exact and case-sensitive; every other name is kept, in the order and with the
    // repetitions it had.
    static constexpr std::u16string_view kHidden[] = {u"MSysACEs", u"MSysObjects", u"MSysQueries",
                                                      u"MSysRelationships"};
    std::vector<std::u16string> names;
    for (const TableEntry& entry : tables) {
        bool hidden = false;
        for (std::u16string_view name : kHidden)
            hidden = hidden || entry.name == name;
        if (!hidden)
            names.push_back(entry.name);
    }
    return names;
}

} // namespace quvelin::db
