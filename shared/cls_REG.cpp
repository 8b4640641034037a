/*
 * Reads and writes registry values through a Registry object that hands out one RegistryView per
 * predefined root, converting between QVariant and the stored types. SetValue creates each missing
 * level of the key path. It keeps the type an existing value already has, or text for a new one.
 * GetValue decodes text, DWORD and binary values and gives an empty QVariant for anything else.
 * Texto and Gravar work on the program's key under HKEY_CURRENT_USER.
 */
#include "cls_REG.h"

#include <utility>

#include "Ansi.h"

namespace {
constexpr quint32 kAcesso = 3; // query and set, also for reading

// Key paths are taken relative to the root, so one leading "\" is dropped.
void TirarBarraInicial(QString& Keyname)
{
    if (Keyname.startsWith(QLatin1Char('\\')))
        Keyname.remove(0, 1);
}
} // namespace

const QString cls_REG::kChave = QStringLiteral("Software\\Roms\\Vartonex");

cls_REG::cls_REG() = default;

cls_REG::cls_REG(Registry registry) : m_registry(std::move(registry)) {}

// A named computer gives null, and every caller then answers false or nothing.
RegistryView* cls_REG::Conectar(quint32 Predefinedkey, const QString& ComputerName) const
{
    // Other computers' registries are not reached; no caller names one.
    if (!ComputerName.isEmpty())
        return nullptr;
    return m_registry.root(Predefinedkey);
}

bool cls_REG::KeyExists(quint32 Predefinedkey, QString Keyname, const QString& ComputerName)
{
    TirarBarraInicial(Keyname);
    RegistryView* raiz = Conectar(Predefinedkey, ComputerName);
    return raiz && raiz->openKey(Keyname, kAcesso);
}

void cls_REG::CreateKey(quint32 Predefinedkey, const QString& Keyname, const QString& ComputerName)
{
    RegistryView* raiz = Conectar(Predefinedkey, ComputerName);
    // The root itself must open before a sub-key is created under it.
    if (raiz && raiz->openKey(QString(), kAcesso))
        raiz->createKey(Keyname);
}

bool cls_REG::SetValue(quint32 Predefinedkey, QString Keyname, const QString& ValueName, const QVariant& Value,
                       const QString& ComputerName)
{
    TirarBarraInicial(Keyname);
    // Visits each "\" in turn: "A\B\C" checks "A\" and then "A\B\", creating the missing ones,
    // before the whole path is checked below.
    for (qsizetype i = Keyname.indexOf(QLatin1Char('\\')); i >= 0; i = Keyname.indexOf(QLatin1Char('\\'), i + 1)) {
        const QString nivel = Keyname.left(i + 1);
        if (!KeyExists(Predefinedkey, nivel, ComputerName))
            CreateKey(Predefinedkey, nivel, ComputerName);
    }
    if (!KeyExists(Predefinedkey, Keyname, ComputerName))
        CreateKey(Predefinedkey, Keyname, ComputerName);

    RegistryView* raiz = Conectar(Predefinedkey, ComputerName);
    if (!raiz || !raiz->openKey(Keyname, kAcesso))
        return false;

    const QString texto = Value.toString();
    const std::optional<RegistryValue> atual = raiz->queryValue(Keyname, ValueName);
    // An existing DWORD stays a DWORD and an existing binary value stays binary, whatever QVariant
    // type Value has.
    const quint32 tipo = atual ? atual->type : quint32(RegSz);
    RegistryValue novo;
    switch (tipo) {
    case RegSz:
        novo = {RegSz, Ansi::Codificar(texto)};
        break;
    case RegDword: {
        bool ok = false;
        const qint64 n = Value.toLongLong(&ok);
        // Accepts INT32_MIN to UINT32_MAX, so 4294967295 is stored as the bit pattern of -1.
        if (!ok || n < INT32_MIN || n > UINT32_MAX)
            return false;
        const qint32 dword = static_cast<qint32>(n);
        novo = {RegDword, QByteArray(reinterpret_cast<const char*>(&dword), 4)};
        break;
    }
    case RegBinary: {
        // The value as a byte, written as its decimal text, as long as the value's own text plus one.
        bool ok = false;
        const qint64 n = Value.toLongLong(&ok);
        if (!ok || n < 0 || n > 255)
            return false;
        QByteArray dados = QByteArray::number(n);
        // For 42 the stored bytes are "4", "2" and a NUL.
        dados.resize(texto.size() + 1, '\0');
        novo = {RegBinary, dados};
        break;
    }
    default:
        return false;
    }
    return raiz->setValue(Keyname, ValueName, novo);
}

QVariant cls_REG::GetValue(quint32 Predefinedkey, QString Keyname, const QString& ValueName,
                           const QString& ComputerName)
{
    TirarBarraInicial(Keyname);
    RegistryView* raiz = Conectar(Predefinedkey, ComputerName);
    if (!raiz || !raiz->openKey(Keyname, kAcesso))
        return {};
    // Texts of any length come back whole.
    const std::optional<RegistryValue> valor = raiz->queryValue(Keyname, ValueName);
    if (!valor)
        return {};
    switch (valor->type) {
    case RegSz:
        return Ansi::Decodificar(valor->data);
    case RegDword:
    case RegBinary: {
        // More than four bytes reads as 0; fewer are copied into a zeroed number.
        if (valor->data.size() > 4)
            return QVariant(0);
        qint32 n = 0;
        memcpy(&n, valor->data.constData(), valor->data.size());
        if (valor->type == RegDword)
            return valor->data.size() == 4 ? QVariant(n) : QVariant(0);
        return QVariant(static_cast<int>(n & 0xFF));
    }
    default:
        return {};
    }
}

bool cls_REG::DeletKey(quint32 Predefinedkey, const QString& Keyname, const QString& ComputerName)
{
    if (Keyname.isEmpty())
        return false;
    // A missing key answers false before the root is opened.
    if (!KeyExists(Predefinedkey, Keyname, ComputerName))
        return false;
    RegistryView* raiz = Conectar(Predefinedkey, ComputerName);
    if (!raiz || !raiz->openKey(QString(), kAcesso))
        return false;
    raiz->deleteKey(Keyname); // a key with sub-keys stays; the answer is the same
    return true;
}

QString cls_REG::Texto(const QString& ValueName)
{
    // An absent value gives an empty QVariant, whose text is empty.
    return GetValue(HKEY_CURRENT_USER, kChave, ValueName).toString();
}

bool cls_REG::Gravar(const QString& ValueName, const QString& Valor)
{
    return SetValue(HKEY_CURRENT_USER, kChave, ValueName, Valor);
}
