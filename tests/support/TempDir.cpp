/*
 * Points XDG_CONFIG_HOME at a .config folder inside a fresh temporary directory for the object's
 * lifetime, and afterwards restores the earlier value or unsets it; path, file, write and read
 * resolve names against that directory.
 */
#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// m_hadConfig tells an unset variable apart from one set to an empty value, so the destructor
// restores exactly the earlier state.
TempDir::TempDir() : m_oldConfig(qgetenv("XDG_CONFIG_HOME")), m_hadConfig(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
{
    qputenv("XDG_CONFIG_HOME", (m_dir.path() + QStringLiteral("/.config")).toUtf8());
}

TempDir::~TempDir()
{
    if (m_hadConfig)
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

QString TempDir::path() const
{
    return m_dir.path() + QLatin1Char('/');
}

QString TempDir::file(const QString& name) const
{
    return path() + name;
}

QString TempDir::write(const QString& name, const QByteArray& bytes) const
{
    const QString full = file(name);
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile f(full);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
    return full;
}

QByteArray TempDir::read(const QString& name) const
{
    QFile f(file(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
