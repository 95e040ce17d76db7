/*
 * Computes the permutation that puts a column's rows in "order by" order. SortedRows first checks
 * the stored order with Compare and returns nothing when it already holds. Otherwise it groups row
 * numbers by rank in one counting pass, keeping stored order inside each group. It then sorts the
 * number group by radix sort on its unsigned keys, and the text group by a stable sort of keys
 * built once. Both sorts are stable, so rows that compare equal keep their stored order.
 */
#include "db/RecordOrder.h"

#include "db/ValueText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string>

namespace quvelin::db {

namespace {

// Compares two texts by their sort keys without making them.
int CompareText(std::u16string_view a, std::u16string_view b)
{
    // Equal units are skipped without folding, and the first pair whose sort units differ decides;
    // "ab" against "AB" folds 'A' to 'a', finds no difference and returns 0 on equal length. This
    // matches comparing the two TextSortKey strings, since a key has one unit per text unit.
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        if (a[i] == b[i])
            continue;
        const char16_t ka = TextSortUnit(a[i]), kb = TextSortUnit(b[i]);
        if (ka != kb)
            return ka < kb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Rank decides first; within numbers the unsigned keys decide, within texts CompareText, and rows
// of any other rank (NULLs) compare equal.
int Compare(const OrderKeys& keys, const Column& values, uint32_t x, uint32_t y)
{
    const uint8_t rx = keys.rank[x], ry = keys.rank[y];
    if (rx != ry)
        return rx < ry ? -1 : 1;
    if (rx == OrderKeys::kNumber)
        return keys.number[x] == keys.number[y] ? 0 : (keys.number[x] < keys.number[y] ? -1 : 1);
    if (rx == OrderKeys::kText)
        return CompareText(values[x], values[y]);
    return 0;
}

// Stable LSD radix sort of (key, row) pairs, 11 bits a pass; passes whose
// digit is the same for every key are left out.
template <class Key>
void RadixSort(std::vector<Key>& keys, std::vector<uint32_t>& rows)
{
    // This gives 3 passes for 32-bit keys and 6 for 64-bit keys, each with 2048 counters.
    constexpr int kBits = 11;
    constexpr size_t kBuckets = size_t{1} << kBits;
    constexpr int kPasses = (sizeof(Key) * 8 + kBits - 1) / kBits;
    const size_t n = keys.size();
    std::vector<std::array<uint32_t, kBuckets>> counts(kPasses);
    for (auto& c : counts)
        c.fill(0);
    // All histograms come from one scan, since how many keys have each digit does not depend on
    // the order earlier passes leave them in.
    for (Key k : keys)
        for (int p = 0; p < kPasses; ++p)
            ++counts[p][(k >> (p * kBits)) & (kBuckets - 1)];
    std::vector<Key> keysOut(n);
    std::vector<uint32_t> rowsOut(n);
    for (int p = 0; p < kPasses; ++p) {
        auto& c = counts[p];
        // One bucket holding all n keys means every key has this digit, so the pass would move
        // nothing.
        if (std::any_of(c.begin(), c.end(), [n](uint32_t v) { return v == n; }))
            continue;
        // Counts become starting offsets: counts 2, 0, 3 give offsets 0, 2, 2.
        uint32_t sum = 0;
        for (uint32_t& v : c) {
            const uint32_t here = v;
            v = sum;
            sum += here;
        }
        // Scanning in current order and filling each bucket upward keeps equal digits in their
        // earlier order, which LSD radix sort relies on.
        for (size_t i = 0; i < n; ++i) {
            const size_t to = c[(keys[i] >> (p * kBits)) & (kBuckets - 1)]++;
            keysOut[to] = keys[i];
            rowsOut[to] = rows[i];
        }
        // The output becomes the next pass's input, so after the last pass keys and rows hold the
        // result whichever buffers they now are.
        keys.swap(keysOut);
        rows.swap(rowsOut);
    }
}

// Sorts rows (all of rank number) by their keys, stably.
void SortNumbers(const OrderKeys& keys, uint32_t* first, uint32_t* last)
{
    const size_t n = static_cast<size_t>(last - first);
    if (n < 2)
        return;
    uint64_t low = UINT64_MAX, high = 0;
    bool sorted = true;
    for (size_t i = 0; i < n; ++i) {
        const uint64_t k = keys.number[first[i]];
        low = std::min(low, k);
        high = std::max(high, k);
        sorted = sorted && (i == 0 || keys.number[first[i - 1]] <= k);
    }
    if (sorted)
        return;
    std::vector<uint32_t> rows(first, last);
    // Keys are rebased on the smallest so that a narrow range uses 32-bit keys: keys 1000 to 1005
    // become 0 to 5, only the lowest digit varies, and the other two passes are skipped.
    if (high - low <= UINT32_MAX) {
        std::vector<uint32_t> k(n);
        for (size_t i = 0; i < n; ++i)
            k[i] = static_cast<uint32_t>(keys.number[first[i]] - low);
        RadixSort(k, rows);
    } else {
        std::vector<uint64_t> k(n);
        for (size_t i = 0; i < n; ++i)
            k[i] = keys.number[first[i]] - low;
        RadixSort(k, rows);
    }
    std::copy(rows.begin(), rows.end(), first);
}

// Sorts rows (all of rank text) by the sort keys of their values, stably.
void SortTexts(const Column& values, uint32_t* first, uint32_t* last)
{
    const size_t n = static_cast<size_t>(last - first);
    bool sorted = true;
    for (size_t i = 1; i < n && sorted; ++i)
        sorted = CompareText(values[first[i - 1]], values[first[i]]) <= 0;
    if (sorted)
        return;
    // The keys made once each, in one buffer, rather than at every comparison.
    std::u16string buffer;
    // Offsets are kept rather than views, because buffer may reallocate as it grows.
    std::vector<Column::Span> spans(n);
    for (size_t i = 0; i < n; ++i) {
        const size_t start = buffer.size();
        AppendTextSortKey(values[first[i]], buffer);
        spans[i] = {static_cast<uint32_t>(start), static_cast<uint32_t>(buffer.size() - start)};
    }
    std::vector<uint32_t> order(n);
    for (uint32_t i = 0; i < n; ++i)
        order[i] = i;
    const auto key = [&](uint32_t i) { return std::u16string_view(buffer).substr(spans[i].offset, spans[i].length); };
    // Views of char16_t compare by code unit, and TextSortUnit has already mapped those units;
    // stable_sort keeps equal keys in stored order.
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return key(a) < key(b); });
    std::vector<uint32_t> rows(first, last);
    // order[i] indexes the copy, because first is overwritten in place.
    for (size_t i = 0; i < n; ++i)
        first[i] = rows[order[i]];
}

} // namespace

std::vector<uint32_t> SortedRows(const OrderKeys& keys, const Column& values)
{
    const size_t n = keys.rank.size();
    bool sorted = true;
    for (size_t i = 1; i < n && sorted; ++i)
        sorted = Compare(keys, values, static_cast<uint32_t>(i - 1), static_cast<uint32_t>(i)) <= 0;
    // Empty also covers zero rows and one row.
    if (sorted)
        return {};

    // NULLs, numbers, texts: each group in stored order, then each sorted.
    std::array<size_t, 4> start{};
    // Rank r is counted in start[r + 1], so the prefix sums leave start[r] where group r begins;
    // ranks 2, 0, 1, 0 give start 0, 2, 3, 4 and rows 1, 3, 2, 0.
    for (uint8_t r : keys.rank)
        ++start[r + 1];
    for (size_t r = 1; r < start.size(); ++r)
        start[r] += start[r - 1];
    std::vector<uint32_t> rows(n);
    std::array<size_t, 3> next{start[0], start[1], start[2]};
    for (uint32_t i = 0; i < n; ++i)
        rows[next[keys.rank[i]]++] = i;
    SortNumbers(keys, rows.data() + start[1], rows.data() + start[2]);
    SortTexts(values, rows.data() + start[2], rows.data() + start[3]);
    return rows;
}

} // namespace quvelin::db
