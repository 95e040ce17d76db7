#pragma once
// Tone categories (调类) and the styles a tone is printed in.

#include "core/Column.h"
#include "core/Result.h"

#include <string>
#include <string_view>
#include <vector>

namespace quvelin {

enum class ToneStyle {
    Bracket,     // "[55]", as step 5 writes it
    Plain,       // "55"
    Superscript, // "⁵⁵" (a real superscript where the format has one)
    Category,    // "[1]", the category number from the tone table
    Circled,     // "①"
    Letters,     // "˥˥", Chao's tone letters
};

struct ToneCategory {
    std::u16string value; // the tone as stored
    int number = 0;       // 1 and up
    std::u16string name;  // "阴平", may be empty
};

// Each stored tone value with its category. Values are unique.
struct ToneTable {
    std::vector<ToneCategory> entries;

    // The category of a stored value, or nullptr.
    const ToneCategory* Find(std::u16string_view value) const;
};

// A table with one category per distinct item of the tones' order, numbered
// 1, 2, ... in that order, with no names: what the user starts editing from.
ToneTable DefaultToneTable(const Column& toneOrder);

struct ToneTableError {
    enum Kind {
        MissingNumber,  // a line without a tab and a number
        BadNumber,      // the number is not 1 to 99
        DuplicateValue, // a value given on an earlier line again
        BlankValue,
    };
    Kind kind;
    size_t line;           // 1-based
    std::u16string text;   // the line's value or number
};

// Reads lines "VALUE<TAB>NUMBER<TAB>NAME" (the name may be left out; CR LF
// or LF; blank lines skipped). Values and names are trimmed.
Result<ToneTable, ToneTableError> ParseToneTable(std::u16string_view text);

// The table in the same form, LF-separated.
std::u16string FormatToneTable(const ToneTable& table);

// The circled number ①..㊿ for 1 to 50, else the number in parentheses.
std::u16string CircledNumber(int number);

// Digits as superscript digits (⁵⁵); other code units unchanged.
std::u16string SuperscriptDigits(std::u16string_view text);

// Pitch digits 1 to 5 as Chao's tone letters (˩˨˧˦˥); a value with any
// other code unit is returned as it is.
std::u16string ToneLetters(std::u16string_view text);

// A tone value in a style. `inner` marks the position of the inner key of a
// syllable line, the only place where the bracketed styles put brackets (as
// step 5 does). A value without a category in the table is written as
// stored, bracketed when inner, in the category styles.
std::u16string StyleTone(std::u16string_view value, ToneStyle style, const ToneTable& table, bool inner);

} // namespace quvelin
