#pragma once

#include <QtGlobal>

/// The machine's memory, as the auto-configuration asks for it.
namespace MemoryStatus {
/// Total physical memory in bytes (sysinfo), 64 bits wide so large machines are not cut short.
quint64 totalPhysical();
} // namespace MemoryStatus
