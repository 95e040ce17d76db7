#include "core/Inventory.h"

#include "core/Text.h"

#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace quvelin {

Column CollectDistinct(Column& copy, const Column& loaded)
{
    // One pass with a set of the values already kept: a value's first row
    // stays, every later row holding the same text is emptied. Emptying an
    // entry leaves the text the views point into where it is.
    Column distinct;
    std::unordered_set<std::u16string_view> seen;
    seen.reserve(64);
    for (size_t p = 0; p < copy.size(); ++p) {
        const std::u16string_view value = copy[p];
        if (IsBlank(value))
            continue;
        if (!seen.insert(value).second) {
            copy.Clear(p);
            continue;
        }
        // After a completed load a non-blank copy entry equals the loaded one.
        distinct.push_back(p < loaded.size() ? loaded[p] : value);
    }
    return distinct;
}

std::u16string JoinWithLeadingSpaces(const Column& items)
{
    size_t size = 0;
    for (std::u16string_view item : items)
        size += item.size() + 1;
    std::u16string text;
    text.reserve(size);
    for (std::u16string_view item : items) {
        text += u' ';
        text += item;
    }
    return text;
}

std::optional<InventoryTexts> AnalyseSYD(WorkingTables& tables)
{
    if (tables.YunCopy.size() < 8)
        return std::nullopt;
    InventoryTexts result;
    result.finals = CollectDistinct(tables.YunCopy, tables.YunArray);
    result.initials = CollectDistinct(tables.ShengCopy, tables.ShengArray);
    result.tones = CollectDistinct(tables.DiaoCopy, tables.DiaoArray);
    result.sheng = JoinWithLeadingSpaces(result.initials);
    result.yun = JoinWithLeadingSpaces(result.finals);
    result.diao = JoinWithLeadingSpaces(result.tones);
    return result;
}

std::vector<size_t> CountOccurrences(const Column& values, const Column& items)
{
    std::unordered_map<std::u16string_view, size_t> index;
    index.reserve(items.size() * 2);
    for (size_t i = 0; i < items.size(); ++i)
        index.emplace(items[i], i); // a repeated item counts at its first place
    std::vector<size_t> counts(items.size(), 0);
    for (std::u16string_view v : values)
        if (const auto it = index.find(v); it != index.end())
            ++counts[it->second];
    return counts;
}

} // namespace quvelin
