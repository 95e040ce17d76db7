#pragma once
// What the data checker finds in a load: each finding names its kind, the
// field, the value as it stands, every record (row of the loaded columns)
// holding it, and, where one can be made, the value to put instead. Words
// for all of it are made by the window and the command line.

#include "core/WorkingTables.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quvelin {

// In the order the report lists them. New kinds go at the end.
enum class FindingKind : uint8_t {
    BlankID,
    BlankCharacter,
    BlankInitial,
    BlankFinal,
    BlankTone,
    SeveralCharacters,  // the character field holds more than one character outside brackets
    LeftOut,            // the sort would leave the entry out; detail: one LeftOutReason bit
    DuplicateID,
    DuplicateEntry,     // the same character with the same reading (and notes) twice
    SeveralReadings,    // one character, several readings (多音字): information
    LookAlike,          // an inventory item that looks like another one
    FullWidth,          // full-width digits, letters or brackets
    StraySpace,         // a space of any width inside or around the value
    InvisibleCharacter, // zero-width, direction or control characters
    PrivateUse,         // private-use code points (legacy IPA fonts, made-up characters)
    MixedToneForms,     // the tone written in another form than most tones; detail: its ToneForm
    ToneAsDecimal,      // "33.0": a spreadsheet took the tone for a number
    ToneAsDate,         // "2023-05-01": a spreadsheet took the tone for a date
    RareCombination,    // a combination seen once though its parts are common: information
};
inline constexpr int kFindingKindCount = 19;

// The field a finding is about. Reading is initial, final and tone together.
enum class FindingField : uint8_t { ID, Character, Initial, Final, Tone, Note, Reading };
inline constexpr int kFindingFieldCount = 7;

// Kinds that point at something worth a look rather than a fault.
bool IsInformation(FindingKind kind);

// How a tone value is written.
enum class ToneForm : uint8_t {
    None,         // blank
    Digits,       // 55
    Superscript,  // ⁵⁵
    Subscript,    // ₅₅
    ChaoLetters,  // ˥˥
    Circled,      // ① (a category number, not a pitch)
    CategoryName, // 阴平 (a category name, not a pitch)
    Mixed,        // two of the forms above in one value
    Other,        // anything else
};

struct Finding {
    FindingKind kind{};
    FindingField field{};
    // The value as loaded. For Reading: initial, final (and tone) joined.
    std::u16string value;
    // Every row of the loaded columns it concerns, ascending.
    std::vector<uint32_t> rows;
    // The value to put instead, when one can be made without asking.
    std::optional<std::u16string> replacement;
    // What the words need besides: the item it looks like (LookAlike), the
    // readings (SeveralReadings, DuplicateEntry: initial, final, tone), the
    // parts (RareCombination), a commoner tone of the usual form
    // (MixedToneForms), the other reading of a date (ToneAsDate).
    std::vector<std::u16string> related;
    // LeftOut: the LeftOutReason bit; MixedToneForms: the value's ToneForm;
    // RareCombination: 0 for initial+final, 1 for initial+final+tone.
    uint8_t detail = 0;

    friend bool operator==(const Finding&, const Finding&) = default;
};

struct CheckOptions {
    // A combination seen once is listed when its parts are common enough
    // that chance alone would give it at least this many records.
    double rareExpected = 5.0;
    // Example characters per item in the statistics.
    size_t examples = 5;
};

// Every finding that needs no Unicode tables beyond the core's: blanks,
// several characters, entries the sort leaves out (only when an order list
// is set), duplicates, several readings, full-width forms, stray spaces,
// invisible and private-use characters, tone forms, decimals and dates, rare
// combinations. Sorted as SortFindings sorts. Linear in the records (hash
// lookups), plus the distinct values.
std::vector<Finding> CoreFindings(const WorkingTables& tables, const CheckOptions& options = {});

// The entries BuildSortedTable would leave out with the current order lists,
// grouped by field, value and reason.
std::vector<Finding> LeftOutFindings(const WorkingTables& tables);

// Orders findings by kind, then field, then first row.
void SortFindings(std::vector<Finding>& findings);

// The loaded column a field names; nullptr for Reading, and for Note when
// no notes were loaded.
const Column* ColumnOf(const WorkingTables& tables, FindingField field);

} // namespace quvelin
