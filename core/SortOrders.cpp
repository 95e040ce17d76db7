#include "core/SortOrders.h"

#include "core/Text.h"

namespace quvelin {

std::optional<SortKeys> SortKeysOf(SortMode mode)
{
    switch (mode) {
    case 0: return SortKeys{kSortedYun, kSortedSheng, kSortedDiao};
    case 1: return SortKeys{kSortedYun, kSortedDiao, kSortedSheng};
    case 2: return SortKeys{kSortedSheng, kSortedYun, kSortedDiao};
    case 3: return SortKeys{kSortedSheng, kSortedDiao, kSortedYun};
    case 4: return SortKeys{kSortedDiao, kSortedYun, kSortedSheng};
    case 5: return SortKeys{kSortedDiao, kSortedSheng, kSortedYun};
    default: return std::nullopt;
    }
}

namespace {
// A column pasted from a spreadsheet or one item per line must stay
// separate items, so tabs and line breaks part items as spaces do.
bool Separates(char16_t c)
{
    switch (c) {
    case u' ': case u'\u3000': case u'\0':
    case u'\t': case u'\n': case u'\v': case u'\f': case u'\r':
        return true;
    default:
        return false;
    }
}
} // namespace

Column SplitOrderText(std::u16string_view text)
{
    Column items;
    std::u16string current;
    for (char16_t c : text) {
        if (Separates(c)) {
            if (!current.empty()) {
                items.push_back(current);
                current.clear();
            }
        } else if (c < u' ') {
            // Other control characters vanish without ending the item.
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty())
        items.push_back(current);
    return items;
}

OrderCounts ReadSortOrders(WorkingTables& tables, std::u16string_view shengText, std::u16string_view yunText,
                           std::u16string_view diaoText)
{
    tables.pxShengArray = SplitOrderText(shengText);
    tables.pxYunArray = SplitOrderText(yunText);
    tables.pxDiaoArray = SplitOrderText(diaoText);
    return {tables.pxShengArray.size(), tables.pxYunArray.size(), tables.pxDiaoArray.size()};
}

} // namespace quvelin
