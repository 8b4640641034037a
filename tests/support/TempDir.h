#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

/// A fresh folder per test, with the user's settings pointed into it so no test touches the real ones.
class TempDir final {
public:
    TempDir();
    ~TempDir();

    /// The folder, ending in "/".
    QString path() const;
    /// path() + name.
    QString file(const QString& name) const;
    /// Writes bytes to path() + name, creating folders; returns the full path.
    QString write(const QString& name, const QByteArray& bytes) const;
    /// The bytes of path() + name (empty when missing).
    QByteArray read(const QString& name) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_oldConfig;
    bool m_hadConfig;
};
