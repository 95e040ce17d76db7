#pragma once
// The character-level checks on one value and their mechanical fixes: what
// counts as a stray space, an invisible character, a private-use code point
// or a full-width form, and how tones are written. A value has a fault of
// one of these kinds exactly when the kind's fix changes it.

#include "core/Findings.h"

#include <optional>
#include <string>
#include <string_view>

namespace quvelin {

// Spaces other than the ASCII ones that loading trims: U+0020 inside a
// value, no-break and typographic spaces, U+3000.
bool IsSpaceLike(char32_t cp);
// Controls (C0, DEL, C1), zero-width characters, direction marks and
// isolates, the soft hyphen and the byte order mark.
bool IsInvisible(char32_t cp);
// The private-use area and the two private-use planes.
bool IsPrivateUse(char32_t cp);
// U+FF01 to U+FF5E, the full-width forms of ASCII.
bool IsFullWidthForm(char32_t cp);
// True when no code unit of `value` can be a stray space, an invisible,
// private-use or full-width character: none of the mechanical fixes
// changes it. The checker skips the fixes for such values.
bool IsPlainValue(std::u16string_view value);

// Which mechanical fixes apply to a field: invisible characters go from
// every field; stray spaces from all but the notes; full-width forms from the
// ID, initial, final and tone (a gloss in the character field may be set in
// full-width brackets); decimals from the tone.
bool ChecksStraySpace(FindingField field);
bool ChecksFullWidth(FindingField field);

std::u16string WithoutInvisible(std::u16string_view value);
// Removes every space-like code point; in the character field, spaces
// inside a bracketed gloss stay.
std::u16string WithoutStraySpaces(FindingField field, std::u16string_view value);
std::u16string ToHalfWidth(std::u16string_view value);
// "33.0" and "33.00" -> "33"; nullopt for anything else.
std::optional<std::u16string> ToneFromDecimal(std::u16string_view value);

// Every mechanical fix that applies to the field, in the order the
// normaliser applies them: invisible, spaces, full-width, decimal.
std::u16string CleanValue(FindingField field, std::u16string_view value);

// A tone a spreadsheet turned into a date ("2023-05-01", "5/1/2023",
// "5月1日", "1-May", a five-digit date serial). `likely` reads the month's
// digits then the day's ("51"), as a month-day date was typed; `other` the
// day's then the month's, when that is another tone of the digits 1 to 5.
// Either may be missing when no tone reads that way.
struct ToneDate {
    std::optional<std::u16string> likely, other;
};
std::optional<ToneDate> ToneFromDate(std::u16string_view value);
// The same for a loaded value, read without invisible characters, in
// half-width form and without spaces at its ends (a date keeps the space
// between day and time).
std::optional<ToneDate> ToneDateOf(std::u16string_view value);

ToneForm ClassifyTone(std::u16string_view value);
// The tone in another pitch form (digits, superscript, subscript, Chao
// letters); nullopt when the value is not a pitch or the form cannot hold
// it (Chao letters hold only 1 to 5). A combining low line, the mark of a
// checked tone, is kept.
std::optional<std::u16string> ConvertTone(std::u16string_view value, ToneForm target);
bool IsPitchForm(ToneForm form);

// The character field's text without bracketed glosses and spaces: the
// character itself.
std::u16string BareCharacter(std::u16string_view zimu);
// Characters outside brackets, counting a base with its combining marks and
// variation selectors as one, and an ideographic description sequence as
// one.
size_t CharacterCount(std::u16string_view zimu);

} // namespace quvelin
