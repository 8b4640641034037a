#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

/// Value types as the registry numbers them.
enum RegistryType : quint32 { RegNone = 0, RegSz = 1, RegBinary = 3, RegDword = 4 };

/// One stored value. Text values hold their bytes without the terminating zero.
struct RegistryValue {
    quint32 type = RegNone;
    QByteArray data;
};

/// One registry tree (a predefined key). Paths are "\"-separated below the root; letter case is ignored.
class RegistryView {
public:
    virtual ~RegistryView() = default;
    /// True when the key exists and may be opened with the access mask asked for.
    virtual bool openKey(const QString& path, quint32 access) const = 0;
    /// Creates the key and any missing parents; true when it exists afterwards.
    virtual bool createKey(const QString& path) = 0;
    /// The value, or nothing when the key or the value is missing.
    virtual std::optional<RegistryValue> queryValue(const QString& path, const QString& name) const = 0;
    /// Stores a value in an existing key.
    virtual bool setValue(const QString& path, const QString& name, const RegistryValue& value) = 0;
    /// Deletes a key that has no sub-keys.
    virtual bool deleteKey(const QString& path) = 0;

    /// A path with its separators tidied; empty optional when it is not a valid key name.
    static std::optional<QString> normalize(const QString& path);
};
