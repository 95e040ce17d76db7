#include "tests/core/LiteralOracle.h"

#include "core/Text.h"

namespace quvelin::oracle {

namespace {

Column CollectDistinct(Column& copy, const Column& loaded, bool keyFromLoaded)
{
    Column list;
    for (size_t p = 0; p < copy.size(); ++p) {
        if (IsBlank(copy[p]))
            continue;
        list.push_back(loaded[p]);
        const std::u16string key = keyFromLoaded ? loaded[p] : copy[p];
        for (size_t i = p + 1; i < copy.size(); ++i) {
            if (!IsBlank(copy[i]) && copy[i] == key)
                copy[i] = u"";
        }
    }
    return list;
}

std::u16string Join(const Column& list)
{
    std::u16string text;
    for (const auto& value : list)
        text += u" " + value;
    return text;
}

} // namespace

std::optional<InventoryTexts> AnalyseSYD(WorkingTables& t)
{
    if (t.YunCopy.size() < 8)
        return std::nullopt;
    const Column finals = CollectDistinct(t.YunCopy, t.YunArray, false);
    const Column initials = CollectDistinct(t.ShengCopy, t.ShengArray, false);
    const Column tones = CollectDistinct(t.DiaoCopy, t.DiaoArray, true);
    return InventoryTexts{Join(initials), Join(finals), Join(tones)};
}

int BuildSortedTable(WorkingTables& t, SortMode mode)
{
    const size_t n = t.YunArray.size();
    for (auto& column : t.SortedTable)
        column.assign(n, u"");
    Column id(t.IDArray.begin(), t.IDArray.begin() + n);
    Column zimu(t.ZimuArray.begin(), t.ZimuArray.begin() + n);
    Column sheng(t.ShengArray.begin(), t.ShengArray.begin() + n);
    Column yun(t.YunArray.begin(), t.YunArray.begin() + n);
    Column diao(t.DiaoArray.begin(), t.DiaoArray.begin() + n);
    int count = 0;

    // Which list each loop runs over: 0 finals, 1 initials, 2 tones.
    static const int kLoops[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    if (mode >= 0 && mode <= 5) {
        const Column* lists[3] = {&t.pxYunArray, &t.pxShengArray, &t.pxDiaoArray};
        const Column& outer = *lists[kLoops[mode][0]];
        const Column& middle = *lists[kLoops[mode][1]];
        const Column& inner = *lists[kLoops[mode][2]];
        for (size_t a = 0; a < outer.size(); ++a)
            for (size_t b = 0; b < middle.size(); ++b)
                for (size_t c = 0; c < inner.size(); ++c) {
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
                        t.SortedTable[kSortedID][count] = id[r];
                        t.SortedTable[kSortedZimu][count] = zimu[r];
                        t.SortedTable[kSortedYun][count] = yun[r];
                        t.SortedTable[kSortedSheng][count] = sheng[r];
                        t.SortedTable[kSortedDiao][count] = diao[r];
                        ++count;
                        yun[r] = u"";
                    }
                }
    }
    for (auto& column : t.SortedTable)
        column.resize(count);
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
    Column& k1 = t.SortedTable[kKeyColumns[mode][0]];
    Column& k2 = t.SortedTable[kKeyColumns[mode][1]];
    Column& k3 = t.SortedTable[kKeyColumns[mode][2]];
    const size_t n = t.SortedTable[kSortedYun].size();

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
}

std::u16string FormatVerticalTable(WorkingTables& t, SortMode mode)
{
    if (mode < 0 || mode > 5)
        return u"";
    ClearRepeats(t, mode);
    const Column& k1 = t.SortedTable[kKeyColumns[mode][0]];
    const Column& k2 = t.SortedTable[kKeyColumns[mode][1]];
    const Column& k3 = t.SortedTable[kKeyColumns[mode][2]];
    const size_t n = t.SortedTable[kSortedYun].size();
    std::u16string text;
    for (size_t i = 0; i < n; ++i) {
        if (!Trim(k1[i]).empty())
            text += u"\r\n\r\n" + k1[i] + u"\r\n";
        if (!Trim(k2[i]).empty())
            text += u"\r\n" + k2[i];
        if (!Trim(k3[i]).empty())
            text += u"[" + k3[i] + u"]";
        text += t.SortedTable[kSortedZimu][i];
    }
    return Trim(text);
}

} // namespace quvelin::oracle
