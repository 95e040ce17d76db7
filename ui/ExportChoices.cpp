/*
 * Translates export choices between the struct and a project's JSON object, falling back to
 * defaults for anything unknown. It also builds the tone table an export starts from, by merging
 * the project's kept categories with the tones of the current sort, and converts such a table back
 * into the project's form.
 */
#include "ui/ExportChoices.h"

#include "core/Text.h"
#include "ui/QtText.h"

#include <algorithm>
#include <iterator>

namespace quvelin::ui {

namespace {

// The words of the project file, which must stay as they are once written.
struct StyleWord {
    // The word written to the file; the style it stands for is on the next field.
    const char* word;
    ToneStyle style;
};
// Both directions search this one table, so each style has exactly one word; a style missing here
// would write no toneStyle key.
const StyleWord kStyles[] = {{"bracket", ToneStyle::Bracket},   {"plain", ToneStyle::Plain},
                             {"superscript", ToneStyle::Superscript}, {"category", ToneStyle::Category},
                             {"circled", ToneStyle::Circled},   {"letters", ToneStyle::Letters}};

const QString kFormat = QStringLiteral("format");
const QString kLayout = QStringLiteral("layout");
const QString kToneStyle = QStringLiteral("toneStyle");
const QString kKeepBlank = QStringLiteral("keepBlankInitials");
const QString kSortedFormat = QStringLiteral("sortedFormat");

// Gives `fallback` when the key is missing, names no known format, or names one outside `allowed`;
// e.g. Xlsx stored under "format" gives Docx, since only the sorted list may be a workbook.
exporting::Format FormatFrom(const QJsonObject& json, const QString& key, std::initializer_list<exporting::Format> allowed,
                             exporting::Format fallback)
{
    const auto format = exporting::FormatOf(json.value(key).toString());
    return format && std::find(allowed.begin(), allowed.end(), *format) != allowed.end() ? *format : fallback;
}

} // namespace

ExportChoices ChoicesFromJson(const QJsonObject& json)
{
    using exporting::Format;
    ExportChoices c;
    c.format = FormatFrom(json, kFormat, {Format::Docx, Format::Pdf, Format::Odt, Format::Html, Format::Txt}, c.format);
    c.sortedFormat = FormatFrom(json, kSortedFormat, {Format::Xlsx, Format::Csv, Format::Txt}, c.sortedFormat);
    const QString layout = json.value(kLayout).toString();
    // Any other layout word, or none, keeps the default Monograph.
    if (layout == QLatin1String("seed"))
        c.layout = SyllabaryLayout::Seed;
    // An unknown or missing word matches no entry and leaves the default Bracket.
    const QString style = json.value(kToneStyle).toString();
    for (const StyleWord& s : kStyles)
        if (style == QLatin1String(s.word))
            c.toneStyle = s.style;
    // A missing or non-boolean value reads as false.
    c.keepBlankInitials = json.value(kKeepBlank).toBool(false);
    return c;
}

// `into` is taken by value, so keys other than these five come back unchanged.
QJsonObject ChoicesToJson(const ExportChoices& c, QJsonObject into)
{
    into[kFormat] = exporting::SuffixOf(c.format);
    into[kLayout] = QLatin1String(c.layout == SyllabaryLayout::Seed ? "seed" : "monograph");
    for (const StyleWord& s : kStyles)
        if (s.style == c.toneStyle)
            into[kToneStyle] = QLatin1String(s.word);
    into[kKeepBlank] = c.keepBlankInitials;
    into[kSortedFormat] = exporting::SuffixOf(c.sortedFormat);
    return into;
}

ToneTable ToneTableToUse(const std::vector<project::ToneCategory>& kept, const Column& toneOrder)
{
    if (kept.empty())
        return DefaultToneTable(toneOrder);
    ToneTable table;
    int highest = 0;
    for (const project::ToneCategory& c : kept) {
        const std::u16string value = Trim(ToU16(c.value));
        // Values are compared after trimming, so of two categories differing only by spaces the
        // first wins.
        if (IsBlank(value) || c.number < 1 || c.number > 99 || table.Find(value))
            continue; // a hand-edited project; the dialog would not have let it through
        table.entries.push_back({value, c.number, Trim(ToU16(c.name))});
        highest = std::max(highest, c.number);
    }
    // Tones the kept categories lack are numbered on from the highest; e.g. kept numbers 1 and 3
    // give two new tones 4 and 5. Past 99 every further tone also gets 99. If every kept category
    // was skipped, numbering starts at 1.
    for (size_t i = 0; i < toneOrder.size(); ++i) {
        const std::u16string value(toneOrder[i]);
        if (table.Find(value))
            continue;
        highest = std::min(highest + 1, 99);
        table.entries.push_back({value, highest, {}});
    }
    return table;
}

// One category per entry, in the table's order.
std::vector<project::ToneCategory> ToProjectToneTable(const ToneTable& table)
{
    std::vector<project::ToneCategory> kept;
    kept.reserve(table.entries.size());
    for (const ToneCategory& c : table.entries)
        kept.push_back({ToQString(c.value), c.number, ToQString(c.name)});
    return kept;
}

} // namespace quvelin::ui
