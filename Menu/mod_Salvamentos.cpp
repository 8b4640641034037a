/*
 * Maps save files to display texts and back through the database's names, tests where paths lie,
 * and measures free space. Saves are copied through a temporary file that is then renamed over the
 * destination. NomeDoSalvamento and ArquivoDoSalvamento mirror each other: the ".zst" extension is
 * shown as state 0, and state 0 goes back to ".zst".
 */
#include "mod_Salvamentos.h"

#include <filesystem>
#include <system_error>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include "DiskSpace.h"
#include "Emulador.h"
#include "Floppy.h"
#include "NativePath.h"
#include "cls_DAT.h"
#include "mod_Arquivos.h"

namespace menu {

namespace {

const QString kEstado = QStringLiteral(" [State ");
constexpr qint64 kUmGiB = 1073741824;

QString Pasta(const QString& caminho)
{
    return QDir::cleanPath(NativePath(caminho));
}

} // namespace

QString PadraoSalvamentos()
{
    QStringList padroes;
    for (const QString& ext : Emulador::kExtensoesSave)
        padroes.append(QLatin1Char('*') + ext);
    return padroes.join(QLatin1Char(';'));
}

QString NomeDoSalvamento(const cls_DAT& dat, const QString& arquivo)
{
    const qsizetype ponto = arquivo.lastIndexOf(QLatin1Char('.'));
    if (ponto < 0)
        return arquivo;
    const QString extensao = arquivo.mid(ponto + 1);
    QString titulo = dat.DefineNome(arquivo.left(ponto));
    // Only extensions starting with "zs" in any letter case are states, so "jogo.zs5" shows as the
    // title plus " [State 5]" and "jogo.zst" as the title plus " [State 0]".
    if (extensao.left(2).toUpper() == QLatin1String("ZS")) {
        QChar c = extensao.back();
        if (c.toUpper() == QLatin1Char('T'))
            c = QLatin1Char('0');
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            titulo += kEstado + c + QLatin1Char(']');
    }
    return titulo;
}

QString ArquivoDoSalvamento(const cls_DAT& dat, const QString& texto)
{
    const qsizetype p = texto.indexOf(kEstado);
    // Text without the state marker maps to a ".srm" file.
    if (p < 0)
        return dat.DefineDOSName(texto) + QStringLiteral(".srm");
    QString digito = texto.mid(p + kEstado.size(), 1);
    // State 0 goes back to the "t" extension, undoing NomeDoSalvamento.
    if (digito == QLatin1String("0"))
        digito = QStringLiteral("t");
    return dat.DefineDOSName(texto.left(p)) + QStringLiteral(".zs") + digito;
}

bool MesmaPasta(const QString& a, const QString& b)
{
    const QString ca = QFileInfo(NativePath(a)).canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist, so two missing paths never count
    // as the same.
    return !ca.isEmpty() && ca == QFileInfo(NativePath(b)).canonicalFilePath();
}

bool NoDisquete(const QString& caminho)
{
    const QString disquete = Pasta(Floppy::Pasta());
    const QString p = Pasta(caminho);
    // The separator check keeps a neighbouring folder out: "/mnt/fd2" does not lie in "/mnt/fd".
    return p == disquete || p.startsWith(disquete + QLatin1Char('/'));
}

qint64 EspacoLivre(const DiskSpace& espaco, const QString& caminho)
{
    // A file that is not there yet has no file system to ask; its folder has.
    const QFileInfo info(NativePath(caminho));
    const qint64 livres = espaco.Livres(info.isDir() ? info.filePath() : info.path());
    // A negative answer means the space could not be found out.
    if (livres >= 0)
        return livres;
    return NoDisquete(caminho) ? 0 : kUmGiB;
}

bool CopiarSalvamento(const QString& origem, const QString& destino)
{
    const QFileInfo alvo(NativePath(destino));
    const QString pasta = alvo.path();
    // A short name: the save's own name may already be as long as the folder allows.
    QString temporario;
    // Tries up to 16 random names. A failed copy whose name now exists is taken as a clash and
    // retried, and any other failure ends at once.
    for (int tentativa = 0; tentativa < 16 && temporario.isEmpty(); ++tentativa) {
        const QString nome =
            QStringLiteral("/.%1.copiando").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        if (QFile::copy(NativePath(origem), pasta + nome))
            temporario = pasta + nome;
        else if (!QFileInfo::exists(pasta + nome))
            return false;
    }
    if (temporario.isEmpty())
        return false;
    // rename() replaces the old save in one step, so there is never a moment without one.
    std::error_code erro;
    // Both paths go through Qt's file name encoding, so std::filesystem sees the same bytes that
    // QFile used.
    std::filesystem::rename(QFile::encodeName(temporario).toStdString(),
                            QFile::encodeName(alvo.filePath()).toStdString(), erro);
    if (erro) {
        QFile::remove(temporario);
        return false;
    }
    // Runs only after a successful rename, so a failed copy leaves every existing file as it was.
    DeletarOutrasCaixas(alvo.filePath());
    return true;
}

} // namespace menu
