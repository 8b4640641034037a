/*
 * Tests the server-side list builder. Opcoes names the games folder, titles, images, extra folder,
 * page and messages, and Executar writes a compressed lista.dat and, when an extra folder is
 * given, listaer.dat beside it. Jogos lays out a fixed set of games and images, and Descomprimido
 * opens the written lists so whole texts can be compared. The first test builds the same expected
 * list from three title sources. The second test checks the size and checksum of a large game with
 * no optional settings.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "ConstrutorLista.h"
#include "ListaJogos.h"
#include "TempDir.h"
#include "cls_CRC.h"

namespace {

using servidor::ConstrutorLista;
using servidor::Opcoes;

QByteArray Descomprimido(const QByteArray& lista)
{
    // A list that cannot be decompressed yields a visible marker, so the mismatch message shows
    // the failure rather than an empty text.
    return ListaJogos::Descomprimir(lista).value_or("(not a list)");
}

// Games whose checksums are known by heart: "123456789" is -873187034, "abc" is 891568578.
void Jogos(const TempDir& dir)
{
    dir.write(QStringLiteral("jogos/acao.zip"), "123456789");
    dir.write(QStringLiteral("jogos/meu jogo.zip"), "abc");
    // This file shares its content, and so its checksum, with "meu jogo.zip", but it has no
    // picture, so its IMG field stays empty.
    dir.write(QStringLiteral("jogos/semfig.zip"), "abc");
    dir.write(QStringLiteral("imagens/Ação Total.gif"), "GIF89a");
    dir.write(QStringLiteral("imagens/meu jogo.gif"), "GIF89a"); // the title in another letter case
    // Files in the extra folder go to listaer.dat, not to the main list.
    dir.write(QStringLiteral("extra/Mega_Teste.zip"), "x");
    QDir().mkpath(dir.file(QStringLiteral("site")));
}

TEST(ConstrutorLista, WritesTheListsTheDownloaderReads)
{
    // All three title sources must give an identical list. Keys are matched regardless of case:
    // "ACAO" names acao.zip, and "semfig" and "SEMFIG" name the same game.
    struct Caso {
        const char* descricao;
        QByteArray titulos;
        servidor::Titulos::Codificacao codificacao;
    } casos[] = {
        {"titles from a text file", "ACAO=Ação Total\nMEU JOGO=Meu Jogo\nsemfig=Sem Figura\n",
         servidor::Titulos::Codificacao::Automatica},
        {"titles from a database", "|ACAO=A\xE7\xE3o Total||MEU JOGO=Meu Jogo||SEMFIG=Sem Figura|",
         servidor::Titulos::Codificacao::Automatica},
        {"titles from a Windows-1252 text", "ACAO=A\xE7\xE3o Total\nMEU JOGO=Meu Jogo\nsemfig=Sem Figura\n",
         servidor::Titulos::Codificacao::Windows1252},
    };
    for (const Caso& c : casos) {
        TempDir dir;
        Jogos(dir);
        Opcoes o;
        o.Jogos = dir.file(QStringLiteral("jogos"));
        o.Base = QStringLiteral("http://srv/jogos");
        o.Saida = dir.file(QStringLiteral("site/lista.dat"));
        o.Titulos = dir.write(QStringLiteral("titulos"), c.titulos);
        o.Codificacao = c.codificacao;
        o.Imagens = dir.file(QStringLiteral("imagens"));
        o.BaseImagens = QStringLiteral("http://srv/img/");
        o.Referencia = QStringLiteral("http://srv/p.htm");
        o.Pagina = QStringLiteral("/pagina.htm");
        o.Mensagens = {{7, QStringLiteral("Olá\nmundo")}, {9, QStringLiteral("Até logo")}};
        o.Extra = dir.file(QStringLiteral("extra"));
        o.BaseExtra = QStringLiteral("http://srv/extra");
        ConstrutorLista construtor(o);
        ASSERT_TRUE(construtor.Executar()) << c.descricao << ": " << qPrintable(construtor.Erros().join('\n'));

        const QByteArray extra = dir.read(QStringLiteral("site/listaer.dat"));
        EXPECT_EQ(Descomprimido(extra), "http://srv/extra/Mega_Teste.zip@http://srv/extra/\r\n") << c.descricao;
        // The checksum of listaer.dat is taken from the written file, because the main list
        // carries it in its type-2 line.
        const QString crcExtra = cls_CRC::Texto(cls_CRC().CRC2(dir.file(QStringLiteral("site/listaer.dat"))).value());

        const QByteArray lista = dir.read(QStringLiteral("site/lista.dat"));
        const QByteArray texto = Descomprimido(lista);
        // Messages come first, keyed by their number, and a newline inside a message is written as
        // "/n". Then come the page line (1) and the extra-list line (2), followed by one "0" line
        // per game. Each game line holds its size, checksum, picture address and game address
        // (each with "@" and the referer page), and its file name without extension. Spaces in
        // addresses become %20.
        EXPECT_EQ(texto,
                  "7Ol\xE1/nmundo=\r\n"
                  "9At\xE9 logo=\r\n"
                  "1=URL|/pagina.htm|\r\n"
                  "2=CRC|" + crcExtra.toLatin1() + "|URL|/listaer.dat|\r\n"
                  "0A\xE7\xE3o Total=TAM|9|CRC|-873187034|IMG|http://srv/img/A%C3%A7%C3%A3o%20Total.gif@http://srv/p.htm"
                  "|URL|http://srv/jogos/acao.zip@http://srv/p.htm|DOS|acao|\r\n"
                  "0Meu Jogo=TAM|3|CRC|891568578|IMG|http://srv/img/meu%20jogo.gif@http://srv/p.htm"
                  "|URL|http://srv/jogos/meu%20jogo.zip@http://srv/p.htm|DOS|meu jogo|\r\n"
                  "0Sem Figura=TAM|3|CRC|891568578|IMG||URL|http://srv/jogos/semfig.zip@http://srv/p.htm|DOS|semfig|\r\n")
            << c.descricao;
        // Upper-case hexadecimal before the stream.
        EXPECT_EQ(lista.left(lista.indexOf('|')), QByteArray::number(texto.size(), 16).toUpper()) << c.descricao;
        // Hidden files are listed too, so this also checks that nothing but the two lists is left
        // in the output folder.
        EXPECT_EQ(QDir(dir.file(QStringLiteral("site"))).entryList(QDir::Files | QDir::Hidden),
                  QStringList({QStringLiteral("lista.dat"), QStringLiteral("listaer.dat")}))
            << c.descricao;
    }
}

TEST(ConstrutorLista, ChecksumOfALargeGameSumsItsBlocks)
{
    TempDir dir;
    // The bytes vary across the whole file, so the checksum depends on every part of the content.
    QByteArray grande(1048577, '\0');
    for (qsizetype i = 0; i < grande.size(); ++i)
        grande[i] = char(i * 7 % 251);
    const QString caminho = dir.write(QStringLiteral("jogos/grande.zip"), grande);
    QDir().mkpath(dir.file(QStringLiteral("site")));
    Opcoes o;
    o.Jogos = dir.file(QStringLiteral("jogos"));
    o.Base = QStringLiteral("/jogos");
    o.Saida = dir.file(QStringLiteral("site/lista.dat"));
    ConstrutorLista construtor(o);
    ASSERT_TRUE(construtor.Executar()) << qPrintable(construtor.Erros().join('\n'));
    // The expected checksum comes from CRC2 on the same file, so the builder must agree with CRC2.
    const QString crc = cls_CRC::Texto(cls_CRC().CRC2(caminho).value());
    EXPECT_EQ(Descomprimido(dir.read(QStringLiteral("site/lista.dat"))),
              "0grande=TAM|1048577|CRC|" + crc.toLatin1() + "|IMG||URL|/jogos/grande.zip|DOS|grande|\r\n");
    // With no Extra option, no extra list is written at all.
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("site/listaer.dat"))));
}

} // namespace
