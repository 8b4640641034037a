// A game package as a user imports it: read, written back by the package writer, and installed into an
// empty library, which must then hold exactly the package's two files or nothing at all.
#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "Entrada.h"
#include "Pacote.h"
#include "PacoteArquivos.h"

namespace {

bool Dentro(QByteArrayView parte, const QByteArray& dados)
{
    return parte.data() >= dados.constData() && parte.data() + parte.size() <= dados.constData() + dados.size();
}

/// Every file under the folder, hidden ones included, as paths relative to it.
QStringList Arquivos(const QString& raiz)
{
    QStringList arquivos;
    QDirIterator it(raiz, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        arquivos.append(QDir(raiz).relativeFilePath(it.next()));
    arquivos.sort();
    return arquivos;
}

QByteArray Conteudo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    static QTemporaryDir pasta(ModeloPastaTemporaria());
    static const QString raiz = pasta.path();
    static const bool pronta = QDir(raiz).mkpath(QStringLiteral("biblioteca/Roms"))
                               && QDir(raiz).mkpath(QStringLiteral("biblioteca/Imgs"));
    VERIFICAR(pasta.isValid() && pronta);

    const QByteArray pacote = Bytes(dados, tamanho);
    const auto c = Pacote::Ler(pacote);
    if (!c)
        return 0;
    // What it hands out lies inside what it was given.
    VERIFICAR(Dentro(c->Figura, pacote) && Dentro(c->Rom, pacote));

    // Written back by the writer (as the export does), it reads the same, as long as the header fits
    // where readers look for it.
    const QByteArray outro = Pacote::Montar(c->Nome, c->NomeDOS, c->CRC, c->Figura.toByteArray(), c->Rom.toByteArray());
    if (Pacote::Cabecalho(c->Nome, c->NomeDOS, c->CRC, c->Figura.size(), c->Rom.size()).size()
        <= Pacote::LimiteSeparador) {
        const auto d = Pacote::Ler(outro);
        VERIFICAR(d && d->Nome == c->Nome && d->NomeDOS == c->NomeDOS && d->CRC == c->CRC && d->Figura == c->Figura
                  && d->Rom == c->Rom);
    }

    const QString biblioteca = raiz + QStringLiteral("/biblioteca/");
    const auto resultado = InstalarPacote(*c, biblioteca + QStringLiteral("Roms/"), biblioteca + QStringLiteral("Imgs/"));
    const QStringList arquivos = Arquivos(raiz);
    if (resultado == ResultadoInstalacao::Instalado) {
        const QString figura = QStringLiteral("biblioteca/Imgs/") + c->Nome + QStringLiteral(".gif");
        const QString rom = QStringLiteral("biblioteca/Roms/") + c->NomeDOS + QStringLiteral(".zip");
        VERIFICAR(arquivos == (QStringList{figura, rom}));
        VERIFICAR(Conteudo(raiz + QLatin1Char('/') + figura) == c->Figura);
        VERIFICAR(Conteudo(raiz + QLatin1Char('/') + rom) == c->Rom);
    } else {
        // A refused package leaves the library as it was.
        VERIFICAR(arquivos.isEmpty());
    }
    for (const QString& a : arquivos)
        QFile::remove(raiz + QLatin1Char('/') + a);
    return 0;
}
