#pragma once
// Step 2: the inventories of initials, finals and tones found in a load.

#include "core/WorkingTables.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace quvelin {

struct InventoryTexts {
    std::u16string sheng; // initials text: each item preceded by one space
    std::u16string yun;   // finals text
    std::u16string diao;  // tones text
    Column initials, finals, tones; // the same items as lists
};

// The distinct non-blank values of `loaded`, in order of first occurrence;
// blanks in `copy` every later repeat. Every distinct value is kept.
// Linear in the rows (one hash lookup each).
Column CollectDistinct(Column& copy, const Column& loaded);

// Declines (nullopt) when YunCopy has fewer than 8 entries; otherwise
// collects finals, initials and tones and returns the three pane texts.
// Changes only the copies.
std::optional<InventoryTexts> AnalyseSYD(WorkingTables& tables);

// How many entries of `values` equal each of `items` exactly. Linear.
std::vector<size_t> CountOccurrences(const Column& values, const Column& items);

// The text of a list as step 2 writes it: each item preceded by one space.
std::u16string JoinWithLeadingSpaces(const Column& items);

} // namespace quvelin
