/*
 * Turns plain tables into CSV text that a spreadsheet shows as written. CsvRecords sends the
 * header and then each row to AppendRecord, which joins cells with commas and ends every record
 * with CR LF. AppendCell picks one treatment per cell: a text formula when SpreadsheetWouldAlter
 * says the shown value would differ, an apostrophe before anything else a spreadsheet would run as
 * a formula, or the text unchanged; it then quotes the result if needed. ReportCsv puts the byte
 * order mark in front and joins two tables with an empty record.
 */
#include "check/ReportCsv.h"

#include "core/Text.h"

namespace quvelin::check {

namespace {

// An optional sign, then digits with at most one dot and at least one digit: "-5", "+.5" and "3."
// pass, while "-", "." and "1.2.3" do not. A lone sign is one unit long, so it is not skipped and
// fails in the loop.
bool IsPlainNumber(std::u16string_view cell)
{
    size_t i = (cell.size() > 1 && (cell[0] == u'-' || cell[0] == u'+')) ? 1 : 0;
    bool digit = false, dot = false;
    for (; i < cell.size(); ++i) {
        if (cell[i] >= u'0' && cell[i] <= u'9')
            digit = true;
        else if (cell[i] == u'.' && !dot)
            dot = true;
        else
            return false;
    }
    return digit;
}

bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// Letters a spreadsheet reads as part of a number, date or time.
bool IsDateWord(std::u16string word)
{
    for (char16_t& c : word)
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    static constexpr std::u16string_view kMonths[] = {u"january", u"february", u"march",     u"april",
                                                      u"may",     u"june",     u"july",      u"august",
                                                      u"september", u"october", u"november", u"december"};
    // E as in 1e5, T as between a date and a time, and the half-day markers.
    if (word == u"e" || word == u"t" || word == u"am" || word == u"pm")
        return true;
    // Month abbreviations of three letters or more: "Mar" and "sept" match, "ma" does not.
    for (std::u16string_view month : kMonths)
        if (word.size() >= 3 && month.starts_with(word))
            return true;
    return false;
}

// A cell a spreadsheet would show otherwise than written: a number not in
// its plain integer form, a date, a time, a truth value.
bool SpreadsheetWouldAlter(std::u16string_view cell)
{
    if (cell.empty() || cell.size() > 40)
        return false;
    if (cell == u"TRUE" || cell == u"FALSE" || cell == u"true" || cell == u"false")
        return true;
    bool digit = false;
    // Each run of ASCII letters must be a date word and every other unit a digit or one of the
    // listed separators; anything else leaves the cell as text, so "abc" returns here while "3
    // Mar" goes on.
    for (size_t i = 0; i < cell.size();) {
        const char16_t c = cell[i];
        if (IsAsciiLetter(c)) {
            size_t j = i;
            while (j < cell.size() && IsAsciiLetter(cell[j]))
                ++j;
            if (!IsDateWord(std::u16string(cell.substr(i, j - i))))
                return false;
            i = j;
            continue;
        }
        if (c >= u'0' && c <= u'9')
            digit = true;
        else if (std::u16string_view(u" +-.,/:%$年月日").find(c) == std::u16string_view::npos)
            return false;
        ++i;
    }
    // Separators and date words alone, such as "May" or "-", are not read as a value.
    if (!digit)
        return false;
    // A plain integer shows as written.
    const std::u16string_view magnitude = cell[0] == u'-' ? cell.substr(1) : cell;
    // At most 15 digits and no leading zero: "55" and "-0" are plain, while "015", "+5" and "55.0"
    // are not and are written as formulas.
    const bool plainInteger = !magnitude.empty() && magnitude.size() <= 15 && (magnitude == u"0" || magnitude[0] != u'0')
                              && magnitude.find_first_not_of(u"0123456789") == std::u16string_view::npos;
    return !plainInteger;
}

void AppendCell(std::string& out, std::u16string_view cell)
{
    std::u16string text(cell);
    // Inner quotes are doubled for the formula, and its own quotes then make the quoting below
    // wrap the whole cell once more: 015 is stored as "=""015""".
    if (SpreadsheetWouldAlter(text)) {
        std::u16string formula = u"=\"";
        for (char16_t c : text) {
            if (c == u'"')
                formula += u'"';
            formula += c;
        }
        text = formula + u"\"";
    } else if (!text.empty() && (text[0] == u'=' || text[0] == u'+' || text[0] == u'-' || text[0] == u'@' || text[0] == u'\t'
                          || text[0] == u'\r')
        && !IsPlainNumber(text))
        text.insert(text.begin(), u'\'');
    // Quotes, commas and line breaks force quoting; a quote inside is doubled, so a"b becomes
    // "a""b".
    const bool quote = text.find_first_of(u",\"\r\n") != std::u16string::npos;
    if (!quote) {
        out += ToUtf8(text);
        return;
    }
    std::u16string quoted = u"\"";
    for (char16_t c : text) {
        if (c == u'"')
            quoted += u'"';
        quoted += c;
    }
    quoted += u'"';
    out += ToUtf8(quoted);
}

// An empty row still writes its CR LF, giving an empty record.
void AppendRecord(std::string& out, const std::vector<std::u16string>& cells)
{
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i)
            out += ',';
        AppendCell(out, cells[i]);
    }
    out += "\r\n";
}

} // namespace

std::string CsvRecords(const PlainTable& table)
{
    std::string out;
    AppendRecord(out, table.header);
    for (const auto& row : table.rows)
        AppendRecord(out, row);
    return out;
}

std::string ReportCsv(const PlainTable& findings, const PlainTable& statistics)
{
    std::string out = "\xEF\xBB\xBF";
    out += CsvRecords(findings);
    // Each record already ends in CR LF, so this adds one empty record between the two tables.
    out += "\r\n";
    out += CsvRecords(statistics);
    return out;
}

} // namespace quvelin::check
