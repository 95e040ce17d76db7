/*
 * Turns findings and statistics into PlainTables, filling each row column by column through the
 * column enums, with headers and cell words taken from the caller's ReportWords. FindingsTable
 * turns each finding's record rows into IDs through the working tables' ID column and writes the
 * value's code points beside it. StatisticsTable lays the three statistics lists one after
 * another.
 */
#include "core/ReportTable.h"

#include "core/CodePoint.h"
#include "core/Text.h"

#include <cstdio>

namespace quvelin {

// Each code point becomes U+ and at least four upper-case hex digits, joined by single spaces, so
// u"tʰ" gives "U+0074 U+02B0". An empty value gives an empty text.
std::u16string CodePointsText(std::u16string_view value)
{
    std::u16string out;
    ForEachCodePoint(value, [&](char32_t cp) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%sU+%04X", out.empty() ? "" : " ", static_cast<unsigned>(cp));
        out += FromUtf8(buffer);
    });
    return out;
}

PlainTable FindingsTable(std::span<const Finding> findings, const WorkingTables& tables, const ReportWords& words)
{
    PlainTable table;
    table.header.assign(words.findingsHeader.begin(), words.findingsHeader.end());
    for (const Finding& f : findings) {
        std::u16string ids;
        for (size_t i = 0; i < f.rows.size(); ++i) {
            const uint32_t row = f.rows[i];
            // A row past the end of the ID column, or one whose ID is blank, is shown by its
            // 1-based number: row index 11 becomes "#12".
            const std::u16string_view stored = row < tables.IDArray.size() ? tables.IDArray[row] : std::u16string_view();
            const std::u16string id = IsBlank(stored) ? u"#" + FromUtf8(std::to_string(row + 1)) : std::u16string(stored);
            const std::u16string_view separator = i ? std::u16string_view(words.separator) : std::u16string_view();
            // Keeps room for a further separator and the one-unit "…" after this ID, so a cut cell
            // ends in separator plus "…" and stays within kMaxCellLength.
            if (ids.size() + separator.size() + id.size() + separator.size() + 1 > kMaxCellLength) {
                ids += separator;
                ids += u'…';
                break;
            }
            ids += separator;
            ids += id;
        }
        std::vector<std::u16string> row(kFindingsColumnCount);
        row[kKindColumn] = words.kind(f.kind);
        row[kFieldColumn] = words.field(f.field);
        row[kValueColumn] = f.value;
        row[kCodePointsColumn] = CodePointsText(f.value);
        row[kIDsColumn] = std::move(ids);
        row[kCountColumn] = FromUtf8(std::to_string(f.rows.size()));
        row[kSuggestionColumn] = words.suggestion(f);
        table.rows.push_back(std::move(row));
    }
    return table;
}

PlainTable StatisticsTable(const Statistics& statistics, const ReportWords& words)
{
    PlainTable table;
    table.header.assign(words.statisticsHeader.begin(), words.statisticsHeader.end());
    // Rows go initials, then finals, then tones, each list in its stored order, with the part's
    // name in the first column.
    const std::pair<FindingField, const std::vector<ItemStatistics>*> parts[] = {
        {FindingField::Initial, &statistics.initials},
        {FindingField::Final, &statistics.finals},
        {FindingField::Tone, &statistics.tones},
    };
    for (const auto& [field, items] : parts) {
        for (const ItemStatistics& item : *items) {
            std::u16string examples;
            for (size_t i = 0; i < item.examples.size(); ++i) {
                if (i)
                    examples += words.separator;
                examples += item.examples[i];
            }
            std::vector<std::u16string> row(kStatisticsColumnCount);
            row[kPartColumn] = words.field(field);
            row[kItemColumn] = item.item;
            row[kItemCountColumn] = FromUtf8(std::to_string(item.count));
            row[kExamplesColumn] = std::move(examples);
            table.rows.push_back(std::move(row));
        }
    }
    return table;
}

} // namespace quvelin
