#include "core/HomophoneOrder.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace quvelin {

namespace {

std::u16string_view At(const Column& column, size_t row) { return row < column.size() ? column[row] : std::u16string_view(); }

uint64_t HashOf(std::u16string_view text)
{
    uint64_t h = 14695981039346656037ull; // FNV-1a over the code units
    for (char16_t c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h ^ (h >> 29);
}

// Rank of each value by its first position in an order list: an
// open-addressing table, since every row looks up three keys.
class Ranking {
public:
    explicit Ranking(const Column& list)
    {
        size_t capacity = 16;
        while (capacity < list.size() * 2)
            capacity <<= 1;
        mask_ = capacity - 1;
        slots_.resize(capacity);
        for (size_t i = 0; i < list.size(); ++i) {
            const uint64_t h = HashOf(list[i]);
            for (size_t s = h & mask_;; s = (s + 1) & mask_) {
                Slot& slot = slots_[s];
                if (!slot.used) {
                    slot = {list[i], h, static_cast<uint32_t>(i), true};
                    break;
                }
                if (slot.hash == h && slot.value == list[i])
                    break; // a repeat: the first position stands
            }
        }
    }

    // False when the value is not in the list.
    bool Find(std::u16string_view value, uint32_t& rank) const
    {
        const uint64_t h = HashOf(value);
        for (size_t s = h & mask_;; s = (s + 1) & mask_) {
            const Slot& slot = slots_[s];
            if (!slot.used)
                return false;
            if (slot.hash == h && slot.value == value) {
                rank = slot.rank;
                return true;
            }
        }
    }

private:
    struct Slot {
        std::u16string_view value;
        uint64_t hash = 0;
        uint32_t rank = 0;
        bool used = false;
    };
    std::vector<Slot> slots_;
    size_t mask_ = 0;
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
    uint32_t rank[3]; // outer, middle, inner
    uint32_t row;
};

// Stable counting sort of `entries` by one of their ranks, all below `ranks`.
void SortByRank(std::vector<Entry>& entries, std::vector<Entry>& spare, int level, size_t ranks)
{
    std::vector<size_t> start(ranks + 1, 0);
    for (const Entry& e : entries)
        ++start[e.rank[level] + 1];
    for (size_t k = 1; k <= ranks; ++k)
        start[k] += start[k - 1];
    spare.resize(entries.size());
    for (const Entry& e : entries)
        spare[start[e.rank[level]]++] = e;
    entries.swap(spare);
}

} // namespace

std::vector<uint32_t> SortedRows(const WorkingTables& tables, SortMode mode)
{
    const size_t n = tables.YunArray.size();
    std::vector<Entry> taken;
    if (const auto keys = SortKeysOf(mode)) {
        const Column* lists[3] = {&OrderListOf(tables, keys->outer), &OrderListOf(tables, keys->middle),
                                  &OrderListOf(tables, keys->inner)};
        const Ranking rankings[3] = {Ranking(*lists[0]), Ranking(*lists[1]), Ranking(*lists[2])};
        const Column* columns[3] = {&LoadedColumnOf(tables, keys->outer), &LoadedColumnOf(tables, keys->middle),
                                    &LoadedColumnOf(tables, keys->inner)};
        taken.reserve(n);
        for (size_t r = 0; r < n; ++r) {
            if (tables.YunArray[r].empty())
                continue; // an empty final is never taken
            Entry e{{0, 0, 0}, static_cast<uint32_t>(r)};
            if (rankings[0].Find(At(*columns[0], r), e.rank[0]) && rankings[1].Find(At(*columns[1], r), e.rank[1])
                && rankings[2].Find(At(*columns[2], r), e.rank[2]))
                taken.push_back(e);
        }
        // Rows are in read order; stable passes from the inner key outwards
        // order them by the rank triple and keep equal triples in read order.
        std::vector<Entry> spare;
        if (!taken.empty())
            for (int level = 2; level >= 0; --level)
                SortByRank(taken, spare, level, lists[level]->size());
    }

    std::vector<uint32_t> rows(taken.size());
    for (size_t k = 0; k < taken.size(); ++k)
        rows[k] = taken[k].row;
    return rows;
}

int BuildSortedTable(WorkingTables& tables, SortMode mode)
{
    // The sorted columns are spans of the loaded columns' text: no value is copied.
    const std::vector<uint32_t> rows = SortedRows(tables, mode);
    tables.SortedTable[kSortedID] = tables.IDArray.Gather(rows);
    tables.SortedTable[kSortedZimu] = tables.ZimuArray.Gather(rows);
    tables.SortedTable[kSortedYun] = tables.YunArray.Gather(rows);
    tables.SortedTable[kSortedSheng] = tables.ShengArray.Gather(rows);
    tables.SortedTable[kSortedDiao] = tables.DiaoArray.Gather(rows);
    return static_cast<int>(rows.size());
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
