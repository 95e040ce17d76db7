#include "core/WorkingTables.h"

#include <cassert>

namespace quvelin {

void WorkingTables::InstallLoad(LoadedColumns&& load)
{
    const size_t n = load.IDArray.size();
    assert(load.ZimuArray.size() == n && load.ShengArray.size() == n && load.YunArray.size() == n
           && load.DiaoArray.size() == n);
    (void)n;
    IDArray = std::move(load.IDArray);
    ZimuArray = std::move(load.ZimuArray);
    ShengArray = std::move(load.ShengArray);
    YunArray = std::move(load.YunArray);
    DiaoArray = std::move(load.DiaoArray);
    ShengCopy = ShengArray;
    YunCopy = YunArray;
    DiaoCopy = DiaoArray;
}

} // namespace quvelin
