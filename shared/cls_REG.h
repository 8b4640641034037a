#pragma once

#include <QString>
#include <QVariant>

#include "Registry.h"

/// The settings store shared by the three programs: writes a value (creating the key path first),
/// reads it back in its stored type, deletes a key. Never throws; failures give false or nothing.
class cls_REG final {
public:
    static constexpr quint32 HKEY_CURRENT_USER = Registry::HKEY_CURRENT_USER;
    static constexpr quint32 HKEY_LOCAL_MACHINE = Registry::HKEY_LOCAL_MACHINE;
    /// Where every setting of the programs lives, under HKEY_CURRENT_USER.
    static const QString kChave;

    /// Uses this computer's registry (the user's hive file and the machine view).
    cls_REG();
    explicit cls_REG(Registry registry);

    /// Writes Value (text or number); a value keeps the type it already has, a new one is text.
    bool SetValue(quint32 Predefinedkey, QString Keyname, const QString& ValueName, const QVariant& Value,
                  const QString& ComputerName = QString());
    /// The stored value: text (QString), a number (int), or nothing (an invalid QVariant).
    QVariant GetValue(quint32 Predefinedkey, QString Keyname, const QString& ValueName,
                      const QString& ComputerName = QString());
    /// True when the key existed and the delete was issued.
    bool DeletKey(quint32 Predefinedkey, const QString& Keyname, const QString& ComputerName = QString());

    /// A setting under kChave read as text; empty when it is missing.
    QString Texto(const QString& ValueName);
    /// A setting under kChave written as text.
    bool Gravar(const QString& ValueName, const QString& Valor);

private:
    bool KeyExists(quint32 Predefinedkey, QString Keyname, const QString& ComputerName);
    void CreateKey(quint32 Predefinedkey, const QString& Keyname, const QString& ComputerName);
    RegistryView* Conectar(quint32 Predefinedkey, const QString& ComputerName) const;

    Registry m_registry;
};

/// The auto-configuration program's name for the same class.
using clsReg = cls_REG;
