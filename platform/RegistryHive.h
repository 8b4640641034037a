#pragma once

#include <QList>
#include <QString>

#include "RegistryView.h"

class RegistryText;

/// The per-user registry tree kept in a REGEDIT4 text file. Every call reads the file afresh; every
/// change is written to a temporary file and renamed under a lock file, so two programs never lose
/// each other's values and a half-written file is never seen. Lines the reader does not understand
/// are written back as they stood, and a file that cannot be read is never written over.
class RegistryHive final : public RegistryView {
public:
    /// rootName is the name written in the file's key headers, e.g. "HKEY_CURRENT_USER".
    RegistryHive(QString filePath, QString rootName);

    /// $XDG_CONFIG_HOME/vartonex/user.reg (default ~/.config/vartonex/user.reg).
    static QString defaultPath();

    bool openKey(const QString& path, quint32 access) const override;
    bool createKey(const QString& path) override;
    std::optional<RegistryValue> queryValue(const QString& path, const QString& name) const override;
    bool setValue(const QString& path, const QString& name, const RegistryValue& value) override;
    bool deleteKey(const QString& path) override;

    const QString& filePath() const { return m_filePath; }

    struct Value {
        QString name;
        RegistryValue value;
    };
    struct Key {
        QString path;
        QList<Value> values;
    };
    /// The keys and values of the file's text; lines it cannot read are left out.
    static QList<Key> parse(const QByteArray& text, const QString& rootName);
    /// Writes the keys back in the REGEDIT4 form.
    static QByteArray serialize(const QList<Key>& keys, const QString& rootName);

private:
    /// The file's bytes (empty when there is no file); nothing when it is there but cannot be read.
    std::optional<QByteArray> read() const;
    /// The file as read; one that cannot be read holds nothing.
    RegistryText load() const;
    template <typename Change>
    bool modify(Change change);

    QString m_filePath;
    QString m_rootName;
};
