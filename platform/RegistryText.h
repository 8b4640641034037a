#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

#include "RegistryView.h"

/// The text of a REGEDIT4 file, kept line by line. Values are read and changed in place; every line
/// the reader does not understand (comments, other roots, malformed lines, whatever follows a broken
/// key header) is written back exactly as it stood, so a hand edit never loses a value.
class RegistryText final {
public:
    /// rootName is the root named in the key headers, e.g. "HKEY_CURRENT_USER".
    RegistryText(const QByteArray& text, QString rootName);

    /// The keys the file defines, in the order they first appear ("" is the root itself).
    QStringList keys() const;
    /// True when a header of the key is in the file (letter case ignored).
    bool hasKey(const QString& path) const;
    /// The values of a key, in the order they first appear; a later line for a name wins.
    QList<std::pair<QString, RegistryValue>> values(const QString& path) const;
    /// One value of a key, or nothing.
    std::optional<RegistryValue> value(const QString& path, const QString& name) const;
    /// Appends the key's header at the end; its parents are not made.
    void addKey(const QString& path);
    /// Stores a value where the key's last line for it stands, or after the key's last line; false
    /// when the key is not in the file.
    bool setValue(const QString& path, const QString& name, const RegistryValue& value);
    /// Removes every section of the key, with what it holds; false when it is not in the file.
    bool removeKey(const QString& path);
    /// The whole file, in the line ends it came with.
    QByteArray text() const;

private:
    struct Line {
        QList<QByteArray> raw; ///< as read, continuation lines included; empty once the value changed
        bool isValue = false;
        QString name{};
        RegistryValue value{};
        bool blank() const { return !isValue && raw.size() == 1 && raw.first().trimmed().isEmpty(); }
    };
    struct Section {
        QByteArray header;           ///< empty for the lines before the first header
        std::optional<QString> path; ///< nothing: a section whose lines are kept but not read
        QList<Line> lines;
    };

    std::optional<QString> headerPath(const QByteArray& trimmed) const;
    Line readLine(const QList<QByteArray>& lines, qsizetype& i) const;

    QList<Section> m_sections;
    QString m_root;
    QByteArray m_eol;
};
