/*
 * Implements the text rules the steps share. Trimming and blank tests treat only code units up to
 * U+0020 as space. UTF-8 is read through a single decoder, DecodeOne, used by both the lenient and
 * the strict reader, and comparison can ignore ASCII case. FromUtf8 replaces each bad byte with
 * U+FFFD and moves on by one byte. DecodeUtf8 gives up at the first bad byte. IsUtf8 runs the same
 * checks without building any output.
 */
#include "core/Text.h"

namespace quvelin {

namespace {
// Control characters are trimmed along with the space. U+3000 and other spaces above U+0020 are
// not.
bool IsTrimmed(char16_t c) { return c <= u' '; }
} // namespace

std::u16string Trim(std::u16string_view text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsTrimmed(text[begin]))
        ++begin;
    // This loop stops at begin, so text that is all blank yields an empty string.
    while (end > begin && IsTrimmed(text[end - 1]))
        --end;
    return std::u16string(text.substr(begin, end - begin));
}

bool IsBlank(std::u16string_view text)
{
    // Empty text counts as blank.
    for (char16_t c : text)
        if (!IsTrimmed(c))
            return false;
    return true;
}

namespace {

// Decodes the sequence starting at s[i]; false when it is not well-formed
// UTF-8 (bad lead or continuation byte, overlong form, surrogate, beyond U+10FFFF).
bool DecodeOne(std::string_view s, size_t i, char32_t& cp, size_t& len)
{
    const auto c = static_cast<unsigned char>(s[i]);
    char32_t min = 0;
    if (c < 0x80) {
        cp = c;
        len = 1;
        return true;
    }
    // The lead byte fixes both the sequence length and the smallest code point that length may
    // encode, which is what rejects overlong forms. The two bytes C0 80 decode to 0, which is
    // below 0x80, so they fail.
    if ((c & 0xE0) == 0xC0) {
        cp = c & 0x1F;
        len = 2;
        min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        cp = c & 0x0F;
        len = 3;
        min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        cp = c & 0x07;
        len = 4;
        min = 0x10000;
    } else {
        return false;
    }
    // A sequence cut off by the end of the input fails instead of reading past it.
    if (i + len > s.size())
        return false;
    for (size_t k = 1; k < len; ++k) {
        const auto cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80)
            return false;
        cp = (cp << 6) | (cc & 0x3F);
    }
    return cp >= min && cp <= 0x10FFFF && !(cp >= 0xD800 && cp < 0xE000);
}

void AppendUtf16(std::u16string& out, char32_t cp)
{
    // Supplementary code points become a surrogate pair. U+1F600 minus 0x10000 is 0xF600, which
    // gives the high unit 0xD800 + 0x3D = 0xD83D and the low unit 0xDC00 + 0x200 = 0xDE00.
    if (cp >= 0x10000) {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(cp));
    }
}

} // namespace

std::u16string FromUtf8(std::string_view s)
{
    std::u16string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        char32_t cp = 0;
        size_t len = 0;
        if (DecodeOne(s, i, cp, len)) {
            AppendUtf16(out, cp);
            i += len;
        } else {
            out.push_back(u'\uFFFD');
            // Only one byte is skipped. The continuation bytes that follow a bad lead then fail as
            // leads themselves, so each of them gives its own U+FFFD.
            ++i;
        }
    }
    return out;
}

std::optional<std::u16string> DecodeUtf8(std::string_view s)
{
    std::u16string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        char32_t cp = 0;
        size_t len = 0;
        if (!DecodeOne(s, i, cp, len))
            return std::nullopt;
        AppendUtf16(out, cp);
        i += len;
    }
    return out;
}

bool IsUtf8(std::string_view s)
{
    for (size_t i = 0; i < s.size();) {
        // ASCII bytes skip the decoder. Every other byte goes through the same checks DecodeUtf8
        // uses.
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            ++i;
            continue;
        }
        char32_t cp = 0;
        size_t len = 0;
        if (!DecodeOne(s, i, cp, len))
            return false;
        i += len;
    }
    return true;
}

std::string ToUtf8(std::u16string_view s)
{
    std::string out;
    // Three bytes per unit is the most any single BMP unit needs, and a surrogate pair needs four
    // bytes for its two units, so the reserve covers every input.
    out.reserve(s.size() * 3);
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t cp = s[i];
        // A high surrogate followed by a low surrogate is combined into one code point and both
        // units are consumed. Any other surrogate falls to the next branch.
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp < 0xE000) {
            cp = 0xFFFD; // a lone surrogate has no UTF-8 form
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

bool SameIgnoringAsciiCase(std::u16string_view a, std::u16string_view b)
{
    // Only A to Z fold, by adding 32, so letters outside ASCII must match exactly.
    const auto fold = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (fold(a[i]) != fold(b[i]))
            return false;
    return true;
}

} // namespace quvelin
