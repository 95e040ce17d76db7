#pragma once
// How often each initial, final and tone occurs, with a few example
// characters: the first thing a linguist looks at to see whether an item is
// real or a slip.

#include "core/WorkingTables.h"

#include <cstddef>
#include <string>
#include <vector>

namespace quvelin {

struct ItemStatistics {
    std::u16string item;
    size_t count = 0;                   // records holding it
    std::vector<std::u16string> examples; // the first distinct characters, in load order
    friend bool operator==(const ItemStatistics&, const ItemStatistics&) = default;
};

struct Statistics {
    // Each in order of first occurrence, as step 2 lists them; blanks left out.
    std::vector<ItemStatistics> initials, finals, tones;
};

// Linear in the records; `examples` characters at most per item.
Statistics ComputeStatistics(const WorkingTables& tables, size_t examples = 5);

} // namespace quvelin
