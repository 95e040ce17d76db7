#pragma once
// A field table with what a monograph needs: a tone category shared by two
// values (5 and 55 are both 阴平), two entries with a blank initial, glosses,
// a character beyond the Basic Multilingual Plane and an initial not in the
// order (x); the orders read, and the tone table of its categories. Shared by
// the syllabary's tests and the exports' tests.

#include "core/ToneTable.h"
#include "core/WorkingTables.h"

#include <iterator>

namespace quvelin::test {

inline WorkingTables FieldTable()
{
    LoadedColumns load;
    const char16_t* rows[][5] = {
        {u"1", u"資", u"ts", u"ɿ", u"55"}, {u"2", u"子", u"ts", u"ɿ", u"35"}, {u"3", u"姿", u"ts", u"ɿ", u"5"},
        {u"4", u"𠮶", u"k", u"ɛ", u"35"},  {u"5", u"衣", u"", u"i", u"55"},   {u"6", u"椅", u" ", u"i", u"35"},
        {u"7", u"仔", u"ts", u"ɿ", u"35"}, {u"8", u"基", u"tɕ", u"i", u"55"}, {u"9", u"无", u"x", u"i", u"55"},
    };
    const char16_t* notes[] = {u"", u"", u"", u"这", u"衣服", u"", u"", u"", u""};
    for (size_t i = 0; i < std::size(rows); ++i) {
        load.IDArray.push_back(rows[i][0]);
        load.ZimuArray.push_back(rows[i][1]);
        load.ShengArray.push_back(rows[i][2]);
        load.YunArray.push_back(rows[i][3]);
        load.DiaoArray.push_back(rows[i][4]);
        load.NoteArray.push_back(notes[i]);
    }
    WorkingTables t;
    t.InstallLoad(std::move(load));
    t.pxYunArray = {u"ɿ", u"i", u"ɛ"};
    t.pxShengArray = {u"ts", u"tɕ", u"k"};
    t.pxDiaoArray = {u"55", u"5", u"35"};
    return t;
}

inline ToneTable FieldTones()
{
    return *ParseToneTable(u"55\t1\t阴平\n5\t1\t阴平\n35\t3\t上声\n");
}

} // namespace quvelin::test
