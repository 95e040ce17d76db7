#pragma once
// The export choices a project keeps: the tone table the user edits and the
// last choices of the export dialog, as the project file holds them (its
// "toneTable" list and its "export" object).

#include "core/Column.h"
#include "core/Syllabary.h"
#include "core/ToneTable.h"
#include "export/ExportOptions.h"
#include "project/Project.h"

#include <QJsonObject>

#include <vector>

namespace quvelin::ui {

struct ExportChoices {
    exporting::Format format = exporting::Format::Docx;       // of the syllabary
    SyllabaryLayout layout = SyllabaryLayout::Monograph;
    ToneStyle toneStyle = ToneStyle::Bracket;
    bool keepBlankInitials = false;
    exporting::Format sortedFormat = exporting::Format::Xlsx; // of the sorted list
};

// The choices in a project's "export" object; a key that is missing or
// holds a word this version does not know gives that choice's default.
ExportChoices ChoicesFromJson(const QJsonObject& json);

// The choices written into `into`, whose other keys are kept.
QJsonObject ChoicesToJson(const ExportChoices& choices, QJsonObject into);

// The tone table to start from: the project's categories that are usable
// (a value not blank and not repeated, a number 1 to 99), then every tone of
// `toneOrder` they lack, numbered after the highest number so far (at most
// 99). With no categories kept it is the default table of the tones' order.
ToneTable ToneTableToUse(const std::vector<project::ToneCategory>& kept, const Column& toneOrder);

// The table as a project keeps it.
std::vector<project::ToneCategory> ToProjectToneTable(const ToneTable& table);

} // namespace quvelin::ui
