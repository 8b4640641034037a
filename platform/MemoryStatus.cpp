/*
 * Reads total physical memory through sysinfo, scales totalram by mem_unit (taken as 1 when zero),
 * and returns 0 when the call fails.
 */
#include "MemoryStatus.h"

#include <sys/sysinfo.h>

namespace MemoryStatus {

quint64 totalPhysical()
{
    struct sysinfo info {};
    if (sysinfo(&info) != 0)
        return 0;
    return quint64(info.totalram) * (info.mem_unit ? info.mem_unit : 1);
}

} // namespace MemoryStatus
