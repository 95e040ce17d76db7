/*
 * Finds initials, finals and tones that differ only in how they are written. Each distinct cleaned
 * value is folded to a key: NFD decomposition, a table of variant IPA writings, lowercased
 * capitals and ICU confusable skeletons for anything outside the IPA set, with the zero-initial
 * signs sharing one key. Values with the same key form a group. In each group one member is kept:
 * the fewest improper writings, then the most records, then NFC form, then the earliest row. Every
 * loaded value of the other members becomes a LookAlike finding that points to the kept one and
 * lists its rows.
 */
#include "check/LookAlike.h"

#include "core/CodePoint.h"
#include "core/FlatIndex.h"
#include "core/ValueForms.h"

#include <unicode/unorm2.h>
#include <unicode/uspoof.h>

#include <algorithm>
#include <map>
#include <unordered_map>

namespace quvelin::check {

namespace {

// Null when ICU cannot supply the normaliser; Normalized then returns its text unchanged.
const UNormalizer2* Nfd()
{
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* n = unorm2_getNFDInstance(&status);
    return U_SUCCESS(status) ? n : nullptr;
}

const UNormalizer2* Nfc()
{
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* n = unorm2_getNFCInstance(&status);
    return U_SUCCESS(status) ? n : nullptr;
}

std::u16string Normalized(const UNormalizer2* normalizer, std::u16string_view text)
{
    // A null normaliser or an empty text gives back the input as it is.
    if (!normalizer || text.empty())
        return std::u16string(text);
    // Room for three times the input plus 8 units; if ICU still needs more it reports a failure,
    // and the input is returned unnormalised.
    std::u16string out(text.size() * 3 + 8, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n = unorm2_normalize(normalizer, text.data(), static_cast<int32_t>(text.size()), out.data(),
                                       static_cast<int32_t>(out.size()), &status);
    if (U_FAILURE(status))
        return std::u16string(text);
    // Cut down to the n units ICU wrote.
    out.resize(static_cast<size_t>(n));
    return out;
}

// What IPA practice writes in several ways, and the form the key takes.
// `improper` marks a writing the practice does not use.
struct Folding {
    // Matched against one code point of the NFD text.
    char32_t from;
    std::u16string_view to;
    // Counted into Folded::improper when this writing is matched.
    bool improper;
};

// Searched in order and the first match wins. For example, pʰ, p' and pʼ each fold to "ph", and a
// plain "ph" keeps its ASCII letters, so all four share one key; only ':' and the Greek letters
// and most capitals here count as improper.
constexpr Folding kFoldings[] = {
    {U'ʦ', u"ts", false}, {U'ʣ', u"dz", false}, {U'ʧ', u"tʃ", false}, {U'ʤ', u"dʒ", false},
    {U'ʨ', u"tɕ", false}, {U'ʥ', u"dʑ", false}, {U'ɡ', u"g", false},
    // aspiration: pʰ, p', pʼ, ph
    {U'ʰ', u"h", false}, {U'\'', u"h", false}, {U'ʼ', u"h", false}, {U'’', u"h", false}, {U'‘', u"h", false},
    {U'ʻ', u"h", false}, {U'ʱ', u"ɦ", false},
    {U':', u"ː", true},
    // Greek letters for IPA ones
    {U'ε', u"ɛ", true}, {U'α', u"ɑ", true}, {U'γ', u"ɣ", true}, {U'υ', u"ʊ", true}, {U'φ', u"ɸ", true},
    {U'ι', u"ɪ", true}, {U'ɩ', u"ɪ", true},
    // capitals for small capitals; A and E are the practice's own vowel signs
    {U'A', u"ᴀ", false}, {U'E', u"ᴇ", false}, {U'B', u"ʙ", true}, {U'G', u"ɢ", true}, {U'H', u"ʜ", true},
    {U'I', u"ɪ", true}, {U'L', u"ʟ", true}, {U'N', u"ɴ", true}, {U'R', u"ʀ", true}, {U'Y', u"ʏ", true},
};

// In the initials field only, any of these, as a whole value, folds to the key ∅.
constexpr std::u16string_view kZeroSigns[] = {u"∅", u"Ø", u"ø", u"0", u"零", u"〇", u"○"};

// Letters, marks and signs of the IPA and of its Chinese practice, which
// ICU's skeletons must not fold (they would take ɪ for i, 1 for l).
bool IsIpaProper(char32_t cp)
{
    // Printable ASCII is kept as it is; capitals never reach this check, because Fold lowercases
    // them first.
    if (cp >= 0x20 && cp < 0x7F)
        return true; // capitals, ':' and '\'' are folded by the table before this is asked
    switch (cp) {
    case 0x00B2: case 0x00B3: case 0x00B9: // ² ³ ¹
    case 0x00E6: case 0x00E7: case 0x00F0: case 0x00F8: // æ ç ð ø
    case 0x0127: case 0x014B: case 0x0153: // ħ ŋ œ
    case 0x0221: case 0x0234: case 0x0235: case 0x0236: // ȡ ȴ ȵ ȶ
    case 0x03B2: case 0x03B8: case 0x03C7: // β θ χ
    case 0x2205: // ∅
        return true;
    default: break;
    }
    // The IPA and phonetic letter ranges, the combining marks, super- and subscripts, modifier
    // tone letters and the tone bars.
    return (cp >= 0x01C0 && cp <= 0x01C3) || (cp >= 0x0250 && cp <= 0x036F) || (cp >= 0x1D00 && cp <= 0x1DFF)
           || (cp >= 0x2070 && cp <= 0x209F) || (cp >= 0xA700 && cp <= 0xA7FF) || (cp >= 0x02E5 && cp <= 0x02E9);
}

} // namespace

LookAlikeKeys::LookAlikeKeys()
{
    UErrorCode status = U_ZERO_ERROR;
    // When the spoof checker cannot be opened, spoof_ stays null and Skeleton gives back each code
    // point unchanged.
    spoof_ = uspoof_open(&status);
    if (U_FAILURE(status)) {
        if (spoof_)
            uspoof_close(spoof_);
        spoof_ = nullptr;
    }
}

LookAlikeKeys::~LookAlikeKeys()
{
    if (spoof_)
        uspoof_close(spoof_);
}

// The ICU skeleton of a single code point, or the code point itself when there is no spoof checker
// or ICU fails, including a skeleton longer than the 32-unit buffer.
std::u16string LookAlikeKeys::Skeleton(char32_t cp) const
{
    std::u16string in;
    AppendCodePoint(in, cp);
    if (!spoof_)
        return in;
    char16_t out[32];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n = uspoof_getSkeleton(spoof_, 0, in.data(), static_cast<int32_t>(in.size()), out, 32, &status);
    if (U_FAILURE(status))
        return in;
    return std::u16string(out, static_cast<size_t>(n));
}

LookAlikeKeys::Folded LookAlikeKeys::Fold(FindingField field, std::u16string_view item) const
{
    Folded folded;
    {
        UErrorCode status = U_ZERO_ERROR;
        const UNormalizer2* nfc = Nfc();
        // False only when ICU confirms the item is not in NFC; a missing normaliser or a failed
        // check counts as NFC.
        folded.nfc = !nfc
                     || unorm2_isNormalized(nfc, item.data(), static_cast<int32_t>(item.size()), &status) != 0
                     || U_FAILURE(status);
    }
    if (field == FindingField::Initial
        && std::find(std::begin(kZeroSigns), std::end(kZeroSigns), item) != std::end(kZeroSigns)) {
        // All zero signs share one key and count as proper writings.
        folded.key = std::u16string(kZeroSigns[0]); // GCC 12 warns wrongly on assigning a literal
        return folded;
    }
    // Decomposed first, so a precomposed letter folds as its base letter plus its combining marks,
    // which IsIpaProper keeps.
    const std::u16string decomposed = Normalized(Nfd(), item);
    ForEachCodePoint(decomposed, [&](char32_t cp) {
        for (const Folding& f : kFoldings)
            if (f.from == cp) {
                folded.key += f.to;
                folded.improper += f.improper ? 1 : 0;
                return;
            }
        // A capital not in the table is lowercased and counted as improper, so "T" gets the key
        // "t" with improper 1.
        if (cp >= U'A' && cp <= U'Z') { // T for t
            folded.key += static_cast<char16_t>(cp - U'A' + U'a');
            ++folded.improper;
            return;
        }
        if (IsIpaProper(cp)) {
            AppendCodePoint(folded.key, cp);
            return;
        }
        // Anything else takes its ICU skeleton; it counts as improper only when the skeleton
        // differs from the character.
        std::u16string skeleton = Skeleton(cp);
        std::u16string self;
        AppendCodePoint(self, cp);
        if (skeleton != self)
            ++folded.improper;
        folded.key += skeleton;
    });
    return folded;
}

namespace {

struct Item {
    std::u16string cleaned;
    // Summed over every loaded value that cleans to this item.
    uint64_t records = 0;
    // The first row of its first loaded value; loaded values are visited in order of first
    // occurrence, so this is the earliest row.
    uint32_t firstRow = 0;
    std::vector<uint32_t> raws; // the loaded values that clean to it
    LookAlikeKeys::Folded folded;
};

void FindInField(const LookAlikeKeys& keys, const Column& column, FindingField field, std::vector<Finding>& out)
{
    // Distinct loaded values in order of first occurrence, then the items
    // they clean to.
    FlatIndex<std::u16string_view, TextHash> raws;
    // Row to loaded-value index, used at the end to hand rows to findings.
    std::vector<uint32_t> rawOfRow(column.size());
    std::vector<std::pair<uint32_t, uint32_t>> rawStats; // count, first row
    for (size_t r = 0; r < column.size(); ++r) {
        bool added = false;
        // The index of the value, new or old; a new index equals the count so far, which keeps
        // rawStats aligned with it.
        const uint32_t raw = raws.Insert(column[r], added);
        if (added)
            rawStats.emplace_back(0, static_cast<uint32_t>(r));
        ++rawStats[raw].first;
        rawOfRow[r] = raw;
    }
    std::vector<Item> items;
    std::unordered_map<std::u16string, size_t> itemOf;
    for (size_t raw = 0; raw < raws.keys().size(); ++raw) {
        std::u16string cleaned = CleanValue(field, raws.keys()[raw]);
        // Values that clean to nothing are never grouped.
        if (cleaned.empty())
            continue;
        // Different loaded values that clean to the same text, such as one with a stray space,
        // merge into one item.
        const auto [it, added] = itemOf.try_emplace(cleaned, items.size());
        if (added)
            items.push_back({std::move(cleaned), 0, rawStats[raw].second, {}, {}});
        Item& item = items[it->second];
        item.records += rawStats[raw].first;
        item.raws.push_back(static_cast<uint32_t>(raw));
    }
    // Items by key.
    std::map<std::u16string, std::vector<size_t>> groups;
    // A std::map, so groups are visited in key order and findings come out in that order.
    for (size_t i = 0; i < items.size(); ++i) {
        items[i].folded = keys.Fold(field, items[i].cleaned);
        groups[items[i].folded.key].push_back(i);
    }
    std::vector<int32_t> findingOfRaw(raws.keys().size(), -1);
    size_t found = 0;
    for (const auto& [key, members] : groups) {
        // A key held by one item alone has no look-alike.
        if (members.size() < 2)
            continue;
        // The member kept in each group. For example, between ts at 500 records and ʦ at 900, ʦ is
        // improper 0 too, so the 900 records win; between t and T, t wins on improper 0 against 1.
        const size_t best = *std::min_element(members.begin(), members.end(), [&](size_t a, size_t b) {
            const Item& x = items[a];
            const Item& y = items[b];
            if (x.folded.improper != y.folded.improper)
                return x.folded.improper < y.folded.improper;
            if (x.records != y.records)
                return x.records > y.records;
            if (x.folded.nfc != y.folded.nfc)
                return x.folded.nfc;
            return x.firstRow < y.firstRow;
        });
        // The kept item's own loaded values get no finding here.
        for (size_t m : members) {
            if (m == best)
                continue;
            for (uint32_t raw : items[m].raws) {
                Finding f;
                f.kind = FindingKind::LookAlike;
                f.field = field;
                f.value = std::u16string(raws.keys()[raw]);
                f.replacement = items[best].cleaned;
                f.related = {items[best].cleaned};
                // Lets the single row scan below find each loaded value's finding.
                findingOfRaw[raw] = static_cast<int32_t>(out.size());
                out.push_back(std::move(f));
                ++found;
            }
        }
    }
    // Without findings the row scan is skipped.
    if (found == 0)
        return;
    // Rows are appended in ascending order.
    for (size_t r = 0; r < column.size(); ++r)
        if (const int32_t f = findingOfRaw[rawOfRow[r]]; f >= 0)
            out[static_cast<size_t>(f)].rows.push_back(static_cast<uint32_t>(r));
}

} // namespace

std::vector<Finding> LookAlikeFindings(const WorkingTables& tables)
{
    // One spoof checker is opened for all three fields.
    const LookAlikeKeys keys;
    std::vector<Finding> out;
    FindInField(keys, tables.ShengArray, FindingField::Initial, out);
    FindInField(keys, tables.YunArray, FindingField::Final, out);
    FindInField(keys, tables.DiaoArray, FindingField::Tone, out);
    // Sorted here as well, so the result is ordered when called alone; RunChecks sorts again after
    // merging.
    SortFindings(out);
    return out;
}

} // namespace quvelin::check
