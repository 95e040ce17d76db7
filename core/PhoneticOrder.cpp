#include "core/PhoneticOrder.h"

#include "core/CodePoint.h"
#include "core/Inventory.h"
#include "core/SortOrders.h"
#include "core/ValueForms.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <unordered_map>
#include <vector>

namespace quvelin {

namespace {

// A sort key compared element by element; items that cannot be read get
// {kUnknown} and so all compare equal, after every other item.
using Key = std::vector<int>;
constexpr int kKnown = 0, kUnknown = 1;

Column Reordered(const Column& items, const std::vector<Key>& keys)
{
    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
    Column out;
    out.reserve(items.size());
    for (size_t i : order)
        out.push_back(items[i]);
    return out;
}

// Code points, with the precomposed letters the tables below read split into
// base and mark, and Pinyin's ü and ê as the vowels they stand for.
std::u32string Decomposed(std::u16string_view item)
{
    std::u32string out;
    ForEachCodePoint(item, [&](char32_t cp) {
        switch (cp) {
        case 0x00E3: out += U"a\u0303"; break;
        case 0x1EBD: out += U"e\u0303"; break;
        case 0x0129: out += U"i\u0303"; break;
        case 0x00F5: out += U"o\u0303"; break;
        case 0x0169: out += U"u\u0303"; break;
        case 0x1EF9: out += U"y\u0303"; break;
        case 0x00FC: out += U'y'; break;            // Pinyin ü
        case 0x00EA: out += U'ɛ'; break;            // Pinyin ê
        case 0x025A: out += U"ə\u02DE"; break;      // ɚ
        case 0x025D: out += U"ɜ\u02DE"; break;      // ɝ
        default: out += cp;
        }
    });
    return out;
}

// ---------------------------------------------------------------- initials

// Places of articulation, in chart order.
enum Place {
    kLabial = 10, kAlveolar = 20, kInterdental = 25, kSibilant = 30, kPostalveolar = 40, kRetroflex = 50,
    kAlveoloPalatal = 60, kPalatal = 70, kVelar = 80, kUvular = 90, kPharyngeal = 100, kGlottal = 110,
    kZero = 200,
};

struct Consonant {
    std::u32string_view text;
    int place;
    int order;            // manner within the place
    bool stop = false;    // takes h as aspiration (th, tsh)
    bool velar = false;   // takes w as labialisation (kw)
    int variant = 0;      // a second spelling of the same sound (ʦ for ts)
};

constexpr Consonant kConsonants[] = {
    {U"p", kLabial, 0, true}, {U"b", kLabial, 1, true}, {U"ɓ", kLabial, 2, true}, {U"m", kLabial, 3},
    {U"ɱ", kLabial, 4}, {U"ɸ", kLabial, 5}, {U"β", kLabial, 6}, {U"f", kLabial, 7}, {U"v", kLabial, 8},
    {U"ʋ", kLabial, 9}, {U"w", kLabial, 10}, {U"ʍ", kLabial, 11},

    {U"t", kAlveolar, 0, true}, {U"d", kAlveolar, 1, true}, {U"ɗ", kAlveolar, 2, true}, {U"n", kAlveolar, 3},
    {U"l", kAlveolar, 4}, {U"ɬ", kAlveolar, 5}, {U"ɮ", kAlveolar, 6}, {U"ɾ", kAlveolar, 7}, {U"r", kAlveolar, 8},
    {U"ɹ", kAlveolar, 9},

    {U"tθ", kInterdental, 0, true}, {U"dð", kInterdental, 1, true}, {U"θ", kInterdental, 2},
    {U"ð", kInterdental, 3},

    {U"ts", kSibilant, 0, true}, {U"ʦ", kSibilant, 0, true, false, 1}, {U"dz", kSibilant, 1, true},
    {U"ʣ", kSibilant, 1, true, false, 1}, {U"s", kSibilant, 2}, {U"z", kSibilant, 3},

    {U"tʃ", kPostalveolar, 0, true}, {U"ʧ", kPostalveolar, 0, true, false, 1}, {U"dʒ", kPostalveolar, 1, true},
    {U"ʤ", kPostalveolar, 1, true, false, 1}, {U"ʃ", kPostalveolar, 2}, {U"ʒ", kPostalveolar, 3},

    {U"ʈ", kRetroflex, 0, true}, {U"ɖ", kRetroflex, 1, true}, {U"tʂ", kRetroflex, 2, true},
    {U"dʐ", kRetroflex, 3, true}, {U"ɳ", kRetroflex, 4}, {U"ɭ", kRetroflex, 5}, {U"ʂ", kRetroflex, 6},
    {U"ʐ", kRetroflex, 7}, {U"ɻ", kRetroflex, 8},

    {U"ȶ", kAlveoloPalatal, 0, true}, {U"ȡ", kAlveoloPalatal, 1, true}, {U"tɕ", kAlveoloPalatal, 2, true},
    {U"ʨ", kAlveoloPalatal, 2, true, false, 1}, {U"dʑ", kAlveoloPalatal, 3, true},
    {U"ʥ", kAlveoloPalatal, 3, true, false, 1}, {U"ȵ", kAlveoloPalatal, 4}, {U"ɲ", kAlveoloPalatal, 5},
    {U"ȴ", kAlveoloPalatal, 6}, {U"ɕ", kAlveoloPalatal, 7}, {U"ʑ", kAlveoloPalatal, 8},

    {U"c", kPalatal, 0, true}, {U"ɟ", kPalatal, 1, true}, {U"ʎ", kPalatal, 2}, {U"ç", kPalatal, 3},
    {U"ʝ", kPalatal, 4}, {U"j", kPalatal, 5},

    {U"k", kVelar, 0, true, true}, {U"ɡ", kVelar, 1, true, true}, {U"g", kVelar, 1, true, true, 1},
    {U"ŋ", kVelar, 2, false, true}, {U"x", kVelar, 3, false, true}, {U"ɣ", kVelar, 4, false, true},
    {U"ɰ", kVelar, 5},

    {U"q", kUvular, 0, true, true}, {U"ɢ", kUvular, 1, true, true}, {U"ɴ", kUvular, 2}, {U"χ", kUvular, 3, false, true},
    {U"ʁ", kUvular, 4, false, true},

    {U"ħ", kPharyngeal, 0}, {U"ʕ", kPharyngeal, 1},

    {U"ʔ", kGlottal, 0, true}, {U"h", kGlottal, 1}, {U"ɦ", kGlottal, 2},
};

constexpr std::u32string_view kZeroInitials[] = {U"∅", U"Ø", U"ø", U"0", U"零", U"〇", U"○", U"零声母"};

// Pinyin's initials as the sounds they spell.
constexpr std::pair<std::u32string_view, std::u32string_view> kPinyin[] = {
    {U"b", U"p"},  {U"p", U"pʰ"},  {U"d", U"t"},  {U"t", U"tʰ"}, {U"g", U"k"},  {U"k", U"kʰ"},
    {U"h", U"x"},  {U"j", U"tɕ"},  {U"q", U"tɕʰ"}, {U"x", U"ɕ"},  {U"zh", U"tʂ"}, {U"ch", U"tʂʰ"},
    {U"sh", U"ʂ"}, {U"r", U"ʐ"},   {U"z", U"ts"}, {U"c", U"tsʰ"}, {U"y", U"j"},  {U"ng", U"ŋ"},
};

bool IsAspiration(char32_t cp)
{
    return cp == U'ʰ' || cp == U'\'' || cp == U'ʼ' || cp == U'’' || cp == U'‘' || cp == U'ʻ';
}

Key InitialKey(std::u32string s)
{
    for (size_t z = 0; z < std::size(kZeroInitials); ++z)
        if (s == kZeroInitials[z])
            return {kKnown, kZero, 0, static_cast<int>(z)};
    size_t i = 0;
    int extras = 0;
    if (!s.empty() && (s[0] == U'ⁿ' || s[0] == U'ᵐ' || s[0] == U'ᵑ')) { // prenasalised
        ++extras;
        ++i;
    }
    const Consonant* base = nullptr;
    for (const Consonant& c : kConsonants)
        if (s.compare(i, c.text.size(), c.text) == 0 && (!base || c.text.size() > base->text.size()))
            base = &c;
    if (!base)
        return {kUnknown};
    i += base->text.size();
    int phonation = 0, secondary = 0;
    for (; i < s.size(); ++i) {
        const char32_t cp = s[i];
        if (IsAspiration(cp) || (cp == U'h' && base->stop))
            phonation = std::max(phonation, 1);
        else if (cp == U'ʱ' || cp == U'ɦ')
            phonation = 2;
        else if (cp == U'ʷ' || (cp == U'w' && base->velar))
            secondary = 1;
        else if (cp == U'ʲ')
            secondary = 2;
        else if (cp == U'ˠ')
            secondary = 3;
        else if (cp == U'ˤ')
            secondary = 4;
        else if (IsCombiningMark(cp) || cp == U'ː' || cp == U'ˑ')
            ++extras;
        else
            return {kUnknown};
    }
    return {kKnown, base->place, secondary, base->order, phonation, extras, base->variant};
}

bool IsPinyinInventory(const std::vector<std::u32string>& items)
{
    int retroflex = 0;
    for (const auto& s : items) {
        if (s == U"zh" || s == U"ch" || s == U"sh")
            ++retroflex;
        if (s.find(U'ʰ') != std::u32string::npos)
            return false;
    }
    return retroflex >= 2;
}

// ---------------------------------------------------------------- finals

enum Hu { kKai = 0, kQi = 1, kHe = 2, kCuo = 3 }; // 开齐合撮

struct Vowel {
    char32_t cp;
    int openRank;  // among finals without a coda
    int codaRank;  // among finals with a coda; kSchwaRow for i u y, which stand in ə's row
    int hu = kKai; // the 呼 a high vowel gives as medial or alone
    int highSub = -1; // order in the row of high vowels (ɿ ʅ i u y), -1 for the others
};

constexpr int kSchwaRow = 50;

constexpr Vowel kVowels[] = {
    // the row of high and apical vowels
    {U'ɿ', 0, kSchwaRow, kKai, 0}, {U'ʅ', 0, kSchwaRow, kKai, 1}, {U'ʮ', 0, kSchwaRow, kHe, 2},
    {U'ʯ', 0, kSchwaRow, kHe, 3}, {U'ɨ', 0, kSchwaRow, kKai, 4}, {U'ɯ', 0, 57, kKai, 5},
    {U'ʉ', 0, kSchwaRow, kHe, 6}, {U'i', 0, kSchwaRow, kQi, 7}, {U'ɪ', 0, 90, kQi, 8},
    {U'u', 0, kSchwaRow, kHe, 9}, {U'ʊ', 0, 80, kHe, 10}, {U'y', 0, kSchwaRow, kCuo, 11},
    {U'ʏ', 0, 95, kCuo, 12},
    // the others: open vowels, back rounded, central, front, front rounded
    {U'a', 10, 10}, {U'A', 11, 11}, {U'ᴀ', 11, 11}, {U'ɐ', 20, 20}, {U'ɑ', 30, 30}, {U'α', 30, 30},
    {U'ɒ', 40, 40}, {U'ʌ', 75, 46}, {U'ɔ', 50, 60}, {U'o', 60, 70}, {U'ɤ', 70, 55}, {U'ə', 80, kSchwaRow},
    {U'ɘ', 81, 51}, {U'ɜ', 82, 52}, {U'ɞ', 83, 53}, {U'e', 90, 100}, {U'E', 91, 101}, {U'ᴇ', 91, 101},
    {U'ɛ', 100, 110}, {U'ε', 100, 110}, {U'æ', 110, 120}, {U'ø', 120, 130}, {U'œ', 130, 140}, {U'ɶ', 131, 141},
    {U'ɵ', 140, 150},
};

const Vowel* VowelOf(char32_t cp)
{
    for (const Vowel& v : kVowels)
        if (v.cp == cp)
            return &v;
    return nullptr;
}

bool IsHigh(const Vowel* v) { return v && v->highSub >= 0; }

// Coda classes, in the order the rows of a finals table take them.
enum CodaClass { kOpen = 0, kDiphthong = 1, kNasal = 2, kStop = 3, kLiquid = 4, kSyllabic = 5 };

struct CodaConsonant {
    char32_t cp;
    int codaClass;
    int rank;
};
constexpr CodaConsonant kCodas[] = {
    {U'm', kNasal, 1}, {U'n', kNasal, 2}, {U'ȵ', kNasal, 3}, {U'ɲ', kNasal, 3}, {U'ŋ', kNasal, 4}, {U'ɴ', kNasal, 5},
    {U'p', kStop, 0},  {U't', kStop, 1},  {U'k', kStop, 2},  {U'q', kStop, 3},  {U'ʔ', kStop, 4},
    {U'r', kLiquid, 0}, {U'ɻ', kLiquid, 0}, {U'ɹ', kLiquid, 0}, {U'l', kLiquid, 1}, {U'ɭ', kLiquid, 1},
    {U'ɫ', kLiquid, 1},
};

const CodaConsonant* CodaOf(char32_t cp)
{
    for (const CodaConsonant& c : kCodas)
        if (c.cp == cp)
            return &c;
    return nullptr;
}

// Syllabic nasals as the Wu descriptions list them: m̩ ŋ̍ n̩.
int SyllabicRank(char32_t cp)
{
    switch (cp) {
    case U'm': return 0;
    case U'ŋ': return 1;
    case U'n': return 2;
    case U'ȵ':
    case U'ɲ': return 3;
    default: return -1;
    }
}

struct Segment {
    char32_t base;
    bool nasal = false, syllabic = false, nonSyllabic = false, rhotic = false;
    int extras = 0; // length and other marks
};

std::optional<std::vector<Segment>> Segments(const std::u32string& s)
{
    std::vector<Segment> out;
    for (char32_t cp : s) {
        const bool mark = IsCombiningMark(cp) || cp == U'ː' || cp == U'ˑ' || cp == U':' || cp == U'˞';
        if (!mark) {
            out.push_back({cp});
            continue;
        }
        if (out.empty())
            return std::nullopt;
        Segment& seg = out.back();
        if (cp == 0x0303)
            seg.nasal = true;
        else if (cp == 0x0329 || cp == 0x030D)
            seg.syllabic = true;
        else if (cp == 0x032F)
            seg.nonSyllabic = true;
        else if (cp == U'˞')
            seg.rhotic = true;
        else
            ++seg.extras;
    }
    // Pinyin's ng at the end is one sound.
    if (out.size() >= 2 && out.back().base == U'g' && out[out.size() - 2].base == U'n') {
        out.pop_back();
        out.back().base = U'ŋ';
    }
    // A syllabic z or ɹ written for the apical vowels.
    for (Segment& seg : out)
        if (seg.syllabic && (seg.base == U'z' || seg.base == U'ɹ'))
            seg = {U'ɿ'};
        else if (seg.syllabic && (seg.base == U'ʐ' || seg.base == U'ɻ'))
            seg = {U'ʅ'};
    return out;
}

Key FinalKey(const std::u32string& s)
{
    const auto parsed = Segments(s);
    if (!parsed || parsed->empty())
        return {kUnknown};
    std::vector<Segment> segs = *parsed;
    int extras = 0;
    for (const Segment& seg : segs)
        extras += seg.extras;

    // Syllabic nasals: a nasal and nothing else.
    if (segs.size() == 1 && !VowelOf(segs[0].base)) {
        const int rank = SyllabicRank(segs[0].base);
        if (rank < 0)
            return {kUnknown};
        return {kKnown, kSyllabic, rank, 0, 0, 0, 0, extras};
    }

    // [glide] vowels [consonant coda]
    size_t i = 0;
    int hu = -1;
    if (segs.size() > 1 && !VowelOf(segs[0].base)) {
        switch (segs[0].base) {
        case U'j': hu = kQi; break;
        case U'w': hu = kHe; break;
        case U'ɥ': hu = kCuo; break;
        default: return {kUnknown};
        }
        i = 1;
    }
    std::vector<Segment> vowels;
    for (; i < segs.size() && VowelOf(segs[i].base); ++i)
        vowels.push_back(segs[i]);
    if (vowels.empty())
        return {kUnknown};
    int codaClass = kOpen, codaRank = 0;
    if (i < segs.size()) {
        const CodaConsonant* coda = CodaOf(segs[i].base);
        if (!coda || i + 1 != segs.size())
            return {kUnknown};
        codaClass = coda->codaClass;
        codaRank = coda->rank;
    }
    // A closing i, y or u (or o after an open vowel, as Pinyin's ao) is a
    // vowel coda.
    if (codaClass == kOpen && vowels.size() >= 2) {
        const Vowel* last = VowelOf(vowels.back().base);
        const Vowel* before = VowelOf(vowels[vowels.size() - 2].base);
        int glide = -1;
        if (last->cp == U'i' || last->cp == U'ɪ')
            glide = 0;
        else if (last->cp == U'y' || last->cp == U'ʏ')
            glide = 1;
        else if (last->cp == U'u' || last->cp == U'ʊ' || (last->cp == U'o' && !IsHigh(before)))
            glide = 2;
        if (glide >= 0 || vowels.back().nonSyllabic) {
            codaClass = kDiphthong;
            codaRank = glide >= 0 ? glide : 3;
            vowels.pop_back();
        }
    }
    bool nasalised = false, rhotic = false;
    for (const Segment& v : vowels) {
        nasalised = nasalised || v.nasal;
        rhotic = rhotic || v.rhotic;
    }
    if (rhotic) {
        codaClass = kLiquid;
        codaRank = 0;
    } else if (nasalised && (codaClass == kOpen || codaClass == kDiphthong)) {
        // A nasalised vowel is a nasal final; a nasalised diphthong stands
        // after the plain nasalised vowel.
        if (codaClass == kDiphthong)
            ++extras;
        codaClass = kNasal;
        codaRank = 0;
    }
    // A high vowel before another vowel is the medial.
    if (vowels.size() >= 2 && IsHigh(VowelOf(vowels[0].base)) && hu < 0) {
        hu = VowelOf(vowels[0].base)->hu;
        vowels.erase(vowels.begin());
    }
    extras += static_cast<int>(vowels.size()) - 1; // a vowel no row names
    const Vowel* nucleus = VowelOf(vowels[0].base);
    if (hu < 0)
        hu = IsHigh(nucleus) ? nucleus->hu : kKai;
    if (codaClass == kOpen) {
        // ɿ ʅ i u y make one row; the other vowels a row each.
        return {kKnown, kOpen, 0, nucleus->openRank, hu, 0, std::max(nucleus->highSub, 0), extras};
    }
    // With a coda an i, u or y alone stands in ə's row, after ə written out.
    const bool implicit = IsHigh(nucleus) && nucleus->codaRank == kSchwaRow;
    return {kKnown, codaClass, codaRank, nucleus->codaRank, hu, implicit ? 1 : 0, std::max(nucleus->highSub, 0),
            extras};
}

// ---------------------------------------------------------------- tones

// Category numbers of the traditional names.
constexpr std::pair<std::u16string_view, int> kToneNames[] = {
    {u"阴平", 1}, {u"陰平", 1}, {u"平声", 1}, {u"平聲", 1}, {u"阳平", 2}, {u"陽平", 2},
    {u"阴上", 3}, {u"陰上", 3}, {u"上声", 3}, {u"上聲", 3}, {u"阳上", 4}, {u"陽上", 4},
    {u"阴去", 5}, {u"陰去", 5}, {u"去声", 5}, {u"去聲", 5}, {u"阳去", 6}, {u"陽去", 6},
    {u"阴入", 7}, {u"陰入", 7}, {u"入声", 7}, {u"入聲", 7}, {u"上阴入", 7}, {u"中入", 8},
    {u"下阴入", 8}, {u"阳入", 9}, {u"陽入", 9}, {u"轻声", 10}, {u"輕聲", 10},
};

int CircledNumber(std::u16string_view item)
{
    size_t n = 0;
    if (item.empty())
        return -1;
    const char32_t cp = CodePointAt(item, 0, n);
    if (n != item.size())
        return -1;
    if (cp >= 0x2460 && cp <= 0x2473) return static_cast<int>(cp - 0x2460 + 1); // ①
    if (cp >= 0x2474 && cp <= 0x2487) return static_cast<int>(cp - 0x2474 + 1); // ⑴
    if (cp == 0x24EA) return 0;
    if (cp >= 0x2776 && cp <= 0x277F) return static_cast<int>(cp - 0x2776 + 1);
    if (cp >= 0x2780 && cp <= 0x2789) return static_cast<int>(cp - 0x2780 + 1);
    if (cp >= 0x278A && cp <= 0x2793) return static_cast<int>(cp - 0x278A + 1);
    if (cp >= 0x3280 && cp <= 0x3289) return static_cast<int>(cp - 0x3280 + 1);
    return -1;
}

} // namespace

Column PhoneticOrderOfInitials(const Column& items)
{
    std::vector<std::u32string> decomposed;
    for (std::u16string_view item : items)
        decomposed.push_back(Decomposed(item));
    const bool pinyin = IsPinyinInventory(decomposed);
    std::vector<Key> keys;
    for (std::u32string s : decomposed) {
        if (pinyin)
            for (const auto& [letters, sound] : kPinyin)
                if (s == letters) {
                    s = sound;
                    break;
                }
        keys.push_back(InitialKey(std::move(s)));
    }
    return Reordered(items, keys);
}

namespace {

// Finals spelled in Pinyin: an ng written as two letters, or a ü.
bool IsPinyinFinals(const Column& items)
{
    for (std::u16string_view item : items)
        if ((item.size() >= 3 && item.ends_with(u"ng")) || item.find(u'ü') != std::u16string_view::npos)
            return true;
    return false;
}

// A Pinyin final as the sounds it spells, where the spelling misleads: e
// alone is ɤ, before a nasal ə; ong and iong are uŋ and yŋ.
std::u32string PinyinFinal(std::u32string s)
{
    if (s == U"e")
        return U"ɤ";
    if (s == U"ong")
        return U"uŋ";
    if (s == U"iong")
        return U"yŋ";
    for (size_t i = 0; i + 1 < s.size(); ++i)
        if (s[i] == U'e' && (s[i + 1] == U'n' || s[i + 1] == U'ŋ' || s[i + 1] == U'r'))
            s[i] = U'ə';
    return s;
}

} // namespace

Column PhoneticOrderOfFinals(const Column& items)
{
    const bool pinyin = IsPinyinFinals(items);
    std::vector<Key> keys;
    for (std::u16string_view item : items)
        keys.push_back(FinalKey(pinyin ? PinyinFinal(Decomposed(item)) : Decomposed(item)));
    return Reordered(items, keys);
}

Column PhoneticOrderOfTones(const Column& items, std::span<const ToneCategory> categories)
{
    std::unordered_map<std::u16string_view, int> categoryOf;
    for (const ToneCategory& c : categories)
        categoryOf.try_emplace(c.value, c.number);
    // Items that are all one digit are category numbers, not pitches.
    bool allOneDigit = !items.empty();
    for (std::u16string_view item : items)
        allOneDigit = allOneDigit && item.size() == 1 && item[0] >= u'0' && item[0] <= u'9';
    std::vector<Key> keys;
    for (std::u16string_view item : items) {
        if (const auto it = categoryOf.find(item); it != categoryOf.end()) {
            keys.push_back({kKnown, 0, it->second});
            continue;
        }
        if (allOneDigit) {
            keys.push_back({kKnown, 0, item[0] - u'0'});
            continue;
        }
        if (const int n = CircledNumber(item); n >= 0) {
            keys.push_back({kKnown, 0, n});
            continue;
        }
        const auto name = std::find_if(std::begin(kToneNames), std::end(kToneNames),
                                       [&](const auto& entry) { return entry.first == item; });
        if (name != std::end(kToneNames)) {
            keys.push_back({kKnown, 0, name->second});
            continue;
        }
        const auto digits = ConvertTone(item, ToneForm::Digits);
        if (!digits) {
            keys.push_back({kUnknown});
            continue;
        }
        // Long tones first, then the short ones (one digit, or underlined);
        // each from the highest pitch down, a longer contour before its start.
        std::u16string pitch;
        bool underlined = false;
        for (char16_t c : *digits) {
            if (c == 0x0332)
                underlined = true;
            else
                pitch += c;
        }
        if (pitch.empty()) {
            keys.push_back({kUnknown});
            continue;
        }
        Key key{kKnown, 1, underlined || pitch.size() == 1 ? 1 : 0};
        for (char16_t c : pitch)
            key.push_back(-(c - u'0'));
        key.push_back(1);
        keys.push_back(std::move(key));
    }
    return Reordered(items, keys);
}

std::u16string PhoneticPaneText(OrderPane pane, std::u16string_view paneText, std::span<const ToneCategory> categories)
{
    const Column items = SplitOrderText(paneText);
    switch (pane) {
    case OrderPane::Initials: return JoinWithLeadingSpaces(PhoneticOrderOfInitials(items));
    case OrderPane::Finals: return JoinWithLeadingSpaces(PhoneticOrderOfFinals(items));
    case OrderPane::Tones: return JoinWithLeadingSpaces(PhoneticOrderOfTones(items, categories));
    }
    return std::u16string(paneText);
}

} // namespace quvelin
