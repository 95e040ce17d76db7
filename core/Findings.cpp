/*
 * Finds faults and points of interest in a load and returns them as one sorted list of findings.
 * CoreFindings first interns each loaded column into a Distinct: its distinct values, each row's
 * value id, and the record count of each value. The checks then append to one shared vector.
 * Per-value checks add findings through ValueFindings, which fills in every finding's rows in a
 * single pass over the rows afterwards. Row-level checks (duplicate entries, several readings,
 * rare combinations, left-out entries) build their own keys from the interned ids. A final stable
 * sort orders everything by kind, field and first row.
 */
#include "core/Findings.h"

#include "core/CodePoint.h"
#include "core/FlatIndex.h"
#include "core/LeftOut.h"
#include "core/ValueForms.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>
#include <unordered_map>

namespace quvelin {

bool IsInformation(FindingKind kind)
{
    // Only these two kinds are reported as information; every other kind counts as a fault.
    return kind == FindingKind::SeveralReadings || kind == FindingKind::RareCombination;
}

const Column* ColumnOf(const WorkingTables& tables, FindingField field)
{
    switch (field) {
    case FindingField::ID: return &tables.IDArray;
    case FindingField::Character: return &tables.ZimuArray;
    case FindingField::Initial: return &tables.ShengArray;
    case FindingField::Final: return &tables.YunArray;
    case FindingField::Tone: return &tables.DiaoArray;
    // Notes are optional, so an empty note column means none were loaded, and callers get nullptr
    // rather than an empty column.
    case FindingField::Note: return tables.NoteArray.empty() ? nullptr : &tables.NoteArray;
    // A Reading spans three columns, so it has no single column to return.
    case FindingField::Reading: return nullptr;
    }
    return nullptr;
}

void SortFindings(std::vector<Finding>& findings)
{
    // The sort is stable, so findings that tie on kind, field and first row keep the order in
    // which the checks added them.
    std::stable_sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
        if (a.kind != b.kind)
            return a.kind < b.kind;
        if (a.field != b.field)
            return a.field < b.field;
        // A finding without rows sorts after every finding that has rows within its kind and
        // field.
        const uint32_t ra = a.rows.empty() ? UINT32_MAX : a.rows.front();
        const uint32_t rb = b.rows.empty() ? UINT32_MAX : b.rows.front();
        return ra < rb;
    });
}

namespace {

// The distinct values of a column in order of first occurrence, each row's
// value as an index into them, and how many rows hold each.
struct Distinct {
    // Index into values for each row, so two rows hold the same text exactly when their ids match.
    std::vector<uint32_t> idOfRow;
    std::vector<std::u16string_view> values;
    // Parallel to values: counts[id] is the number of rows holding values[id].
    std::vector<uint32_t> counts;
};

// For example, the column {a, b, a} gives values {a, b}, idOfRow {0, 1, 0} and counts {2, 1}.
Distinct Intern(const Column& column, size_t rows)
{
    Distinct d;
    d.idOfRow.resize(rows);
    FlatIndex<std::u16string_view, TextHash> index;
    for (size_t r = 0; r < rows; ++r) {
        // Rows past the end of a shorter column read as blank, so every Distinct covers exactly
        // `rows` rows.
        const std::u16string_view v = r < column.size() ? column[r] : std::u16string_view();
        bool added = false;
        const uint32_t id = index.Insert(v, added);
        // Insert numbers new keys consecutively from 0, so pushing a zero count here keeps counts
        // aligned with the new id.
        if (added)
            d.counts.push_back(0);
        d.idOfRow[r] = id;
        ++d.counts[id];
    }
    d.values = index.keys();
    return d;
}

// Findings about whole values: each distinct value that has one gets a
// finding, and one pass over the rows fills in their rows.
class ValueFindings {
public:
    // Findings are remembered by their index in `out` rather than by pointer, because later
    // push_backs may reallocate the vector.
    ValueFindings(const Distinct& distinct, FindingField field, std::vector<Finding>& out)
        : distinct_(distinct), field_(field), out_(out)
    {
    }

    void Add(uint32_t valueId, FindingKind kind, std::optional<std::u16string> replacement,
             std::vector<std::u16string> related = {}, uint8_t detail = 0)
    {
        Finding f;
        f.kind = kind;
        f.field = field_;
        f.value = std::u16string(distinct_.values[valueId]);
        f.replacement = std::move(replacement);
        f.related = std::move(related);
        f.detail = detail;
        // The finding will receive exactly one row per record holding the value, so reserving the
        // value's count avoids regrowth.
        f.rows.reserve(distinct_.counts[valueId]);
        out_.push_back(std::move(f));
        // If the value already has a finding, emplace returns the existing list, and this index is
        // appended to it.
        findingsOf_.emplace(valueId, std::vector<size_t>()).first->second.push_back(out_.size() - 1);
    }

    // Fills in the rows of every finding added.
    void FillRows()
    {
        if (findingsOf_.empty())
            return;
        // A flat table indexed by value id lets the row pass below use one array lookup per row
        // instead of a hash lookup.
        std::vector<const std::vector<size_t>*> slot(distinct_.values.size(), nullptr);
        for (const auto& [id, list] : findingsOf_)
            slot[id] = &list;
        // Rows are visited in ascending order, so each finding's rows come out ascending.
        for (size_t r = 0; r < distinct_.idOfRow.size(); ++r)
            if (const auto* list = slot[distinct_.idOfRow[r]])
                for (size_t i : *list)
                    out_[i].rows.push_back(static_cast<uint32_t>(r));
    }

private:
    const Distinct& distinct_;
    FindingField field_;
    std::vector<Finding>& out_;
    std::unordered_map<uint32_t, std::vector<size_t>> findingsOf_;
};

bool HasPrivateUse(std::u16string_view v)
{
    bool any = false;
    // Every code point is visited; the flag stays set once any private-use code point is seen.
    ForEachCodePoint(v, [&](char32_t cp) { any = any || IsPrivateUse(cp); });
    return any;
}

FindingKind BlankKindOf(FindingField field)
{
    // CheckValues calls this for the ID, Character, Initial, Final and Tone fields only; the
    // default case serves Tone.
    switch (field) {
    case FindingField::ID: return FindingKind::BlankID;
    case FindingField::Character: return FindingKind::BlankCharacter;
    case FindingField::Initial: return FindingKind::BlankInitial;
    case FindingField::Final: return FindingKind::BlankFinal;
    default: return FindingKind::BlankTone;
    }
}

// Candidate signs for the zero initial that ZeroInitialSign looks for among the initials.
constexpr std::u16string_view kZeroSigns[] = {u"∅", u"Ø", u"ø", u"0", u"零"};

// The sign the load uses for the zero initial, the commonest of them; ∅ when
// it uses none.
std::u16string ZeroInitialSign(const Distinct& initials)
{
    // Ties in record count go to the value that occurs first in the column, because the comparison
    // is strict. For example, with 3 records of 0 ahead of 3 records of ∅, the result is 0.
    std::u16string best = u"∅";
    uint32_t bestCount = 0;
    for (size_t id = 0; id < initials.values.size(); ++id)
        for (std::u16string_view sign : kZeroSigns)
            if (initials.values[id] == sign && initials.counts[id] > bestCount) {
                best = std::u16string(sign);
                bestCount = initials.counts[id];
            }
    return best;
}

bool IsOneCodePoint(std::u16string_view v)
{
    size_t n = 0;
    // The comma operator calls CodePointAt for its output n, then tests whether the code point
    // read at offset 0 covers the whole value.
    return !v.empty() && (CodePointAt(v, 0, n), n == v.size());
}

// The mechanical faults of each distinct value, and the blanks.
void CheckValues(const Distinct& d, FindingField field, const std::u16string& zeroSign, std::vector<Finding>& out)
{
    // Every Add must come before the FillRows call at the end, since FillRows sees only the
    // findings added so far.
    ValueFindings found(d, field, out);
    for (uint32_t id = 0; id < d.values.size(); ++id) {
        const std::u16string_view v = d.values[id];
        // Most values hold nothing any fix would change: no need to try them.
        const bool plain = IsPlainValue(v);
        // A value counts as blank when it is empty or when cleaning leaves nothing. Notes may be
        // blank freely. A blank initial is offered the load's own zero-initial sign as its
        // replacement.
        if (field != FindingField::Note && (v.empty() || (!plain && CleanValue(field, v).empty())))
            found.Add(id, BlankKindOf(field),
                      field == FindingField::Initial ? std::optional<std::u16string>(zeroSign) : std::nullopt);
        // An empty value has nothing more to check.
        if (v.empty())
            continue;
        // IsOneCodePoint is a cheap test that lets single-character values skip CharacterCount.
        if (field == FindingField::Character && !IsOneCodePoint(v) && CharacterCount(v) > 1)
            found.Add(id, FindingKind::SeveralCharacters, std::nullopt);
        // The checks below can only change a value that is not plain.
        if (plain)
            continue;
        if (std::u16string fixed = WithoutInvisible(v); fixed != v)
            found.Add(id, FindingKind::InvisibleCharacter, std::move(fixed));
        // A date's space between day and time is the date's, not a stray one.
        if (std::u16string fixed = WithoutStraySpaces(field, v);
            fixed != v && !(field == FindingField::Tone && ToneDateOf(v)))
            found.Add(id, FindingKind::StraySpace, std::move(fixed));
        // Only fields for which ChecksFullWidth holds are tested for full-width forms.
        if (ChecksFullWidth(field))
            if (std::u16string fixed = ToHalfWidth(v); fixed != v)
                found.Add(id, FindingKind::FullWidth, std::move(fixed));
        if (HasPrivateUse(v))
            found.Add(id, FindingKind::PrivateUse, std::nullopt);
    }
    found.FillRows();
}

// Dates, decimals and mixed forms among the tones.
void CheckTones(const Distinct& d, std::vector<Finding>& out)
{
    ValueFindings found(d, FindingField::Tone, out);
    // Indexed by value id. A date or blank value keeps None, so it takes no part in the form
    // comparison.
    std::vector<ToneForm> forms(d.values.size(), ToneForm::None);
    std::vector<std::u16string> cleaned(d.values.size());
    // Records per ToneForm, indexed by the enum's value; the array has one slot for each of its
    // nine members.
    std::array<uint64_t, 9> recordsOf{};
    for (uint32_t id = 0; id < d.values.size(); ++id) {
        const std::u16string_view v = d.values[id];
        if (v.empty())
            continue;
        cleaned[id] = CleanValue(FindingField::Tone, v);
        // A value read as a date is reported only as a date and never classified, so it raises no
        // mixed-form finding as well.
        if (const auto date = ToneDateOf(v)) {
            std::vector<std::u16string> other;
            if (date->other)
                other.push_back(*date->other);
            found.Add(id, FindingKind::ToneAsDate, date->likely, std::move(other));
            continue;
        }
        // The decimal test runs on the value with invisible characters, stray spaces and
        // full-width forms removed, but before CleanValue. The cleaned value is offered as the
        // replacement.
        const std::u16string beforeDecimal = ToHalfWidth(WithoutStraySpaces(FindingField::Tone, WithoutInvisible(v)));
        if (ToneFromDecimal(beforeDecimal))
            found.Add(id, FindingKind::ToneAsDecimal, cleaned[id]);
        forms[id] = ClassifyTone(cleaned[id]);
        // Tallied by records rather than by distinct values, so a form used by many rows outweighs
        // many rare spellings.
        recordsOf[static_cast<size_t>(forms[id])] += d.counts[id];
    }
    // The usual form is the one most records use; a value in the mixed form
    // counts against every other.
    int kinds = 0;
    ToneForm usual = ToneForm::None;
    // None and Other are left out of this list, so they neither count as kinds nor become the
    // usual form.
    for (ToneForm f : {ToneForm::Digits, ToneForm::Superscript, ToneForm::Subscript, ToneForm::ChaoLetters,
                       ToneForm::Circled, ToneForm::CategoryName, ToneForm::Mixed}) {
        const uint64_t n = recordsOf[static_cast<size_t>(f)];
        if (n == 0)
            continue;
        ++kinds;
        // Mixed counts toward kinds but never becomes the usual form. A tie goes to the form
        // listed earlier. For example, with 100 Digits, 20 Superscript and 3 Mixed records, Digits
        // is usual, kinds is 3, and the Superscript and Mixed values are reported.
        if (f != ToneForm::Mixed && (usual == ToneForm::None || n > recordsOf[static_cast<size_t>(usual)]))
            usual = f;
    }
    // The usual form stays None only when Mixed is the sole form present; then there is no form to
    // compare against.
    if (kinds >= 2 && usual != ToneForm::None) {
        // An example of the usual form: its commonest value.
        uint32_t example = 0;
        bool haveExample = false;
        for (uint32_t id = 0; id < d.values.size(); ++id)
            if (forms[id] == usual && (!haveExample || d.counts[id] > d.counts[example])) {
                example = id;
                haveExample = true;
            }
        for (uint32_t id = 0; id < d.values.size(); ++id) {
            const ToneForm f = forms[id];
            if (f == usual || f == ToneForm::None || f == ToneForm::Other)
                continue;
            std::optional<std::u16string> replacement;
            // A conversion is offered only when the usual form is a pitch form and the value is
            // either a pitch form or Mixed; other values are reported without a replacement.
            if (IsPitchForm(usual) && (IsPitchForm(f) || f == ToneForm::Mixed))
                replacement = ConvertTone(cleaned[id], usual);
            // The detail byte carries this value's own form, not the usual one.
            found.Add(id, FindingKind::MixedToneForms, std::move(replacement), {cleaned[example]},
                      static_cast<uint8_t>(f));
        }
    }
    found.FillRows();
}

void CheckDuplicateIDs(const Distinct& ids, std::vector<Finding>& out)
{
    ValueFindings found(ids, FindingField::ID, out);
    for (uint32_t id = 0; id < ids.values.size(); ++id)
        if (ids.counts[id] > 1 && !CleanValue(FindingField::ID, ids.values[id]).empty())
            found.Add(id, FindingKind::DuplicateID, std::nullopt);
    found.FillRows();
}

// The standard hash of an integer is the integer: its low bits alone would
// pick the slot.
struct MixHash {
    size_t operator()(uint64_t x) const
    {
        // The pair keys below hold the initial's id in the high 32 bits, and FlatIndex picks the
        // slot from the low bits. Without this folding, the slot would depend on the final alone.
        x ^= x >> 33;
        x *= 0xff51afd7ed558ccdull;
        x ^= x >> 33;
        return static_cast<size_t>(x);
    }
};

struct TripleHash {
    size_t operator()(const std::array<uint32_t, 3>& k) const
    {
        // Combines the three ids in turn by xor and multiply, then folds high bits into the low
        // bits that FlatIndex masks.
        uint64_t h = 1469598103934665603ull;
        for (uint32_t p : k)
            h = (h ^ p) * 1099511628211ull;
        return static_cast<size_t>(h ^ (h >> 29));
    }
};

struct EntryKey {
    // Without notes, the note part is 0 in every key, so notes play no part in the comparison.
    std::array<uint32_t, 5> parts; // character, initial, final, tone, note
    bool operator==(const EntryKey&) const = default;
};
struct EntryKeyHash {
    size_t operator()(const EntryKey& k) const
    {
        uint64_t h = 1469598103934665603ull;
        for (uint32_t p : k.parts)
            h = (h ^ p) * 1099511628211ull;
        return static_cast<size_t>(h ^ (h >> 29));
    }
};

std::u16string ReadingText(const Distinct& s, const Distinct& f, const Distinct& t, size_t row)
{
    // Initial, final and tone are joined with no separator between them.
    std::u16string text(s.values[s.idOfRow[row]]);
    text += f.values[f.idOfRow[row]];
    text += t.values[t.idOfRow[row]];
    return text;
}

// The same character with the same reading (and the same notes) twice.
void CheckDuplicateEntries(const Distinct& zimu, const Distinct& s, const Distinct& f, const Distinct& t,
                           const Distinct* notes, std::vector<Finding>& out)
{
    const size_t rows = zimu.idOfRow.size();
    // Two rows are the same entry only when all five interned values match exactly, text for text.
    FlatIndex<EntryKey, EntryKeyHash> entries(1024);
    std::vector<uint32_t> firstRow;
    std::vector<int32_t> findingOf;
    for (size_t r = 0; r < rows; ++r) {
        // Rows with a blank character are never reported as duplicates.
        if (zimu.values[zimu.idOfRow[r]].empty())
            continue;
        const EntryKey key{{zimu.idOfRow[r], s.idOfRow[r], f.idOfRow[r], t.idOfRow[r], notes ? notes->idOfRow[r] : 0}};
        bool added = false;
        const uint32_t entry = entries.Insert(key, added);
        if (added) {
            firstRow.push_back(static_cast<uint32_t>(r));
            findingOf.push_back(-1);
            continue;
        }
        // The finding is created at the second occurrence and takes the remembered first row.
        // Every later occurrence only appends its row, so the rows stay ascending.
        if (findingOf[entry] < 0) {
            const uint32_t first = firstRow[entry];
            Finding fd;
            fd.kind = FindingKind::DuplicateEntry;
            fd.field = FindingField::Character;
            fd.value = std::u16string(zimu.values[zimu.idOfRow[r]]);
            fd.rows.push_back(first);
            // These are the current row's reading parts, which equal the first row's because both
            // rows share one key.
            fd.related = {std::u16string(s.values[s.idOfRow[r]]), std::u16string(f.values[f.idOfRow[r]]),
                          std::u16string(t.values[t.idOfRow[r]])};
            findingOf[entry] = static_cast<int32_t>(out.size());
            out.push_back(std::move(fd));
        }
        out[findingOf[entry]].rows.push_back(static_cast<uint32_t>(r));
    }
}

// Characters with more than one reading (多音字).
void CheckSeveralReadings(const Distinct& zimu, const Distinct& s, const Distinct& f, const Distinct& t,
                          std::vector<Finding>& out)
{
    // The bare character of each distinct character-field value, interned.
    std::vector<int32_t> bareOf(zimu.values.size(), -1);
    std::vector<std::u16string> bares;
    {
        std::unordered_map<std::u16string, int32_t> index;
        for (size_t id = 0; id < zimu.values.size(); ++id) {
            // Only values that count as one character take part. Values with the same
            // BareCharacter are grouped as one character.
            if (CharacterCount(zimu.values[id]) != 1)
                continue;
            std::u16string bare = BareCharacter(zimu.values[id]);
            const auto [it, added] = index.try_emplace(bare, static_cast<int32_t>(bares.size()));
            if (added)
                bares.push_back(std::move(bare));
            bareOf[id] = it->second;
        }
    }
    using Triple = std::array<uint32_t, 3>;
    // For each bare character: its distinct readings, and in step with them, the row where each
    // reading first appears.
    std::vector<std::vector<Triple>> readings(bares.size());
    std::vector<std::vector<uint32_t>> firstRowOf(bares.size());
    const size_t rows = zimu.idOfRow.size();
    for (size_t r = 0; r < rows; ++r) {
        const int32_t b = bareOf[zimu.idOfRow[r]];
        // A row with a blank initial, final or tone gives no reading; the rows pass below skips
        // the same rows.
        if (b < 0 || s.values[s.idOfRow[r]].empty() || f.values[f.idOfRow[r]].empty()
            || t.values[t.idOfRow[r]].empty())
            continue;
        const Triple reading{s.idOfRow[r], f.idOfRow[r], t.idOfRow[r]};
        auto& list = readings[b];
        // A linear search is used because each character's list of readings is short.
        if (std::find(list.begin(), list.end(), reading) == list.end()) {
            list.push_back(reading);
            firstRowOf[b].push_back(static_cast<uint32_t>(r));
        }
    }
    std::vector<int32_t> findingOf(bares.size(), -1);
    for (size_t b = 0; b < bares.size(); ++b) {
        // A single reading is ordinary; a finding needs at least two.
        if (readings[b].size() < 2)
            continue;
        Finding fd;
        fd.kind = FindingKind::SeveralReadings;
        fd.field = FindingField::Character;
        fd.value = bares[b];
        for (uint32_t r : firstRowOf[b])
            fd.related.push_back(ReadingText(s, f, t, r));
        findingOf[b] = static_cast<int32_t>(out.size());
        out.push_back(std::move(fd));
    }
    // A second pass is needed because whether a character has several readings is known only after
    // all rows are seen. It attaches every row holding a full reading, in ascending order.
    for (size_t r = 0; r < rows; ++r) {
        const int32_t b = bareOf[zimu.idOfRow[r]];
        if (b >= 0 && findingOf[b] >= 0 && !s.values[s.idOfRow[r]].empty() && !f.values[f.idOfRow[r]].empty()
            && !t.values[t.idOfRow[r]].empty())
            out[findingOf[b]].rows.push_back(static_cast<uint32_t>(r));
    }
}

// Initial+final pairs and whole syllables seen once though chance alone
// would give them several records.
void CheckRareCombinations(const Distinct& s, const Distinct& f, const Distinct& t, double expected,
                           std::vector<Finding>& out)
{
    const size_t rows = s.idOfRow.size();
    // Records per initial, final and tone, counted only over the rows that enter the pair or
    // syllable counts.
    std::vector<uint32_t> initialCount(s.values.size()), finalCount(f.values.size()), toneCount(t.values.size());
    // Count and first row of each initial+final pair, and of each syllable.
    FlatIndex<uint64_t, MixHash> pairs(256);
    FlatIndex<std::array<uint32_t, 3>, TripleHash> syllables(1024);
    // For each pair or syllable number: its record count and its first row.
    std::vector<std::pair<uint32_t, uint32_t>> pairStats, syllableStats;
    size_t pairRows = 0, syllableRows = 0;
    for (size_t r = 0; r < rows; ++r) {
        const uint32_t si = s.idOfRow[r], fi = f.idOfRow[r], ti = t.idOfRow[r];
        // Rows with a blank initial or final enter neither count.
        if (s.values[si].empty() || f.values[fi].empty())
            continue;
        ++pairRows;
        ++initialCount[si];
        ++finalCount[fi];
        bool added = false;
        // The initial's id goes in the high 32 bits and the final's in the low 32 bits.
        const uint32_t pair = pairs.Insert(uint64_t{si} << 32 | fi, added);
        if (added)
            pairStats.emplace_back(0, static_cast<uint32_t>(r));
        ++pairStats[pair].first;
        // A row without a tone still counts toward its pair, but not toward any syllable.
        if (t.values[ti].empty())
            continue;
        ++syllableRows;
        ++toneCount[ti];
        const uint32_t syllable = syllables.Insert({si, fi, ti}, added);
        if (added)
            syllableStats.emplace_back(0, static_cast<uint32_t>(r));
        ++syllableStats[syllable].first;
    }
    std::vector<Finding> found;
    for (size_t p = 0; p < pairStats.size(); ++p) {
        const auto [count, row] = pairStats[p];
        const uint32_t si = s.idOfRow[row], fi = f.idOfRow[row];
        // The expected count is the number of records the pair would get if initials and finals
        // were paired at random. For example, an initial in 100 rows and a final in 100 rows out
        // of 1000 give 10, which is listed at the default threshold of 5; 40 and 50 give 2, which
        // is not listed.
        if (count != 1 || double(initialCount[si]) * finalCount[fi] / double(pairRows) < expected)
            continue;
        Finding fd;
        fd.kind = FindingKind::RareCombination;
        fd.field = FindingField::Reading;
        fd.value = std::u16string(s.values[si]) + std::u16string(f.values[fi]);
        fd.rows = {row};
        fd.related = {std::u16string(s.values[si]), std::u16string(f.values[fi])};
        found.push_back(std::move(fd));
    }
    for (size_t y = 0; y < syllableStats.size(); ++y) {
        const auto [count, row] = syllableStats[y];
        if (count != 1)
            continue;
        const uint32_t si = s.idOfRow[row], fi = f.idOfRow[row], ti = t.idOfRow[row];
        // Every syllable's pair was inserted in the same row pass, so Find always succeeds here.
        const uint32_t pairCount = pairStats[static_cast<size_t>(pairs.Find(uint64_t{si} << 32 | fi))].first;
        if (pairCount == 1) // the pair is listed already
            continue;
        // The same test as for pairs, with the pair's count standing in for the initial and the
        // tone's count for the final.
        if (double(pairCount) * toneCount[ti] / double(syllableRows) < expected)
            continue;
        Finding fd;
        fd.kind = FindingKind::RareCombination;
        fd.field = FindingField::Reading;
        fd.value = ReadingText(s, f, t, row);
        fd.rows = {row};
        fd.related = {std::u16string(s.values[si]), std::u16string(f.values[fi]), std::u16string(t.values[ti])};
        fd.detail = 1;
        found.push_back(std::move(fd));
    }
    // Each listed row holds only one finding, because a syllable is skipped whenever its pair is
    // listed. The order by row is therefore fully determined.
    std::sort(found.begin(), found.end(), [](const Finding& a, const Finding& b) { return a.rows[0] < b.rows[0]; });
    for (Finding& fd : found)
        out.push_back(std::move(fd));
}

} // namespace

std::vector<Finding> LeftOutFindings(const WorkingTables& tables)
{
    struct Group {
        FindingField field;
        std::u16string_view value;
        uint8_t reason;
    };
    // Maps each left-out reason bit to the field it concerns. An entry carrying several bits
    // yields a finding for each of them.
    static constexpr std::array<std::pair<uint8_t, FindingField>, 6> kReasons = {{
        {kBlankFinal, FindingField::Final},
        {kFinalNotListed, FindingField::Final},
        {kBlankInitial, FindingField::Initial},
        {kInitialNotListed, FindingField::Initial},
        {kBlankTone, FindingField::Tone},
        {kToneNotListed, FindingField::Tone},
    }};
    std::vector<Finding> out;
    std::unordered_map<std::u16string, size_t> index; // reason, field and value -> finding
    for (const LeftOutEntry& entry : LeftOutEntries(tables)) {
        for (const auto& [reason, field] : kReasons) {
            if (!(entry.reasons & reason))
                continue;
            // The fields listed in kReasons all have a column, so ColumnOf never returns nullptr
            // here.
            const Column& column = *ColumnOf(tables, field);
            const std::u16string_view value = entry.row < column.size() ? column[entry.row] : std::u16string_view();
            // The key starts with the reason bit, so the same value left out for two reasons forms
            // two findings. The field needs no place in the key, since the reason determines it.
            std::u16string key(1, static_cast<char16_t>(reason));
            key += value;
            const auto [it, added] = index.try_emplace(std::move(key), out.size());
            if (added) {
                Finding f;
                f.kind = FindingKind::LeftOut;
                f.field = field;
                f.value = std::u16string(value);
                f.detail = reason;
                out.push_back(std::move(f));
            }
            // Rows are appended in the order LeftOutEntries yields the entries.
            out[it->second].rows.push_back(entry.row);
        }
    }
    SortFindings(out);
    return out;
}

std::vector<Finding> CoreFindings(const WorkingTables& tables, const CheckOptions& options)
{
    // The final column fixes the row count. Shorter columns are padded with blanks by Intern, and
    // rows beyond this count in longer columns are ignored.
    const size_t rows = tables.YunArray.size();
    std::vector<Finding> out;
    const Distinct ids = Intern(tables.IDArray, rows);
    const Distinct zimu = Intern(tables.ZimuArray, rows);
    const Distinct sheng = Intern(tables.ShengArray, rows);
    const Distinct yun = Intern(tables.YunArray, rows);
    const Distinct diao = Intern(tables.DiaoArray, rows);
    const bool haveNotes = !tables.NoteArray.empty();
    // Without notes the Distinct stays empty, and nullptr is passed in its place below.
    const Distinct notes = haveNotes ? Intern(tables.NoteArray, rows) : Distinct{};

    // Computed once from the initials, then used as the replacement for every blank initial.
    const std::u16string zeroSign = ZeroInitialSign(sheng);
    CheckValues(ids, FindingField::ID, zeroSign, out);
    CheckValues(zimu, FindingField::Character, zeroSign, out);
    CheckValues(sheng, FindingField::Initial, zeroSign, out);
    CheckValues(yun, FindingField::Final, zeroSign, out);
    CheckValues(diao, FindingField::Tone, zeroSign, out);
    if (haveNotes)
        CheckValues(notes, FindingField::Note, zeroSign, out);
    // The order of these calls only sets the order of additions, which the stable sort keeps among
    // findings that tie.
    CheckTones(diao, out);
    CheckDuplicateIDs(ids, out);
    CheckDuplicateEntries(zimu, sheng, yun, diao, haveNotes ? &notes : nullptr, out);
    CheckSeveralReadings(zimu, sheng, yun, diao, out);
    CheckRareCombinations(sheng, yun, diao, options.rareExpected, out);
    // Left-out entries are checked only when at least one of pxShengArray, pxYunArray or
    // pxDiaoArray is set. Their findings come back already sorted and are merged by the final
    // sort.
    if (!tables.pxShengArray.empty() || !tables.pxYunArray.empty() || !tables.pxDiaoArray.empty())
        for (Finding& f : LeftOutFindings(tables))
            out.push_back(std::move(f));
    SortFindings(out);
    return out;
}

} // namespace quvelin
