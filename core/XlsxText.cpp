/*
 * Detects and writes the "_xHHHH_" runs of .xlsx cell text: one function tests for such a run at a
 * position, one formats a code unit as a run, and ProtectXlsxEscapes combines them to escape the
 * underscore that opens each literal run.
 */
#include "core/XlsxText.h"

#include <cstdio>

namespace quvelin {

namespace {
bool IsHex(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f'); }
} // namespace

bool LooksLikeXlsxEscape(std::u16string_view text, size_t i)
{
    // The length test comes first so that reading up to text[i + 6] stays inside the view;
    // "_x0041_" at i = 0 (size 7) passes it exactly.
    if (i + 7 > text.size() || text[i] != u'_' || (text[i + 1] != u'x' && text[i + 1] != u'X') || text[i + 6] != u'_')
        return false;
    return IsHex(text[i + 2]) && IsHex(text[i + 3]) && IsHex(text[i + 4]) && IsHex(text[i + 5]);
}

std::u16string XlsxEscape(char16_t unit)
{
    char buffer[16];
    // A 16-bit unit is at most FFFF, so "%04X" always yields four digits and the run is exactly
    // seven characters, the count the copy below takes.
    std::snprintf(buffer, sizeof buffer, "_x%04X_", static_cast<unsigned>(unit));
    return std::u16string(buffer, buffer + 7);
}

std::u16string ProtectXlsxEscapes(std::u16string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Only the underscore is replaced; the rest of the run is copied unit by unit on later
        // iterations, so "_x0041_" becomes "_x005F_x0041_".
        if (text[i] == u'_' && LooksLikeXlsxEscape(text, i))
            out += XlsxEscape(u'_');
        else
            out += text[i];
    }
    return out;
}

} // namespace quvelin
