/*
 * Looks up translations of the programs' texts in a language.ini, in a section that depends on
 * which of the three programs is running. The file's bytes are cached and read again only when its
 * path, modification time or size changes. Every lookup parses those cached bytes with
 * LerPerfilPrivado. An empty ArquivoIdioma makes Traduz return its input unchanged and LeINI
 * return nothing.
 */
#include "mod_Traducao.h"

#include <QFileInfo>

#include "NativePath.h"
#include "PerfilPrivado.h"
#include "mod_Arquivos.h"

mod_Traducao::mod_Traducao(Programa programa) : m_programa(programa) {}

void mod_Traducao::DefinirPasta(const QString& PastaPrograma)
{
    // The folder is concatenated as given, so it must already end in a separator.
    ArquivoIdioma = PastaPrograma + QStringLiteral("language.ini");
    // ArquivoExiste also rejects an empty file, which leaves translation off.
    if (!ArquivoExiste(ArquivoIdioma))
        ArquivoIdioma.clear();
}

QString mod_Traducao::Secao() const
{
    switch (m_programa) {
    case Programa::Menu:
        return QStringLiteral("VARTONEX20");
    case Programa::Downloader:
        return QStringLiteral("VARTONEXDOWNLOADER");
    case Programa::Setup:
        // Setup, and any value outside the enum, fall through to the shared answer after the
        // switch.
        break;
    }
    return QStringLiteral("VARTONEXVARTOSETUP");
}

QString mod_Traducao::Titulo() const
{
    switch (m_programa) {
    case Programa::Menu:
        return QStringLiteral("Vartonex 2.03");
    case Programa::Downloader:
        return QStringLiteral("Vartonex downloader");
    case Programa::Setup:
        break;
    }
    return QStringLiteral("Vartonex");
}

QByteArray mod_Traducao::Conteudo() const
{
    // Read once and again only when the file changes: every caption and message asks.
    const QFileInfo info(NativePath(ArquivoIdioma));
    // The first call always reads, because the cached path starts empty. A missing file reads as
    // empty bytes and is read again once it appears.
    if (info.filePath() != m_cachePath || info.lastModified() != m_cacheTime || info.size() != m_cacheSize) {
        m_cachePath = info.filePath();
        m_cacheTime = info.lastModified();
        m_cacheSize = info.size();
        m_cache = LerArquivo(ArquivoIdioma);
    }
    return m_cache;
}

QString mod_Traducao::LeINI(const QString& Secao, const QString& Chave) const
{
    if (ArquivoIdioma.isEmpty())
        return {};
    QString v = LerPerfilPrivado(Conteudo(), Secao, Chave, 255);
    // Example: "|Sim|" gives "Sim"; only one bar is removed at each end.
    if (v.startsWith(QLatin1Char('|')))
        v.remove(0, 1);
    if (v.endsWith(QLatin1Char('|')))
        v.chop(1);
    return v;
}

QString mod_Traducao::Traduz(const QString& Texto) const
{
    if (ArquivoIdioma.isEmpty())
        return Texto;
    // A value of only "|" is present but empty; an absent key is an empty read, so both need telling apart.
    const QString bruto = LerPerfilPrivado(Conteudo(), Secao(), Texto, 255);
    // An absent key and an empty value both read as empty, so Texto comes back. A value of only
    // "|" is not empty here, and it becomes an empty translation below.
    if (bruto.isEmpty())
        return Texto;
    QString v = LeINI(Secao(), Texto);
    // Outside Setup every bar is dropped, so "a|b" becomes "ab"; Setup keeps the inner bars.
    if (m_programa != Programa::Setup)
        v.remove(QLatin1Char('|'));
    return v;
}

QString mod_Traducao::TraduzLinhas(const QStringList& linhas, const QString& separador) const
{
    QStringList traduzidas;
    traduzidas.reserve(linhas.size());
    for (const QString& linha : linhas)
        traduzidas.append(Traduz(linha));
    return traduzidas.join(separador);
}
