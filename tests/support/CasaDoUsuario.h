#pragma once

#include <QProcessEnvironment>
#include <QString>

/// Gives a program started by a test a home of its own under casa: HOME, the XDG folders ("run",
/// "dados", "config", "cache") and the floppy stand-in ("disquete"), so that nothing of the real
/// user's is read or written.
inline void MorarEm(QProcessEnvironment& env, const QString& casa)
{
    env.insert(QStringLiteral("HOME"), casa);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), casa + QStringLiteral("/run"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), casa + QStringLiteral("/dados"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), casa + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), casa + QStringLiteral("/cache"));
    env.insert(QStringLiteral("VARTONEX_FLOPPY"), casa + QStringLiteral("/disquete"));
}
