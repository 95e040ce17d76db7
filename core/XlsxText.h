#pragma once
// Text in an .xlsx cell: the file format reads "_xHHHH_" as the character
// U+HHHH, so a value that holds such a run literally must have its
// underscore escaped, and characters XML cannot hold are written that way.

#include <string>
#include <string_view>

namespace quvelin {

// True when `text` at `i` reads as an escape: "_x" or "_X", four hex digits, "_".
bool LooksLikeXlsxEscape(std::u16string_view text, size_t i);

// The escape of one code unit: "_x0001_".
std::u16string XlsxEscape(char16_t unit);

// `text` with the underscore of every run that looks like an escape written
// as "_x005F_", so that a reader shows the run as it was. Linear.
std::u16string ProtectXlsxEscapes(std::u16string_view text);

} // namespace quvelin
