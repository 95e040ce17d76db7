#include "core/Inventory.h"

#include "core/Text.h"

#include <string_view>
#include <unordered_set>

namespace quvelin {

Column CollectDistinct(Column& copy, const Column& loaded)
{
    // One pass with a set of the values already kept: a value's first row
    // stays, every later row holding the same text is emptied. The views point
    // into entries that are never changed again in this pass.
    Column distinct;
    std::unordered_set<std::u16string_view> seen;
    seen.reserve(64);
    for (size_t p = 0; p < copy.size(); ++p) {
        std::u16string& value = copy[p];
        if (IsBlank(value))
            continue;
        if (!seen.insert(std::u16string_view(value)).second) {
            value.clear();
            continue;
        }
        // After a completed load a non-blank copy entry equals the loaded one.
        distinct.push_back(p < loaded.size() ? loaded[p] : value);
    }
    return distinct;
}

namespace {
std::u16string JoinWithLeadingSpaces(const Column& items)
{
    size_t size = 0;
    for (const auto& item : items)
        size += item.size() + 1;
    std::u16string text;
    text.reserve(size);
    for (const auto& item : items) {
        text += u' ';
        text += item;
    }
    return text;
}
} // namespace

std::optional<InventoryTexts> AnalyseSYD(WorkingTables& tables)
{
    if (tables.YunCopy.size() < 8)
        return std::nullopt;
    const Column finals = CollectDistinct(tables.YunCopy, tables.YunArray);
    const Column initials = CollectDistinct(tables.ShengCopy, tables.ShengArray);
    const Column tones = CollectDistinct(tables.DiaoCopy, tables.DiaoArray);
    return InventoryTexts{JoinWithLeadingSpaces(initials), JoinWithLeadingSpaces(finals), JoinWithLeadingSpaces(tones)};
}

} // namespace quvelin
