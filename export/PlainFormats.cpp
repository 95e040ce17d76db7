/*
 * Turns syllabary documents, sorted lists and grids into UTF-8 byte arrays for the text, HTML, CSV
 * and tab-separated formats. Each function builds its whole output in memory and returns it; none
 * of them touches a file. Text held as UTF-16 views passes through ui::ToQString in the two
 * helpers.
 */
#include "export/PlainFormats.h"

#include "core/Text.h"
#include "ui/QtText.h"
#include "ui/Texts.h"

namespace quvelin::exporting {

namespace {

void Append(QByteArray& out, std::u16string_view text) { out += ui::ToQString(text).toUtf8(); }

QString Escaped(std::u16string_view text) { return ui::ToQString(text).toHtmlEscaped(); }

} // namespace

QByteArray SyllabaryText(const SyllabaryDocument& doc, bool crlf)
{
    const std::u16string_view br = crlf ? u"\r\n" : u"\n";
    QByteArray out;
    if (doc.layout == SyllabaryLayout::Seed) {
        Append(out, PlainText(doc.lines, doc.layout, br));
        if (!crlf)
            out += '\n';
        return out;
    }
    // A blank line parts the legend from the lines; with no legend, the lines open the file.
    if (!doc.legend.isEmpty()) {
        Append(out, ui::ToU16(doc.legend));
        Append(out, br);
        Append(out, br);
    }
    // A blank line comes before the note, which ends with a break in both modes, unlike the seed
    // layout.
    Append(out, PlainText(doc.lines, doc.layout, br));
    Append(out, br);
    Append(out, br);
    Append(out, ui::ToU16(doc.note));
    Append(out, br);
    return out;
}

QByteArray SyllabaryHtml(const SyllabaryDocument& doc)
{
    QString html;
    // The style sheet sits in the head. Its classes h, legend, note and g match the paragraphs and
    // spans written below, and the note and glosses are set at 75%.
    html += QStringLiteral("<!DOCTYPE html>\n<html lang=\"zh\">\n<head>\n<meta charset=\"utf-8\">\n<title>")
          + doc.title.toHtmlEscaped() + QStringLiteral("</title>\n<style>\n"
                                                        "body { font-family: \"Charis SIL\", \"宋体\", SimSun, \"Noto Serif CJK SC\", HanaMinB, serif; "
                                                        "font-size: 12pt; line-height: 1.5; }\n"
                                                        "p { margin: 0; }\n"
                                                        "p.h { font-weight: bold; }\n"
                                                        "p.legend, p.note { margin: 0.5em 0; }\n"
                                                        "p.note, .g { font-size: 75%; }\n"
                                                        "h1 { font-size: 150%; }\n"
                                                        "</style>\n</head>\n<body>\n");
    html += QStringLiteral("<h1>") + doc.title.toHtmlEscaped() + QStringLiteral("</h1>\n");
    if (!doc.legend.isEmpty())
        html += QStringLiteral("<p class=\"legend\">") + doc.legend.toHtmlEscaped() + QStringLiteral("</p>\n");
    for (const LaidOutLine& line : doc.lines) {
        html += line.heading ? QStringLiteral("<p class=\"h\">") : QStringLiteral("<p>");
        // An empty paragraph with no margin has no height. The non-breaking space keeps a blank
        // line visible.
        if (line.runs.empty())
            html += QStringLiteral("&nbsp;");
        // Runs are merged first, so adjacent characters become one piece of text. Superscript is
        // tested before gloss, so a superscript gloss gets sup without the smaller span.
        for (const Run& run : MergedRuns(line.runs)) {
            if (run.superscript)
                html += QStringLiteral("<sup>") + Escaped(run.text) + QStringLiteral("</sup>");
            else if (run.kind == RunKind::Gloss)
                html += QStringLiteral("<span class=\"g\">") + Escaped(run.text) + QStringLiteral("</span>");
            else
                html += Escaped(run.text);
        }
        html += QStringLiteral("</p>\n");
    }
    html += QStringLiteral("<p class=\"note\">") + doc.note.toHtmlEscaped() + QStringLiteral("</p>\n</body>\n</html>\n");
    return html.toUtf8();
}

QByteArray SortedText(const SortedList& list, bool crlf)
{
    const char* br = crlf ? "\r\n" : "\n";
    // Step 4's five columns; the glosses are not part of its text.
    QByteArray out = list.header.mid(0, 5).join(QLatin1Char(',')).toUtf8();
    // Only the first five columns are written, even when a note column exists, and fields go out
    // unquoted.
    for (size_t r = 0; r < list.rows(); ++r) {
        // The break comes before each row, so with no rows the header alone is the text; only the
        // LF form then adds a closing newline.
        out += br;
        for (size_t c = 0; c < 5; ++c) {
            if (c)
                out += ',';
            Append(out, list.columns[c][r]);
        }
    }
    if (!crlf)
        out += '\n';
    return out;
}

QByteArray SortedCsv(const SortedList& list)
{
    QByteArray out = "\xEF\xBB\xBF";
    const auto field = [&](std::u16string_view text) {
        const QByteArray utf8 = ui::ToQString(text).toUtf8();
        // Quotes inside a quoted field are doubled: a"b becomes "a""b".
        if (utf8.contains(',') || utf8.contains('"') || utf8.contains('\n') || utf8.contains('\r')) {
            QByteArray quoted = utf8;
            quoted.replace("\"", "\"\"");
            out += '"' + quoted + '"';
        } else {
            out += utf8;
        }
    };
    // Unlike the text form, every column is written, glosses included, and every line ends in CR
    // LF, the header's too.
    for (qsizetype c = 0; c < list.header.size(); ++c) {
        if (c)
            out += ',';
        field(ui::ToU16(list.header[c]));
    }
    out += "\r\n";
    for (size_t r = 0; r < list.rows(); ++r) {
        for (size_t c = 0; c < list.columns.size(); ++c) {
            if (c)
                out += ',';
            field(list.columns[c][r]);
        }
        out += "\r\n";
    }
    return out;
}

QByteArray GridText(const Grid& grid, ToneStyle style, const ToneTable& toneTable)
{
    // An empty first cell stands above the row keys.
    QStringList header{QString()};
    for (const auto& key : grid.columnKeys)
        header << ui::ToQString(key);
    header << ui::Texts::Total();
    QString text = header.join(QLatin1Char('\t')) + QLatin1Char('\n');
    for (size_t r = 0; r < grid.rowKeys.size(); ++r) {
        QStringList row{ui::ToQString(grid.rowKeys[r])};
        for (size_t c = 0; c < grid.columnKeys.size(); ++c)
            row << ui::ToQString(CellText(grid, grid.At(r, c), style, toneTable, u" "));
        row << QString::number(grid.rowTotals[r]);
        text += row.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    // With r rows and c columns, the result is r+2 lines of c+2 fields.
    QStringList totals{ui::Texts::Total()};
    for (size_t t : grid.columnTotals)
        totals << QString::number(t);
    totals << QString::number(grid.total);
    text += totals.join(QLatin1Char('\t')) + QLatin1Char('\n');
    return text.toUtf8();
}

} // namespace quvelin::exporting
