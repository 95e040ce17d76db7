#pragma once
// Text rules shared by every step: readings are UTF-16 and compared code unit
// by code unit; trimming removes only code units up to U+0020, so an
// ideographic space (U+3000) a linguist typed on purpose stays.

#include <string>
#include <string_view>

namespace quvelin {

// Removes leading and trailing code units <= U+0020.
std::u16string Trim(std::u16string_view text);

// True when nothing remains after Trim.
bool IsBlank(std::u16string_view text);

// Exact code-unit equality: no case folding, no normalisation.
inline bool SameText(std::u16string_view a, std::u16string_view b) { return a == b; }

// Conversions at the edges of the program (file names, the reader's pipe).
// Invalid sequences become U+FFFD.
std::u16string FromUtf8(std::string_view utf8);
std::string ToUtf8(std::u16string_view utf16);

} // namespace quvelin
