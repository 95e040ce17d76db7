/*
 * Carries out a parsed Request. Values from a project are filled in under what the command line
 * gave, batch, help and version are handled at once, and the data file is opened. tables and
 * fields only list names; the other commands load the records through step 1. inventory analyses
 * the records; the rest read sort orders, and then check, write the grid, or sort and write the
 * sorted list or the syllabary. Results go to the output stream or to a file, notes and errors go
 * to the error stream, and every failure returns 1.
 */
#include "ui/cli/Run.h"

#include "check/Check.h"
#include "core/FieldRoles.h"
#include "core/Inventory.h"
#include "core/ReportTable.h"
#include "core/SortOrders.h"
#include "core/Steps.h"
#include "core/Text.h"
#include "db/Load.h"
#include "core/Grid.h"
#include "core/Syllabary.h"
#include "export/Export.h"
#include "export/PlainFormats.h"
#include "export/SortedList.h"
#include "export/SyllabaryDocument.h"
#include "project/Project.h"
#include "ui/QtText.h"
#include "ui/Texts.h"
#include "ui/cli/Batch.h"
#include "ui/cli/CliTexts.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <string>

namespace quvelin::cli {

namespace {

// QFile::encodeName gives the argument in the local file-name encoding, and those bytes become the
// path unchanged, without a second conversion.
std::filesystem::path PathOf(const QString& argument)
{
    // The bytes the user gave, whatever their encoding.
    const QByteArray bytes = QFile::encodeName(argument);
    return std::filesystem::path(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
}

void Write(std::FILE* to, std::string_view bytes) { std::fwrite(bytes.data(), 1, bytes.size(), to); }

// Each line is written as UTF-8 followed by a single LF, whatever the platform.
void WriteLine(std::FILE* to, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    Write(to, std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
    Write(to, "\n");
}

// A step's text: as the pane holds it with --crlf, else with LF line ends
// and a final line end.
void WriteText(std::FILE* to, std::u16string_view text, bool crlf)
{
    // Without --crlf, each CR that directly precedes an LF is dropped and one LF is added at the
    // end, so "a\r\nb" becomes "a\nb\n". A lone CR is kept. With --crlf the text is written
    // exactly as given, with no final line end added.
    std::string utf8 = ToUtf8(text);
    if (!crlf) {
        std::string lf;
        lf.reserve(utf8.size() + 1);
        for (size_t i = 0; i < utf8.size(); ++i)
            if (!(utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n'))
                lf.push_back(utf8[i]);
        lf.push_back('\n');
        utf8.swap(lf);
    }
    Write(to, utf8);
}

void WriteJson(std::FILE* to, const QJsonObject& object)
{
    // Indented JSON always ends with a newline, so the output ends with a line end like the text
    // forms.
    const QByteArray bytes = QJsonDocument(object).toJson(QJsonDocument::Indented);
    Write(to, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

QJsonArray Strings(const std::vector<std::u16string>& values)
{
    QJsonArray array;
    for (const auto& v : values)
        array.append(ui::ToQString(v));
    return array;
}

// Table or field names, one a line (or as JSON under `key`), with a text
// file's encoding: on the error stream, so that the output stays one name a
// line.
void WriteNames(const Request& request, const Streams& s, const QString& key, const std::vector<std::u16string>& names,
                const std::string& encoding)
{
    // In JSON mode the encoding, when there is one, is a field of the same object, and nothing is
    // written to the error stream.
    if (request.json) {
        QJsonObject o{{key, Strings(names)}};
        if (!encoding.empty())
            o[QStringLiteral("encoding")] = QString::fromStdString(encoding);
        WriteJson(s.out, o);
        return;
    }
    // The encoding goes to the error stream, so that the output holds names only. An empty
    // encoding string means there is no line to show.
    if (!encoding.empty())
        WriteLine(s.err, ui::Texts::EncodingLine(encoding));
    for (const auto& name : names)
        WriteLine(s.out, ui::ToQString(name));
}

// Prints the message as one line on the error stream and gives exit status 1, so callers can write
// "return Fail(...)".
int Fail(const Streams& s, const QString& message)
{
    WriteLine(s.err, message);
    return 1;
}

} // namespace

// Fills texts[0..2] with the orders of initials, finals and tones: first from the orders file, if
// one is given, then overwritten by each inline list that is given. The entries that neither
// source sets keep what the caller put in them, such as a project's orders. Returns a message on
// failure and nullopt on success.
std::optional<QString> ReadOrders(const Request& request, const Streams& s, std::u16string texts[3])
{
    if (!request.ordersFile.isEmpty()) {
        QByteArray bytes;
        // "-" reads the orders from the Streams' input handle, which is wrapped in a QFile,
        // instead of from a file of that name.
        if (request.ordersFile == QLatin1String("-")) {
            QFile in;
            if (!in.open(s.in, QIODevice::ReadOnly))
                return CliTexts::OrdersUnreadable(request.ordersFile);
            bytes = in.readAll();
        } else {
            QFile in(request.ordersFile);
            if (!in.open(QIODevice::ReadOnly))
                return CliTexts::OrdersUnreadable(request.ordersFile);
            bytes = in.readAll();
        }
        // A leading UTF-8 byte order mark is dropped, so that it does not end up in the first
        // initial.
        if (bytes.startsWith("\xEF\xBB\xBF"))
            bytes.remove(0, 3);
        const auto text = DecodeUtf8(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
        if (!text)
            return CliTexts::OrdersNotUtf8(request.ordersFile);
        // Splits on LF. The first three pieces become the three orders; any later piece must be
        // blank. "甲\n乙\n丙\n" gives three orders and an empty fourth piece, which is accepted. A
        // fourth line such as "丁" is refused. A file with fewer lines leaves the missing orders as
        // they were.
        size_t line = 0, start = 0;
        for (;;) {
            const size_t end = text->find(u'\n', start);
            const std::u16string_view piece = std::u16string_view(*text).substr(start, end - start);
            if (line < 3)
                texts[line] = piece;
            else if (!IsBlank(piece))
                return CliTexts::OrdersTooManyLines(request.ordersFile);
            ++line;
            if (end == std::u16string::npos)
                break;
            start = end + 1;
        }
    }
    // Inline lists are applied after the file, so --finals replaces just the second line of
    // --orders and leaves the other two as they are.
    if (request.initials)
        texts[0] = ui::ToU16(*request.initials);
    if (request.finals)
        texts[1] = ui::ToU16(*request.finals);
    if (request.tones)
        texts[2] = ui::ToU16(*request.tones);
    return std::nullopt;
}

namespace {

// Pairs each inventory item with the number of records whose value equals it, in the inventory's
// order. CountOccurrences is expected to return one count per item.
QJsonArray InventoryJson(const Column& items, const Column& values)
{
    const std::vector<size_t> counts = CountOccurrences(values, items);
    QJsonArray array;
    for (size_t i = 0; i < items.size(); ++i)
        array.append(QJsonObject{{QStringLiteral("item"), ui::ToQString(items[i])},
                                 {QStringLiteral("count"), static_cast<qint64>(counts[i])}});
    return array;
}

// Items are joined by single spaces; an empty inventory gives an empty string after the label.
QString JoinItems(const Column& items)
{
    QStringList list;
    for (std::u16string_view item : items)
        list << ui::ToQString(item);
    return list.join(QLatin1Char(' '));
}

// The tone table of --tone-table, else none (numbered from the tones' order).
std::variant<ToneTable, QString> ReadToneTable(const Request& request)
{
    // An empty table here makes the grid fall back to a table built from the tones' order, while
    // the syllabary receives it as it is.
    if (request.toneTableFile.isEmpty())
        return ToneTable{};
    QFile in(request.toneTableFile);
    if (!in.open(QIODevice::ReadOnly))
        return CliTexts::ToneTableUnreadable(request.toneTableFile);
    const QByteArray bytes = in.readAll();
    const auto text = DecodeUtf8(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    if (!text)
        return CliTexts::ToneTableNotUtf8(request.toneTableFile);
    auto table = ParseToneTable(*text);
    if (!table)
        return ui::Texts::ToneTableError(table.error(), request.toneTableFile);
    return std::move(*table);
}

// Where an export goes: the file of -o, or standard output for text.
// A binary format needs a file; the database read is never written.
std::optional<exporting::ExportError> CheckOutput(const Request& request, bool text)
{
    // With no -o, only a text format can go to the output stream. Any other format fails with
    // NotText, and nothing is written.
    if (request.output.isEmpty())
        return text ? std::nullopt
                    : std::optional(exporting::ExportError{exporting::ExportError::NotText, {}, {}});
    const QFileInfo out(request.output), source(request.file);
    // The output is compared with the data file only when both exist, using canonical paths, so a
    // different spelling or a link to the same file is still caught.
    if (out.exists() && source.exists() && out.canonicalFilePath() == source.canonicalFilePath())
        return exporting::ExportError{exporting::ExportError::SameAsSource, request.output, {}};
    return std::nullopt;
}

void WriteBytes(std::FILE* to, const QByteArray& bytes)
{
    Write(to, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

// Nests groups into syllables into tone groups into characters, following the syllabary's outer,
// middle and inner keys. "keys" names which column each level sorts by, so scripts can read the
// nesting for any mode.
QJsonObject SyllabaryJson(const Syllabary& s, const QString& mode)
{
    const auto keyName = [](SortedColumn c) {
        return QLatin1String(c == kSortedYun ? "final" : c == kSortedSheng ? "initial" : "tone");
    };
    // The key used for kept blank initials is written as an empty string, not as its internal
    // marker.
    const auto key = [](const std::u16string& k) { return k == kBlankInitialKey ? QString() : ui::ToQString(k); };
    QJsonArray groups;
    for (const OuterGroup& g : s.groups) {
        QJsonArray syllables;
        for (const MiddleGroup& m : g.lines) {
            QJsonArray toneGroups;
            for (const InnerGroup& i : m.groups) {
                QJsonArray characters;
                for (const SyllabaryEntry& e : i.entries) {
                    QJsonObject c{{QStringLiteral("character"), ui::ToQString(e.character)}};
                    if (!e.gloss.empty())
                        c[QStringLiteral("gloss")] = ui::ToQString(e.gloss);
                    characters.append(c);
                }
                toneGroups.append(QJsonObject{{QStringLiteral("key"), key(i.key)}, {QStringLiteral("characters"), characters}});
            }
            syllables.append(QJsonObject{{QStringLiteral("key"), key(m.key)}, {QStringLiteral("toneGroups"), toneGroups}});
        }
        groups.append(QJsonObject{{QStringLiteral("key"), key(g.key)}, {QStringLiteral("syllables"), syllables}});
    }
    const LeftOutSummary& l = s.leftOut;
    // The leftOut fields count the records that were not placed, by reason: a blank value, or a
    // value missing from the orders, for each of final, initial and tone.
    return QJsonObject{
        {QStringLiteral("mode"), mode},
        {QStringLiteral("keys"), QJsonArray{keyName(s.keys.outer), keyName(s.keys.middle), keyName(s.keys.inner)}},
        {QStringLiteral("entries"), static_cast<qint64>(s.entries)},
        {QStringLiteral("blankInitialsKept"), static_cast<qint64>(s.blankInitialsKept)},
        {QStringLiteral("leftOut"),
         QJsonObject{{QStringLiteral("total"), static_cast<qint64>(l.total)},
                     {QStringLiteral("blankFinal"), static_cast<qint64>(l.blankFinal)},
                     {QStringLiteral("finalNotListed"), static_cast<qint64>(l.finalNotListed)},
                     {QStringLiteral("blankInitial"), static_cast<qint64>(l.blankInitial)},
                     {QStringLiteral("initialNotListed"), static_cast<qint64>(l.initialNotListed)},
                     {QStringLiteral("blankTone"), static_cast<qint64>(l.blankTone)},
                     {QStringLiteral("toneNotListed"), static_cast<qint64>(l.toneNotListed)}}},
        {QStringLiteral("groups"), groups},
    };
}

// The tone table is read before anything else, so a bad --tone-table fails even with --json, which
// does not use it.
int WriteSyllabary(const Request& request, const WorkingTables& tables, const Streams& s)
{
    using exporting::Format;
    auto toneTable = ReadToneTable(request);
    if (const auto* error = std::get_if<QString>(&toneTable))
        return Fail(s, *error);
    const exporting::SyllabaryOptions options{request.mode, request.layout, request.toneStyle,
                                              std::get<ToneTable>(toneTable), request.keepBlankInitials};
    // The JSON form is built from the syllabary itself and takes only the mode and the
    // keep-blank-initials setting. Layout and tone style affect only the document forms.
    if (request.json) {
        const Syllabary syllabary = BuildSyllabary(tables, {request.mode, request.keepBlankInitials});
        if (syllabary.entries == 0)
            return Fail(s, ui::Texts::Refusal(StepRefusal::NothingSorted));
        WriteJson(s.out, SyllabaryJson(syllabary, ui::Texts::Mode(request.mode)));
        return 0;
    }
    const exporting::SyllabaryDocument doc = exporting::MakeSyllabaryDocument(tables, options);
    if (doc.entries == 0)
        return Fail(s, ui::Texts::Refusal(StepRefusal::NothingSorted));
    const Format format = *request.format;
    // Only txt and html may go to the output stream. Docx, odt and pdf need -o.
    if (auto error = CheckOutput(request, format == Format::Txt || format == Format::Html))
        return Fail(s, ui::Texts::ExportError(*error));
    if (request.output.isEmpty()) {
        WriteBytes(s.out, format == Format::Html ? exporting::SyllabaryHtml(doc) : exporting::SyllabaryText(doc, request.crlf));
    } else if (auto status = exporting::WriteSyllabary(doc, format, request.output); !status) {
        return Fail(s, ui::Texts::ExportError(status.error()));
    }
    // The text of the seed layout is step 5's alone; what it left out is said here.
    WriteLine(s.err, doc.note);
    return 0;
}

// Run calls this only without --json, and only when there is an -o file or a format other than
// txt. Plain txt on the output stream uses the step's own text instead.
int WriteSorted(const Request& request, const WorkingTables& tables, const Streams& s)
{
    using exporting::Format;
    const Format format = *request.format;
    if (auto error = CheckOutput(request, format != Format::Xlsx))
        return Fail(s, ui::Texts::ExportError(*error));
    if (!request.output.isEmpty()) {
        if (auto status = exporting::ExportSorted(tables, request.mode, format, request.output); !status)
            return Fail(s, ui::Texts::ExportError(status.error()));
    } else {
        // With no -o the list is always written as CSV. Only formats other than xlsx get here, and
        // that includes txt given through --format.
        WriteBytes(s.out, exporting::SortedCsv(exporting::MakeSortedList(tables, request.mode)));
    }
    // The left-out note comes from a separate syllabary built without keeping blank initials,
    // which is why zero is passed as the number of kept blank initials.
    const Syllabary taken = BuildSyllabary(tables, {request.mode, false});
    WriteLine(s.err, ui::Texts::LeftOutNote(taken.entries, taken.leftOut, 0));
    return 0;
}

// Grid cells list up to request.chars characters per tone, and the tone labels follow --tone-style
// and the tone table.
int WriteGrid(const Request& request, const WorkingTables& tables, const Streams& s)
{
    using exporting::Format;
    auto toneTable = ReadToneTable(request);
    if (const auto* error = std::get_if<QString>(&toneTable))
        return Fail(s, *error);
    ToneTable tones = std::get<ToneTable>(toneTable);
    // With no --tone-table, the tone table is derived from the tones' order, so the grid always
    // has a numbering to show categories with.
    if (tones.entries.empty())
        tones = DefaultToneTable(tables.pxDiaoArray);
    Grid grid = BuildGrid(tables, static_cast<size_t>(request.chars), request.keepBlankInitials);
    // Swapping happens after the grid is built, so it changes only which axis holds the finals,
    // not which characters are chosen.
    if (request.swap)
        grid = Swapped(grid);
    const Format format = *request.format;
    // Only txt may go to the output stream; xlsx and docx need -o.
    if (auto error = CheckOutput(request, format == Format::Txt))
        return Fail(s, ui::Texts::ExportError(*error));
    if (request.output.isEmpty())
        WriteBytes(s.out, exporting::GridText(grid, request.toneStyle, tones));
    else if (auto status = exporting::ExportGrid(grid, request.toneStyle, tones, format, request.output); !status)
        return Fail(s, ui::Texts::ExportError(status.error()));
    WriteLine(s.err, ui::Texts::LeftOutNote(grid.total, grid.leftOut, grid.blankInitialsKept));
    return 0;
}

} // namespace

namespace {
// What a project gives, under what the command line gives itself.
std::optional<QString> TakeFromProject(Request& request, std::u16string orders[3])
{
    // Fills only what the command line left empty: the file, the table, the fields, and the mode
    // unless --mode was given. A project's field list is used only when it holds exactly five
    // names.
    auto read = project::ReadProject(request.projectFile);
    if (!read)
        return ui::Texts::ProjectError(read.error());
    const project::TabState& tab = read->tab;
    if (request.file.isEmpty())
        request.file = tab.source;
    if (request.table.isEmpty())
        request.table = tab.table;
    if (!request.fields && tab.fields.size() == 5)
        request.fields = tab.fields;
    if (!request.modeGiven)
        request.mode = tab.mode;
    // The project's three orders are always stored in the array. ReadOrders later overwrites them
    // with an orders file or with any inline list.
    orders[0] = ui::ToU16(tab.initials);
    orders[1] = ui::ToU16(tab.finals);
    orders[2] = ui::ToU16(tab.tones);
    return std::nullopt;
}
// Names of the finding kinds and fields for scripts; they never change.
const char* const kKindIds[] = {
    "blank-id", "blank-character", "blank-initial", "blank-final", "blank-tone", "several-characters",
    "left-out", "duplicate-id", "duplicate-entry", "several-readings", "look-alike", "full-width",
    "stray-space", "invisible-character", "private-use", "mixed-tone-forms", "tone-as-decimal",
    "tone-as-date", "rare-combination",
};
// Each name is looked up by the enum's integer value, so the list must keep the enum's order. The
// assert catches a change in the count, but not a change in the order.
static_assert(std::size(kKindIds) == kFindingKindCount);
const char* const kFieldIds[] = {"id", "character", "initial", "final", "tone", "note", "reading"};
static_assert(std::size(kFieldIds) == kFindingFieldCount);

// A cell of a tab-separated line: its tabs and line breaks shown, not obeyed.
QString TsvCell(const std::u16string& text)
{
    // Tabs and line breaks become the two characters "\t", "\n" and "\r", so that a value such as
    // "a\tb" stays in one cell of one line.
    QString cell = ui::ToQString(text);
    cell.replace(QLatin1Char('\t'), QLatin1String("\\t")).replace(QLatin1Char('\n'), QLatin1String("\\n"))
        .replace(QLatin1Char('\r'), QLatin1String("\\r"));
    return cell;
}

// The header comes first, then one line per row, with each cell escaped and cells joined by tabs.
void WriteTsv(std::FILE* to, const PlainTable& table)
{
    const auto line = [&](const std::vector<std::u16string>& cells) {
        QStringList out;
        for (const auto& c : cells)
            out << TsvCell(c);
        WriteLine(to, out.join(QLatin1Char('\t')));
    };
    line(table.header);
    for (const auto& row : table.rows)
        line(row);
}

// Without --json, writes two tab-separated tables: the findings, a blank line, and then the
// statistics of initials, finals and tones. Always returns 0, whatever the findings are.
int WriteCheckReport(const Request& request, const WorkingTables& tables, const Streams& s)
{
    const check::Report report = check::RunChecks(tables);
    const ReportWords words = ui::Texts::CheckReportWords();
    if (!request.json) {
        WriteTsv(s.out, FindingsTable(report.findings, tables, words));
        WriteLine(s.out, QString());
        WriteTsv(s.out, StatisticsTable(report.statistics, words));
        return 0;
    }
    QJsonArray findings;
    for (const Finding& f : report.findings) {
        QJsonArray ids;
        // A finding stores row indexes, and each is turned into that record's ID value, so scripts
        // see the IDs from the data and not positions.
        for (uint32_t row : f.rows)
            ids.append(ui::ToQString(tables.IDArray[row]));
        // kind and field become the fixed ASCII names above, while suggestion is in the user's
        // language.
        QJsonObject o{{QStringLiteral("kind"), QLatin1String(kKindIds[static_cast<int>(f.kind)])},
                      {QStringLiteral("field"), QLatin1String(kFieldIds[static_cast<int>(f.field)])},
                      {QStringLiteral("value"), ui::ToQString(f.value)},
                      {QStringLiteral("ids"), ids},
                      {QStringLiteral("suggestion"), ui::Texts::Suggestion(f)}};
        if (f.replacement)
            o[QStringLiteral("replacement")] = ui::ToQString(*f.replacement);
        findings.append(o);
    }
    const auto part = [](const std::vector<ItemStatistics>& items) {
        QJsonArray array;
        for (const ItemStatistics& item : items) {
            QJsonArray examples;
            for (const auto& e : item.examples)
                examples.append(ui::ToQString(e));
            array.append(QJsonObject{{QStringLiteral("item"), ui::ToQString(item.item)},
                                     {QStringLiteral("count"), static_cast<qint64>(item.count)},
                                     {QStringLiteral("examples"), examples}});
        }
        return array;
    };
    // "records" counts the loaded records by the finals column, which has one entry per record.
    WriteJson(s.out, QJsonObject{{QStringLiteral("records"), static_cast<qint64>(tables.YunArray.size())},
                                 {QStringLiteral("findings"), findings},
                                 {QStringLiteral("initials"), part(report.statistics.initials)},
                                 {QStringLiteral("finals"), part(report.statistics.finals)},
                                 {QStringLiteral("tones"), part(report.statistics.tones)}});
    return 0;
}

} // namespace

// Returns 0 on success and 1 on any failure this function reports. Batch returns whatever RunBatch
// gives.
int Run(const Request& given, const Streams& s)
{
    // A copy is needed because a project fills in the file, table, fields and mode. The project's
    // orders go into orders, and step 3 uses them unless the command line replaces them.
    Request request = given;
    std::u16string orders[3];
    if (!request.projectFile.isEmpty())
        if (auto error = TakeFromProject(request, orders))
            return Fail(s, *error);

    // Batch, help and version need no data file, so they return before any connection is made.
    // Batch gets the request after any project has been applied.
    switch (request.command) {
    case Command::Batch:
        return RunBatch(request, s);
    case Command::Help:
        Write(s.out, CliTexts::Usage().toUtf8().toStdString());
        return 0;
    case Command::Version:
        WriteLine(s.out, CliTexts::Version());
        return 0;
    default:
        break;
    }

    // PathOf keeps the argument's bytes, so a file name in the local encoding opens even when it
    // is not valid UTF-8.
    db::Connection connection;
    if (db::Status status = db::ConnectChosenDatabase(connection, PathOf(request.file)); !status)
        return Fail(s, ui::Texts::Error(status.error()));

    // tables and fields only need the catalog and stop before any records are loaded, so they also
    // work on a file whose data cannot be loaded.
    if (request.command == Command::Tables) {
        WriteNames(request, s, QStringLiteral("tables"), db::VisibleTableNames(connection.TablesAtConnect()),
                   connection.Encoding());
        return 0;
    }
    if (request.command == Command::Fields) {
        auto fields = connection.ListFields(ui::ToU16(request.table));
        if (!fields)
            return Fail(s, ui::Texts::Error(fields.error()));
        WriteNames(request, s, QStringLiteral("fields"), *fields, connection.Encoding());
        return 0;
    }

    // Step 1, on the table and fields given, else method one's.
    db::LoadSpec spec = db::MethodOneSpec();
    // A table given explicitly is used. Otherwise, a file with exactly one visible table uses that
    // table, and any other file keeps method one's table name.
    if (!request.table.isEmpty()) {
        spec.table = ui::ToU16(request.table);
    } else {
        // A spreadsheet or text file has tables of its own names: with
        // only one, there is nothing to choose. The connection read the
        // catalog already.
        const auto names = db::VisibleTableNames(connection.TablesAtConnect());
        if (names.size() == 1)
            spec.table = names.front();
    }
    // Method one's table without --fields keeps method one's field names. --fields always wins.
    // Any other table guesses its fields from the names it has.
    if (!request.fields && spec.table == db::MethodOneSpec().table) {
        // Method one's table is read with method one's fields.
    } else if (request.fields) {
        for (size_t i = 0; i < spec.fields.size(); ++i)
            spec.fields[i] = ui::ToU16((*request.fields)[static_cast<qsizetype>(i)]);
    } else {
        // The fields the window's boxes would preselect for this table.
        auto fields = connection.ListFields(spec.table);
        if (!fields)
            return Fail(s, ui::Texts::Error(fields.error()));
        if (fields->empty())
            return Fail(s, ui::Texts::Error(db::errors::EmptyFieldName(spec.table)));
        // GuessLoadFields gives one index per field of the spec into the table's field list, so
        // the same names are chosen as the window would preselect.
        const std::vector<size_t> chosen = GuessLoadFields(*fields);
        for (size_t i = 0; i < spec.fields.size(); ++i)
            spec.fields[i] = (*fields)[chosen[i]];
    }
    WorkingTables tables;
    db::Query query(connection);
    // Loads the records into the working tables, the data that every later step reads. An error
    // from loading is reported and ends the run.
    if (auto loaded = db::LoadRecords(query, spec, db::GridColumns::ChosenFields, tables); !loaded)
        return Fail(s, ui::Texts::Error(loaded.error()));

    if (request.command == Command::Inventory) {
        // Inventory needs neither orders nor sorting. When the analysis gives no inventory texts,
        // the text shown says there were too few records.
        auto result = AnalyseStep(tables);
        const auto* inventory = std::get_if<InventoryTexts>(&result);
        if (!inventory)
            return Fail(s, CliTexts::TooFewToAnalyse());
        if (request.json) {
            WriteJson(s.out, QJsonObject{
                                 {QStringLiteral("records"), static_cast<qint64>(tables.YunArray.size())},
                                 {QStringLiteral("initials"), InventoryJson(inventory->initials, tables.ShengArray)},
                                 {QStringLiteral("finals"), InventoryJson(inventory->finals, tables.YunArray)},
                                 {QStringLiteral("tones"), InventoryJson(inventory->tones, tables.DiaoArray)},
                             });
        } else {
            WriteLine(s.out, CliTexts::InitialsLabel() + JoinItems(inventory->initials));
            WriteLine(s.out, CliTexts::FinalsLabel() + JoinItems(inventory->finals));
            WriteLine(s.out, CliTexts::TonesLabel() + JoinItems(inventory->tones));
        }
        return 0;
    }

    // Steps 3 and 4.
    if (auto error = ReadOrders(request, s, orders))
        return Fail(s, *error);
    // The three orders, from the project, the file or the inline lists, are parsed into the
    // working tables before check, grid or sort runs.
    ReadSortOrders(tables, orders[0], orders[1], orders[2]);
    // check and grid work from the orders alone and never depend on the sort step succeeding. Only
    // sorted and syllabary need the sort.
    if (request.command == Command::Check)
        return WriteCheckReport(request, tables, s);
    if (request.command == Command::Grid)
        return WriteGrid(request, tables, s);
    // The sort step can refuse; its refusal is reported with the window's words, and the run exits
    // with 1.
    auto sorted = SortStep(tables, request.mode);
    if (const auto* refusal = std::get_if<StepRefusal>(&sorted))
        return Fail(s, ui::Texts::Refusal(*refusal));
    const SortOutcome& outcome = std::get<SortOutcome>(sorted);

    if (request.command == Command::Sorted) {
        // A file, or a format other than txt, goes through the exporter. JSON and txt on the
        // output stream use the sorted table or the step's text directly.
        if (!request.json && (!request.output.isEmpty() || *request.format != exporting::Format::Txt))
            return WriteSorted(request, tables, s);
        if (request.json) {
            const auto& t = tables.SortedTable;
            QJsonArray rows;
            // One object per sorted record, in sorted order. Each column is read at the same row
            // index, taking the row count from the ID column.
            for (size_t r = 0; r < t[kSortedID].size(); ++r)
                rows.append(QJsonObject{{QStringLiteral("id"), ui::ToQString(t[kSortedID][r])},
                                        {QStringLiteral("character"), ui::ToQString(t[kSortedZimu][r])},
                                        {QStringLiteral("initial"), ui::ToQString(t[kSortedSheng][r])},
                                        {QStringLiteral("final"), ui::ToQString(t[kSortedYun][r])},
                                        {QStringLiteral("tone"), ui::ToQString(t[kSortedDiao][r])}});
            WriteJson(s.out, QJsonObject{{QStringLiteral("mode"), ui::Texts::Mode(request.mode)},
                                         {QStringLiteral("count"), outcome.count},
                                         {QStringLiteral("rows"), rows}});
        } else {
            // Writes the step's text as the window shows it, with CR LF line ends kept only under
            // --crlf.
            WriteText(s.out, outcome.text, request.crlf);
        }
        return 0;
    }

    // Step 5, sorted afresh in the layout and tone style asked for.
    return WriteSyllabary(request, tables, s);
}

} // namespace quvelin::cli
