/*
 * Tests the address helpers that the list builder uses. CodificarNome percent-encodes a file name
 * into one path segment. Normalizar accepts or refuses an operator's base address, escapes it and
 * fills motivo with the reason for a refusal. Juntar appends an encoded name to a base with
 * exactly one slash between them.
 */
#include <gtest/gtest.h>

#include "Endereco.h"

namespace {

using servidor::Endereco;

TEST(Endereco, FileNamesBecomeOneSafeSegment)
{
    // Letters, digits and "-._~" stay as they are. Every other character becomes "%" plus the hex
    // of each of its UTF-8 bytes, which is why "@", "#" and "%" are escaped too.
    struct Caso {
        const char* nome;
        const char* esperado;
    } casos[] = {
        {"meu jogo.zip", "meu%20jogo.zip"},
        {"Ação Total.gif", "A%C3%A7%C3%A3o%20Total.gif"}, // the name's bytes on disk, UTF-8
        {"a@b#c?d%e+f&g.zip", "a%40b%23c%3Fd%25e%2Bf%26g.zip"},
        {"Mega_Teste-2.0~.zip", "Mega_Teste-2.0~.zip"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Endereco::CodificarNome(QString::fromUtf8(c.nome)), QString::fromUtf8(c.esperado)) << c.nome;
}

TEST(Endereco, OperatorAddresses)
{
    // With relativo false, only full http or https addresses are accepted. With relativo true, a
    // path starting with "/" is accepted as well.
    struct Caso {
        const char* endereco;
        bool relativo;
        const char* esperado; // empty: refused
    } casos[] = {
        {"http://srv/meus jogos", true, "http://srv/meus%20jogos"},
        {"http://srv/ação/", true, "http://srv/a%C3%A7%C3%A3o/"},
        {"http://srv/a%20b", true, "http://srv/a%20b"},   // an escape stays an escape
        {"http://srv/100%", true, "http://srv/100%25"},   // a lone "%" does not
        {"http://srv/a@b|c", true, "http://srv/a%40b%7Cc"}, // "@" would start the referer
        {"HTTP://srv:8080", true, "HTTP://srv:8080"},
        {"https://srv/p.php?a=1&b=2", true, "https://srv/p.php?a=1&b=2"},
        {"HTTPS://srv:8443/extra jogos", false, "HTTPS://srv:8443/extra%20jogos"}, // a full https address serves the extra list
        {"/jogos", true, "/jogos"},
        {"/jogos", false, ""}, // the downloader completes no extra-list address
        {"", true, ""},
        {"jogos/", true, ""},
        {"ftp://srv/jogos", true, ""},
        {"http://", true, ""},
        {"http://:80/x", true, ""},
        {"http://user@srv/x", true, ""},
        {"http://s rv/x", true, ""},
        {"http://srv/a\r\nHost: x", true, ""},
    };
    for (const Caso& c : casos) {
        QString motivo;
        const QString r = Endereco::Normalizar(QString::fromUtf8(c.endereco), c.relativo, motivo);
        EXPECT_EQ(r, QString::fromUtf8(c.esperado)) << c.endereco;
        // A reason is given exactly when the address is refused, that is, when the expected result
        // is empty.
        EXPECT_EQ(motivo.isEmpty(), *c.esperado != '\0') << c.endereco;
    }
    // A base ending in "/" gets no second slash, and "/jogos" plus "a.zip" gets one slash added:
    // "/jogos/a.zip".
    EXPECT_EQ(Endereco::Juntar(QStringLiteral("http://srv/jogos/"), QStringLiteral("a b.zip")),
              QStringLiteral("http://srv/jogos/a%20b.zip"));
    EXPECT_EQ(Endereco::Juntar(QStringLiteral("/jogos"), QStringLiteral("a.zip")), QStringLiteral("/jogos/a.zip"));
}

} // namespace
