/*
 * Holds the tone-category table and the ways a tone is printed. It looks up stored values, builds
 * a default numbering from the tones' order, and reads and writes the table's tab-separated text
 * form. StyleTone is where the rest meets: it brackets only when inner, and the two category
 * styles fall back to the stored value when Find has no entry for it.
 */
#include "core/ToneTable.h"

#include "core/Text.h"

#include <set>

namespace quvelin {

const ToneCategory* ToneTable::Find(std::u16string_view value) const
{
    // A linear scan that returns the first match. Both ParseToneTable and DefaultToneTable keep
    // values unique.
    for (const ToneCategory& c : entries)
        if (c.value == value)
            return &c;
    return nullptr;
}

ToneTable DefaultToneTable(const Column& toneOrder)
{
    ToneTable table;
    std::set<std::u16string_view> seen;
    // Repeats in the order are skipped, so numbers stay consecutive. The order {55, 21, 55, 35}
    // gives 55→1, 21→2 and 35→3.
    for (std::u16string_view item : toneOrder)
        if (seen.insert(item).second)
            table.entries.push_back({std::u16string(item), static_cast<int>(table.entries.size()) + 1, {}});
    return table;
}

Result<ToneTable, ToneTableError> ParseToneTable(std::u16string_view text)
{
    ToneTable table;
    size_t lineNo = 0, start = 0;
    // The <= lets a last line without a newline be read. A trailing newline yields one final empty
    // line, which is skipped as blank. The CR of a CR LF stays in the line until Trim removes it.
    while (start <= text.size()) {
        size_t end = text.find(u'\n', start);
        if (end == std::u16string_view::npos)
            end = text.size();
        std::u16string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        // A byte order mark is stripped from the first line only.
        if (lineNo == 1 && !line.empty() && line[0] == u'\uFEFF')
            line.remove_prefix(1);
        if (IsBlank(line))
            continue;
        const size_t tab1 = line.find(u'\t');
        if (tab1 == std::u16string_view::npos)
            return ToneTableError{ToneTableError::MissingNumber, lineNo, Trim(line)};
        const size_t tab2 = line.find(u'\t', tab1 + 1);
        const std::u16string value = Trim(line.substr(0, tab1));
        const std::u16string number = Trim(line.substr(tab1 + 1, tab2 == std::u16string_view::npos ? line.npos : tab2 - tab1 - 1));
        const std::u16string name = tab2 == std::u16string_view::npos ? std::u16string() : Trim(line.substr(tab2 + 1));
        if (value.empty())
            return ToneTableError{ToneTableError::BlankValue, lineNo, {}};
        int n = 0;
        // At most two digits, so numbers run from 1 to 99. "0" and "00" fail the n < 1 test, and
        // "7a" fails the digit test.
        bool digits = !number.empty() && number.size() <= 2;
        for (char16_t c : number) {
            if (c < u'0' || c > u'9')
                digits = false;
            else
                n = n * 10 + (c - u'0');
        }
        if (!digits || n < 1)
            return ToneTableError{ToneTableError::BadNumber, lineNo, number};
        // Only lines already accepted are checked, so the error names the line that repeats the
        // value.
        if (table.Find(value))
            return ToneTableError{ToneTableError::DuplicateValue, lineNo, value};
        table.entries.push_back({value, n, name});
    }
    return table;
}

std::u16string FormatToneTable(const ToneTable& table)
{
    std::u16string text;
    for (const ToneCategory& c : table.entries) {
        text += c.value;
        text += u'\t';
        text += FromUtf8(std::to_string(c.number));
        text += u'\t';
        text += c.name;
        text += u'\n';
    }
    return text;
}

std::u16string CircledNumber(int number)
{
    // Three runs of consecutive code points cover 1 to 20, 21 to 35 and 36 to 50. For example, 22
    // is 0x3251 + 1. Zero, negative numbers and anything above 50 are written in parentheses.
    if (number >= 1 && number <= 20)
        return std::u16string(1, static_cast<char16_t>(0x2460 + number - 1));
    if (number >= 21 && number <= 35)
        return std::u16string(1, static_cast<char16_t>(0x3251 + number - 21));
    if (number >= 36 && number <= 50)
        return std::u16string(1, static_cast<char16_t>(0x32B1 + number - 36));
    return u"(" + FromUtf8(std::to_string(number)) + u")";
}

std::u16string SuperscriptDigits(std::u16string_view text)
{
    // Indexed by digit value, so the array's terminating zero is never read.
    static const char16_t kDigits[] = u"⁰¹²³⁴⁵⁶⁷⁸⁹";
    std::u16string out(text);
    for (char16_t& c : out)
        if (c >= u'0' && c <= u'9')
            c = kDigits[c - u'0'];
    return out;
}

std::u16string ToneLetters(std::u16string_view text)
{
    static const char16_t kLetters[] = u"˩˨˧˦˥"; // pitch 1 (lowest) to 5
    std::u16string out;
    for (char16_t c : text) {
        // A single unit outside 1 to 5 abandons the conversion and returns the whole value
        // unchanged. "55" becomes two letters, while "5a" stays "5a".
        if (c < u'1' || c > u'5')
            return std::u16string(text);
        out += kLetters[c - u'1'];
    }
    return out;
}

std::u16string StyleTone(std::u16string_view value, ToneStyle style, const ToneTable& table, bool inner)
{
    const auto bracketed = [&](std::u16string_view text) {
        return inner ? u"[" + std::u16string(text) + u"]" : std::u16string(text);
    };
    switch (style) {
    case ToneStyle::Bracket: return bracketed(value);
    case ToneStyle::Plain: return std::u16string(value);
    case ToneStyle::Superscript: return SuperscriptDigits(value);
    case ToneStyle::Letters: return ToneLetters(value);
    case ToneStyle::Category:
    case ToneStyle::Circled:
        // When Find has an entry, the value is replaced by its category number, circled or as
        // digits, bracketed when inner. Otherwise it is treated as in Bracket.
        if (const ToneCategory* c = table.Find(value))
            return style == ToneStyle::Circled ? CircledNumber(c->number)
                                               : bracketed(FromUtf8(std::to_string(c->number)));
        return bracketed(value);
    }
    // Reached only for a value outside the enumerators.
    return std::u16string(value);
}

} // namespace quvelin
