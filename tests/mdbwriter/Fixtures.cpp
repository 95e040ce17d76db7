/*
 * Builds named database shapes for the round-trip tests. Each shape pairs a DatabaseDef for the
 * writer with the tables a libmdb read must return. Each Cell carries both the Value to write and
 * the text libmdb should print for it. AddTable splits rows of Cells into those two sides, and
 * turns NULL Booleans into false on the expected side only. MakeShape dispatches on the names
 * ShapeNames lists and throws for any other name. SameText and WithDefaultDecoder help compare the
 * text read back.
 */
#include "tests/mdbwriter/Fixtures.h"

#include "core/Text.h"

#include <cstdio>
#include <limits>
#include <stdexcept>

namespace quvelin::mdbwriter::testing {

namespace {

// The pair counts as two UTF-16 code units toward a Text column's length, as the ten-unit row
// below relies on.
const std::u16string kBeyondBmp = u"\U00020BB6"; // 𠮶

// %.16g output for any double fits within 64 bytes.
std::string Format(const char* format, double v)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, v);
    return buffer;
}

// Values for the writer are copied before NULL Booleans are replaced, so the writer still receives
// NULL while the expected side gets false. Every row needs one cell per column, because
// table.columns[c] is indexed by cell position.
void AddTable(Shape& shape, std::u16string name, std::vector<ColumnDef> columns, std::vector<std::vector<Cell>> rows)
{
    ExpectedTable expected;
    expected.name = ToUtf8(name);
    for (const ColumnDef& c : columns)
        expected.columns.push_back(ToUtf8(c.name));
    TableDef table;
    table.name = std::move(name);
    table.columns = std::move(columns);
    for (const auto& row : rows) {
        std::vector<Value> values;
        for (const Cell& cell : row)
            values.push_back(cell.value);
        table.rows.push_back(std::move(values));
    }
    // The format has no NULL Boolean: it reads back as false.
    for (auto& row : rows)
        for (size_t c = 0; c < row.size(); ++c)
            if (table.columns[c].type == ColumnType::Boolean && std::holds_alternative<std::monostate>(row[c].value))
                row[c] = Bool(false);
    expected.rows = std::move(rows);
    shape.database.tables.push_back(std::move(table));
    shape.tables.push_back(std::move(expected));
}

// Repeat(u"ab", 3) gives u"ababab"; a count of zero gives an empty string.
std::u16string Repeat(std::u16string_view unit, size_t times)
{
    std::u16string s;
    for (size_t i = 0; i < times; ++i)
        s += unit;
    return s;
}

// Rows of the big tables: every type, NULLs and empty texts spread through,
// Chinese text with a character beyond the BMP now and then.
std::vector<ColumnDef> MixedColumns()
{
    return {{u"ID", ColumnType::Long},      {u"字 目", ColumnType::Text, 10}, {u"声", ColumnType::Text, 10},
            {u"数值", ColumnType::Double},  {u"日期", ColumnType::DateTime}, {u"常用", ColumnType::Boolean}};
}

// The moduli scatter special cases. For i = 3 (3 % 7 == 3), the text 冬 gets the pair added, making
// 3 code units, which fits Text(10). For i = 5 (5 % 11 == 5) the text is NULL, and for i = 6 it is
// empty. kChars holds only BMP characters, so indexing by code unit yields whole characters.
std::vector<Cell> MixedRow(int i)
{
    static const std::u16string kChars = u"东冬同动洞通统痛农龙中一丁七万";
    std::u16string zi(1, kChars[static_cast<size_t>(i) % kChars.size()]);
    if (i % 7 == 3)
        zi += kBeyondBmp;
    Cell ziCell = i % 11 == 5 ? Null() : i % 13 == 6 ? Text(u"") : Text(zi);
    Cell sheng = i % 17 == 8 ? Null() : Text(u"ts" + FromUtf8(std::to_string(i % 50)));
    Cell number = i % 19 == 2 ? Null() : Double(i * 0.1 - 1000.0 / 3.0);
    // For example, i = 3 gives Date(1993, 4, 4, 3, 3, 21). Days stop at 28, so every month is
    // valid.
    Cell date = i % 23 == 4 ? Null() : Date(1990 + i % 100, 1 + i % 12, 1 + i % 28, i % 24, i % 60, (i * 7) % 60);
    return {Long(i + 1), ziCell, sheng, number, date, Bool(i % 3 == 0)};
}

// The extremes are int32 max and min, -0.0, 1e300, and dates from 1899-12-30 to 2100-12-31. The
// all-NULL row expects false in the Boolean column. The password is set only on this shape.
Shape EveryType()
{
    Shape shape{"EveryType", {}, {}, {}, {}};
    shape.database.password = u"密码 pw";
    const std::vector<ColumnDef> columns = {
        {u"ID", ColumnType::Long},        {u"字", ColumnType::Text, 10},      {u"备 注", ColumnType::Memo},
        {u"数", ColumnType::Double},      {u"日期", ColumnType::DateTime},    {u"真假", ColumnType::Boolean},
        {u"Name With Spaces", ColumnType::Text, 255},
    };
    AddTable(shape, u"方言 字表", columns,
             {
                 {Long(1), Text(u"东"), Text(u"short note"), Double(0.1), Date(2024, 2, 29, 23, 59, 59), Bool(true), Text(u"hello 一 world Ā")},
                 {Null(), Null(), Null(), Null(), Null(), Null(), Null()},
                 {Long(0), Text(u""), Text(u""), Double(-0.0), Date(1899, 12, 30), Bool(false), Text(u"")},
                 {Long(std::numeric_limits<int32_t>::max()), Text(kBeyondBmp), Text(u"a" + kBeyondBmp + u"b"), Double(1e300),
                  Date(2000, 1, 1, 12), Bool(true), Text(u"x" + kBeyondBmp + u"y")},
                 {Long(std::numeric_limits<int32_t>::min()), Text(u"a一b"), Text(u"一二三"), Double(0.1 + 0.2),
                  Date(1900, 3, 1, 0, 0, 1), Bool(false), Text(u"a中b, \"quoted\"\nnew line")},
                 // Exactly 10 code units, the pair counting two; a leading U+FEFF.
                 {Long(-1), Text(u"一二三四五六七八" + kBeyondBmp), Text(u"\uFEFFbom"), Double(-123456.789e-300),
                  Date(2100, 12, 31, 23, 59, 59), Bool(true), Text(Repeat(u"长", 255))},
             });
    return shape;
}

Shape EmptyAndSingle()
{
    Shape shape{"EmptyAndSingle", {}, {}, {}, {}};
    // An empty table goes next to a one-row table with the same columns.
    AddTable(shape, u"空表", MixedColumns(), {});
    AddTable(shape, u"one row", MixedColumns(), {MixedRow(3)});
    return shape;
}

Shape Memos()
{
    Shape shape{"Memos", {}, {}, {}, {}};
    // Stored lengths around each boundary: inline up to 64 bytes, one
    // long-value row up to 4080, a chain of rows above; compressed only
    // when at most 1024 characters and no code unit has a low byte of 0.
    const std::vector<std::u16string> memos = {
        u"",
        u"a",
        Repeat(u"中", 32),        // 64 bytes, inline
        Repeat(u"中", 33),        // 66 bytes, one long-value row
        Repeat(u"ab", 31),        // compressed to 64 bytes, inline
        Repeat(u"ab", 32),        // compressed to 66 bytes
        Repeat(u"中", 2040),      // 4080 bytes, one row
        Repeat(u"中", 2041),      // 4082 bytes, a chain
        Repeat(u"x", 1024),       // compressed, one row
        Repeat(u"x", 1025),       // not compressed: 2050 bytes
        Repeat(u"一", 5000),      // 10000 bytes: low byte 0, never compressed
        Repeat(u"言" + kBeyondBmp, 10000), // 40000 bytes
        Repeat(kBeyondBmp, 100),
    };
    // A second memo column takes the values in reverse, so that the two
    // columns' long-value pages interleave; a Double after them.
    std::vector<std::vector<Cell>> rows;
    // Row i's second memo is memos[12 - i], so the longest values of the two columns fall on
    // different rows.
    for (size_t i = 0; i < memos.size(); ++i)
        rows.push_back({Long(static_cast<int32_t>(i)), Text(memos[i]), Text(memos[memos.size() - 1 - i]), Double(i / 3.0)});
    // A final all-NULL row follows the memo rows.
    rows.push_back({Long(-1), Null(), Null(), Null()});
    AddTable(shape, u"备注",
             {{u"ID", ColumnType::Long}, {u"长文", ColumnType::Memo}, {u"第二 memo", ColumnType::Memo}, {u"x", ColumnType::Double}},
             std::move(rows));
    return shape;
}

// This serves both Rows8000 and Rows20000 and keeps the given name as the shape's name.
Shape Generated(const std::string& name, int count)
{
    Shape shape{name, {}, {}, {}, {}};
    std::vector<std::vector<Cell>> rows;
    rows.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        rows.push_back(MixedRow(i));
    AddTable(shape, u"ziyinku", MixedColumns(), std::move(rows));
    return shape;
}

// The fourth Shape field, referenceMapTable, names the table checked for a reference map. Each row
// has seven Text(255) values of exactly 255 characters.
Shape Wide()
{
    // One row of about 3600 bytes per page: 700 data pages, more than an
    // inline map's 512.
    Shape shape{"Wide", {}, {}, "宽 表", {}};
    std::vector<ColumnDef> columns = {{u"ID", ColumnType::Long}};
    for (int c = 0; c < 7; ++c)
        columns.push_back({u"列" + FromUtf8(std::to_string(c)), ColumnType::Text, 255});
    static const std::u16string kChars = u"天地玄黄宇宙洪荒日月盈昃辰宿列张";
    std::vector<std::vector<Cell>> rows;
    for (int i = 0; i < 700; ++i) {
        std::vector<Cell> row = {Long(i)};
        for (int c = 0; c < 7; ++c) {
            std::u16string s;
            for (int k = 0; k < 255; ++k)
                s += kChars[static_cast<size_t>(i + c + k) % kChars.size()];
            row.push_back(Text(s));
        }
        rows.push_back(std::move(row));
    }
    AddTable(shape, u"宽 表", std::move(columns), std::move(rows));
    return shape;
}

// Columns alternate between Long (even c) and Text(4) (odd c). The widest text is r = 2, c = 149,
// giving "2149", which is exactly 4 characters. A cell is NULL when (r + c) % 5 == 0, and the
// fifth Shape field names this table.
Shape ManyColumns()
{
    // A definition of about 6 KB: continued on a second page.
    Shape shape{"ManyColumns", {}, {}, {}, "多列"};
    std::vector<ColumnDef> columns;
    for (int c = 0; c < 150; ++c) {
        const std::u16string name = u"第" + FromUtf8(std::to_string(c)) + u" 列";
        columns.push_back({name, c % 2 ? ColumnType::Text : ColumnType::Long, 4});
    }
    std::vector<std::vector<Cell>> rows;
    for (int r = 0; r < 3; ++r) {
        std::vector<Cell> row;
        for (int c = 0; c < 150; ++c) {
            if ((r + c) % 5 == 0)
                row.push_back(Null());
            else
                row.push_back(c % 2 ? Text(FromUtf8(std::to_string(r * 1000 + c))) : Long(r * 1000 + c));
        }
        rows.push_back(std::move(row));
    }
    AddTable(shape, u"多列", std::move(columns), std::move(rows));
    return shape;
}

// Every third row (i % 3 == 2) is NULL, which reads back as false. 334 rows are true.
Shape TinyRows()
{
    // Rows of 3 bytes: a page would take 800 of them but may hold only 255.
    Shape shape{"TinyRows", {}, {}, {}, {}};
    std::vector<std::vector<Cell>> rows;
    for (int i = 0; i < 1000; ++i)
        rows.push_back({i % 3 == 2 ? Null() : Bool(i % 3 == 0)});
    AddTable(shape, u"小", {{u"是", ColumnType::Boolean}}, std::move(rows));
    return shape;
}

// There are 4 special names plus 30 numbered ones, 34 tables in all. i steps by 2, so the IDs i
// and i + 1 never repeat across tables. Each table's first row stores its own name as text.
Shape ManyTables()
{
    Shape shape{"ManyTables", {}, {}, {}, {}};
    std::vector<std::u16string> names = {u"Table With  Two Spaces", u"普通话字表", u"字" + kBeyondBmp + u"表", u" leading space"};
    for (int t = 0; t < 30; ++t)
        names.push_back(u"表 " + FromUtf8(std::to_string(t)));
    int i = 0;
    for (const auto& name : names) {
        AddTable(shape, name, {{u"编 号", ColumnType::Long}, {u"字" + kBeyondBmp, ColumnType::Text, 64}},
                 {{Long(i), Text(name)}, {Long(i + 1), Null()}});
        i += 2;
    }
    return shape;
}

} // namespace

// The text forms follow the reader's settings listed in the header: "" for NULL, plain decimal for
// Long, and 1/0 for Booleans.
Cell Null() { return {std::monostate{}, ""}; }
Cell Long(int32_t v) { return {v, std::to_string(v)}; }
// The UTF-8 text is made before v is moved into the value.
Cell Text(std::u16string v)
{
    std::string text = ToUtf8(v);
    return {std::move(v), std::move(text)};
}
// %.16g rounds: 0.1 + 0.2 prints as "0.3" though the stored double is not 0.3. That is why
// ReadTable also keeps the stored number.
Cell Double(double v) { return {v, Format("%.16g", v)}; }
// The widths are fixed, so Date(2000, 1, 1, 12) gives "2000-01-01 12:00:00". The 32-byte buffer
// holds years of up to four digits.
Cell Date(int year, int month, int day, int hour, int minute, int second)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return {MakeDateTime(year, month, day, hour, minute, second), buffer};
}
Cell Bool(bool v) { return {v, v ? "1" : "0"}; }

std::vector<std::string> ShapeNames()
{
    return {"EveryType", "EmptyAndSingle", "Memos", "Rows8000", "Rows20000", "Wide", "ManyColumns", "ManyTables", "TinyRows"};
}

Shape MakeShape(const std::string& name)
{
    if (name == "EveryType")
        return EveryType();
    if (name == "EmptyAndSingle")
        return EmptyAndSingle();
    if (name == "Memos")
        return Memos();
    if (name == "Rows8000")
        return Generated(name, 8000);
    if (name == "Rows20000")
        return Generated(name, 20000);
    if (name == "Wide")
        return Wide();
    if (name == "ManyColumns")
        return ManyColumns();
    if (name == "ManyTables")
        return ManyTables();
    if (name == "TinyRows")
        return TinyRows();
    throw std::invalid_argument("no shape " + name);
}

::testing::AssertionResult SameText(const std::string& actual, const std::string& expected)
{
    if (actual == expected)
        return ::testing::AssertionSuccess();
    // at ends as the length of the common prefix: "abcX" against "abcY" gives 3. substr stops at
    // the string's end when fewer than 24 bytes remain.
    size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    // Values can be 40 KB long: show where they part, not all of them.
    return ::testing::AssertionFailure() << "got " << actual.size() << " bytes, expected " << expected.size()
                                         << "; they differ from byte " << at << ": got \"" << actual.substr(at, 24)
                                         << "\", expected \"" << expected.substr(at, 24) << "\"";
}

std::string WithDefaultDecoder(const std::string& utf8)
{
    std::string out;
    for (size_t i = 0; i < utf8.size(); ++i) {
        if ((static_cast<unsigned char>(utf8[i]) & 0xF8) == 0xF0) {
            out += "??";
            i += 3;
        } else {
            out += utf8[i];
        }
    }
    return out;
}

} // namespace quvelin::mdbwriter::testing
