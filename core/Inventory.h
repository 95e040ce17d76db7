#pragma once
// Step 2: the inventories of initials, finals and tones found in a load.

#include "core/WorkingTables.h"

#include <optional>
#include <string>

namespace quvelin {

struct InventoryTexts {
    std::u16string sheng; // initials text: each item preceded by one space
    std::u16string yun;   // finals text
    std::u16string diao;  // tones text
};

// The distinct non-blank values of `loaded`, in order of first occurrence;
// blanks in `copy` every later repeat. Every distinct value is kept.
Column CollectDistinct(Column& copy, const Column& loaded);

// Declines (nullopt) when YunCopy has fewer than 8 entries; otherwise
// collects finals, initials and tones and returns the three pane texts.
// Changes only the copies.
std::optional<InventoryTexts> AnalyseSYD(WorkingTables& tables);

} // namespace quvelin
