/*
 * Keeps one user registry tree in a REGEDIT4 file, handing all text work to RegistryText. Queries
 * normalize the path, then read the file afresh through load, which treats an unreadable file as
 * empty. Changes go through modify: it takes a lock file, reads the current text, lets a lambda
 * edit a RegistryText and report an Outcome, and writes through QSaveFile only when that outcome
 * is Changed. An empty normalized path means the root key.
 */
#include "RegistryHive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>

#include <utility>

#include "RegistryText.h"

namespace {

// Failed returns false without writing; Unchanged returns true without writing; Changed writes the
// file.
enum class Outcome { Failed, Unchanged, Changed };

} // namespace

RegistryHive::RegistryHive(QString filePath, QString rootName)
    : m_filePath(std::move(filePath)), m_rootName(std::move(rootName))
{
}

QString RegistryHive::defaultPath()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/vartonex/user.reg");
}

QList<RegistryHive::Key> RegistryHive::parse(const QByteArray& text, const QString& rootName)
{
    const RegistryText file(text, rootName);
    QList<Key> keys;
    // Keys come in first-appearance order and values() merges repeated sections, so a key split
    // over several headers yields one Key.
    for (const QString& path : file.keys()) {
        Key key{path, {}};
        for (const auto& [name, value] : file.values(path))
            key.values.append(Value{name, value});
        keys.append(key);
    }
    return keys;
}

QByteArray RegistryHive::serialize(const QList<Key>& keys, const QString& rootName)
{
    RegistryText file(QByteArray(), rootName);
    for (const auto& k : keys) {
        if (!file.hasKey(k.path))
            file.addKey(k.path);
        for (const auto& v : k.values)
            file.setValue(k.path, v.name, v.value);
    }
    return file.text();
}

std::optional<QByteArray> RegistryHive::read() const
{
    QFile f(m_filePath);
    // A missing file reads as empty text, which modify may then replace; only an existing file
    // that cannot be read gives nothing.
    if (!f.exists())
        return QByteArray();
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray text = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    return text;
}

RegistryText RegistryHive::load() const
{
    return RegistryText(read().value_or(QByteArray()), m_rootName);
}

template <typename Change>
bool RegistryHive::modify(Change change)
{
    const QFileInfo info(m_filePath);
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    QLockFile lock(m_filePath + QStringLiteral(".lock"));
    // A lock older than 10 s is taken as stale, and the wait for the lock lasts at most 10 s;
    // after that the change fails.
    lock.setStaleLockTime(10000);
    if (!lock.tryLock(10000))
        return false;
    // A file that is there but cannot be read is never written over from nothing.
    const auto old = read();
    if (!old)
        return false;
    RegistryText file(*old, m_rootName);
    const Outcome outcome = change(file);
    // Unchanged returns true without touching the file, so a change that alters nothing never
    // rewrites it.
    if (outcome != Outcome::Changed)
        return outcome == Outcome::Unchanged;
    QSaveFile save(m_filePath);
    if (!save.open(QIODevice::WriteOnly))
        return false;
    const QByteArray text = file.text();
    if (save.write(text) != text.size())
        return false;
    return save.commit();
}

bool RegistryHive::openKey(const QString& path, quint32) const
{
    auto p = normalize(path);
    if (!p)
        return false;
    // The empty path is the root, which always opens, even when there is no file.
    if (p->isEmpty())
        return true;
    return load().hasKey(*p);
}

bool RegistryHive::createKey(const QString& path)
{
    auto p = normalize(path);
    if (!p)
        return false;
    if (p->isEmpty())
        return true;
    return modify([&](RegistryText& file) {
        Outcome outcome = Outcome::Unchanged;
        const QStringList levels = p->split(QLatin1Char('\\'));
        // Creates each missing ancestor in turn: for A\B\C it checks A, then A\B, then A\B\C,
        // appending headers in that order.
        for (qsizetype i = 1; i <= levels.size(); ++i) {
            const QString prefix = levels.first(i).join(QLatin1Char('\\'));
            if (!file.hasKey(prefix)) {
                file.addKey(prefix);
                outcome = Outcome::Changed;
            }
        }
        return outcome;
    });
}

std::optional<RegistryValue> RegistryHive::queryValue(const QString& path, const QString& name) const
{
    auto p = normalize(path);
    if (!p)
        return std::nullopt;
    return load().value(*p, name);
}

bool RegistryHive::setValue(const QString& path, const QString& name, const RegistryValue& value)
{
    auto p = normalize(path);
    if (!p)
        return false;
    return modify([&](RegistryText& file) {
        // The root key is always there, written or not.
        if (!file.hasKey(*p)) {
            if (!p->isEmpty())
                return Outcome::Failed;
            file.addKey(QString());
        }
        return file.setValue(*p, name, value) ? Outcome::Changed : Outcome::Failed;
    });
}

bool RegistryHive::deleteKey(const QString& path)
{
    auto p = normalize(path);
    // The root itself can never be deleted.
    if (!p || p->isEmpty())
        return false;
    return modify([&](RegistryText& file) {
        const QString below = *p + QLatin1Char('\\');
        // A key with subkeys is refused: deleting A fails while A\B exists, letter case ignored.
        for (const QString& k : file.keys())
            if (k.startsWith(below, Qt::CaseInsensitive))
                return Outcome::Failed;
        return file.removeKey(*p) ? Outcome::Changed : Outcome::Failed;
    });
}
