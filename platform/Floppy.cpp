/*
 * Finds the floppy folder from VARTONEX_FLOPPY or a default mount point, and reports the floppy
 * present when that folder can be listed.
 */
#include "Floppy.h"

#include <QDir>

namespace Floppy {

QString Pasta()
{
    QString p = qEnvironmentVariable("VARTONEX_FLOPPY");
    if (p.isEmpty())
        p = QStringLiteral("/media/floppy0/");
    // The trailing slash lets callers append a file name directly.
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

bool Presente()
{
    const QDir dir(Pasta());
    return dir.exists() && dir.isReadable();
}

} // namespace Floppy
