/*
 * Tests Pacote::Montar and Pacote::Ler on a package made of a magic line, key=value header lines
 * each ended by CRLF, the "|IMGROMDAT|" separator, then the figure bytes and the ROM bytes.
 * Packages come either from Montar or from Cru, which joins lines by hand, while Trocar replaces
 * or removes one line of LinhasBoas so that a case breaks exactly one field. The tests cover a
 * byte-exact round trip, variations Ler must accept, inputs it must refuse, and the limit on where
 * the separator may end.
 */
#include <QByteArray>
#include <QList>
#include <QString>

#include <gtest/gtest.h>

#include "Pacote.h"

namespace {

// Fills n bytes stepping by 7 from semente, each truncated to a char, so two seeds give different
// contents and a figure and ROM slice taken from the wrong offset fails the comparison.
QByteArray Bytes(qsizetype n, char semente)
{
    // Uninitialized is enough because the loop writes every byte.
    QByteArray b(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i)
        b[i] = char(semente + i * 7);
    return b;
}

// A package built line by line, so a case can break exactly one thing.
QByteArray Cru(const QList<QByteArray>& linhas, const QByteArray& dados, const QByteArray& magica = "VARTONEX")
{
    QByteArray p = magica + "\r\n";
    for (const auto& l : linhas)
        p += l + "\r\n";
    // The separator follows the last CRLF directly and dados is appended raw, so every offset in
    // the header counts from the byte after the separator.
    return p + "|IMGROMDAT|" + dados;
}

// 13 and 12 bytes long, the sizes tIMG and tROM give in LinhasBoas.
const QByteArray kFigura("GIF89a-figura");
const QByteArray kRom("PK-rom-bytes");

QList<QByteArray> LinhasBoas()
{
    // Positions are 1-based into the data after the separator: the figure takes bytes 1..13 and
    // the ROM 14..25 of the 25 bytes. The refusal cases address lines by index: 0 NOME, 1 NOMEDOS,
    // 2 CRC, 3 iIMG, 4 tIMG, 5 iROM, 6 tROM.
    return {"NOME=Mario", "NOMEDOS=MARIO", "CRC=-123", "iIMG=1", "tIMG=13", "iROM=14", "tROM=12"};
}

// Takes the list by value so LinhasBoas stays intact; a null array removes line i, while a
// non-null one, even "NOME=", replaces it.
QList<QByteArray> Trocar(QList<QByteArray> linhas, int i, const QByteArray& nova)
{
    if (nova.isNull())
        linhas.removeAt(i);
    else
        linhas[i] = nova;
    return linhas;
}

} // namespace

TEST(Pacote, CabecalhoByteExatoParaFigura1000Rom500000)
{
    const QByteArray figura = Bytes(1000, 1);
    const QByteArray rom = Bytes(500000, 3);
    const QByteArray p = Pacote::Montar(QStringLiteral("Ação"), QStringLiteral("ACAO"), QStringLiteral("-42"), figura, rom);
    // The title is written one byte per character, ç as 0xE7 and ã as 0xE3, and iROM is 1 + 1000 =
    // 1001 because the ROM follows the 1000 figure bytes.
    const QByteArray esperado = "VARTONEX\r\nNOME=A\xe7\xe3o\r\nNOMEDOS=ACAO\r\nCRC=-42\r\n"
                                "iIMG=1\r\ntIMG=1000\r\niROM=1001\r\ntROM=500000\r\n|IMGROMDAT|";
    ASSERT_EQ(p.left(esperado.size()), esperado);
    // 501000 is the figure plus the ROM, so Montar adds nothing after the ROM.
    EXPECT_EQ(p.size(), esperado.size() + 501000);
    EXPECT_EQ(p.mid(esperado.size(), 1000), figura);
    EXPECT_EQ(p.mid(esperado.size() + 1000), rom);

    const auto lido = Pacote::Ler(p);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->Nome, QStringLiteral("Ação"));
    EXPECT_EQ(lido->NomeDOS, QStringLiteral("ACAO"));
    EXPECT_EQ(lido->CRC, QStringLiteral("-42"));
    EXPECT_EQ(lido->Figura, figura);
    EXPECT_EQ(lido->Rom, rom);
}

TEST(Pacote, AceitaVariacoesQueOutrosLeitoresAceitam)
{
    struct Caso {
        const char* nome;
        QByteArray pacote;
        QString titulo;
    };
    // Keys and magic match in any case, lines come in any order, colons, dots and key-like text
    // inside a title stay part of it, the first key may follow the magic with no CRLF, and bytes
    // after the ROM are ignored.
    const QList<Caso> casos = {
        {"chaves e magica sem caixa", Cru({"nome=Mario", "NomeDos=MARIO", "crc=-123", "IIMG=1", "TIMG=13", "IROM=14", "TROM=12"},
                                          kFigura + kRom, "vartonex"), "Mario"},
        {"linhas em outra ordem", Cru({"tROM=12", "iROM=14", "tIMG=13", "iIMG=1", "CRC=-123", "NOMEDOS=MARIO", "NOME=Mario"},
                                      kFigura + kRom), "Mario"},
        {"dois pontos fora do prefixo", Cru(Trocar(LinhasBoas(), 0, "NOME=Zelda: A Link"), kFigura + kRom), "Zelda: A Link"},
        {"reticencias no titulo", Cru(Trocar(LinhasBoas(), 0, "NOME=Ufa..."), kFigura + kRom), "Ufa..."},
        {"chave dentro do titulo", Cru(Trocar(LinhasBoas(), 0, "NOME=Mario tIMG=99 CRC=7"), kFigura + kRom),
         "Mario tIMG=99 CRC=7"},
        {"chave fora do inicio de linha", Cru(LinhasBoas(), kFigura + kRom).replace("VARTONEX\r\nNOME=", "VARTONEXNOME="),
         "Mario"},
        {"bytes sobrando no fim", Cru(LinhasBoas(), kFigura + kRom + "lixo"), "Mario"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Every case must still yield CRC "-123" and the exact 13- and 12-byte slices.
        const auto lido = Pacote::Ler(c.pacote);
        ASSERT_TRUE(lido);
        EXPECT_EQ(lido->Nome, c.titulo);
        EXPECT_EQ(lido->CRC, QStringLiteral("-123"));
        EXPECT_EQ(lido->Figura, kFigura);
        EXPECT_EQ(lido->Rom, kRom);
    }
}

TEST(Pacote, RecusaPacotesMalFormadosOuInseguros)
{
    const QByteArray dados = kFigura + kRom;
    struct Caso {
        const char* nome;
        QByteArray pacote;
    };
    // With 25 data bytes, tROM=13 makes the ROM end at 14 + 13 - 1 = 26, one byte past the end;
    // iROM=26 starts past it and tIMG=26 runs the figure to byte 26. Sizes must be plain positive
    // digits that fit, and titles may hold no slash, backslash, "..", drive colon, NUL, vertical
    // bar or emptiness, though "Zelda: A Link" is accepted.
    QList<Caso> casos = {
        {"vazio", QByteArray()},
        {"magica errada", Cru(LinhasBoas(), dados, "VARTONEY")},
        {"sem separador", Cru(LinhasBoas(), dados).replace("|IMGROMDAT|", "|IMGROMDAX|")},
        {"sem fim de linha antes do separador", Cru(LinhasBoas(), dados).replace("tROM=12\r\n", "tROM=12")},
        {"figura de tamanho 0", Cru(Trocar(LinhasBoas(), 4, "tIMG=0"), dados)},
        {"rom de tamanho 0", Cru(Trocar(LinhasBoas(), 6, "tROM=0"), dados)},
        {"posicao 0", Cru(Trocar(LinhasBoas(), 3, "iIMG=0"), dados)},
        {"tamanho nao numerico", Cru(Trocar(LinhasBoas(), 4, "tIMG=13a"), dados)},
        {"tamanho vazio", Cru(Trocar(LinhasBoas(), 6, "tROM="), dados)},
        {"tamanho negativo", Cru(Trocar(LinhasBoas(), 6, "tROM=-12"), dados)},
        {"tamanho com espaco", Cru(Trocar(LinhasBoas(), 6, "tROM= 12"), dados)},
        {"tamanho enorme", Cru(Trocar(LinhasBoas(), 6, "tROM=99999999999999999999"), dados)},
        {"rom passa do fim por um byte", Cru(Trocar(LinhasBoas(), 6, "tROM=13"), dados)},
        {"posicao da rom passa do fim", Cru(Trocar(LinhasBoas(), 5, "iROM=26"), dados)},
        {"figura passa do fim", Cru(Trocar(LinhasBoas(), 4, "tIMG=26"), dados)},
        {"titulo com barra invertida", Cru(Trocar(LinhasBoas(), 0, "NOME=..\\..\\x"), dados)},
        {"titulo com barra", Cru(Trocar(LinhasBoas(), 0, "NOME=a/b"), dados)},
        {"titulo ..", Cru(Trocar(LinhasBoas(), 0, "NOME=.."), dados)},
        {"titulo com unidade", Cru(Trocar(LinhasBoas(), 0, "NOME=C:x"), dados)},
        {"titulo com NUL", Cru(Trocar(LinhasBoas(), 0, QByteArray("NOME=a\0b", 8)), dados)},
        {"titulo vazio", Cru(Trocar(LinhasBoas(), 0, "NOME="), dados)},
        {"titulo com barra vertical", Cru(Trocar(LinhasBoas(), 0, "NOME=a|b"), dados)},
        {"nome curto vazio", Cru(Trocar(LinhasBoas(), 1, "NOMEDOS="), dados)},
        {"nome curto com caminho", Cru(Trocar(LinhasBoas(), 1, "NOMEDOS=../../bin/x"), dados)},
        {"nome curto com igual", Cru(Trocar(LinhasBoas(), 1, "NOMEDOS=A=B"), dados)},
    };
    // Same order as LinhasBoas, so index i names the key whose line Trocar removes.
    const char* chaves[] = {"NOME", "NOMEDOS", "CRC", "iIMG", "tIMG", "iROM", "tROM"};
    for (int i = 0; i < 7; ++i) {
        // Without its line the key is missing; "NOME=" also hides inside no other key.
        casos.append({chaves[i], Cru(Trocar(LinhasBoas(), i, QByteArray()), dados)});
    }
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_FALSE(Pacote::Ler(c.pacote));
    }
}

TEST(Pacote, SeparadorTemDeCaberNosPrimeiros10240Bytes)
{
    // Pads the title so that the separator ends exactly at byte 10240 + extra.
    const auto comFim = [](qsizetype extra) {
        QByteArray p = Pacote::Montar(QStringLiteral("T"), QStringLiteral("T"), QStringLiteral("1"), kFigura, kRom);
        const qsizetype fim = p.indexOf("|IMGROMDAT|") + 11;
        // 11 is the length of "|IMGROMDAT|", so fim is where the separator ends; padding the title
        // with LimiteSeparador - fim + extra bytes moves that end to LimiteSeparador + extra. With
        // fim 100 and extra 0, 10140 'a's make it end at byte 10240, which Ler still accepts.
        return p.replace("NOME=T", "NOME=T" + QByteArray(Pacote::LimiteSeparador - fim + extra, 'a'));
    };
    EXPECT_TRUE(Pacote::Ler(comFim(0)));
    EXPECT_FALSE(Pacote::Ler(comFim(1)));
    EXPECT_FALSE(Pacote::Ler(comFim(400)));
}
