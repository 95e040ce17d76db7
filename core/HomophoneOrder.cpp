#include "core/HomophoneOrder.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quvelin {

namespace {

const std::u16string kNoValue;

const std::u16string& At(const Column& column, size_t row) { return row < column.size() ? column[row] : kNoValue; }

// Rank of each value by its first position in an order list.
class Ranking {
public:
    explicit Ranking(const Column& list)
    {
        ranks_.reserve(list.size());
        for (size_t i = 0; i < list.size(); ++i)
            ranks_.emplace(std::u16string_view(list[i]), static_cast<uint32_t>(i)); // keeps the first
    }
    // False when the value is not in the list.
    bool Find(std::u16string_view value, uint32_t& rank) const
    {
        const auto it = ranks_.find(value);
        if (it == ranks_.end())
            return false;
        rank = it->second;
        return true;
    }

private:
    std::unordered_map<std::u16string_view, uint32_t> ranks_;
};

const Column& LoadedColumnOf(const WorkingTables& t, SortedColumn key)
{
    return key == kSortedYun ? t.YunArray : key == kSortedSheng ? t.ShengArray : t.DiaoArray;
}

const Column& OrderListOf(const WorkingTables& t, SortedColumn key)
{
    return key == kSortedYun ? t.pxYunArray : key == kSortedSheng ? t.pxShengArray : t.pxDiaoArray;
}

struct Entry {
    uint32_t outer, middle, inner, row;
    bool operator<(const Entry& o) const
    {
        if (outer != o.outer)
            return outer < o.outer;
        if (middle != o.middle)
            return middle < o.middle;
        if (inner != o.inner)
            return inner < o.inner;
        return row < o.row; // equal keys keep the order in which the records were read
    }
};

} // namespace

int BuildSortedTable(WorkingTables& tables, SortMode mode)
{
    const size_t n = tables.YunArray.size();
    std::vector<Entry> taken;
    if (const auto keys = SortKeysOf(mode)) {
        const Ranking outer(OrderListOf(tables, keys->outer));
        const Ranking middle(OrderListOf(tables, keys->middle));
        const Ranking inner(OrderListOf(tables, keys->inner));
        const Column& outerCol = LoadedColumnOf(tables, keys->outer);
        const Column& middleCol = LoadedColumnOf(tables, keys->middle);
        const Column& innerCol = LoadedColumnOf(tables, keys->inner);
        taken.reserve(n);
        for (size_t r = 0; r < n; ++r) {
            if (tables.YunArray[r].empty())
                continue; // an empty final is never taken
            Entry e{0, 0, 0, static_cast<uint32_t>(r)};
            if (outer.Find(At(outerCol, r), e.outer) && middle.Find(At(middleCol, r), e.middle)
                && inner.Find(At(innerCol, r), e.inner))
                taken.push_back(e);
        }
        std::sort(taken.begin(), taken.end());
    }

    std::array<Column, 5> sorted;
    for (auto& column : sorted)
        column.reserve(taken.size());
    for (const Entry& e : taken) {
        sorted[kSortedID].push_back(At(tables.IDArray, e.row));
        sorted[kSortedZimu].push_back(At(tables.ZimuArray, e.row));
        sorted[kSortedYun].push_back(tables.YunArray[e.row]);
        sorted[kSortedSheng].push_back(At(tables.ShengArray, e.row));
        sorted[kSortedDiao].push_back(At(tables.DiaoArray, e.row));
    }
    tables.SortedTable = std::move(sorted);
    return static_cast<int>(taken.size());
}

std::u16string FormatSortedTable(const WorkingTables& tables)
{
    const auto& t = tables.SortedTable;
    const size_t rows = t[kSortedYun].size();
    static const int kTextOrder[5] = {kSortedID, kSortedZimu, kSortedSheng, kSortedYun, kSortedDiao};

    std::u16string text = u"ID,字目,声,韵,调";
    size_t size = text.size();
    for (size_t r = 0; r < rows; ++r)
        for (int c : kTextOrder)
            size += At(t[c], r).size() + 1;
    text.reserve(size + rows);
    for (size_t r = 0; r < rows; ++r) {
        text += u"\r\n";
        for (int i = 0; i < 5; ++i) {
            if (i > 0)
                text += u',';
            text += At(t[kTextOrder[i]], r);
        }
    }
    return text;
}

} // namespace quvelin
