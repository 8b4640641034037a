/*
 * Tests servidor::Titulos, which reads a file pairing short names with titles, in two layouts:
 * records written as |NAME=Title| and lines written as NAME=Title. Each case writes its bytes to a
 * new temporary file and calls Ler with an encoding choice, which returns success and fills a list
 * of error messages. Titulo then looks up a name and returns an optional title. Lookups ignore
 * letter case. In the record layout a repeated name keeps its first title, while in the line
 * layout a repeat is an error naming both lines.
 */
#include <gtest/gtest.h>

#include "TempDir.h"
#include "Titulos.h"

namespace {

using servidor::Titulos;

TEST(Titulos, BothFormatsAndEncodings)
{
    using C = Titulos::Codificacao;
    // With Automatica, the record layout is decoded as Windows-1252 and the line layout as UTF-8.
    // The other two values force one encoding.
    struct Caso {
        const char* descricao;
        QByteArray conteudo;
        C codificacao;
        const char* nome; // looked up
        const char* titulo;
    } casos[] = {
        {"database, Windows-1252 by default", "|ACAO=A\xE7\xE3o Total||B=Bola|", C::Automatica, "acao", "Ação Total"},
        {"database, the first record wins", "|X=Primeiro||x=Segundo|", C::Automatica, "X", "Primeiro"},
        {"database, last record cut", "|A=Um||X=Fim", C::Automatica, "x", "Fim"},
        {"database in UTF-8 by flag", "|ACAO=Ação|", C::Utf8, "ACAO", "Ação"},
        {"text, UTF-8 by default, BOM, CR LF, comments",
         "\xEF\xBB\xBF# títulos\r\nACAO=Ação Total\r\n\r\n  b = Bê \r\n", C::Automatica, "B", "Bê"},
        {"text in Windows-1252 by flag", "ACAO=A\xE7\xE3o\n", C::Windows1252, "acao", "Ação"},
        {"text, title holding \"=\"", "X=a=b\n", C::Automatica, "X", "a=b"},
        {"text, no title for the name", "X=a\n", C::Automatica, "Y", "(none)"},
        {"text, an empty title", "X=\n", C::Automatica, "X", ""},
    };
    // Each case gets its own folder and reader. Ler must succeed with no errors, and a name
    // without a title shows as "(none)" through value_or.
    for (const Caso& c : casos) {
        TempDir dir;
        Titulos t;
        QStringList erros;
        EXPECT_TRUE(t.Ler(dir.write(QStringLiteral("t"), c.conteudo), c.codificacao, erros)) << c.descricao;
        EXPECT_TRUE(erros.isEmpty()) << c.descricao << ": " << qPrintable(erros.join(QLatin1Char('\n')));
        EXPECT_EQ(t.Titulo(QString::fromUtf8(c.nome)).value_or(QStringLiteral("(none)")), QString::fromUtf8(c.titulo)) << c.descricao;
    }
}

TEST(Titulos, FilesThatCannotBeRead)
{
    struct Caso {
        const char* descricao;
        QByteArray conteudo;
        const char* motivo;
    } casos[] = {
        {"Windows-1252 read as UTF-8", "ACAO=A\xE7\xE3o\n", "--encoding windows-1252"},
        {"line without \"=\"", "A=1\nsem igual\n", "linha 2: falta o \"=\""},
        {"short name twice, any case", "A=1\n\na=2\n", "linha 3: o nome curto \"A\" já tem título na linha 1"},
    };
    for (const Caso& c : casos) {
        TempDir dir;
        Titulos t;
        QStringList erros;
        EXPECT_FALSE(t.Ler(dir.write(QStringLiteral("t"), c.conteudo), Titulos::Codificacao::Automatica, erros))
            << c.descricao;
        EXPECT_TRUE(erros.join(QLatin1Char('\n')).contains(QString::fromUtf8(c.motivo)))
            << c.descricao << ": " << qPrintable(erros.join(QLatin1Char('\n')));
    }
    // A file that does not exist fails with exactly one error.
    TempDir dir;
    Titulos t;
    QStringList erros;
    EXPECT_FALSE(t.Ler(dir.file(QStringLiteral("falta")), Titulos::Codificacao::Automatica, erros));
    EXPECT_EQ(erros.size(), 1);
}

} // namespace
