/*
 * Builds every part of a syllabary document from one BuildSyllabary call, so the lines, the note
 * and the entry count all describe the same sort. It also merges runs for the writers.
 */
#include "export/SyllabaryDocument.h"

#include "ui/Texts.h"

namespace quvelin::exporting {

SyllabaryDocument MakeSyllabaryDocument(const WorkingTables& tables, const SyllabaryOptions& options)
{
    const Syllabary syllabary = BuildSyllabary(tables, {options.mode, options.keepBlankInitials});
    // An empty tone table gives way to the default built from the tables' tones, for the legend
    // and the lines alike.
    const ToneTable toneTable =
        options.toneTable.entries.empty() ? DefaultToneTable(tables.pxDiaoArray) : options.toneTable;
    SyllabaryDocument doc;
    doc.layout = options.layout;
    doc.title = ui::Texts::SyllabaryTitle();
    if (ShowsCategories(options.toneStyle))
        doc.legend = ui::Texts::ToneLegend(ToneLegend(toneTable, options.toneStyle));
    doc.note = ui::Texts::LeftOutNote(syllabary.entries, syllabary.leftOut, syllabary.blankInitialsKept);
    doc.lines = LayOut(syllabary, options.layout, options.toneStyle, toneTable);
    doc.entries = syllabary.entries;
    return doc;
}

std::vector<Run> MergedRuns(const std::vector<Run>& runs)
{
    std::vector<Run> out;
    out.reserve(runs.size());
    for (const Run& run : runs) {
        // Only character runs merge, and only with the same superscript flag. Characters "a" and
        // "b" followed by a gloss give "ab" and the gloss; two adjacent glosses stay apart.
        if (!out.empty() && out.back().kind == run.kind && out.back().superscript == run.superscript
            && run.kind == RunKind::Character)
            out.back().text += run.text;
        else
            out.push_back(run);
    }
    return out;
}

} // namespace quvelin::exporting
