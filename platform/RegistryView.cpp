#include "RegistryView.h"

std::optional<QString> RegistryView::normalize(const QString& path)
{
    // A key name cannot start with "\" nor hold an empty level; one trailing "\" is tolerated.
    QString p = path;
    if (p.endsWith(QLatin1Char('\\')))
        p.chop(1);
    // Still ending in "\" after that: it ended in two, an empty level.
    if (p.startsWith(QLatin1Char('\\')) || p.endsWith(QLatin1Char('\\')) || p.contains(QLatin1String("\\\\")))
        return std::nullopt;
    return p;
}
