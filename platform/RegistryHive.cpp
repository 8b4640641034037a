#include "RegistryHive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>

#include <utility>

namespace {

enum class Outcome { Failed, Unchanged, Changed };

bool samePath(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QByteArray quote(const QByteArray& raw)
{
    QByteArray out = "\"";
    for (char c : raw) {
        if (c == '\\' || c == '"')
            out += '\\';
        out += c;
    }
    return out + '"';
}

// Reads a quoted string at pos (which points at the opening quote); pos ends after the closing quote.
std::optional<QByteArray> unquote(const QByteArray& line, qsizetype& pos)
{
    if (pos >= line.size() || line.at(pos) != '"')
        return std::nullopt;
    QByteArray out;
    for (++pos; pos < line.size(); ++pos) {
        const char c = line.at(pos);
        if (c == '\\' && pos + 1 < line.size()) {
            out += line.at(++pos);
        } else if (c == '"') {
            ++pos;
            return out;
        } else {
            out += c;
        }
    }
    return std::nullopt;
}

QByteArray hexList(const QByteArray& data)
{
    QByteArray out;
    for (qsizetype i = 0; i < data.size(); ++i) {
        if (i)
            out += ',';
        out += QByteArray::number(static_cast<uchar>(data.at(i)), 16).rightJustified(2, '0');
    }
    return out;
}

std::optional<QByteArray> parseHexList(const QByteArray& text)
{
    QByteArray out;
    const QByteArray t = text.trimmed();
    if (t.isEmpty())
        return out;
    for (const QByteArray& part : t.split(',')) {
        bool ok = false;
        const uint b = part.trimmed().toUInt(&ok, 16);
        if (!ok || b > 0xFF)
            return std::nullopt;
        out += static_cast<char>(b);
    }
    return out;
}

bool needsHex(const QByteArray& text)
{
    for (char c : text)
        if (static_cast<uchar>(c) < 0x20)
            return true;
    return false;
}

std::optional<RegistryValue> parseData(const QByteArray& text)
{
    RegistryValue v;
    if (text.startsWith('"')) {
        qsizetype pos = 0;
        auto s = unquote(text, pos);
        if (!s)
            return std::nullopt;
        v.type = RegSz;
        v.data = *s;
        return v;
    }
    if (text.startsWith("dword:")) {
        bool ok = false;
        const quint32 n = text.mid(6).trimmed().toUInt(&ok, 16);
        if (!ok)
            return std::nullopt;
        v.type = RegDword;
        v.data = QByteArray(reinterpret_cast<const char*>(&n), 4);
        return v;
    }
    if (text.startsWith("hex:")) {
        auto bytes = parseHexList(text.mid(4));
        if (!bytes)
            return std::nullopt;
        v.type = RegBinary;
        v.data = *bytes;
        return v;
    }
    if (text.startsWith("hex(")) {
        const qsizetype close = text.indexOf("):");
        bool ok = false;
        const quint32 type = close > 4 ? text.mid(4, close - 4).toUInt(&ok, 16) : 0;
        auto bytes = ok ? parseHexList(text.mid(close + 2)) : std::nullopt;
        if (!bytes)
            return std::nullopt;
        v.type = type;
        v.data = *bytes;
        if (type == RegSz && v.data.endsWith('\0'))
            v.data.chop(1);
        return v;
    }
    return std::nullopt;
}

QByteArray formatData(const RegistryValue& v)
{
    if (v.type == RegSz && !needsHex(v.data))
        return quote(v.data);
    if (v.type == RegDword && v.data.size() == 4) {
        quint32 n = 0;
        memcpy(&n, v.data.constData(), 4);
        return "dword:" + QByteArray::number(n, 16).rightJustified(8, '0');
    }
    if (v.type == RegBinary)
        return "hex:" + hexList(v.data);
    const QByteArray data = v.type == RegSz ? v.data + QByteArray(1, '\0') : v.data;
    return "hex(" + QByteArray::number(v.type, 16) + "):" + hexList(data);
}

RegistryHive::Key* findKey(QList<RegistryHive::Key>& keys, const QString& path)
{
    for (auto& k : keys)
        if (samePath(k.path, path))
            return &k;
    return nullptr;
}

const RegistryHive::Key* findKey(const QList<RegistryHive::Key>& keys, const QString& path)
{
    for (const auto& k : keys)
        if (samePath(k.path, path))
            return &k;
    return nullptr;
}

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
    QList<Key> keys;
    Key* current = nullptr;
    const QByteArray prefix = rootName.toUtf8();
    for (QByteArray line : text.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.startsWith('[') && line.endsWith(']')) {
            const QString full = QString::fromUtf8(line.mid(1, line.size() - 2));
            current = nullptr;
            QString path;
            if (samePath(full, rootName))
                path.clear();
            else if (full.startsWith(rootName + QLatin1Char('\\'), Qt::CaseInsensitive))
                path = full.mid(prefix.size() + 1);
            else
                continue;
            current = findKey(keys, path);
            if (!current) {
                keys.append(Key{path, {}});
                current = &keys.last();
            }
            continue;
        }
        if (!current || line.isEmpty())
            continue;
        QString name;
        qsizetype pos = 0;
        if (line.startsWith('@')) {
            pos = 1;
        } else {
            auto n = unquote(line, pos);
            if (!n)
                continue;
            name = QString::fromUtf8(*n);
        }
        if (pos >= line.size() || line.at(pos) != '=')
            continue;
        auto value = parseData(line.mid(pos + 1));
        if (!value)
            continue;
        bool replaced = false;
        for (auto& v : current->values)
            if (samePath(v.name, name)) {
                v.value = *value;
                replaced = true;
            }
        if (!replaced)
            current->values.append(Value{name, *value});
    }
    return keys;
}

QByteArray RegistryHive::serialize(const QList<Key>& keys, const QString& rootName)
{
    QByteArray out = "REGEDIT4\n";
    for (const auto& k : keys) {
        out += "\n[" + rootName.toUtf8();
        if (!k.path.isEmpty())
            out += '\\' + k.path.toUtf8();
        out += "]\n";
        for (const auto& v : k.values) {
            out += v.name.isEmpty() ? QByteArray("@") : quote(v.name.toUtf8());
            out += '=' + formatData(v.value) + '\n';
        }
    }
    return out;
}

QList<RegistryHive::Key> RegistryHive::load() const
{
    QFile f(m_filePath);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return parse(f.readAll(), m_rootName);
}

template <typename Change>
bool RegistryHive::modify(Change change)
{
    const QFileInfo info(m_filePath);
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    QLockFile lock(m_filePath + QStringLiteral(".lock"));
    lock.setStaleLockTime(10000);
    if (!lock.tryLock(10000))
        return false;
    QList<Key> keys = load();
    const Outcome outcome = change(keys);
    if (outcome != Outcome::Changed)
        return outcome == Outcome::Unchanged;
    QSaveFile save(m_filePath);
    if (!save.open(QIODevice::WriteOnly))
        return false;
    const QByteArray text = serialize(keys, m_rootName);
    if (save.write(text) != text.size())
        return false;
    return save.commit();
}

bool RegistryHive::openKey(const QString& path, quint32) const
{
    auto p = normalize(path);
    if (!p)
        return false;
    if (p->isEmpty())
        return true;
    return findKey(load(), *p) != nullptr;
}

bool RegistryHive::createKey(const QString& path)
{
    auto p = normalize(path);
    if (!p)
        return false;
    if (p->isEmpty())
        return true;
    return modify([&](QList<Key>& keys) {
        Outcome outcome = Outcome::Unchanged;
        const QStringList levels = p->split(QLatin1Char('\\'));
        for (qsizetype i = 1; i <= levels.size(); ++i) {
            const QString prefix = levels.first(i).join(QLatin1Char('\\'));
            if (!findKey(keys, prefix)) {
                keys.append(Key{prefix, {}});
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
    const QList<Key> keys = load();
    const Key* key = findKey(keys, *p);
    if (!key)
        return std::nullopt;
    for (const auto& v : key->values)
        if (samePath(v.name, name))
            return v.value;
    return std::nullopt;
}

bool RegistryHive::setValue(const QString& path, const QString& name, const RegistryValue& value)
{
    auto p = normalize(path);
    if (!p)
        return false;
    return modify([&](QList<Key>& keys) {
        Key* key = findKey(keys, *p);
        if (!key) {
            if (!p->isEmpty())
                return Outcome::Failed;
            keys.prepend(Key{QString(), {}});
            key = &keys.first();
        }
        for (auto& v : key->values)
            if (samePath(v.name, name)) {
                v.value = value;
                return Outcome::Changed;
            }
        key->values.append(Value{name, value});
        return Outcome::Changed;
    });
}

bool RegistryHive::deleteKey(const QString& path)
{
    auto p = normalize(path);
    if (!p || p->isEmpty())
        return false;
    return modify([&](QList<Key>& keys) {
        const QString below = *p + QLatin1Char('\\');
        qsizetype index = -1;
        for (qsizetype i = 0; i < keys.size(); ++i) {
            if (samePath(keys[i].path, *p))
                index = i;
            else if (keys[i].path.startsWith(below, Qt::CaseInsensitive))
                return Outcome::Failed;
        }
        if (index < 0)
            return Outcome::Failed;
        keys.removeAt(index);
        return Outcome::Changed;
    });
}
