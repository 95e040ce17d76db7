#include "core/NormalisedOrders.h"

#include "core/Inventory.h"
#include "core/SortOrders.h"

#include <unordered_map>
#include <unordered_set>

namespace quvelin {

std::u16string OrderTextAfterChanges(std::u16string_view paneText, const Column& inventory,
                                     std::span<const Change> changes, FindingField field)
{
    const Column items = SplitOrderText(paneText);
    if (items.empty())
        return std::u16string(paneText);

    // A value is replaced the same way in every cell; the first change of
    // each value names its replacement.
    std::unordered_map<std::u16string_view, std::u16string_view> renamed;
    for (const Change& change : changes)
        if (change.field == field)
            renamed.try_emplace(change.before, change.after);
    // Untouched values: the pane stays as the user typed it.
    if (renamed.empty())
        return std::u16string(paneText);

    Column result;
    std::unordered_set<std::u16string_view> listed;
    auto add = [&](std::u16string_view item) {
        if (!item.empty() && listed.insert(item).second)
            result.push_back(item);
    };
    for (size_t i = 0; i < items.size(); ++i) {
        const auto found = renamed.find(items[i]);
        add(found == renamed.end() ? items[i] : found->second);
    }
    for (size_t i = 0; i < inventory.size(); ++i)
        add(inventory[i]);
    return JoinWithLeadingSpaces(result);
}

} // namespace quvelin
