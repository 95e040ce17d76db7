// OpenDocument spreadsheets (.ods): each table of content.xml a table, read
// with libzip and QXmlStreamReader. A cell's value is its typed value
// (office:value, office:date-value, office:boolean-value); text cells and
// times are their paragraphs as shown, joined by line breaks; notes on a
// cell are not its text. Repeated rows and cells repeat their values;
// repeated empty ones (a sheet's formatted tail) are only counted.

#include "db/reader/Answer.h"
#include "db/reader/Sheet.h"
#include "db/reader/Source.h"
#include "db/reader/Xml.h"

#include "core/Text.h"

#include <QString>

#include <string>
#include <variant>
#include <vector>

namespace quvelin::db::reader {

namespace {

namespace proto = protocol;

// Namespace URIs are matched only by these suffixes, with endsWith, so any URI that ends in
// ":table:1.0" counts as the table namespace.
constexpr std::u16string_view kTableNs = u":table:1.0", kOfficeNs = u":office:1.0", kTextNs = u":text:1.0";

// Values that repeated rows and cells may make, in all: far beyond any
// field table, and a bound on what a small file can make the reader build.
constexpr uint64_t kMostRepeatedCells = 50'000'000;

// Wraps a boolean cell so that it is its own alternative in Value, apart from the double used for
// numbers.
struct Bool {
    bool value;
};
// Holds a spreadsheet serial day (see SerialOfIsoDate), so that a date can be told apart from a
// plain number in the variant.
struct Date {
    double serial;
};
using Value = std::variant<std::monostate, std::u16string, double, Bool, Date>;

// Reads a repeat attribute as a count: an absent or empty attribute means 1, and zero or a
// non-number fails the read, so callers always get at least 1 (ReadRow relies on this when it
// computes rowRepeat - 1).
uint32_t Repeat(const XmlPart& xml, std::u16string_view attribute)
{
    const QString text = xml.Attribute(attribute, kTableNs);
    if (text.isEmpty())
        return 1;
    bool ok = false;
    const uint32_t n = text.toUInt(&ok);
    if (!ok || n == 0)
        Finish(proto::kTableUnreadable, "repeat");
    return n;
}

// A cell's paragraphs, joined by line breaks; stops at the cell's end.
std::u16string CellText(XmlPart& xml)
{
    std::u16string text;
    const int depth = xml.Depth();
    int paragraphs = 0;
    // Reads until the depth falls below its value on entry, that is, past the cell's own end
    // element, so the reader is left just after the cell.
    while (xml.Depth() >= depth) {
        if (!xml.Next())
            Finish(proto::kTableUnreadable, "XML");
        QXmlStreamReader& r = xml.reader();
        if (r.isStartElement()) {
            const bool textNs = r.namespaceUri().endsWith(QStringView(kTextNs.data(), kTextNs.size()));
            // Notes (annotation) are skipped whole, so their paragraphs never reach the cell's
            // text.
            if (r.name() == QLatin1String("annotation")) {
                xml.Skip();
            } else if (textNs && (r.name() == QLatin1String("p") || r.name() == QLatin1String("h"))) {
                // A line break goes before every paragraph but the first, so the paragraphs "a"
                // and "b" give "a\nb".
                if (paragraphs++ > 0)
                    text.push_back(u'\n');
            } else if (textNs && r.name() == QLatin1String("s")) {
                const QString c = xml.Attribute(u"c", kTextNs);
                // text:s with c="3" appends three spaces; without c it appends one. The cap of
                // 65536 keeps one element from growing the text without bound.
                const uint32_t n = c.isEmpty() ? 1 : c.toUInt();
                if (n > 65536)
                    Finish(proto::kTableUnreadable, "spaces");
                text.append(n, u' ');
            } else if (textNs && r.name() == QLatin1String("tab")) {
                text.push_back(u'\t');
            } else if (textNs && r.name() == QLatin1String("line-break")) {
                text.push_back(u'\n');
            }
        } else if (r.isCharacters()) {
            const QStringView s = r.text();
            text.append(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<size_t>(s.size()));
        }
    }
    return text;
}

Value CellValue(XmlPart& xml)
{
    // Every attribute is read before xml.Skip(), because skipping moves the reader past the
    // element whose attributes are wanted.
    const QString type = xml.Attribute(u"value-type", kOfficeNs);
    const auto number = [&](std::u16string_view attribute) -> std::optional<double> {
        const QString v = xml.Attribute(attribute, kOfficeNs);
        return ParseNumber(std::u16string_view(reinterpret_cast<const char16_t*>(v.utf16()), static_cast<size_t>(v.size())));
    };
    if (type == QLatin1String("float") || type == QLatin1String("percentage") || type == QLatin1String("currency")) {
        const auto value = number(u"value");
        xml.Skip();
        if (!value)
            Finish(proto::kTableUnreadable, "number");
        return *value;
    }
    if (type == QLatin1String("boolean")) {
        const QString v = xml.Attribute(u"boolean-value", kOfficeNs);
        xml.Skip();
        // Only "true" or "1" count as true; any other boolean-value gives False.
        return Bool{v == QLatin1String("true") || v == QLatin1String("1")};
    }
    if (type == QLatin1String("date")) {
        const QString v = xml.Attribute(u"date-value", kOfficeNs);
        const auto serial = SerialOfIsoDate(std::u16string_view(reinterpret_cast<const char16_t*>(v.utf16()), static_cast<size_t>(v.size())));
        // A date-value that SerialOfIsoDate rejects falls through, and the cell is read as its
        // shown text.
        if (serial) {
            xml.Skip();
            return Date{*serial};
        }
    }
    // String, time and any other value types end here. A cell whose text is empty gives monostate,
    // which ReadRow treats as an empty cell.
    std::u16string text = CellText(xml);
    if (text.empty())
        return std::monostate{};
    return text;
}

// Hands one value to the sheet by type. Monostate puts nothing.
void Put(Sheet& sheet, uint32_t column, const Value& value)
{
    if (const auto* t = std::get_if<std::u16string>(&value))
        sheet.Text(column, *t);
    else if (const auto* n = std::get_if<double>(&value))
        sheet.Number(column, *n);
    else if (const auto* b = std::get_if<Bool>(&value))
        sheet.Boolean(column, b->value);
    else if (const auto* d = std::get_if<Date>(&value))
        sheet.DateTime(column, d->serial);
}

// Reads one table:table-row; the row is put `repeat` times when it holds
// anything.
void ReadRow(XmlPart& xml, Sheet& sheet, uint64_t& made)
{
    const uint32_t rowRepeat = Repeat(xml, u"number-rows-repeated");
    std::vector<std::pair<uint32_t, Value>> cells;
    uint32_t column = 0;
    const int depth = xml.Depth();
    while (xml.Depth() >= depth) {
        if (!xml.Next())
            Finish(proto::kTableUnreadable, "XML");
        // Covered cells (those hidden under a merged cell) are read too, so every later cell keeps
        // its column.
        if (!(xml.IsStart(u"table-cell") || xml.IsStart(u"covered-table-cell")))
            continue;
        const uint32_t repeat = Repeat(xml, u"number-columns-repeated");
        Value value = CellValue(xml);
        if (std::holds_alternative<std::monostate>(value)) {
            // Empty cells only advance the column. The sum is clamped at kMaxColumns + 1 so that a
            // huge repeat cannot wrap the uint32, and any value after it then fails the check
            // below.
            column = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{column} + repeat, kMaxColumns + 1));
            continue;
        }
        if (uint64_t{column} + repeat > kMaxColumns)
            Finish(proto::kTableUnreadable, "columns");
        // made counts every value that will be put. For example, a cell at column 3 repeated twice
        // adds (3,v) and (4,v), leaves column at 5 and adds 2 to made.
        made += repeat;
        if (made > kMostRepeatedCells)
            Finish(proto::kTableUnreadable, "repeated cells");
        for (uint32_t k = 0; k < repeat; ++k)
            cells.emplace_back(column++, value);
    }
    // A row with no values is never passed to the sheet, so no EndRow is called and no row is
    // recorded. The sheet would not record a row without cells anyway.
    if (cells.empty())
        return;
    // The first copy is already counted, so only the extra copies are added: 3 values with
    // rowRepeat 1000 add 999 × 3.
    made += uint64_t{rowRepeat - 1} * cells.size();
    if (made > kMostRepeatedCells)
        Finish(proto::kTableUnreadable, "repeated rows");
    for (uint32_t r = 0; r < rowRepeat; ++r) {
        for (const auto& [c, v] : cells)
            Put(sheet, c, v);
        sheet.EndRow();
    }
}

} // namespace

// Lists the table:table elements of content.xml, or reads the first one whose name matches,
// through Sheet, which turns the first row with values into field names.
void AnswerFromOds(Request request, zip_t* zip, const char* table)
{
    // A document saved with a password lists how each part is encrypted in
    // its manifest; content.xml is then no XML.
    if (HasEntry(zip, "META-INF/manifest.xml")) {
        XmlPart manifest(zip, "META-INF/manifest.xml");
        // The manifest is scanned to its end. Any encryption-data element fails the whole read
        // before content.xml is touched.
        while (manifest.Next())
            if (manifest.IsStart(u"encryption-data"))
                Finish(proto::kEncrypted, "content.xml");
    }
    XmlPart xml(zip, "content.xml");
    const std::u16string wanted = FromUtf8(table);
    bool found = false;
    while (xml.Next()) {
        if (!xml.IsStart(u"table"))
            continue;
        // Only elements in the table namespace are tables. Other elements named "table" are passed
        // over without being skipped, so their children are still scanned.
        if (!xml.reader().namespaceUri().endsWith(QStringView(kTableNs.data(), kTableNs.size())))
            continue;
        const QString name = xml.Attribute(u"name", kTableNs);
        // Names are reported and compared in their queryable form, with square brackets replaced,
        // so a name that was listed can be asked for again.
        const std::u16string name16 =
            QueryableName(std::u16string(reinterpret_cast<const char16_t*>(name.utf16()), static_cast<size_t>(name.size())));
        if (request == Request::Tables) {
            out.Frame(proto::kTable, std::string(1, static_cast<char>(proto::kUserTable)) + ToUtf8(name16));
            xml.Skip();
            continue;
        }
        // Matching uses SameTableName, which ignores ASCII case only.
        if (found || !SameTableName(name16, wanted)) {
            xml.Skip();
            continue;
        }
        found = true;
        Sheet sheet;
        uint64_t made = 0;
        const int depth = xml.Depth();
        while (xml.Depth() >= depth) {
            if (!xml.Next())
                Finish(proto::kTableUnreadable, "XML");
            if (xml.IsStart(u"table-row"))
                ReadRow(xml, sheet, made);
        }
        // Spreadsheet columns have no declared type, so every field is announced as kAny.
        sheet.Answer(request, proto::kAny);
        return;
    }
    // A Tables request ends normally even when the document has no tables.
    if (request != Request::Tables)
        Finish(proto::kTableNotFound, table);
}

} // namespace quvelin::db::reader
