#pragma once
// Step 3: the user's arranged orders, and the six sort modes.

#include "core/WorkingTables.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace quvelin {

// Index of the selected item of a tab's mode box, 0 to 5: the outer, middle
// and inner key are final-initial-tone, final-tone-initial,
// initial-final-tone, initial-tone-final, tone-final-initial,
// tone-initial-final. Any other value is "no mode": steps 4 and 5 then
// produce nothing.
using SortMode = int;
inline constexpr int kSortModeCount = 6;

// The SortedTable columns of a mode's outer, middle and inner key.
struct SortKeys {
    SortedColumn outer, middle, inner;
};

// The key columns of a mode; nullopt for a value outside 0 to 5.
std::optional<SortKeys> SortKeysOf(SortMode mode);

// The items of one order pane: split at spaces of either width, tabs, line
// breaks and NUL; other control characters are dropped; empty items are
// never made.
Column SplitOrderText(std::u16string_view text);

struct OrderCounts {
    size_t initials = 0, finals = 0, tones = 0;
};

// Replaces the three order lists by the items of the three texts and
// returns how many items each got.
OrderCounts ReadSortOrders(WorkingTables& tables, std::u16string_view shengText, std::u16string_view yunText,
                           std::u16string_view diaoText);

} // namespace quvelin
