/*
 * Cleans and interprets cell values. It classifies code points as space-like, invisible, private
 * use or full-width, removes invisibles and stray spaces, folds full-width ASCII, and recovers
 * tones that a spreadsheet turned into decimals or dates. CleanValue chains the cleaning steps in
 * a fixed order for each field. Tone forms are classified and converted through PitchDigit, which
 * maps digits, superscripts, subscripts and Chao letters to a single pitch digit. The
 * character-field helpers strip bracketed notes and spaces and count characters, taking an
 * ideographic description sequence as one.
 */
#include "core/ValueForms.h"

#include "core/CodePoint.h"

#include <array>
#include <cctype>

namespace quvelin {

bool IsSpaceLike(char32_t cp)
{
    // Only spacing characters count here. Tab, newline and other controls belong to IsInvisible.
    return cp == 0x20 || cp == 0xA0 || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028
           || cp == 0x2029 || cp == 0x202F || cp == 0x205F || cp == 0x3000;
}

bool IsInvisible(char32_t cp)
{
    return (cp < 0x20) || (cp >= 0x7F && cp <= 0x9F) || cp == 0xAD || cp == 0x061C || cp == 0x180E
           || (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2060 && cp <= 0x2064)
           || (cp >= 0x2066 && cp <= 0x2069) || cp == 0xFEFF;
}

bool IsPrivateUse(char32_t cp) { return (cp >= 0xE000 && cp <= 0xF8FF) || (cp >= 0xF0000 && cp <= 0x10FFFF); }

bool IsFullWidthForm(char32_t cp) { return cp >= 0xFF01 && cp <= 0xFF5E; }

bool IsPlainValue(std::u16string_view value)
{
    // Works on UTF-16 code units in a single pass. A value is plain only when no unit falls in any
    // of the listed ranges, so "a b" fails on its space, while an empty value is plain.
    for (const char16_t c : value)
        if (c <= 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0xAD || c == 0x061C || c == 0x1680 || c == 0x180E
            || (c >= 0x2000 && c <= 0x206F) || c == 0x3000 || (c >= 0xDB80 && c <= 0xDBFF)
            || (c >= 0xE000 && c <= 0xF8FF) || c == 0xFEFF || (c >= 0xFF01 && c <= 0xFF5E))
            return false;
    return true;
}

bool ChecksStraySpace(FindingField field) { return field != FindingField::Note && field != FindingField::Reading; }

bool ChecksFullWidth(FindingField field)
{
    // Full-width folding applies only to the ID, initial, final and tone fields. The character,
    // note and reading fields keep their full-width forms.
    return field == FindingField::ID || field == FindingField::Initial || field == FindingField::Final
           || field == FindingField::Tone;
}

namespace {

bool IsOpenBracket(char32_t cp)
{
    return cp == u'(' || cp == u'[' || cp == u'{' || cp == 0xFF08 || cp == 0xFF3B || cp == 0xFF5B || cp == 0x3010
           || cp == 0x3014 || cp == 0x3008 || cp == 0x300A;
}

bool IsCloseBracket(char32_t cp)
{
    return cp == u')' || cp == u']' || cp == u'}' || cp == 0xFF09 || cp == 0xFF3D || cp == 0xFF5D || cp == 0x3011
           || cp == 0x3015 || cp == 0x3009 || cp == 0x300B;
}

bool IsVariationSelector(char32_t cp) { return (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0xE0100 && cp <= 0xE01EF); }

bool IsIdeographicDescription(char32_t cp) { return cp >= 0x2FF0 && cp <= 0x2FFF; }

template <class Keep>
std::u16string Filtered(std::u16string_view value, Keep keep)
{
    std::u16string out;
    out.reserve(value.size());
    ForEachCodePoint(value, [&](char32_t cp) {
        if (keep(cp))
            AppendCodePoint(out, cp);
    });
    return out;
}

} // namespace

std::u16string WithoutInvisible(std::u16string_view value)
{
    return Filtered(value, [](char32_t cp) { return !IsInvisible(cp); });
}

std::u16string WithoutStraySpaces(FindingField field, std::u16string_view value)
{
    if (!ChecksStraySpace(field))
        return std::u16string(value);
    // depth counts open brackets in the character field, so spaces inside a bracketed note are
    // kept: "字 (a b)" becomes "字(a b)". Outside brackets, and in every other checked field, each
    // space-like code point is removed. Brackets themselves are kept.
    int depth = 0;
    return Filtered(value, [&](char32_t cp) {
        if (field == FindingField::Character) {
            if (IsOpenBracket(cp))
                ++depth;
            else if (IsCloseBracket(cp) && depth > 0)
                --depth;
            else if (depth > 0)
                return true;
        }
        return !IsSpaceLike(cp);
    });
}

std::u16string ToHalfWidth(std::u16string_view value)
{
    std::u16string out(value);
    // Full-width forms sit a fixed 0xFEE0 above their ASCII counterparts, so U+FF21 becomes
    // U+0041.
    for (char16_t& c : out)
        if (IsFullWidthForm(c))
            c = static_cast<char16_t>(c - 0xFEE0);
    return out;
}

std::optional<std::u16string> ToneFromDecimal(std::u16string_view value)
{
    const size_t dot = value.find(u'.');
    // The dot must have digits before it and something after it. "55.0" and "55.00" give "55",
    // while "55.", ".5", "55.5" and "5a.0" give nullopt, as does a second dot after the first,
    // since it is not '0'.
    if (dot == std::u16string_view::npos || dot == 0 || dot + 1 == value.size())
        return std::nullopt;
    for (size_t i = 0; i < value.size(); ++i) {
        const char16_t c = value[i];
        if (i < dot ? !(c >= u'0' && c <= u'9') : i > dot && c != u'0')
            return std::nullopt;
    }
    return std::u16string(value.substr(0, dot));
}

std::u16string CleanValue(FindingField field, std::u16string_view value)
{
    // Invisibles go first, so the later steps see only visible code points. The decimal check runs
    // last, on the space-free, half-width value, so a full-width "５５．０" in the tone field ends as
    // "55".
    std::u16string v = WithoutInvisible(value);
    v = WithoutStraySpaces(field, v);
    if (ChecksFullWidth(field))
        v = ToHalfWidth(v);
    if (field == FindingField::Tone)
        if (auto whole = ToneFromDecimal(v))
            v = std::move(*whole);
    return v;
}

// ---- dates ----

namespace {

struct Token {
    bool number = false;
    std::u16string text;
    int value = 0;
};

std::vector<Token> Tokens(std::u16string_view v)
{
    std::vector<Token> tokens;
    // Splits the text into runs of ASCII digits, runs of ASCII letters and single other code
    // units. A digit run longer than seven digits fails the whole value with no tokens, which
    // keeps value within int.
    for (size_t i = 0; i < v.size();) {
        Token t;
        const bool digit = v[i] >= u'0' && v[i] <= u'9';
        const bool letter = (v[i] >= u'a' && v[i] <= u'z') || (v[i] >= u'A' && v[i] <= u'Z');
        size_t j = i;
        if (digit || letter) {
            // The digit test must agree with the run's kind, and a letter run also stops at
            // anything that is not an ASCII letter.
            while (j < v.size() && ((v[j] >= u'0' && v[j] <= u'9') == digit)
                   && (digit || (v[j] >= u'a' && v[j] <= u'z') || (v[j] >= u'A' && v[j] <= u'Z')))
                ++j;
        } else {
            j = i + 1;
        }
        t.number = digit;
        t.text = std::u16string(v.substr(i, j - i));
        if (digit) {
            if (t.text.size() > 7)
                return {};
            for (char16_t c : t.text)
                t.value = t.value * 10 + (c - u'0');
        }
        tokens.push_back(std::move(t));
        i = j;
    }
    return tokens;
}

int MonthOfName(const std::u16string& word)
{
    static constexpr const char* kMonths[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                              "jul", "aug", "sep", "oct", "nov", "dec"};
    // Only the first three letters matter, so "March" and "mar" both give 3. A word shorter than
    // three letters gives 0, which means no month.
    if (word.size() < 3)
        return 0;
    std::string lower;
    for (char16_t c : word)
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    for (int m = 0; m < 12; ++m)
        if (lower.compare(0, 3, kMonths[m]) == 0)
            return m + 1;
    return 0;
}

bool IsSeparator(const Token& t) { return t.text == u"-" || t.text == u"/" || t.text == u"."; }

// A time of day after a date: " 00:00:00", "T12:30".
bool IsTimeTail(const std::vector<Token>& t, size_t from)
{
    // Nothing after the date is a valid tail. Otherwise a space or "T" must be followed only by
    // numbers and colons, with at least one number.
    if (from == t.size())
        return true;
    if (!(t[from].text == u" " || t[from].text == u"T"))
        return false;
    bool any = false;
    for (size_t i = from + 1; i < t.size(); ++i) {
        if (t[i].number)
            any = true;
        else if (t[i].text != u":")
            return false;
    }
    return any;
}

bool MonthDayOf(std::u16string_view v, int& month, int& day)
{
    const std::vector<Token> t = Tokens(v);
    if (t.empty())
        return false;
    // A date serial: tones have at most four digits.
    if (t.size() == 1 && t[0].number && t[0].text.size() == 5) {
        // Days since 1899-12-30 to a civil date.
        const long z = t[0].value - 25569 + 719468;
        // era, doe and yoe split the shifted day count into 400-year cycles. mp counts months from
        // March, so mp values 0 to 9 map to months 3 to 12, and 10 and 11 map to 1 and 2. The year
        // is never computed.
        const long era = (z >= 0 ? z : z - 146096) / 146097;
        const long doe = z - era * 146097;
        const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
        const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
        const long mp = (5 * doy + 2) / 153;
        day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
        month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
        return true;
    }
    // y-m-d, y/m/d, y年m月d日, each with an optional time.
    if (t.size() >= 5 && t[0].number && t[0].text.size() == 4 && t[2].number && t[4].number
        && ((IsSeparator(t[1]) && t[3].text == t[1].text) || (t[1].text == u"年" && t[3].text == u"月"))) {
        month = t[2].value;
        day = t[4].value;
        size_t next = 5;
        // 日 is optional after the day, and only in the 年月 form.
        if (t[1].text == u"年" && next < t.size() && t[next].text == u"日")
            ++next;
        return IsTimeTail(t, next);
    }
    // m/d/y as a month-day spreadsheet writes it.
    if (t.size() == 5 && t[0].number && t[2].number && t[4].number && t[1].text == u"/" && t[3].text == u"/"
        && (t[4].text.size() == 2 || t[4].text.size() == 4)) {
        month = t[0].value;
        day = t[2].value;
        return true;
    }
    // m月d日
    if (t.size() == 4 && t[0].number && t[1].text == u"月" && t[2].number && t[3].text == u"日") {
        month = t[0].value;
        day = t[2].value;
        return true;
    }
    // d-Mon, Mon-d, d-Mon-yy
    if ((t.size() == 3 || t.size() == 5) && t[1].text == u"-" && (t.size() == 3 || (t[3].text == u"-" && t[4].number))) {
        if (t[0].number && !t[2].number && MonthOfName(t[2].text)) {
            day = t[0].value;
            month = MonthOfName(t[2].text);
            return true;
        }
        if (!t[0].number && t[2].number && MonthOfName(t[0].text)) {
            month = MonthOfName(t[0].text);
            day = t[2].value;
            return true;
        }
    }
    return false;
}

std::optional<std::u16string> PitchDigits(int first, int second)
{
    std::u16string out;
    for (int part : {first, second}) {
        std::u16string digits;
        for (; part > 0; part /= 10)
            digits.insert(digits.begin(), static_cast<char16_t>(u'0' + part % 10));
        for (char16_t c : digits)
            if (c < u'1' || c > u'5')
                return std::nullopt;
        out += digits;
    }
    return out;
}

} // namespace

std::optional<ToneDate> ToneFromDate(std::u16string_view value)
{
    int month = 0, day = 0;
    // Out-of-range months and days are rejected here, because MonthDayOf does not check them.
    if (!MonthDayOf(value, month, day) || month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    ToneDate date;
    date.likely = PitchDigits(month, day);
    date.other = PitchDigits(day, month);
    // When the month-first reading fails, the day-first reading becomes the likely one. For month
    // 12 and day 5, likely is "125" and other is "512". For month 5 and day 5, both readings are
    // "55", so other is dropped.
    if (!date.likely) {
        date.likely = std::move(date.other);
        date.other.reset();
    }
    if (date.other == date.likely)
        date.other.reset();
    return date;
}

std::optional<ToneDate> ToneDateOf(std::u16string_view value)
{
    // The edges are cut with IsSpaceLike, a wider set than Trim's, after invisibles are removed
    // and full-width forms folded.
    const std::u16string text = ToHalfWidth(WithoutInvisible(value));
    size_t begin = 0, end = text.size();
    while (begin < end && IsSpaceLike(text[begin]))
        ++begin;
    while (end > begin && IsSpaceLike(text[end - 1]))
        --end;
    return ToneFromDate(std::u16string_view(text).substr(begin, end - begin));
}

// ---- tone forms ----

namespace {

// Indexed by digit. PitchDigit searches it, and ConvertTone indexes it.
constexpr char32_t kSuperscript[10] = {0x2070, 0x00B9, 0x00B2, 0x00B3, 0x2074, 0x2075, 0x2076, 0x2077, 0x2078, 0x2079};
constexpr char32_t kCombiningLowLine = 0x0332;

// The pitch digit of a code point in any pitch form, or -1.
int PitchDigit(char32_t cp, ToneForm& form)
{
    // form is set only when a digit is found. On -1 it is left as the caller preset it.
    if (cp >= u'0' && cp <= u'9') {
        form = ToneForm::Digits;
        return static_cast<int>(cp - u'0');
    }
    for (int d = 0; d < 10; ++d)
        if (kSuperscript[d] == cp) {
            form = ToneForm::Superscript;
            return d;
        }
    if (cp >= 0x2080 && cp <= 0x2089) {
        form = ToneForm::Subscript;
        return static_cast<int>(cp - 0x2080);
    }
    if (cp >= 0x02E5 && cp <= 0x02E9) { // ˥ (5) to ˩ (1)
        form = ToneForm::ChaoLetters;
        return static_cast<int>(5 - (cp - 0x02E5));
    }
    if (cp >= 0xA712 && cp <= 0xA716) { // the left-stem tone letters
        form = ToneForm::ChaoLetters;
        return static_cast<int>(5 - (cp - 0xA712));
    }
    return -1;
}

bool IsCircledNumber(char32_t cp)
{
    return (cp >= 0x2460 && cp <= 0x2487) || cp == 0x24EA || (cp >= 0x2776 && cp <= 0x2793)
           || (cp >= 0x3280 && cp <= 0x3289);
}

bool IsIdeograph(char32_t cp) { return (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0x3400 && cp <= 0x4DBF); }

} // namespace

bool IsPitchForm(ToneForm form)
{
    return form == ToneForm::Digits || form == ToneForm::Superscript || form == ToneForm::Subscript
           || form == ToneForm::ChaoLetters;
}

ToneForm ClassifyTone(std::u16string_view value)
{
    // The combining low line is ignored. The first form seen sets the result, and any later,
    // different form makes it Mixed, but a single unrecognised code point makes the whole value
    // Other. Empty text gives None. Plain 5 followed by superscript 5 gives Mixed.
    ToneForm seen = ToneForm::None;
    bool other = false;
    ForEachCodePoint(value, [&](char32_t cp) {
        ToneForm form = ToneForm::Other;
        if (cp == kCombiningLowLine)
            return;
        if (PitchDigit(cp, form) < 0) {
            if (IsCircledNumber(cp))
                form = ToneForm::Circled;
            else if (IsIdeograph(cp))
                form = ToneForm::CategoryName;
            else
                other = true;
        }
        if (seen == ToneForm::None)
            seen = form;
        else if (seen != form)
            seen = ToneForm::Mixed;
    });
    if (other)
        return ToneForm::Other;
    return seen;
}

std::optional<std::u16string> ConvertTone(std::u16string_view value, ToneForm target)
{
    // Each code point is written again in the target form through its pitch digit, and the low
    // line is carried over unchanged. Any code point without a pitch digit fails the whole value.
    // The default branch is ChaoLetters, which exist only for 1 to 5, so "55" gives two letters
    // while "06" fails.
    if (!IsPitchForm(target) || value.empty())
        return std::nullopt;
    std::u16string out;
    bool ok = true;
    ForEachCodePoint(value, [&](char32_t cp) {
        if (cp == kCombiningLowLine) {
            AppendCodePoint(out, cp);
            return;
        }
        ToneForm form{};
        const int d = PitchDigit(cp, form);
        if (d < 0) {
            ok = false;
            return;
        }
        switch (target) {
        case ToneForm::Digits: AppendCodePoint(out, static_cast<char32_t>(u'0' + d)); break;
        case ToneForm::Superscript: AppendCodePoint(out, kSuperscript[d]); break;
        case ToneForm::Subscript: AppendCodePoint(out, static_cast<char32_t>(0x2080 + d)); break;
        default:
            if (d < 1 || d > 5)
                ok = false;
            else
                AppendCodePoint(out, static_cast<char32_t>(0x02E5 + (5 - d)));
        }
    });
    if (!ok)
        return std::nullopt;
    return out;
}

// ---- the character field ----

std::u16string BareCharacter(std::u16string_view zimu)
{
    // Drops brackets and everything between them, at any depth, along with space-like and
    // invisible code points, so "字 (注)" gives "字". A close bracket with no open bracket before it
    // is kept, and an open bracket that is never closed drops the rest of the value.
    int depth = 0;
    return Filtered(zimu, [&](char32_t cp) {
        if (IsOpenBracket(cp)) {
            ++depth;
            return false;
        }
        if (IsCloseBracket(cp) && depth > 0) {
            --depth;
            return false;
        }
        return depth == 0 && !IsSpaceLike(cp) && !IsInvisible(cp);
    });
}

size_t CharacterCount(std::u16string_view zimu)
{
    const std::u16string bare = BareCharacter(zimu);
    size_t count = 0;
    bool first = true;
    bool description = false;
    // Counts the code points left by BareCharacter, skipping combining marks as IsCombiningMark
    // decides and variation selectors, so a base plus its modifiers counts once. A value that
    // starts with an ideographic description character counts as one character however many
    // components follow. Empty text gives 0.
    ForEachCodePoint(bare, [&](char32_t cp) {
        if (first && IsIdeographicDescription(cp))
            description = true;
        first = false;
        if (!IsCombiningMark(cp) && !IsVariationSelector(cp) && cp != 0x200D && cp != 0x200C)
            ++count;
    });
    return description && count > 0 ? 1 : count;
}

} // namespace quvelin
