#pragma once
// Step 3: the user's arranged orders, and the six sort modes.

#include "core/WorkingTables.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace quvelin {

// Index of the selected item of a tab's mode box, 0 to 5. Any other value
// is "no mode": steps 4 and 5 then produce nothing.
using SortMode = int;

// The mode box's items, in order ("韵－声－调" ...), with U+FF0D between keys.
const std::array<std::u16string, 6>& SortModeTexts();

// The SortedTable columns of a mode's outer, middle and inner key.
struct SortKeys {
    SortedColumn outer, middle, inner;
};

// The key columns of a mode; nullopt for a value outside 0 to 5.
std::optional<SortKeys> SortKeysOf(SortMode mode);

// The items of one order pane: split at U+0020, U+3000 and U+0000, empty
// items dropped.
Column SplitOrderText(std::u16string_view text);

// Replaces the three order lists by the items of the three texts and
// returns the report shown to the user.
std::u16string ReadSortOrders(WorkingTables& tables, std::u16string_view shengText, std::u16string_view yunText,
                              std::u16string_view diaoText, std::u16string_view modeText);

} // namespace quvelin
