/*
 * Tests mod_Traducao, which reads language.ini from the folder given to DefinirPasta and
 * translates texts from the section chosen by its Programa: VARTONEX20 for Menu,
 * VARTONEXDOWNLOADER for Downloader, VARTONEXVARTOSETUP for Setup. A text with no usable
 * translation is returned unchanged.
 */
#include <gtest/gtest.h>

#include "TempDir.h"
#include "mod_Traducao.h"

namespace {
using P = mod_Traducao::Programa;

// A fresh object per lookup, so one case's program or folder cannot affect the next.
QString traduz(const TempDir& dir, P programa, const QString& texto)
{
    mod_Traducao t(programa);
    t.DefinirPasta(dir.path());
    return t.Traduz(texto);
}
} // namespace

TEST(Traducao, MissingOrEmptyFileSwitchesTranslationOff)
{
    TempDir dir;
    mod_Traducao t(P::Menu);
    t.DefinirPasta(dir.path());
    EXPECT_TRUE(t.ArquivoIdioma.isEmpty());
    EXPECT_EQ(t.Traduz("Carregando..."), "Carregando...");
    // DefinirPasta reads the file again on each call, so the same object switches off for an empty
    // file and back on once it has a section.
    dir.write("language.ini", "");
    t.DefinirPasta(dir.path());
    EXPECT_TRUE(t.ArquivoIdioma.isEmpty());
    dir.write("language.ini", "[VARTONEX20]\r\nCarregando...=Loading...\r\n");
    t.DefinirPasta(dir.path());
    EXPECT_EQ(t.ArquivoIdioma, dir.file("language.ini"));
    EXPECT_EQ(t.Traduz("Carregando..."), "Loading...");
}

TEST(Traducao, ValuesAsThePrivateProfileReaderGivesThem)
{
    TempDir dir;
    dir.write("language.ini",
              "; comment line\r\n"
              "[VARTONEXDOWNLOADER]\r\n"
              "Carregando...=Downloading...\r\n"
              "[ vartonex20 ]\r\n"
              "Carregando...=Loading...\r\n"
              "Sim=|  Sim  |\r\n"
              "Par=a|b\r\n"
              "  Fechar  =   Close   \r\n"
              "Dup=first\r\n"
              "DUP=second\r\n"
              "N\xe3o=No\r\n"
              "Aspas=\"  quoted  \"\r\n"
              "Barra=|\r\n"
              "Vazio=\r\n"
              "Longo=" + QByteArray(300, 'x') + "\r\n"
              "[VARTONEXVARTOSETUP]\r\n"
              "Par=a|b\r\n"
              "Sim=|  Sim  |\r\n");
    struct Case {
        const char* name;
        P programa;
        QString texto, esperado;
    };
    // Section names ignore case and blanks; the menu drops every pipe ("a|b" gives "ab") while the
    // auto-configuration drops only the enclosing ones; keys ignore case, accented letters
    // included, and the first of two equal keys wins; values longer than 254 are cut to 254; an
    // empty value means untranslated.
    const Case cases[] = {
        {"menu section", P::Menu, "Carregando...", "Loading..."},
        {"downloader section", P::Downloader, "Carregando...", "Downloading..."},
        {"another program's section is ignored", P::Setup, "Carregando...", "Carregando..."},
        {"pipes keep the blanks", P::Menu, "Sim", "  Sim  "},
        {"inner pipe removed in the menu", P::Menu, "Par", "ab"},
        {"inner pipe kept by the auto-configuration", P::Setup, "Par", "a|b"},
        {"outer pipes dropped by the auto-configuration", P::Setup, "Sim", "  Sim  "},
        {"blanks round keys and values trimmed", P::Menu, "Fechar", "Close"},
        {"blanks round the text asked for trimmed too (frame titles)", P::Menu, " Fechar ", "Close"},
        {"key case ignored, first key wins", P::Menu, "dup", "first"},
        {"accented key in Windows-1252", P::Menu, QString::fromUtf8("Não"), "No"},
        {"accented key in another case", P::Menu, QString::fromUtf8("NÃO"), "No"},
        {"enclosing quotes removed", P::Menu, "Aspas", "  quoted  "},
        {"only a pipe gives empty text", P::Menu, "Barra", ""},
        {"empty value means untranslated", P::Menu, "Vazio", "Vazio"},
        {"long values cut at 254", P::Menu, "Longo", QString(254, 'x')},
        {"absent key", P::Menu, "Nada", "Nada"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(traduz(dir, c.programa, c.texto), c.esperado) << c.name;
}

TEST(Traducao, LinesTranslatedOneByOneAndTitles)
{
    TempDir dir;
    dir.write("language.ini", "[VARTONEX20]\r\nLinha 1=Line 1\r\n");
    mod_Traducao t(P::Menu);
    t.DefinirPasta(dir.path());
    // Each line is translated alone and the results are joined with CRLF; an empty line stays
    // empty.
    EXPECT_EQ(t.TraduzLinhas({"Linha 1", "Linha 2"}), "Line 1\r\nLinha 2");
    EXPECT_EQ(t.TraduzLinhas({"Linha 1", "", "Linha 2"}), "Line 1\r\n\r\nLinha 2");
    EXPECT_EQ(t.LeINI("VARTONEX20", "linha 1"), "Line 1");
    EXPECT_EQ(mod_Traducao(P::Menu).Titulo(), "Vartonex 2.03");
    EXPECT_EQ(mod_Traducao(P::Downloader).Titulo(), "Vartonex downloader");
}
