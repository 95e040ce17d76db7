/*
 * Counts how often each non-blank initial, final and tone occurs and gathers a few example
 * characters for each. The three columns are scanned separately against the same character column.
 */
#include "core/Statistics.h"

#include "core/FlatIndex.h"
#include "core/Text.h"

#include <algorithm>
#include <string_view>

namespace quvelin {

namespace {

std::vector<ItemStatistics> ItemsOf(const Column& column, const Column& zimu, size_t examples)
{
    std::vector<ItemStatistics> items;
    FlatIndex<std::u16string_view, TextHash> index;
    for (size_t r = 0; r < column.size(); ++r) {
        const std::u16string_view value = column[r];
        if (IsBlank(value))
            continue;
        bool added = false;
        // A value new to the index is appended at once, so items keep the order of first
        // occurrence.
        const uint32_t i = index.Insert(value, added);
        if (added)
            items.push_back({std::u16string(value), 0, {}});
        ItemStatistics& item = items[i];
        ++item.count;
        // A missing or blank character adds no example, and duplicates are skipped. Collection
        // stops at the limit, so a limit of 0 gives none.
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
