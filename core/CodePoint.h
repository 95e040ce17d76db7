#pragma once
// Walking UTF-16 text by code point, for the checks that must see a
// character beyond the BMP (a private-use plane, an ideograph in plane 2)
// as one character. A lone surrogate is taken as a code point of its own.

#include <cstddef>
#include <string>
#include <string_view>

namespace quvelin {

// The code point starting at text[i]; `length` gets its code units (1 or 2).
inline char32_t CodePointAt(std::u16string_view text, size_t i, size_t& length)
{
    const char16_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
        length = 2;
        return 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
    }
    length = 1;
    return c;
}

inline void AppendCodePoint(std::u16string& out, char32_t cp)
{
    if (cp >= 0x10000) {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(cp));
    }
}

// Calls f(codePoint) for each code point of `text`, in order.
template <class F>
void ForEachCodePoint(std::u16string_view text, F&& f)
{
    for (size_t i = 0, n = 0; i < text.size(); i += n)
        f(CodePointAt(text, i, n));
}

// A combining mark that belongs to the character before it (diacritics of
// the IPA and their extensions, combining half marks).
inline bool IsCombiningMark(char32_t cp)
{
    return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x1AB0 && cp <= 0x1AFF) || (cp >= 0x1DC0 && cp <= 0x1DFF)
           || (cp >= 0x20D0 && cp <= 0x20FF) || (cp >= 0xFE20 && cp <= 0xFE2F);
}

} // namespace quvelin
