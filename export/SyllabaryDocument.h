#pragma once
// The content every format of a syllabary export writes: title, tone legend,
// the laid-out lines and the note on what the sort left out.

#include "core/Syllabary.h"
#include "core/WorkingTables.h"
#include "export/ExportOptions.h"

#include <QString>

#include <vector>

namespace quvelin::exporting {

struct SyllabaryDocument {
    SyllabaryLayout layout = SyllabaryLayout::Monograph;
    QString title;
    QString legend; // empty unless the tone style shows categories
    QString note;   // how many entries were taken and left out, and why
    std::vector<LaidOutLine> lines;
    size_t entries = 0;
};

// Sorts afresh from the tables' order lists in the options' mode; an empty
// tone table in a category style is filled in the order of the tones.
SyllabaryDocument MakeSyllabaryDocument(const WorkingTables& tables, const SyllabaryOptions& options);

// Adjacent runs of one kind merged, so that a writer emits one run for a
// group of characters.
std::vector<Run> MergedRuns(const std::vector<Run>& runs);

} // namespace quvelin::exporting
