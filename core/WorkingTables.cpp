/*
 * Installs a completed load into the shared tables only after checking that the five loaded
 * columns and the optional notes line up, then refreshes the three copies that step 2 blanks.
 */
#include "core/WorkingTables.h"

#include <stdexcept>

namespace quvelin {

void WorkingTables::InstallLoad(LoadedColumns&& load)
{
    // The length of IDArray is the reference; a mismatch throws before any member is assigned, so
    // a rejected load leaves every column as it was.
    const size_t n = load.IDArray.size();
    if (load.ZimuArray.size() != n || load.ShengArray.size() != n || load.YunArray.size() != n
        || load.DiaoArray.size() != n || (!load.NoteArray.empty() && load.NoteArray.size() != n))
        throw std::invalid_argument("loaded columns of different lengths");
    IDArray = std::move(load.IDArray);
    ZimuArray = std::move(load.ZimuArray);
    ShengArray = std::move(load.ShengArray);
    YunArray = std::move(load.YunArray);
    DiaoArray = std::move(load.DiaoArray);
    NoteArray = std::move(load.NoteArray);
    // The copies share the loaded columns' text; step 2 only empties entries.
    ShengCopy = ShengArray;
    YunCopy = YunArray;
    DiaoCopy = DiaoArray;
}

} // namespace quvelin
