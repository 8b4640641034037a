/*
 * Asks QStorageInfo how many bytes the user may still write on the volume that holds a path, or
 * returns -1 when it cannot.
 */
#include "DiskSpace.h"

#include <QStorageInfo>

#include "NativePath.h"

qint64 SystemDiskSpace::Livres(const QString& caminho) const
{
    const QStorageInfo info(NativePath(caminho));
    // An invalid path, or a volume that is not mounted and ready, gives -1 rather than a count.
    if (!info.isValid() || !info.isReady())
        return -1;
    return info.bytesAvailable();
}
