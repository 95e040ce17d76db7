#pragma once
// The benchmarks' field table for the checker: each character has a reading
// of its own (a tenth have two), drawn from the demo database's Cantonese
// inventory; one record in a hundred carries a fault (a stray space, a
// full-width or superscript tone, a look-alike initial, a blank, a decimal or
// a date); the orders are the inventory with the tone 22 taken out, so that
// a ninth of the records are left out.

#include "core/Inventory.h"
#include "core/WorkingTables.h"

#include <random>
#include <string>

namespace quvelin::bench {

inline const char16_t* const kInitials[] = {u"p", u"pʰ", u"m", u"f", u"w", u"t", u"tʰ", u"n", u"l", u"ts",
                                     u"tsʰ", u"s", u"j", u"k", u"kʰ", u"ŋ", u"kʷ", u"kʷʰ", u"h", u"∅"};
inline const char16_t* const kFinals[] = {
    u"i",  u"u",  u"y",  u"a",  u"ɔ",  u"ɛ",  u"œ",  u"ai", u"ɐi", u"ui", u"ɔi", u"ei", u"ɵy", u"au",
    u"ɐu", u"iu", u"ou", u"am", u"ɐm", u"im", u"an", u"ɐn", u"in", u"un", u"yn", u"ɔn", u"ɵn", u"aŋ",
    u"ɐŋ", u"ɔŋ", u"ʊŋ", u"ɪŋ", u"ɛŋ", u"œŋ", u"ap", u"ɐp", u"ip", u"at", u"ɐt", u"it", u"ut", u"yt",
    u"ɔt", u"ɵt", u"ak", u"ɐk", u"ɔk", u"ʊk", u"ɪk", u"ɛk", u"œk", u"m̩",  u"ŋ̍"};
inline const char16_t* const kTones[] = {u"55", u"35", u"33", u"22", u"21", u"13", u"5", u"3", u"2"};
inline const char16_t* const kFaultyInitials[] = {u"th", u"T", u"p\u200B", u"tʰ\u3000", u"0"};
inline const char16_t* const kFaultyTones[] = {u"５５", u"³³", u"33.0", u"2024-03-05", u"", u"35 "};

inline WorkingTables MakeLoad(size_t records)
{
    std::mt19937 rng(20260101);
    LoadedColumns load;
    for (size_t i = 0; i < records; ++i) {
        // 20,992 characters of the BMP and 2,000 beyond it.
        const uint32_t c = rng() % 22992;
        std::u16string zimu;
        if (c < 20992) {
            zimu.push_back(static_cast<char16_t>(0x4E00 + c));
        } else {
            const uint32_t cp = 0x20000 + (c - 20992) - 0x10000;
            zimu.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            zimu.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        }
        // The character's reading; every tenth character has a second one.
        const uint32_t reading = c * 2654435761u + (c % 10 == 0 ? rng() % 2 : 0);
        std::u16string sheng = kInitials[reading % std::size(kInitials)];
        std::u16string yun = kFinals[(reading / 20) % std::size(kFinals)];
        std::u16string diao = kTones[(reading / 1060) % std::size(kTones)];
        if (rng() % 100 == 0) {
            switch (rng() % 3) {
            case 0: sheng = kFaultyInitials[rng() % std::size(kFaultyInitials)]; break;
            case 1: diao = kFaultyTones[rng() % std::size(kFaultyTones)]; break;
            default: yun += u'\u3000'; break;
            }
        }
        const std::string id = std::to_string(i % 999983 + 1); // a few IDs twice
        load.IDArray.push_back(std::u16string(id.begin(), id.end()));
        load.ZimuArray.push_back(zimu);
        load.ShengArray.push_back(sheng);
        load.YunArray.push_back(yun);
        load.DiaoArray.push_back(diao);
    }
    WorkingTables tables;
    tables.InstallLoad(std::move(load));
    // Step 3 run on the inventory, with one tone taken out.
    const auto inventory = AnalyseSYD(tables);
    tables.pxShengArray = inventory->initials;
    tables.pxYunArray = inventory->finals;
    for (std::u16string_view t : inventory->tones)
        if (t != u"22")
            tables.pxDiaoArray.push_back(t);
    return tables;
}

// The table of 8,000 records or of 1,000,000, made once.
inline const WorkingTables& Load(size_t records)
{
    static const WorkingTables field = MakeLoad(8000);
    static const WorkingTables large = MakeLoad(1000000);
    return records == 8000 ? field : large;
}

} // namespace quvelin::bench
