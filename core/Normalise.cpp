/*
 * Turns picked findings into cell changes and makes them. PlanChanges groups the fixable findings
 * by row and field and folds them into one new value per cell. ApplyChanges checks every change
 * against the current cells before making any of them on a copy of the loaded columns.
 */
#include "core/Normalise.h"

#include "core/ValueForms.h"

#include <algorithm>
#include <map>

namespace quvelin {

bool CanNormalise(FindingKind kind)
{
    switch (kind) {
    case FindingKind::InvisibleCharacter:
    case FindingKind::StraySpace:
    case FindingKind::FullWidth:
    case FindingKind::ToneAsDecimal:
    case FindingKind::ToneAsDate:
    case FindingKind::MixedToneForms:
    case FindingKind::LookAlike:
    case FindingKind::BlankInitial: return true;
    default: return false;
    }
}

// Keeps the findings' own order; each finding is checked against every kind.
std::vector<Finding> FindingsOfKinds(std::span<const Finding> findings, std::span<const FindingKind> kinds)
{
    std::vector<Finding> out;
    for (const Finding& f : findings)
        if (std::find(kinds.begin(), kinds.end(), f.kind) != kinds.end())
            out.push_back(f);
    return out;
}

namespace {

// The order in which one cell's fixes are made.
constexpr FindingKind kOrder[] = {
    FindingKind::InvisibleCharacter, FindingKind::StraySpace,   FindingKind::FullWidth,
    FindingKind::ToneAsDecimal,      FindingKind::ToneAsDate,   FindingKind::MixedToneForms,
    FindingKind::LookAlike,          FindingKind::BlankInitial,
};

int Rank(FindingKind kind)
{
    // Kinds not in kOrder rank after all of them; PlanChanges only passes on normalisable kinds.
    return static_cast<int>(std::find(std::begin(kOrder), std::end(kOrder), kind) - std::begin(kOrder));
}

Column* MutableColumnOf(LoadedColumns& load, FindingField field)
{
    switch (field) {
    case FindingField::ID: return &load.IDArray;
    case FindingField::Character: return &load.ZimuArray;
    case FindingField::Initial: return &load.ShengArray;
    case FindingField::Final: return &load.YunArray;
    case FindingField::Tone: return &load.DiaoArray;
    // Without loaded notes there is no note column to change.
    case FindingField::Note: return load.NoteArray.empty() ? nullptr : &load.NoteArray;
    case FindingField::Reading: return nullptr;
    }
    return nullptr;
}

} // namespace

std::vector<Change> PlanChanges(const WorkingTables& tables, std::span<const Finding> findings)
{
    // Cells by row and field, each with the findings that meet in it.
    std::map<std::pair<uint32_t, FindingField>, std::vector<const Finding*>> cells;
    for (const Finding& f : findings) {
        if (!CanNormalise(f.kind) || !f.replacement)
            continue;
        const Column* column = ColumnOf(tables, f.field);
        if (!column)
            continue;
        // A finding counts only in cells that still hold its value; rows out of range are skipped.
        for (uint32_t row : f.rows)
            if (row < column->size() && (*column)[row] == f.value)
                cells[{row, f.field}].push_back(&f);
    }
    // The ordered map yields cells by row and then field, which becomes the order of the changes.
    std::vector<Change> changes;
    for (auto& [cell, list] : cells) {
        // The sort is stable, so findings of one kind keep their input order. With a look-alike
        // and an invisible character in one cell, the invisible character is fixed first and the
        // look-alike's replacement is the final value.
        std::stable_sort(list.begin(), list.end(),
                         [](const Finding* a, const Finding* b) { return Rank(a->kind) < Rank(b->kind); });
        const auto [row, field] = cell;
        const std::u16string before((*ColumnOf(tables, field))[row]);
        std::u16string value = before;
        for (const Finding* f : list) {
            switch (f->kind) {
            case FindingKind::InvisibleCharacter: value = WithoutInvisible(value); break;
            case FindingKind::StraySpace: value = WithoutStraySpaces(field, value); break;
            case FindingKind::FullWidth: value = ToHalfWidth(value); break;
            // A whole-value replacement drops whatever the earlier steps produced.
            default: value = *f->replacement; break;
            }
        }
        // Findings that net to no change add nothing.
        if (value != before)
            changes.push_back({row, field, before, std::move(value)});
    }
    return changes;
}

LoadedColumns LoadedColumnsOf(const WorkingTables& tables)
{
    LoadedColumns load;
    load.IDArray = tables.IDArray;
    load.ZimuArray = tables.ZimuArray;
    load.ShengArray = tables.ShengArray;
    load.YunArray = tables.YunArray;
    load.DiaoArray = tables.DiaoArray;
    load.NoteArray = tables.NoteArray;
    return load;
}

std::optional<LoadedColumns> ApplyChanges(const WorkingTables& tables, std::span<const Change> changes)
{
    LoadedColumns load = LoadedColumnsOf(tables);
    // Every change is checked before any is made, so a stale one leaves nothing half applied.
    for (const Change& c : changes) {
        const Column* column = ColumnOf(tables, c.field);
        if (!column || c.row >= column->size() || (*column)[c.row] != c.before)
            return std::nullopt;
    }
    for (const Change& c : changes)
        MutableColumnOf(load, c.field)->Set(c.row, c.after);
    return load;
}

} // namespace quvelin
