// A hand-edited settings hive (REGEDIT4 text): read, written back, changed in one value and changed
// through the settings store as the programs do. No change may lose or alter any other value.
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include "Entrada.h"
#include "Registry.h"
#include "RegistryHive.h"
#include "RegistryText.h"
#include "cls_REG.h"

namespace {

const QString kRaiz = QStringLiteral("HKEY_CURRENT_USER");
using Chaves = QList<RegistryHive::Key>;

bool Mesmo(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

const RegistryHive::Key* Chave(const Chaves& chaves, const QString& caminho)
{
    for (const auto& k : chaves)
        if (Mesmo(k.path, caminho))
            return &k;
    return nullptr;
}

const RegistryValue* Valor(const Chaves& chaves, const QString& caminho, const QString& nome)
{
    if (const auto* k = Chave(chaves, caminho))
        for (const auto& v : k->values)
            if (Mesmo(v.name, nome))
                return &v.value;
    return nullptr;
}

bool Igual(const RegistryValue* a, const RegistryValue* b)
{
    return a && b && a->type == b->type && a->data == b->data;
}

/// Every value of antes is in depois unchanged and depois has no value antes lacks, except the value
/// nome of caminho; keys may have been added only when novasChaves.
bool SoMudou(const Chaves& antes, const Chaves& depois, const QString& caminho, const QString& nome, bool novasChaves)
{
    for (const auto& k : antes) {
        if (!Chave(depois, k.path))
            return false;
        for (const auto& v : k.values)
            if (!(Mesmo(k.path, caminho) && Mesmo(v.name, nome)) && !Igual(&v.value, Valor(depois, k.path, v.name)))
                return false;
    }
    for (const auto& k : depois) {
        if (!Chave(antes, k.path) && !novasChaves && !Mesmo(k.path, caminho))
            return false;
        for (const auto& v : k.values)
            if (!(Mesmo(k.path, caminho) && Mesmo(v.name, nome)) && !Valor(antes, k.path, v.name))
                return false;
    }
    return true;
}

QByteArray Dword(qint32 n)
{
    return QByteArray(reinterpret_cast<const char*>(&n), 4);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    const QByteArray texto = Bytes(dados, tamanho);
    const Chaves chaves = RegistryHive::parse(texto, kRaiz);

    // Written in the REGEDIT4 form and read again, the keys and values are the same; and so they are
    // when the file is written back unchanged.
    VERIFICAR(SoMudou(chaves, RegistryHive::parse(RegistryHive::serialize(chaves, kRaiz), kRaiz), {}, {}, false));
    RegistryText arquivo(texto, kRaiz);
    VERIFICAR(SoMudou(chaves, RegistryHive::parse(arquivo.text(), kRaiz), {}, {}, false));

    // One value stored (an old name or a new one, in a key of the file or a new key) changes that value
    // alone, and reads back.
    Sorteio sorteio(texto);
    QString caminho = cls_REG::kChave;
    if (!chaves.isEmpty() && sorteio.Ate(4) != 0)
        caminho = chaves.at(qsizetype(sorteio.Ate(uint64_t(chaves.size())))).path;
    QStringList nomes{QStringLiteral("RomDir"), QString(), QStringLiteral("Novo valor \"x\"")};
    if (const auto* k = Chave(chaves, caminho))
        for (const auto& v : k->values)
            nomes.append(v.name);
    const QString nome = nomes.at(qsizetype(sorteio.Ate(uint64_t(nomes.size()))));
    const RegistryValue valores[] = {{RegSz, "\\Roms\\"}, {RegSz, "a\r\nb"}, {RegDword, Dword(-2)},
                                     {RegBinary, QByteArray("\0\xff", 2)}, {7, QByteArray("a\0\0", 3)}};
    const RegistryValue& valor = valores[sorteio.Ate(std::size(valores))];
    if (!arquivo.hasKey(caminho))
        arquivo.addKey(caminho);
    VERIFICAR(arquivo.setValue(caminho, nome, valor));
    const Chaves mudadas = RegistryHive::parse(arquivo.text(), kRaiz);
    VERIFICAR(Igual(Valor(mudadas, caminho, nome), &valor));
    VERIFICAR(SoMudou(chaves, mudadas, caminho, nome, false));

    // Removing a key takes that key alone.
    if (!chaves.isEmpty()) {
        RegistryText semChave(texto, kRaiz);
        const QString removida = chaves.at(qsizetype(sorteio.Ate(uint64_t(chaves.size())))).path;
        VERIFICAR(semChave.removeKey(removida));
        Chaves esperadas = chaves;
        esperadas.removeIf([&](const RegistryHive::Key& k) { return Mesmo(k.path, removida); });
        const Chaves depois = RegistryHive::parse(semChave.text(), kRaiz);
        VERIFICAR(!Chave(depois, removida) && SoMudou(esperadas, depois, {}, {}, false));
    }

    // The same file under the settings store, as the programs read and write it.
    static QTemporaryDir pasta(ModeloPastaTemporaria());
    VERIFICAR(pasta.isValid());
    const QString hive = pasta.filePath(QStringLiteral("user.reg"));
    {
        QFile::remove(hive);
        QFile f(hive);
        VERIFICAR(f.open(QIODevice::WriteOnly) && f.write(texto) == texto.size());
    }
    cls_REG reg(Registry(std::make_shared<RegistryHive>(hive, kRaiz), nullptr));
    // Each read goes to the file afresh; two names are enough to go through it.
    reg.Texto(QStringLiteral("RomDir"));
    reg.GetValue(cls_REG::HKEY_CURRENT_USER, cls_REG::kChave, QStringLiteral("Proxy"));
    const auto* antes = Valor(chaves, cls_REG::kChave, QStringLiteral("Proxy"));
    const bool gravou = reg.Gravar(QStringLiteral("Proxy"), QStringLiteral("1"));
    // A value of a type the store does not write is refused; every other one takes the number.
    VERIFICAR(gravou == (!antes || antes->type == RegSz || antes->type == RegDword || antes->type == RegBinary));
    // A binary value keeps the number as its decimal text, so it reads back as that text's first byte.
    if (gravou && (!antes || antes->type != RegBinary))
        VERIFICAR(reg.Texto(QStringLiteral("Proxy")) == QLatin1String("1"));
    QFile f(hive);
    VERIFICAR(f.open(QIODevice::ReadOnly));
    VERIFICAR(SoMudou(chaves, RegistryHive::parse(f.readAll(), kRaiz), cls_REG::kChave, QStringLiteral("Proxy"), true));
    return 0;
}
