#include "check/ReportCsv.h"

#include "core/Text.h"

namespace quvelin::check {

namespace {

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

void AppendCell(std::string& out, std::u16string_view cell)
{
    std::u16string text(cell);
    if (!text.empty() && (text[0] == u'=' || text[0] == u'+' || text[0] == u'-' || text[0] == u'@' || text[0] == u'\t'
                          || text[0] == u'\r')
        && !IsPlainNumber(text))
        text.insert(text.begin(), u'\'');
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
    out += "\r\n";
    out += CsvRecords(statistics);
    return out;
}

} // namespace quvelin::check
