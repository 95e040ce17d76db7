#pragma once
// Applying a saved order (a preset) to another table's inventory.

#include "core/Column.h"

namespace quvelin {

struct PresetFit {
    Column order;   // the preset's items the inventory has, in the preset's order, then the rest
    Column dropped; // the preset's items the inventory lacks, in the preset's order
    Column added;   // the inventory's items the preset lacks, in the inventory's order
};

// Keeps the preset's order for the items the table has, leaves out those it
// lacks and puts the table's other items at the end. Each item is taken once
// (a repeat in the preset is dropped silently). Linear in both lists.
PresetFit FitPreset(const Column& preset, const Column& inventory);

} // namespace quvelin
