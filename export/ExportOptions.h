#pragma once
// What the user chose for an export.

#include "core/SortOrders.h"
#include "core/Syllabary.h"
#include "core/ToneTable.h"

#include <optional>
#include <QString>

namespace quvelin::exporting {

enum class Format { Txt, Docx, Odt, Pdf, Html, Csv, Xlsx };

struct SyllabaryOptions {
    SortMode mode = 0;
    SyllabaryLayout layout = SyllabaryLayout::Monograph;
    ToneStyle toneStyle = ToneStyle::Bracket;
    ToneTable toneTable;          // empty: numbered in the order of the tones
    bool keepBlankInitials = false;
};

// The format named by a file's suffix or a command line word ("docx",
// "report.DOCX"); nullopt for any other.
std::optional<Format> FormatOf(const QString& nameOrSuffix);

// The usual file suffix of a format, without the dot.
QString SuffixOf(Format format);

} // namespace quvelin::exporting
