/*
 * Fits a preset to an inventory. One pass sorts the preset's first occurrences into kept or
 * dropped, and a second pass appends the inventory items not yet placed.
 */
#include "core/OrderPreset.h"

#include <unordered_set>

namespace quvelin {

PresetFit FitPreset(const Column& preset, const Column& inventory)
{
    const std::unordered_set<std::u16string_view> has(inventory.begin(), inventory.end());
    std::unordered_set<std::u16string_view> placed;
    PresetFit fit;
    for (std::u16string_view item : preset) {
        if (!placed.insert(item).second)
            continue;
        if (has.contains(item))
            fit.order.push_back(item);
        else
            fit.dropped.push_back(item);
    }
    for (std::u16string_view item : inventory) {
        // Shares placed with the first pass, so no item is taken twice.
        if (placed.insert(item).second) {
            fit.order.push_back(item);
            fit.added.push_back(item);
        }
    }
    return fit;
}

} // namespace quvelin
