#pragma once
// Text rules shared by every step: readings are UTF-16 and compared code unit
// by code unit; trimming removes only code units up to U+0020, so an
// ideographic space (U+3000) a linguist typed on purpose stays.

#include <optional>
#include <string>
#include <string_view>

namespace quvelin {

// Removes leading and trailing code units <= U+0020.
std::u16string Trim(std::u16string_view text);

// True when nothing remains after Trim.
bool IsBlank(std::u16string_view text);

// Exact code-unit equality: no case folding, no normalisation.
inline bool SameText(std::u16string_view a, std::u16string_view b) { return a == b; }

// Equal when A-Z and a-z are taken as one; every other unit compared as is
// (field and table names as a user types them).
bool SameIgnoringAsciiCase(std::u16string_view a, std::u16string_view b);

// Conversions at the edges of the program (file names, the reader's pipe).
// Invalid sequences become U+FFFD.
std::u16string FromUtf8(std::string_view utf8);
std::string ToUtf8(std::u16string_view utf16);

// Strict UTF-8 to UTF-16: nullopt on any malformed, overlong or surrogate
// sequence, for input that must be rejected rather than guessed at.
std::optional<std::u16string> DecodeUtf8(std::string_view utf8);
// Whether DecodeUtf8 would succeed, without decoding.
bool IsUtf8(std::string_view utf8);

} // namespace quvelin
