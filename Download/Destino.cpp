/*
 * Turns a queue line or a title into the file name a download is saved under, and gives an empty
 * string when the game or picture must be refused. Each candidate name must pass NomeSeguro. Game
 * names must also keep their ".tmp" form within 255 bytes of UTF-8.
 */
#include "Destino.h"

#include "ListaJogos.h"
#include "NomeSeguro.h"

namespace fetch {

namespace {
// The game is written as its name + ".tmp" first: that name, too, must fit in a folder (255 bytes).
bool CabeComTemporario(const QString& Nome)
{
    // For example, "abc" is checked as "abc.tmp", which is 7 bytes.
    return (Nome + QStringLiteral(".tmp")).toUtf8().size() <= 255;
}
} // namespace

QString Destino::ArquivoJogo(const QString& Linha, bool Extra)
{
    if (Extra) {
        // For an extra-list line without '@', indexOf gives -1 and left(-1) keeps the whole line.
        const QString nome = ListaJogos::NomeDoArquivo(Linha.left(Linha.indexOf(QLatin1Char('@'))));
        return NomeSeguro(nome) && CabeComTemporario(nome) ? nome : QString();
    }
    const QString dos = ListaJogos::PegaCampo(Linha, ListaJogos::DOS);
    const QString titulo = ListaJogos::PegaCampo(Linha, ListaJogos::Nome);
    // The length check covers the final name plus ".tmp". A DOS name "abc" is measured as
    // "abc.zip.tmp", which is 11 bytes.
    if (!NomeSeguro(dos) || dos.contains(QLatin1Char('=')) || titulo.isEmpty() || titulo.contains(QLatin1Char('|'))
        || !CabeComTemporario(dos + QStringLiteral(".zip")))
        return QString();
    return dos + QStringLiteral(".zip");
}

bool Destino::TituloAceito(const QString& Titulo)
{
    return ListaJogos::TituloNomeiaFigura(Titulo);
}

QString Destino::ArquivoFigura(const QString& Titulo)
{
    return TituloAceito(Titulo) ? Titulo + QStringLiteral(".gif") : QString();
}

} // namespace fetch
