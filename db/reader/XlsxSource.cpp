// Excel workbooks (.xlsx): each worksheet a table, read with libzip and
// QXmlStreamReader. Cells as Excel shows them: shared and inline strings
// with their rich-text runs joined (phonetic guides left out), numbers in
// the general format, dates (numbers in a date format) as dates, Booleans,
// a formula's last value, error values as their text.

#include "db/reader/Answer.h"
#include "db/reader/Sheet.h"
#include "db/reader/Source.h"
#include "db/reader/Xml.h"

#include "core/Text.h"

#include <QString>

#include <string>
#include <vector>

namespace quvelin::db::reader {

namespace {

namespace proto = protocol;

// Passed as the namespace when a <sheet>'s id attribute is read, so the relationship id is taken
// rather than some other attribute named id.
constexpr std::u16string_view kRelationships = u"relationships";

// The copy is made in UTF-16 code units; a character outside the BMP stays a surrogate pair.
std::u16string U16(const QString& s) { return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<size_t>(s.size())); }

// "worksheets/sheet1.xml" next to "xl/workbook.xml", or an absolute "/xl/...".
std::string Resolve(const std::string& base, const QString& target)
{
    // Targets are turned into zip entry names, which carry no leading slash. For example, base
    // "xl/workbook.xml" with target "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml".
    std::string t = target.toStdString();
    if (!t.empty() && t[0] == '/')
        return t.substr(1);
    // The folder keeps its trailing slash. For the package's own relationships the base is "", so
    // rfind gives npos, npos + 1 is 0, and the folder is empty.
    std::string folder = base.substr(0, base.rfind('/') + 1);
    while (t.rfind("../", 0) == 0) {
        t.erase(0, 3);
        // Each "../" climbs one folder. "xl/worksheets/" becomes "xl/". For "xl/" the search finds
        // no slash, npos + 1 is 0, and the folder empties.
        folder.erase(folder.size() > 1 ? folder.rfind('/', folder.size() - 2) + 1 : 0);
    }
    return folder + t;
}

// Example: "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels". "" gives "_rels/.rels", the
// package's relationships.
std::string RelsOf(const std::string& part)
{
    const size_t slash = part.rfind('/') + 1;
    return part.substr(0, slash) + "_rels/" + part.substr(slash) + ".rels";
}

// `target` is already resolved to an entry name in the zip.
struct Relationship {
    QString id, type;
    std::string target;
};

// A part without a relationships entry yields an empty list, not an error.
std::vector<Relationship> ReadRelationships(zip_t* zip, const std::string& part)
{
    std::vector<Relationship> list;
    const std::string rels = RelsOf(part);
    if (!HasEntry(zip, rels.c_str()))
        return list;
    XmlPart xml(zip, rels);
    while (xml.Next())
        if (xml.IsStart(u"Relationship"))
            list.push_back({xml.Attribute(u"Id"), xml.Attribute(u"Type"), Resolve(part, xml.Attribute(u"Target"))});
    return list;
}

struct SheetEntry {
    std::u16string name;
    std::string part;
};

struct Workbook {
    std::string part;
    std::vector<SheetEntry> sheets;
    std::string sharedStrings, styles;
    bool date1904 = false;
};

Workbook ReadWorkbook(zip_t* zip)
{
    // If no officeDocument relationship exists, the usual location is tried. If several exist, the
    // last one wins.
    Workbook book;
    book.part = "xl/workbook.xml";
    for (const Relationship& r : ReadRelationships(zip, "")) // the package's own: _rels/.rels
        if (r.type.endsWith(QLatin1String("/officeDocument")))
            book.part = r.target;
    if (!HasEntry(zip, book.part.c_str()))
        Finish(proto::kUnsupportedFormat, "no workbook");
    // Without a sharedStrings or styles relationship the names stay empty, and their readers then
    // return empty lists.
    const std::vector<Relationship> rels = ReadRelationships(zip, book.part);
    for (const Relationship& r : rels) {
        if (r.type.endsWith(QLatin1String("/sharedStrings")))
            book.sharedStrings = r.target;
        else if (r.type.endsWith(QLatin1String("/styles")))
            book.styles = r.target;
    }
    XmlPart xml(zip, book.part);
    while (xml.Next()) {
        if (xml.IsStart(u"workbookPr")) {
            const QString v = xml.Attribute(u"date1904");
            book.date1904 = v == QLatin1String("1") || v == QLatin1String("true");
        } else if (xml.IsStart(u"sheet")) {
            // A sheet is kept only if its id names a worksheet relationship. Sheets keep the
            // workbook's order, which is the order Tables lists them in.
            const QString id = xml.Attribute(u"id", kRelationships);
            for (const Relationship& r : rels)
                if (r.id == id && r.type.endsWith(QLatin1String("/worksheet")))
                    book.sheets.push_back({QueryableName(U16(xml.Attribute(u"name"))), r.target});
            // Chart sheets and dialog sheets hold no cells: not tables.
        }
    }
    return book;
}

// Excel's own number formats that show a date or a time, the Chinese
// ones (27 to 36, 50 to 58) among them.
bool BuiltInDateFormat(int id)
{
    // These are built-in format ids. A custom numFmt with the same id overrides them in
    // ReadDateStyles.
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
}

// A format code shows a date when, outside quoted text, escapes and
// brackets ([Red], [$-804]; but [h] and [mm] are elapsed time), it has a
// day, month, year, hour or second.
bool DateFormatCode(const QString& code)
{
    // Example: "yyyy-mm-dd" returns true at its first 'y'. "0.00" and "General" contain no date
    // letter and return false. In "[Red]0" the bracket is skipped whole.
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'"') {
            // `i` is left on the closing quote, and the loop's increment moves past it.
            i = code.indexOf(u'"', i + 1);
            if (i < 0)
                return false;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            // The character after a backslash, underscore or star is literal text or padding,
            // never a date part, so it is skipped.
            ++i;
        } else if (c == u'[') {
            const qsizetype end = code.indexOf(u']', i);
            if (end < 0)
                return false;
            const QString inside = code.mid(i + 1, end - i - 1).toLower();
            if (inside == QLatin1String("h") || inside == QLatin1String("hh") || inside == QLatin1String("m")
                || inside == QLatin1String("mm") || inside == QLatin1String("s") || inside == QLatin1String("ss"))
                return true;
            i = end;
        } else if (c == u';') {
            return false; // only the first section decides
        } else {
            const char16_t l = c.toLower().unicode();
            if (l == u'd' || l == u'm' || l == u'y' || l == u'h' || l == u's')
                return true;
        }
    }
    return false;
}

// For each cell style, whether it shows a date.
std::vector<bool> ReadDateStyles(zip_t* zip, const std::string& part)
{
    // One flag per <xf> inside <cellXfs>, in document order, so a cell's s attribute indexes it
    // directly. <xf> elements elsewhere, as in cellStyleXfs, are not counted.
    std::vector<bool> dates;
    if (part.empty() || !HasEntry(zip, part.c_str()))
        return dates;
    std::vector<std::pair<int, bool>> custom;
    XmlPart xml(zip, part);
    bool inCellXfs = false;
    while (xml.Next()) {
        if (xml.IsStart(u"numFmt"))
            custom.emplace_back(xml.Attribute(u"numFmtId").toInt(), DateFormatCode(xml.Attribute(u"formatCode")));
        else if (xml.IsStart(u"cellXfs"))
            inCellXfs = true;
        else if (xml.IsEnd(u"cellXfs"))
            inCellXfs = false;
        else if (inCellXfs && xml.IsStart(u"xf")) {
            const int id = xml.Attribute(u"numFmtId").toInt();
            bool date = BuiltInDateFormat(id);
            // `custom` holds the formats met so far. The last one with a matching id decides.
            for (const auto& [customId, isDate] : custom)
                if (customId == id)
                    date = isDate;
            dates.push_back(date);
        }
    }
    return dates;
}

// OOXML writes characters XML cannot hold as _xHHHH_ (and a literal
// "_x" as _x005F_x).
void Unescape(std::u16string& text)
{
    // Most text has no escape, and is returned without a copy.
    if (text.find(u"_x") == std::u16string::npos)
        return;
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // An escape is exactly seven characters, _xHHHH_. "_x000D_" gives U+000D. "_x005F_x" gives
        // '_', and the following "x" is copied as it stands.
        if (text[i] == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && text[i + 6] == u'_') {
            unsigned value = 0;
            bool hex = true;
            for (size_t k = i + 2; k < i + 6 && hex; ++k) {
                const char16_t c = text[k];
                const int digit = c >= u'0' && c <= u'9' ? c - u'0' : c >= u'a' && c <= u'f' ? c - u'a' + 10
                                  : c >= u'A' && c <= u'F' ? c - u'A' + 10 : -1;
                hex = digit >= 0;
                value = value * 16 + static_cast<unsigned>(digit);
            }
            // A non-hex digit makes `value` meaningless, but it is then discarded. The '_' is
            // copied as an ordinary character and scanning resumes after it.
            if (hex) {
                out.push_back(static_cast<char16_t>(value));
                i += 6;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    text.swap(out);
}

// The text of a string item (<si> or <is>), its runs joined; phonetic
// guides (<rPh>) are not part of the cell's text. Stops at the item's end.
std::u16string ItemText(XmlPart& xml)
{
    std::u16string text;
    // Reading continues until the depth falls below the item's own depth, that is, until its end
    // element has been read. A part that ends first is an error.
    const int depth = xml.Depth();
    bool inT = false;
    while (xml.Depth() >= depth) {
        if (!xml.Next())
            Finish(proto::kTableUnreadable, "XML");
        // Run properties and phonetic guides are skipped whole, so their text never reaches the
        // value.
        if (xml.IsStart(u"rPh") || xml.IsStart(u"rPr")) {
            xml.Skip();
        } else if (xml.IsStart(u"t")) {
            inT = true;
        } else if (xml.IsEnd(u"t")) {
            inT = false;
        } else if (inT && xml.reader().isCharacters()) {
            const QStringView s = xml.reader().text();
            text.append(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<size_t>(s.size()));
        }
    }
    // Escapes are undone once, over the joined text of all runs.
    Unescape(text);
    return text;
}

std::vector<std::u16string> ReadSharedStrings(zip_t* zip, const std::string& part)
{
    // Strings are kept in <si> order: a cell's shared-string index is its position here.
    std::vector<std::u16string> strings;
    if (part.empty() || !HasEntry(zip, part.c_str()))
        return strings;
    XmlPart xml(zip, part);
    while (xml.Next())
        if (xml.IsStart(u"si"))
            strings.push_back(ItemText(xml));
    return strings;
}

// "BC12" -> 54 (0-based column); false for anything else.
bool ColumnOfReference(QStringView ref, uint32_t& column)
{
    // Only capital letters are read, and the row digits are ignored. "BC12": B gives 2, then 2*26
    // + 3 = 55, so the column is 54. Stopping past kMaxColumns keeps `n` from growing further.
    uint64_t n = 0;
    qsizetype i = 0;
    for (; i < ref.size() && ref[i] >= u'A' && ref[i] <= u'Z'; ++i) {
        n = n * 26 + (ref[i].unicode() - u'A' + 1);
        if (n > kMaxColumns)
            return false;
    }
    if (i == 0)
        return false;
    column = static_cast<uint32_t>(n - 1);
    return true;
}

// A cell's t attribute: n (or none) a number, s a shared string, inlineStr,
// b a Boolean, str a formula's text, e an error value (its text), d an
// ISO 8601 date.
enum class CellType { Number, Shared, InlineString, Boolean, Text, Date };

// A missing or unknown t is a number, as in the Number case.
CellType TypeOf(QStringView t)
{
    if (t == QLatin1String("s"))
        return CellType::Shared;
    if (t == QLatin1String("inlineStr"))
        return CellType::InlineString;
    if (t == QLatin1String("b"))
        return CellType::Boolean;
    if (t == QLatin1String("str") || t == QLatin1String("e"))
        return CellType::Text;
    if (t == QLatin1String("d"))
        return CellType::Date;
    return CellType::Number;
}

void ReadWorksheet(zip_t* zip, const Workbook& book, const std::string& part, Sheet& sheet)
{
    // Shared strings and styles are read again on each call. Each answer reads one worksheet.
    const std::vector<std::u16string> strings = ReadSharedStrings(zip, book.sharedStrings);
    const std::vector<bool> dateStyles = ReadDateStyles(zip, book.styles);
    XmlPart xml(zip, part);
    // A cell without an r attribute takes the column after the previous cell in its row. The first
    // cell of a row takes column 0.
    uint32_t next = 0;
    while (xml.Next()) {
        // Sheet does not count a row without cells as a record.
        if (xml.IsEnd(u"row")) {
            sheet.EndRow();
            next = 0;
            continue;
        }
        if (!xml.IsStart(u"c"))
            continue;
        // Read at once: the attributes are gone once the reader moves on.
        // A cell has few, and there are many cells: no lookup by namespace.
        uint32_t column = next;
        CellType type = CellType::Number;
        uint32_t style = 0;
        for (const QXmlStreamAttribute& a : xml.reader().attributes()) {
            if (!a.prefix().isEmpty())
                continue;
            const QStringView name = a.name();
            if (name == QLatin1String("r")) {
                if (!ColumnOfReference(a.value(), column))
                    Finish(proto::kTableUnreadable, "cell reference");
            } else if (name == QLatin1String("t")) {
                type = TypeOf(a.value());
            } else if (name == QLatin1String("s")) {
                // An s value that is not a number becomes style 0.
                style = a.value().toUInt();
            }
        }
        next = column + 1;
        std::u16string value;
        bool hasValue = false, inline_ = false;
        const int depth = xml.Depth();
        bool inV = false;
        while (xml.Depth() >= depth) {
            if (!xml.Next())
                Finish(proto::kTableUnreadable, "XML");
            if (xml.IsStart(u"v")) {
                inV = hasValue = true;
            } else if (xml.IsEnd(u"v")) {
                inV = false;
            } else if (xml.IsStart(u"is")) {
                value = ItemText(xml);
                hasValue = inline_ = true;
            } else if (xml.IsStart(u"f") || xml.IsStart(u"extLst")) {
                xml.Skip();
            } else if (inV && xml.reader().isCharacters()) {
                const QStringView s = xml.reader().text();
                value.append(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<size_t>(s.size()));
            }
        }
        // A cell with neither <v> nor <is> is empty, and nothing is given for it.
        if (!hasValue)
            continue;
        if (inline_ || type == CellType::InlineString) {
            sheet.Text(column, value);
        } else if (type == CellType::Shared) {
            const std::optional<double> index = ParseNumber(value);
            // The index must be a whole number within the list. With three strings, "3" or "1.5"
            // ends the process.
            if (!index || *index < 0 || *index >= static_cast<double>(strings.size()) || *index != static_cast<size_t>(*index))
                Finish(proto::kTableUnreadable, "shared string");
            sheet.Text(column, strings[static_cast<size_t>(*index)]);
        } else if (type == CellType::Boolean) {
            sheet.Boolean(column, value == u"1" || value == u"true");
        } else if (type == CellType::Text) {
            Unescape(value);
            sheet.Text(column, value);
        } else if (type == CellType::Date) {
            if (const auto serial = SerialOfIsoDate(value))
                sheet.DateTime(column, *serial);
            else
                sheet.Text(column, value);
        } else if (const std::optional<double> number = ParseNumber(value)) {
            // A serial in the 1904 system is 1462 days smaller than the same date in the 1900
            // system, so it is shifted into the days since 1899-12-30 that Sheet expects. A style
            // without an entry counts as no date.
            if (style < dateStyles.size() && dateStyles[style])
                sheet.DateTime(column, *number + (book.date1904 ? 1462 : 0));
            else
                sheet.Number(column, *number);
        } else {
            sheet.Text(column, value);
        }
    }
}

} // namespace

// Only worksheets are listed or matched, and the first sheet with a matching name is the one
// answered.
void AnswerFromXlsx(Request request, zip_t* zip, const char* table)
{
    const Workbook book = ReadWorkbook(zip);
    if (request == Request::Tables) {
        for (const SheetEntry& s : book.sheets)
            out.Frame(proto::kTable, std::string(1, static_cast<char>(proto::kUserTable)) + ToUtf8(s.name));
        return;
    }
    const std::u16string wanted = FromUtf8(table);
    for (const SheetEntry& s : book.sheets) {
        if (!SameTableName(s.name, wanted))
            continue;
        Sheet sheet;
        ReadWorksheet(zip, book, s.part, sheet);
        sheet.Answer(request, proto::kAny);
        return;
    }
    Finish(proto::kTableNotFound, table);
}

} // namespace quvelin::db::reader
