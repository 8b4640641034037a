#pragma once

#include <QString>

/// The floppy drive "A:\": the folder named by VARTONEX_FLOPPY, default /media/floppy0/.
namespace Floppy {
/// The floppy's folder, ending in "/".
QString Pasta();
/// True when the folder exists and can be listed. It never becomes the current folder: that would
/// keep a mounted disk from being unmounted.
bool Presente();
} // namespace Floppy
