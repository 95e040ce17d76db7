/*
 * Reference versions of steps 2, 4 and 5 copy each compact Column into a vector of strings, run
 * plain nested scans on it and write the results back into the WorkingTables. BuildSortedTable
 * replaces SortedTable from the loaded columns and order lists. FormatVerticalTable first calls
 * ClearRepeats, which blanks repeated keys in SortedTable itself, and then lays the table out, so
 * later calls see what earlier ones left.
 */
#include "tests/core/LiteralOracle.h"

#include "core/Text.h"

#include <array>
#include <vector>

namespace quvelin::oracle {

namespace {

// The oracle keeps its own plain representation, one string per entry, so
// that it shares nothing with the compact columns it checks.
using Strings = std::vector<std::u16string>;

Strings ToStrings(const Column& column) { return Strings(column.begin(), column.end()); }
Column ToColumn(const Strings& strings) { return Column(strings); }

// Each non-blank slot of copy, read top to bottom, is a new value: its loaded counterpart joins
// the list and every later non-blank slot equal to the key is blanked. For example, copy a o a
// gives list a o and copy a o blank. loaded must be at least as long as copy.
Strings CollectDistinct(Strings& copy, const Strings& loaded, bool keyFromLoaded)
{
    Strings list;
    for (size_t p = 0; p < copy.size(); ++p) {
        if (IsBlank(copy[p]))
            continue;
        list.push_back(loaded[p]);
        // Tones take the key from the loaded column and the other two from copy; the two differ
        // only where copy no longer holds the loaded value.
        const std::u16string key = keyFromLoaded ? loaded[p] : copy[p];
        for (size_t i = p + 1; i < copy.size(); ++i) {
            if (!IsBlank(copy[i]) && copy[i] == key)
                copy[i] = u"";
        }
    }
    return list;
}

std::u16string Join(const Strings& list)
{
    std::u16string text;
    for (const auto& value : list)
        text += u" " + value;
    return text;
}

} // namespace

std::optional<InventoryTexts> AnalyseSYD(WorkingTables& t)
{
    // Only YunCopy's size is checked, and before anything is read or written, so a declined call
    // changes no copy.
    if (t.YunCopy.size() < 8)
        return std::nullopt;
    Strings yunCopy = ToStrings(t.YunCopy), shengCopy = ToStrings(t.ShengCopy), diaoCopy = ToStrings(t.DiaoCopy);
    const Strings finals = CollectDistinct(yunCopy, ToStrings(t.YunArray), false);
    const Strings initials = CollectDistinct(shengCopy, ToStrings(t.ShengArray), false);
    const Strings tones = CollectDistinct(diaoCopy, ToStrings(t.DiaoArray), true);
    t.YunCopy = ToColumn(yunCopy);
    t.ShengCopy = ToColumn(shengCopy);
    t.DiaoCopy = ToColumn(diaoCopy);
    InventoryTexts texts;
    texts.sheng = Join(initials);
    texts.yun = Join(finals);
    texts.diao = Join(tones);
    texts.initials = ToColumn(initials);
    texts.finals = ToColumn(finals);
    texts.tones = ToColumn(tones);
    return texts;
}

int BuildSortedTable(WorkingTables& t, SortMode mode)
{
    const size_t n = t.YunArray.size();
    std::array<Strings, 5> sorted;
    for (auto& column : sorted)
        column.assign(n, u"");
    Strings id(t.IDArray.begin(), t.IDArray.begin() + n);
    Strings zimu(t.ZimuArray.begin(), t.ZimuArray.begin() + n);
    Strings sheng(t.ShengArray.begin(), t.ShengArray.begin() + n);
    Strings yun(t.YunArray.begin(), t.YunArray.begin() + n);
    Strings diao(t.DiaoArray.begin(), t.DiaoArray.begin() + n);
    int count = 0;

    // Which list each loop runs over: 0 finals, 1 initials, 2 tones.
    static const int kLoops[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    if (mode >= 0 && mode <= 5) {
        const Strings lists[3] = {ToStrings(t.pxYunArray), ToStrings(t.pxShengArray), ToStrings(t.pxDiaoArray)};
        // Example: mode 1 is {0, 2, 1}, so finals run outermost, then tones, then initials.
        const Strings& outer = lists[kLoops[mode][0]];
        const Strings& middle = lists[kLoops[mode][1]];
        const Strings& inner = lists[kLoops[mode][2]];
        for (size_t a = 0; a < outer.size(); ++a)
            for (size_t b = 0; b < middle.size(); ++b)
                for (size_t c = 0; c < inner.size(); ++c) {
                    // current is indexed by key kind, not loop depth, so the tests below always
                    // compare final, initial and tone, whatever the mode.
                    const std::u16string* current[3];
                    current[kLoops[mode][0]] = &outer[a];
                    current[kLoops[mode][1]] = &middle[b];
                    current[kLoops[mode][2]] = &inner[c];
                    for (size_t r = 0; r < n; ++r) {
                        if (yun[r].empty())
                            continue;
                        if (yun[r] != *current[0])
                            continue;
                        if (sheng[r] != *current[1])
                            continue;
                        if (diao[r] != *current[2])
                            continue;
                        sorted[kSortedID][count] = id[r];
                        sorted[kSortedZimu][count] = zimu[r];
                        sorted[kSortedYun][count] = yun[r];
                        sorted[kSortedSheng][count] = sheng[r];
                        sorted[kSortedDiao][count] = diao[r];
                        ++count;
                        // Blanking the local final marks the row as taken, so a value repeated in
                        // a list cannot take it twice; rows with equal keys come out in load
                        // order.
                        yun[r] = u"";
                    }
                }
    }
    // The columns are cut to count and replace all five SortedTable columns; a mode outside 0 to 5
    // leaves them all empty.
    for (size_t c = 0; c < sorted.size(); ++c) {
        sorted[c].resize(count);
        t.SortedTable[c] = ToColumn(sorted[c]);
    }
    return count;
}

namespace {
// SortedTable columns of the outer, middle and inner key of each mode (2 final, 3 initial, 4 tone).
const int kKeyColumns[6][3] = {{2, 3, 4}, {2, 4, 3}, {3, 2, 4}, {3, 4, 2}, {4, 2, 3}, {4, 3, 2}};
} // namespace

void ClearRepeats(WorkingTables& t, SortMode mode)
{
    if (mode < 0 || mode > 5)
        return;
    Strings k1 = ToStrings(t.SortedTable[kKeyColumns[mode][0]]);
    Strings k2 = ToStrings(t.SortedTable[kKeyColumns[mode][1]]);
    Strings k3 = ToStrings(t.SortedTable[kKeyColumns[mode][2]]);
    const size_t n = t.SortedTable[kSortedYun].size();

    // The first sweep blanks each outer key that repeats the one directly above it; blanked slots
    // are skipped when i reaches them, so each run keeps only its first key.
    for (size_t i = 0; i < n; ++i) {
        if (Trim(k1[i]).empty())
            continue;
        const std::u16string key = k1[i];
        for (size_t j = i + 1; j < n; ++j) {
            if (k1[j] != key)
                break;
            k1[j] = u"";
        }
    }
    for (size_t i = 0; i < n; ++i) {
        if (Trim(k2[i]).empty())
            continue;
        const std::u16string key = k2[i];
        for (size_t j = i + 1; j < n; ++j) {
            if (k2[j] != key)
                break;
            // A middle key is blanked only while that row's outer key is blank, so a new outer
            // group shows its middle key again. For example, outer a a a o with middle p p t p
            // leaves the middle as p, blank, t, p.
            if (!k1[j].empty())
                break;
            k2[j] = u"";
        }
    }
    for (size_t i = 0; i < n; ++i) {
        if (Trim(k3[i]).empty())
            continue;
        const std::u16string key = k3[i];
        for (size_t j = i + 1; j < n; ++j) {
            if (k3[j] != key)
                break;
            if (!k2[j].empty())
                break;
            k3[j] = u"";
        }
    }
    t.SortedTable[kKeyColumns[mode][0]] = ToColumn(k1);
    t.SortedTable[kKeyColumns[mode][1]] = ToColumn(k2);
    t.SortedTable[kKeyColumns[mode][2]] = ToColumn(k3);
}

std::u16string FormatVerticalTable(WorkingTables& t, SortMode mode)
{
    // A mode outside 0 to 5 returns before ClearRepeats, so the table is left as it was.
    if (mode < 0 || mode > 5)
        return u"";
    ClearRepeats(t, mode);
    const Strings k1 = ToStrings(t.SortedTable[kKeyColumns[mode][0]]);
    const Strings k2 = ToStrings(t.SortedTable[kKeyColumns[mode][1]]);
    const Strings k3 = ToStrings(t.SortedTable[kKeyColumns[mode][2]]);
    const Strings zimu = ToStrings(t.SortedTable[kSortedZimu]);
    const size_t n = t.SortedTable[kSortedYun].size();
    std::u16string text;
    // A new outer key opens a blank line and a line of its own, a new middle key starts a new
    // line, and an inner key becomes a bracketed tag before the character. In mode 0, rows a p 33
    // 巴, a p 33 疤, a p 55 把 give \r\n\r\na\r\n\r\np[33]巴疤[55]把 before the final Trim.
    for (size_t i = 0; i < n; ++i) {
        if (!Trim(k1[i]).empty())
            text += u"\r\n\r\n" + k1[i] + u"\r\n";
        if (!Trim(k2[i]).empty())
            text += u"\r\n" + k2[i];
        if (!Trim(k3[i]).empty())
            text += u"[" + k3[i] + u"]";
        text += zimu[i];
    }
    return Trim(text);
}

} // namespace quvelin::oracle
