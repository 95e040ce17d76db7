#include "core/VerticalTable.h"

#include "core/Text.h"

#include <optional>

namespace quvelin {

namespace {

// One sweep over `keys`, in a single walk: a non-blank key opens a run, and
// every following row that repeats it exactly is emptied, until a row
// differs or, for the middle and inner keys, the key above (`above`, as its
// own sweep left it) is present there. A row that ends a run may open the
// next. Emptied rows open nothing.
void BlankRuns(Column& keys, const Column* above)
{
    // The run's key is a view of the text of the row that opened it, which
    // emptying later rows leaves where it is.
    std::optional<std::u16string_view> runKey;
    for (size_t j = 0; j < keys.size(); ++j) {
        if (runKey) {
            const bool aboveStops = above && j < above->size() && !(*above)[j].empty();
            if (keys[j] == *runKey && !aboveStops) {
                keys.Clear(j);
                continue;
            }
            runKey.reset();
        }
        if (!IsBlank(keys[j]))
            runKey = keys[j];
    }
}

} // namespace

void ClearRepeats(WorkingTables& tables, SortMode mode)
{
    const auto keys = SortKeysOf(mode);
    if (!keys)
        return;
    auto& t = tables.SortedTable;
    BlankRuns(t[keys->outer], nullptr);
    BlankRuns(t[keys->middle], &t[keys->outer]);
    BlankRuns(t[keys->inner], &t[keys->middle]);
}

std::u16string FormatVerticalTable(WorkingTables& tables, SortMode mode)
{
    const auto keys = SortKeysOf(mode);
    if (!keys)
        return {};
    ClearRepeats(tables, mode);

    const auto& t = tables.SortedTable;
    const Column& k1 = t[keys->outer];
    const Column& k2 = t[keys->middle];
    const Column& k3 = t[keys->inner];
    const Column& zimu = t[kSortedZimu];
    const size_t n = t[kSortedYun].size();
    auto at = [](const Column& c, size_t i) -> std::u16string_view {
        return i < c.size() ? std::u16string_view(c[i]) : std::u16string_view();
    };

    std::u16string text;
    size_t size = 0;
    for (size_t i = 0; i < n; ++i)
        size += at(k1, i).size() + at(k2, i).size() + at(k3, i).size() + at(zimu, i).size() + 8;
    text.reserve(size);
    for (size_t i = 0; i < n; ++i) {
        if (!IsBlank(at(k1, i))) {
            text += u"\r\n\r\n";
            text += at(k1, i);
            text += u"\r\n";
        }
        if (!IsBlank(at(k2, i))) {
            text += u"\r\n";
            text += at(k2, i);
        }
        if (!IsBlank(at(k3, i))) {
            text += u'[';
            text += at(k3, i);
            text += u']';
        }
        text += at(zimu, i);
    }
    return Trim(text);
}

} // namespace quvelin
