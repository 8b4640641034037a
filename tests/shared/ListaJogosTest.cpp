/*
 * Checks the text format of game lists handled by ListaJogos. It covers the hex length prefix, and
 * the compressed form, which is a hex size, a "|" and then a zlib stream. It also covers pulling
 * fields out of list lines, writing message, address, game and extra lines and reading them back,
 * rejecting names a line cannot hold, and turning an address into a file name. zlib is used
 * directly to build streams the way another writer would.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include "ListaJogos.h"

namespace {

QByteArray Zlib(const QByteArray& texto)
{
    // compressBound gives the largest output compress can need, and compress then replaces n with
    // the number of bytes it actually wrote, so the truncate cuts the buffer down to the stream.
    uLongf n = ::compressBound(uLong(texto.size()));
    QByteArray out(qsizetype(n), '\0');
    ::compress(reinterpret_cast<Bytef*>(out.data()), &n, reinterpret_cast<const Bytef*>(texto.constData()),
               uLong(texto.size()));
    out.truncate(qsizetype(n));
    return out;
}

// HexParaNumero reads hex digits up to "|" and sets the position just past the bar. For "1A|resto"
// that gives 26 and 3. Each character shifts the value by one hex digit even when it is not a
// digit, so "1G2|" gives 0x102. Without a bar, the expected result is 1 at position 0.
TEST(ListaJogos, HexParaNumero)
{
    struct Caso {
        const char* texto;
        qint32 valor;
        qint64 posicao;
    } casos[] = {
        {"1A|resto", 26, 3},
        {"1a|", 26, 3},
        {"|", 0, 1},
        {"sem barra", 1, 0},
        {"1G2|", 0x102, 4},           // unknown characters add nothing but still shift
        {"7FFFFFFF|", 0x7FFFFFFF, 9},
        {"7FFFFFFF0|", 0x7FFFFFFF, 10}, // the step that would overflow is skipped
    };
    for (const Caso& c : casos) {
        // Starting at -5 shows that the position is set outright, not moved forward from its old
        // value.
        qint64 p = -5;
        EXPECT_EQ(ListaJogos::HexParaNumero(c.texto, p), c.valor) << c.texto;
        EXPECT_EQ(p, c.posicao) << c.texto;
    }
}

// A stream is accepted only with a "hex size|" header whose size fits the data. Too small a size,
// a cut or raw stream, a size over the cap, and a size larger than the compressed bytes could
// expand to are all refused.
TEST(ListaJogos, DescomprimirAcceptsOnlyPlausibleStreams)
{
    const QByteArray texto = "abcdefghijklmnopqrstuvwxyz";
    EXPECT_EQ(ListaJogos::Descomprimir("1A|" + Zlib(texto)).value_or("falhou"), texto);
    EXPECT_EQ(ListaJogos::Descomprimir(ListaJogos::Comprimir(texto)).value_or("falhou"), texto);

    // Three MiB of a single byte compress to very little, so a large size can be announced over a
    // short stream.
    const QByteArray grande(3 * 1024 * 1024, 'x');
    const QByteArray zgrande = Zlib(grande);
    struct Caso {
        const char* nome;
        QByteArray dados;
    } recusados[] = {
        {"size alone", "|"},
        {"no size", Zlib(texto)},
        {"size too small", "10|" + Zlib(texto)},
        {"not a zlib stream", "1A|" + texto},
        {"stream cut short", "1A|" + Zlib(texto).left(8)},
        {"4 GiB announced by a few bytes", "FFFFFFFF|" + Zlib(texto)},
        {"above the cap", "10000001|" + zgrande},
        {"more than zlib can expand", QByteArray::number(qint64(zgrande.size()) * 1033, 16) + "|" + zgrande},
    };
    for (const Caso& c : recusados)
        EXPECT_FALSE(ListaJogos::Descomprimir(c.dados).has_value()) << c.nome;
}

TEST(ListaJogos, PegaCampo)
{
    // A line is a type digit, then the name, "=", and KEY|value| pairs in any order.
    const QString linha = QStringLiteral(
        "0Super Teste=TAM|524288|CRC|-873187034|IMG|/img/teste.gif|URL|/roms/teste.zip@http://srv1/roms.htm|DOS|steste|");
    const QString pasta = QStringLiteral("http://srv1/listas");
    struct Caso {
        QString linha;
        int campo;
        // A key without its closing "|", or with an empty value, gives an empty string. The type
        // falls back to "0" when the first character is not a digit.
        QString esperado;
    } casos[] = {
        {linha, ListaJogos::Nome, QStringLiteral("Super Teste")},
        {linha, ListaJogos::TAM, QStringLiteral("524288")},
        {linha, ListaJogos::CRC, QStringLiteral("-873187034")},
        {linha, ListaJogos::IMG, QStringLiteral("http://srv1/listas/img/teste.gif")},
        {linha, ListaJogos::URL, QStringLiteral("http://srv1/listas/roms/teste.zip@http://srv1/roms.htm")},
        {linha, ListaJogos::DOS, QStringLiteral("steste")},
        {linha, ListaJogos::Tipo, QStringLiteral("0")},
        {QStringLiteral("0X=DOS|b|URL|http://a/b.zip|TAM|7|"), ListaJogos::URL, QStringLiteral("http://a/b.zip")},
        {QStringLiteral("0X=DOS|b|URL|http://a/b.zip|TAM|7|"), ListaJogos::TAM, QStringLiteral("7")},
        {QStringLiteral("0X=TAM|7"), ListaJogos::TAM, QString()},          // no closing "|"
        {QStringLiteral("0X=TAM|7|"), ListaJogos::CRC, QString()},         // key absent
        {QStringLiteral("0X=IMG||"), ListaJogos::IMG, QString()},
        {QStringLiteral("0=X=a"), ListaJogos::Nome, QStringLiteral("=X")}, // "=" searched from position 3
        {QStringLiteral("7Bem-vindo"), ListaJogos::Nome, QString()},
        {QStringLiteral("xNome=a"), ListaJogos::Tipo, QStringLiteral("0")},
        {QStringLiteral("9Nome=a"), ListaJogos::Tipo, QStringLiteral("9")},
        {QString(), ListaJogos::Tipo, QStringLiteral("0")},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ListaJogos::PegaCampo(c.linha, c.campo, pasta), c.esperado) << qPrintable(c.linha) << " " << c.campo;
}

TEST(ListaJogos, WrittenLinesReadBack)
{
    // The parts are joined as the list file would hold them, and each writer ends its line with CR
    // LF.
    const QString texto = ListaJogos::LinhaMensagem(7, QStringLiteral("Bem-vindo\nVersão nova"))
                        + ListaJogos::LinhaEndereco(1, QStringLiteral("http://srv1/p.htm"))
                        + ListaJogos::LinhaEndereco(2, QStringLiteral("http://srv1/listaer.dat"), QStringLiteral("-12"))
                        + ListaJogos::LinhaJogo(QStringLiteral("Ação Total"), 1234, QStringLiteral("-5"), QString(),
                                                QStringLiteral("http://srv1/r/a%20b.zip@http://srv1/"), QStringLiteral("ACAO"))
                        + QStringLiteral("0sem fim=TAM|1|");
    const QStringList linhas = ListaJogos::Linhas(texto);
    ASSERT_EQ(linhas.size(), 4); // the last line has no CR LF
    // The message's line break comes back as the two characters "/n", so it does not split the
    // line.
    EXPECT_EQ(ListaJogos::PegaCampo(linhas[0], ListaJogos::Nome), QStringLiteral("Bem-vindo/nVersão nova"));
    EXPECT_EQ(ListaJogos::TipoLinha(linhas[0]), 7);
    EXPECT_EQ(ListaJogos::PegaCampo(linhas[1], ListaJogos::URL), QStringLiteral("http://srv1/p.htm"));
    EXPECT_EQ(ListaJogos::PegaCampo(linhas[2], ListaJogos::CRC), QStringLiteral("-12"));
    EXPECT_EQ(ListaJogos::PegaCampo(linhas[3], ListaJogos::Nome), QStringLiteral("Ação Total"));
    EXPECT_EQ(ListaJogos::PegaCampo(linhas[3], ListaJogos::TAM), QStringLiteral("1234"));
    // The empty image passed to LinhaJogo leaves no IMG value on the line.
    EXPECT_EQ(ListaJogos::PegaCampo(linhas[3], ListaJogos::IMG), QString());
    EXPECT_EQ(ListaJogos::PegaCampo(linhas[3], ListaJogos::URL), QStringLiteral("http://srv1/r/a%20b.zip@http://srv1/"));
    EXPECT_EQ(ListaJogos::PegaCampo(linhas[3], ListaJogos::DOS), QStringLiteral("ACAO"));
}

TEST(ListaJogos, NamesALineCannotCarry)
{
    // Each of these names is refused with a non-empty reason: empty, the separators "|" and "=",
    // dot names, path and drive characters, and line breaks.
    for (const char* nome : {"", "a|b", "a=b", ".", "..", "a/b", "a\\b", "C:x", "a\rb", "a\nb"})
        EXPECT_FALSE(ListaJogos::MotivoNomeInvalido(QString::fromUtf8(nome)).isEmpty()) << nome;
    // The NUL character is tried on its own because a C string literal cannot hold it.
    EXPECT_FALSE(ListaJogos::MotivoNomeInvalido(QString(QChar(0))).isEmpty());
    for (const char* nome : {"Super Teste", "Ação: A Volta", "STESTE", "a.b", "E Agora...", "a..b"})
        EXPECT_TRUE(ListaJogos::MotivoNomeInvalido(QString::fromUtf8(nome)).isEmpty()) << nome;
}

TEST(ListaJogos, ExtraListEntriesAndTheirNames)
{
    EXPECT_EQ(ListaJogos::LinhaExtra(QStringLiteral("http://srv1/a.zip"), QStringLiteral("http://srv1/")),
              QStringLiteral("http://srv1/a.zip@http://srv1/\r\n"));
    // NomeDoArquivo keeps the text after the last "/", turns underscores and characters that are
    // not allowed in file names into spaces, and gives an empty name when the address ends in "/".
    struct Caso {
        const char* endereco;
        const char* nome;
    } casos[] = {
        {"http://srv1/roms/Mega_Teste.zip", "Mega Teste.zip"},
        {"http://srv1/roms/Super_Teste", "Super Teste"},
        {"a<b>c:d|e\\f?g", "a b c d e f.g"},
        {"sem barra", "sem barra"},
        {"http://srv1/roms/", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ListaJogos::NomeDoArquivo(QString::fromUtf8(c.endereco)), QString::fromUtf8(c.nome)) << c.endereco;
}

} // namespace
