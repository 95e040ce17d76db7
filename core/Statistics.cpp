#include "core/Statistics.h"

#include "core/Text.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace quvelin {

namespace {

std::vector<ItemStatistics> ItemsOf(const Column& column, const Column& zimu, size_t examples)
{
    std::vector<ItemStatistics> items;
    std::unordered_map<std::u16string_view, size_t> index;
    for (size_t r = 0; r < column.size(); ++r) {
        const std::u16string_view value = column[r];
        if (IsBlank(value))
            continue;
        const auto [it, added] = index.try_emplace(value, items.size());
        if (added)
            items.push_back({std::u16string(value), 0, {}});
        ItemStatistics& item = items[it->second];
        ++item.count;
        const std::u16string_view character = r < zimu.size() ? zimu[r] : std::u16string_view();
        if (item.examples.size() < examples && !IsBlank(character)
            && std::find(item.examples.begin(), item.examples.end(), character) == item.examples.end())
            item.examples.emplace_back(character);
    }
    return items;
}

} // namespace

Statistics ComputeStatistics(const WorkingTables& tables, size_t examples)
{
    Statistics s;
    s.initials = ItemsOf(tables.ShengArray, tables.ZimuArray, examples);
    s.finals = ItemsOf(tables.YunArray, tables.ZimuArray, examples);
    s.tones = ItemsOf(tables.DiaoArray, tables.ZimuArray, examples);
    return s;
}

} // namespace quvelin
