#pragma once
// The entries a sort leaves out, and why: the user sees only a lower count
// otherwise. Every mode takes the same entries, so the reasons do not
// depend on the mode.

#include "core/WorkingTables.h"

#include <cstdint>
#include <vector>

namespace quvelin {

// Why one entry is left out; several may hold at once.
enum LeftOutReason : uint8_t {
    kBlankFinal = 1 << 0,
    kFinalNotListed = 1 << 1,   // a final that is not in the finals' order
    kBlankInitial = 1 << 2,
    kInitialNotListed = 1 << 3,
    kBlankTone = 1 << 4,
    kToneNotListed = 1 << 5,
};

struct LeftOutEntry {
    uint32_t row;    // index into the loaded columns
    uint8_t reasons; // LeftOutReason bits, never 0
};

// Every loaded entry that BuildSortedTable would not take with the current
// order lists, in row order. Linear in the rows plus the lists.
std::vector<LeftOutEntry> LeftOutEntries(const WorkingTables& tables);

} // namespace quvelin
