/*
 * File and folder helpers built on Qt that turn every failure into a neutral answer: empty bytes,
 * -1, 0, false or nothing. Each path passes through NativePath before Qt sees it. Byte positions
 * count from 1 and become 0-based seeks just before a read or write. The letter-case lookups list
 * a folder and compare names with case ignored, so a name spelled differently from the one on disk
 * can still be found, or its other spellings removed.
 */
#include "mod_Arquivos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <new>

#include "NativePath.h"

QByteArray LerArquivo(const QString& Caminho, qint64 Inicio, qint64 Tamanho)
{
    // Positions below 1 are read as the first byte.
    if (Inicio < 1)
        Inicio = 1;
    QFile f(NativePath(Caminho));
    if (Caminho.isEmpty() || !QFileInfo(f).isFile() || !f.open(QIODevice::ReadOnly))
        return {};
    const qint64 comprimento = f.size();
    // Worked: a 10-byte file with Inicio 4 and Tamanho -1 gives 10 - 4 + 1 = 7 bytes, read from
    // offset 3.
    if (Tamanho < 1)
        Tamanho = comprimento - Inicio + 1;
    // Reached when no length is given and Inicio lies more than one byte past the end, or when the
    // file is empty.
    if (Tamanho <= 0)
        return {};
    try {
        // Bytes past the end stay blank, as the caller's buffer would.
        QByteArray buffer(Tamanho, ' ');
        // A start past the end skips the read, so the answer is Tamanho blanks. With Inicio 12 and
        // Tamanho 5 on a 10-byte file, five spaces come back.
        if (Inicio <= comprimento && f.seek(Inicio - 1)) {
            const qint64 lidos = f.read(buffer.data(), qMin(Tamanho, comprimento - Inicio + 1));
            if (lidos < 0)
                return {};
        }
        return buffer;
    } catch (const std::bad_alloc&) {
        return {};
    }
}

int GravarArquivo(const QString& Caminho, const QByteArray& Dados, qint64 Posicao, bool Substituir)
{
    if (Caminho.isEmpty())
        return -1;
    if (Substituir)
        Deletar(Caminho);
    QFile f(NativePath(Caminho));
    // ReadWrite creates a missing file and keeps the bytes already there, so writing inside a
    // longer file leaves its tail in place unless Substituir deleted the file first.
    if (!f.open(QIODevice::ReadWrite))
        return -1;
    // -1 appends: a 10-byte file gets Posicao 11, which is offset 10.
    if (Posicao == -1)
        Posicao = f.size() + 1;
    else if (Posicao == 0)
        Posicao = 1;
    if (Posicao < 1 || !f.seek(Posicao - 1))
        return -1;
    if (f.write(Dados) != Dados.size() || !f.flush())
        return -1;
    f.close();
    // close flushes again, so its error state is checked before reporting success.
    return f.error() == QFileDevice::NoError ? 1 : -1;
}

void Deletar(const QString& Caminho)
{
    if (Caminho.isEmpty())
        return;
    const QString p = NativePath(Caminho);
    // isFile follows links, so a link whose target is gone is caught by isSymLink, and the link
    // itself is removed.
    if (QFileInfo(p).isFile() || QFileInfo(p).isSymLink())
        QFile::remove(p);
}

qint64 TamanhoArquivo(const QString& Caminho)
{
    if (Caminho.isEmpty())
        return 0;
    const QFileInfo info(NativePath(Caminho));
    // Folders and missing paths both give 0.
    return info.isFile() ? info.size() : 0;
}

bool ArquivoExiste(const QString& Caminho)
{
    // An empty file counts as missing.
    return TamanhoArquivo(Caminho) > 0;
}

void CriaPastaSubPastas(const QString& Caminho_do_Arquivo)
{
    qsizetype s = 0;
    // Casting both indexOf results to quint64 turns a missing -1 into the largest value, so qMin
    // picks whichever separator comes first. With neither found, that maximum converts back to -1
    // and the loop ends. Example "a\b/c.txt": it creates "a\", then "a\b/", and never the file
    // name itself.
    for (;;) {
        // "/" separates folders too where the platform uses it.
        const qsizetype p = qMin<quint64>(Caminho_do_Arquivo.indexOf(QLatin1Char('\\'), s),
                                          Caminho_do_Arquivo.indexOf(QLatin1Char('/'), s));
        if (p < 0)
            return;
        // The prefix keeps its trailing separator.
        const QString prefixo = Caminho_do_Arquivo.left(p + 1);
        if (!PastaExiste(prefixo))
            CriaPasta(prefixo);
        s = p + 1;
    }
}

void CriaPasta(const QString& Caminho)
{
    if (!Caminho.isEmpty())
        QDir().mkdir(NativePath(Caminho));
}

bool PastaExiste(const QString& Caminho)
{
    return !Caminho.isEmpty() && QFileInfo(NativePath(Caminho)).isDir();
}

namespace {

// Position just after the folder part of a path ("\" or "/" ends it).
qsizetype InicioDoNome(const QString& Caminho)
{
    // Worked: "a\b/c.txt" gives max(1, 3) + 1 = 4, the start of "c.txt"; a bare name gives -1 + 1
    // = 0.
    return qMax(Caminho.lastIndexOf(QLatin1Char('\\')), Caminho.lastIndexOf(QLatin1Char('/'))) + 1;
}

} // namespace

QStringList ArquivosComONome(const QString& Pasta, const QString& Nome)
{
    QStringList iguais;
    if (Nome.isEmpty())
        return iguais;
    // An empty folder part means the current directory.
    const QDir dir(NativePath(Pasta.isEmpty() ? QStringLiteral(".") : Pasta));
    // Hidden and system files are included so that a match in any spelling is found. The entries
    // come sorted by name, which fixes which match counts as first.
    for (const QString& arquivo : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        if (arquivo.compare(Nome, Qt::CaseInsensitive) == 0)
            iguais.append(arquivo);
    }
    return iguais;
}

QString CaminhoExistente(const QString& Caminho)
{
    // An empty path, or one that exists as spelled, is returned as it is without listing the
    // folder.
    if (Caminho.isEmpty() || QFileInfo::exists(NativePath(Caminho)))
        return Caminho;
    const qsizetype inicio = InicioDoNome(Caminho);
    const QStringList iguais = ArquivosComONome(Caminho.left(inicio), Caminho.mid(inicio));
    // Example: "Roms/Mario.smc" is missing while the folder holds "mario.SMC", so the answer is
    // "Roms/mario.SMC".
    return iguais.isEmpty() ? Caminho : Caminho.left(inicio) + iguais.first();
}

void DeletarOutrasCaixas(const QString& Caminho)
{
    const qsizetype inicio = InicioDoNome(Caminho);
    const QString pasta = Caminho.left(inicio), nome = Caminho.mid(inicio);
    for (const QString& outro : ArquivosComONome(pasta, nome)) {
        // This comparison is case-sensitive, so the exact spelling survives and only its
        // other-case twins are deleted.
        if (outro != nome)
            Deletar(pasta + outro);
    }
}
