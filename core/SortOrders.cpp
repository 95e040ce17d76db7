#include "core/SortOrders.h"

#include "core/Text.h"

namespace quvelin {

const std::array<std::u16string, 6>& SortModeTexts()
{
    // The dash between the keys is the full-width hyphen-minus U+FF0D.
    static const std::array<std::u16string, 6> texts = {
        u"韵\uFF0D声\uFF0D调", u"韵\uFF0D调\uFF0D声", u"声\uFF0D韵\uFF0D调",
        u"声\uFF0D调\uFF0D韵", u"调\uFF0D韵\uFF0D声", u"调\uFF0D声\uFF0D韵",
    };
    return texts;
}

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

Column SplitOrderText(std::u16string_view text)
{
    const std::u16string trimmed = Trim(text);
    Column items;
    std::u16string current;
    for (char16_t c : trimmed) {
        if (c == u' ' || c == u'\u3000' || c == u'\0') {
            if (!current.empty()) {
                items.push_back(std::move(current));
                current.clear();
            }
        } else if (c <= u' ') {
            // Line breaks, tabs and other controls vanish without ending the item.
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty())
        items.push_back(std::move(current));
    return items;
}

std::u16string ReadSortOrders(WorkingTables& tables, std::u16string_view shengText, std::u16string_view yunText,
                              std::u16string_view diaoText, std::u16string_view modeText)
{
    tables.pxShengArray = SplitOrderText(shengText);
    tables.pxYunArray = SplitOrderText(yunText);
    tables.pxDiaoArray = SplitOrderText(diaoText);

    auto digits = [](size_t n) {
        const std::string s = std::to_string(n);
        return std::u16string(s.begin(), s.end());
    };
    std::u16string report = u"排序声、韵、调的个数分别是\r\n";
    report += digits(tables.pxShengArray.size());
    report += u'-';
    report += digits(tables.pxYunArray.size());
    report += u'-';
    report += digits(tables.pxDiaoArray.size());
    report += u"\r\n";
    report += u"您选择的排序方式为\uFF1A";
    report += modeText;
    return report;
}

} // namespace quvelin
