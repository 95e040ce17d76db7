#pragma once
// Small tables shared by the core tests.

#include "core/WorkingTables.h"

#include <string>
#include <vector>

namespace quvelin::test {

struct Record {
    std::u16string id, zimu, sheng, yun, diao;
};

inline LoadedColumns Columns(const std::vector<Record>& records)
{
    LoadedColumns load;
    for (const auto& r : records) {
        load.IDArray.push_back(r.id);
        load.ZimuArray.push_back(r.zimu);
        load.ShengArray.push_back(r.sheng);
        load.YunArray.push_back(r.yun);
        load.DiaoArray.push_back(r.diao);
    }
    return load;
}

inline WorkingTables Loaded(const std::vector<Record>& records)
{
    WorkingTables tables;
    tables.InstallLoad(Columns(records));
    return tables;
}

// The nine records of the worked example (finals a o, initials p t k, tones
// 33 55 21), in a load order that differs from the sorted one; records with
// equal readings keep their relative order (巴 before 疤, 波 before 玻).
inline std::vector<Record> ExampleRecords()
{
    return {
        {u"9", u"哥", u"k", u"o", u"33"}, {u"5", u"打", u"t", u"a", u"55"}, {u"1", u"巴", u"p", u"a", u"33"},
        {u"8", u"簸", u"p", u"o", u"55"}, {u"4", u"爸", u"p", u"a", u"21"}, {u"6", u"波", u"p", u"o", u"33"},
        {u"2", u"疤", u"p", u"a", u"33"}, {u"3", u"把", u"p", u"a", u"55"}, {u"7", u"玻", u"p", u"o", u"33"},
    };
}

inline void SetExampleOrders(WorkingTables& tables)
{
    tables.pxYunArray = {u"a", u"o"};
    tables.pxShengArray = {u"p", u"t", u"k"};
    tables.pxDiaoArray = {u"33", u"55", u"21"};
}

// The lines of a CR LF-separated text. A lone LF or CR stays inside its line,
// so a wrong line break shows up as a mismatch.
inline std::vector<std::u16string> Lines(const std::u16string& text)
{
    std::vector<std::u16string> lines;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(u"\r\n", start);
        if (end == std::u16string::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
}

} // namespace quvelin::test
