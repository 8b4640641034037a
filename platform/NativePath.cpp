/*
 * Turns every backslash into a slash, then lets QDir convert the slashes to the platform's
 * separator.
 */
#include "NativePath.h"

#include <QDir>

QString NativePath(const QString& path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::toNativeSeparators(p);
}
