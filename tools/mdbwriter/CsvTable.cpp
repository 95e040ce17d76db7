/*
 * Turns the text of one CSV file into a typed table for the database writer. SplitRecords first
 * cuts the text into records of raw fields, keeping the line each record starts on and whether
 * each field was quoted. ParseCsvTable then reads the first record as the header, where each name
 * may end in a :type word that ParseType reads. It converts every later record, cell by cell, to
 * its column's type. Every error goes through Fail, which throws CsvError naming the file and the
 * line.
 */
#include "tools/mdbwriter/CsvTable.h"

#include "core/Text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <optional>

namespace quvelin::mdbwriter {

namespace {

// A raw field. The quoted flag separates an empty quoted field "", which is an empty value, from
// an empty unquoted field, which is NULL.
struct Field {
    std::string text;
    bool quoted = false;
};

struct Record {
    size_t line = 0; // where the record starts, from 1
    std::vector<Field> fields;
};

[[noreturn]] void Fail(const std::string& file, size_t line, const std::string& what)
{
    throw CsvError(file + ":" + std::to_string(line) + ": " + what);
}

// RFC 4180 records. A quoted field may span lines; a quote inside an
// unquoted field, text after a closing quote, a lone CR outside quotes and
// an unclosed quote are errors, since each usually means a mangled file.
std::vector<Record> SplitRecords(std::string_view text, const std::string& file)
{
    std::vector<Record> records;
    size_t i = 0;
    size_t line = 1;
    const size_t n = text.size();
    // Each pass reads one record. A file that ends with a line end yields no empty record after
    // it. A blank line inside the file yields a record with one empty field.
    while (i < n) {
        Record record;
        record.line = line;
        for (;;) {
            Field field;
            if (i < n && text[i] == '"') {
                field.quoted = true;
                // An unclosed quote is reported at the line where it opened, not at the end of the
                // file.
                const size_t openLine = line;
                ++i;
                for (;;) {
                    if (i >= n)
                        Fail(file, openLine, "a quoted field is not closed");
                    const char c = text[i];
                    if (c == '"') {
                        // A doubled quote is one literal quote; any other quote closes the field.
                        if (i + 1 < n && text[i + 1] == '"') {
                            field.text += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    // Line ends inside quotes stay in the text, CR included, and still count
                    // toward the line numbers that follow.
                    if (c == '\n')
                        ++line;
                    field.text += c;
                    ++i;
                }
                if (i < n && text[i] != ',' && text[i] != '\n' && text[i] != '\r')
                    Fail(file, line, "unexpected text after a closing quote");
            } else {
                while (i < n && text[i] != ',' && text[i] != '\n' && text[i] != '\r') {
                    if (text[i] == '"')
                        Fail(file, line, "a quote inside an unquoted field (quote the whole field and double the quote)");
                    field.text += text[i];
                    ++i;
                }
            }
            record.fields.push_back(std::move(field));
            // The last record may lack a line end.
            if (i >= n)
                break;
            if (text[i] == ',') {
                ++i;
                continue;
            }
            // CR LF counts as one line end: the CR is skipped here and the LF below.
            if (text[i] == '\r') {
                if (i + 1 >= n || text[i + 1] != '\n')
                    Fail(file, line, "a carriage return not followed by a line feed");
                ++i;
            }
            ++i; // the line feed
            ++line;
            break;
        }
        records.push_back(std::move(record));
    }
    return records;
}

} // namespace

namespace {

std::string Lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string TrimSpaces(std::string_view s)
{
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos)
        return {};
    const size_t e = s.find_last_not_of(' ');
    return std::string(s.substr(b, e - b + 1));
}

std::optional<ColumnDef> ParseType(const std::string& word)
{
    // Type words are matched after spaces are trimmed and letters lowercased, so " Long " and
    // "TEXT(20)" are accepted.
    const std::string t = Lower(TrimSpaces(word));
    ColumnDef def;
    if (t == "long")
        def.type = ColumnType::Long;
    else if (t == "text")
        def.type = ColumnType::Text;
    else if (t == "memo")
        def.type = ColumnType::Memo;
    else if (t == "double")
        def.type = ColumnType::Double;
    else if (t == "datetime")
        def.type = ColumnType::DateTime;
    else if (t == "bool")
        def.type = ColumnType::Boolean;
    else if (t.size() > 6 && t.compare(0, 5, "text(") == 0 && t.back() == ')') {
        int length = 0;
        const char* first = t.data() + 5;
        const char* last = t.data() + t.size() - 1;
        const auto [end, ec] = std::from_chars(first, last, length);
        if (ec != std::errc() || end != last || length < 1 || length > 255)
            return std::nullopt;
        def.type = ColumnType::Text;
        def.textLength = length;
    } else {
        return std::nullopt;
    }
    return def;
}

// True only for a non-empty run of ASCII digits.
bool AllDigits(std::string_view s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

template <typename T>
bool ParseNumber(std::string_view s, T& value)
{
    if (s.empty())
        return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && end == s.data() + s.size();
}

// Checks only the shape: separators at fixed places and digits everywhere else. Month and day
// ranges are left to MakeDateTime, whose std::invalid_argument becomes nullopt here, so month 13
// or a day past the month's end is rejected as well.
std::optional<DateTime> ParseDateTime(const std::string& s)
{
    // yyyy-MM-dd or yyyy-MM-dd HH:mm:ss
    if (s.size() != 10 && s.size() != 19)
        return std::nullopt;
    if (s[4] != '-' || s[7] != '-')
        return std::nullopt;
    const std::string_view v(s);
    if (!AllDigits(v.substr(0, 4)) || !AllDigits(v.substr(5, 2)) || !AllDigits(v.substr(8, 2)))
        return std::nullopt;
    int hour = 0, minute = 0, second = 0;
    if (s.size() == 19) {
        if (s[10] != ' ' || s[13] != ':' || s[16] != ':' || !AllDigits(v.substr(11, 2)) || !AllDigits(v.substr(14, 2)) ||
            !AllDigits(v.substr(17, 2)))
            return std::nullopt;
        // Each field is exactly two ASCII digits, so stoi cannot fail here; only MakeDateTime can
        // throw.
        hour = std::stoi(s.substr(11, 2));
        minute = std::stoi(s.substr(14, 2));
        second = std::stoi(s.substr(17, 2));
    }
    try {
        return MakeDateTime(std::stoi(s.substr(0, 4)), std::stoi(s.substr(5, 2)), std::stoi(s.substr(8, 2)), hour, minute,
                            second);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

} // namespace

TableDef ParseCsvTable(std::string_view text, std::u16string tableName, const std::string& fileLabel)
{
    // A UTF-8 byte order mark is dropped, so a file that holds only a BOM counts as empty.
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    const std::vector<Record> records = SplitRecords(text, fileLabel);
    if (records.empty())
        Fail(fileLabel, 1, "the file is empty; the first line must name the columns");

    // Decodes a name or cell to UTF-16. Invalid UTF-8 fails with the line of the record it came
    // from.
    auto decode = [&](const std::string& s, size_t line) {
        auto decoded = DecodeUtf8(s);
        if (!decoded)
            Fail(fileLabel, line, "the text is not valid UTF-8");
        return std::move(*decoded);
    };

    TableDef table;
    table.name = std::move(tableName);
    const Record& header = records.front();
    for (const Field& field : header.fields) {
        std::string name = field.text;
        ColumnDef def;
        // The type follows the last colon, so "a:b:long" names a column "a:b". Any colon makes the
        // rest a type word, so "a:b" fails as unknown type "b".
        const size_t colon = name.rfind(':');
        if (colon != std::string::npos) {
            const std::string word = name.substr(colon + 1);
            const auto parsed = ParseType(word);
            if (!parsed)
                Fail(fileLabel, header.line,
                     "unknown column type \"" + word + "\" (use long, text, text(1-255), memo, double, datetime or bool)");
            def = *parsed;
            name.resize(colon);
        }
        if (name.empty())
            Fail(fileLabel, header.line, "a column has no name");
        def.name = decode(name, header.line);
        // Names are compared exactly here, so "Id" and "ID" both pass this check.
        for (const ColumnDef& earlier : table.columns)
            if (earlier.name == def.name)
                Fail(fileLabel, header.line, "two columns are named \"" + name + "\"");
        table.columns.push_back(std::move(def));
    }

    for (size_t r = 1; r < records.size(); ++r) {
        const Record& record = records[r];
        // Every record needs as many fields as the header has; a trailing comma counts as one
        // more, empty field.
        if (record.fields.size() != table.columns.size())
            Fail(fileLabel, record.line,
                 std::to_string(record.fields.size()) + " fields, but the header names " +
                     std::to_string(table.columns.size()) + " columns");
        std::vector<Value> row;
        row.reserve(table.columns.size());
        for (size_t c = 0; c < record.fields.size(); ++c) {
            const Field& field = record.fields[c];
            const ColumnDef& column = table.columns[c];
            const std::string where = "column " + std::to_string(c + 1);
            // An empty unquoted field is NULL for every type. A quoted "" is parsed by its
            // column's type: it gives an empty text, but an error for a number, date or Boolean.
            if (field.text.empty() && !field.quoted) {
                row.emplace_back(std::monostate{});
                continue;
            }
            switch (column.type) {
            case ColumnType::Long: {
                int32_t v = 0;
                if (!ParseNumber(field.text, v))
                    Fail(fileLabel, record.line, where + ": \"" + field.text + "\" is not a whole number of 32 bits");
                row.emplace_back(v);
                break;
            }
            case ColumnType::Double: {
                double v = 0;
                if (!ParseNumber(field.text, v))
                    Fail(fileLabel, record.line, where + ": \"" + field.text + "\" is not a number");
                row.emplace_back(v);
                break;
            }
            case ColumnType::DateTime: {
                const auto v = ParseDateTime(field.text);
                if (!v)
                    Fail(fileLabel, record.line,
                         where + ": \"" + field.text + "\" is not a date as yyyy-MM-dd or yyyy-MM-dd HH:mm:ss");
                row.emplace_back(*v);
                break;
            }
            case ColumnType::Boolean: {
                // Booleans compare case-insensitively, so True, FALSE and true all parse.
                const std::string v = Lower(field.text);
                if (v != "true" && v != "false")
                    Fail(fileLabel, record.line, where + ": \"" + field.text + "\" is not true or false");
                row.emplace_back(v == "true");
                break;
            }
            case ColumnType::Text:
            case ColumnType::Memo: {
                std::u16string v = decode(field.text, record.line);
                // The limit counts UTF-16 code units, so a character outside the Basic
                // Multilingual Plane uses two of the N.
                if (column.type == ColumnType::Text && v.size() > static_cast<size_t>(column.textLength))
                    Fail(fileLabel, record.line,
                         where + ": the text is longer than " + std::to_string(column.textLength) + " characters");
                row.emplace_back(std::move(v));
                break;
            }
            }
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

} // namespace quvelin::mdbwriter
