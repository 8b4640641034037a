#include "AjustaConfig.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "Ansi.h"
#include "CommandLine.h"
#include "Emulador.h"
#include "NativePath.h"
#include "mod_Arquivos.h"

namespace {

const QByteArray kCRLF("\r\n");

bool IgualSemCaixa(const QByteArray& a, const QByteArray& b)
{
    return QString::compare(QFile::decodeName(a), QFile::decodeName(b), Qt::CaseInsensitive) == 0;
}

// Replaces each occurrence of antiga that ends a line. An occurrence that is only the start of a longer
// line (a folder "C:\Saves2" when the old value is "C:\Saves") belongs to another line and is kept.
void SubstituirLinhas(QByteArray& texto, const QByteArray& antiga, const QByteArray& nova)
{
    qsizetype de = 0;
    for (;;) {
        const qsizetype i = texto.indexOf(antiga, de);
        if (i < 0)
            return;
        const qsizetype fim = i + antiga.size();
        if (fim == texto.size() || texto.mid(fim, 2) == kCRLF) {
            texto.replace(i, antiga.size(), nova);
            de = i + nova.size();
        } else {
            de = i + 1;
        }
    }
}

void AjustarLinha(QByteArray& texto, const QByteArray& chave, const QByteArray& linha, bool& mudou)
{
    const qsizetype p = texto.toUpper().lastIndexOf(chave);
    if (p < 0) {
        texto += kCRLF + linha + kCRLF;
        mudou = true;
        return;
    }
    qsizetype e = texto.indexOf(kCRLF, p + 1);
    if (e < 0)
        e = texto.size();
    const QByteArray antiga = texto.mid(p, e - p);
    if (!IgualSemCaixa(antiga, linha)) {
        SubstituirLinhas(texto, antiga, linha);
        mudou = true;
    }
}

bool Gravar(const QString& caminho, const QByteArray& dados)
{
    // Through a temporary file: a full disk or a crash never leaves the emulator half a configuration.
    QString destino = NativePath(caminho);
    const QFileInfo info(destino);
    if (info.isSymLink() && !info.canonicalFilePath().isEmpty())
        destino = info.canonicalFilePath();
    QSaveFile f(destino);
    return f.open(QIODevice::WriteOnly) && f.write(dados) == dados.size() && f.commit();
}

} // namespace

namespace Emulador {

QByteArray ValorPasta(const QString& pasta, Forma forma)
{
    QString p = NativePath(pasta);
    if (forma == Forma::Windows)
        p = CommandLine::CaminhoWindows(p);
    if (p.size() > 1 && (p.endsWith(QLatin1Char('/')) || p.endsWith(QLatin1Char('\\'))))
        p.chop(1);
    // The emulator opens the folder by this name: a native one reads it in the file-name encoding, a
    // Windows one with fopen in its ANSI code page, which wine makes Windows-1252.
    return forma == Forma::Windows ? Ansi::Codificar(p) : QFile::encodeName(p);
}

bool CaminhoUtilizavel(const QString& caminho, Forma forma)
{
    if (forma == Forma::Nativa)
        return true;
    const QString p = CommandLine::CaminhoWindows(NativePath(caminho));
    return Ansi::Decodificar(Ansi::Codificar(p)) == p;
}

QByteArray AjustarTexto(const QByteArray& texto, const QByteArray& linhaSave, const QByteArray& linhaGame,
                        bool& mudou)
{
    QByteArray t = texto;
    mudou = false;
    AjustarLinha(t, kChaveSave.toLatin1(), linhaSave, mudou);
    AjustarLinha(t, kChaveGame.toLatin1(), linhaGame, mudou);
    return t;
}

} // namespace Emulador

bool AjustaConfig(const QString& EmuCFG, const QString& SaveDir, const QString& RomDir, Emulador::Forma forma)
{
    const QByteArray linhaSave = Emulador::kLinhaSave.toLatin1() + Emulador::ValorPasta(SaveDir, forma);
    const QByteArray linhaGame = Emulador::kLinhaGame.toLatin1() + Emulador::ValorPasta(RomDir, forma);
    if (!ArquivoExiste(EmuCFG))
        return Gravar(EmuCFG, kCRLF + linhaSave + kCRLF + linhaGame + kCRLF);
    const QByteArray texto = LerArquivo(EmuCFG);
    // A file that exists but reads empty could not be read: leave it alone rather than replace it.
    if (texto.isEmpty())
        return false;
    bool mudou = false;
    const QByteArray novo = Emulador::AjustarTexto(texto, linhaSave, linhaGame, mudou);
    return !mudou || Gravar(EmuCFG, novo);
}
