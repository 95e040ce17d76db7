/*
 * Builds the sorted list by gathering each table column in the row order SortedRows gives, so
 * every column holds one value per sorted row.
 */
#include "export/SortedList.h"

#include "core/HomophoneOrder.h"
#include "ui/Texts.h"

namespace quvelin::exporting {

SortedList MakeSortedList(const WorkingTables& t, SortMode mode)
{
    const std::vector<uint32_t> rows = SortedRows(t, mode);
    SortedList list;
    // The header of the sorted list as step 4 writes it.
    list.header = QStringList{QStringLiteral("ID"), QStringLiteral("字目"), QStringLiteral("声"), QStringLiteral("韵"),
                              QStringLiteral("调")};
    for (const Column* c : {&t.IDArray, &t.ZimuArray, &t.ShengArray, &t.YunArray, &t.DiaoArray})
        list.columns.push_back(c->Gather(rows));
    // The note column and its header are added only when the table has notes.
    if (!t.NoteArray.empty()) {
        list.header << ui::Texts::NoteColumn();
        list.columns.push_back(t.NoteArray.Gather(rows));
    }
    return list;
}

} // namespace quvelin::exporting
