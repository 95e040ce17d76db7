/*
 * Lists the loaded rows a sort drops and why. Each order list is turned into a set once, then
 * every row's final, initial and tone are each tested for being blank or absent from their list.
 */
#include "core/LeftOut.h"

#include <string_view>
#include <unordered_set>

namespace quvelin {

namespace {
using Set = std::unordered_set<std::u16string_view>;

Set ItemsOf(const Column& list)
{
    Set set;
    set.reserve(list.size() * 2);
    for (std::u16string_view item : list)
        set.insert(item);
    return set;
}

// A row past the end of a shorter column reads as blank.
std::u16string_view At(const Column& column, size_t row) { return row < column.size() ? column[row] : std::u16string_view(); }
} // namespace

std::vector<LeftOutEntry> LeftOutEntries(const WorkingTables& tables)
{
    const Set finals = ItemsOf(tables.pxYunArray), initials = ItemsOf(tables.pxShengArray),
              tones = ItemsOf(tables.pxDiaoArray);
    std::vector<LeftOutEntry> out;
    // The row count is the finals column's length, as in the sort.
    const size_t n = tables.YunArray.size();
    for (size_t r = 0; r < n; ++r) {
        const std::u16string_view yun = At(tables.YunArray, r), sheng = At(tables.ShengArray, r),
                                  diao = At(tables.DiaoArray, r);
        uint8_t reasons = 0;
        // The order lists never hold an empty item, so a blank value is never listed.
        if (yun.empty())
            reasons |= kBlankFinal;
        else if (!finals.contains(yun))
            reasons |= kFinalNotListed;
        if (sheng.empty())
            reasons |= kBlankInitial;
        else if (!initials.contains(sheng))
            reasons |= kInitialNotListed;
        if (diao.empty())
            reasons |= kBlankTone;
        else if (!tones.contains(diao))
            reasons |= kToneNotListed;
        // Only rows with a reason are kept; a row with an unlisted final and a blank tone has
        // reasons 2 | 16 = 18.
        if (reasons)
            out.push_back({static_cast<uint32_t>(r), reasons});
    }
    return out;
}

} // namespace quvelin
