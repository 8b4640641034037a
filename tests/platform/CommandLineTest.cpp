/*
 * Checks how CommandLine splits a command string into a program and its arguments, and how it
 * sends a command through wine. The parameterized DividirComando suite passes each Caso to
 * CommandLine::Dividir with a predicate that answers whether a path exists. That predicate is
 * built from the case's own list of existing paths, so no real file system is touched. The ViaWine
 * test then checks ViaWine's rewriting, AmbienteWine's locale variables and CaminhoWindows's drive
 * mapping against tables of inputs and expected results.
 */
#include <QSet>

#include <gtest/gtest.h>

#include "CommandLine.h"

namespace {

// One splitting case: nome names the generated test, existentes lists the paths the predicate
// reports as existing, comando is the input, and programa and argumentos are the expected split.
struct Caso {
    const char* nome;
    QStringList existentes;
    QString comando;
    QString programa;
    QStringList argumentos;
};

// gtest calls this overload to print a parameter; without it, gtest would print the struct's raw
// bytes in failure messages.
void PrintTo(const Caso& c, std::ostream* os)
{
    *os << c.nome;
}

class DividirComando : public ::testing::TestWithParam<Caso> {};

TEST_P(DividirComando, AchaOProgramaComoOWindows)
{
    const Caso& c = GetParam();
    // A QSet makes each existence check a hash lookup. The lambda captures the set by reference,
    // so the set has to outlive the Dividir call.
    const QSet<QString> existentes(c.existentes.begin(), c.existentes.end());
    const CommandLine linha = CommandLine::Dividir(c.comando, [&](const QString& p) { return existentes.contains(p); });
    EXPECT_EQ(linha.programa, c.programa);
    EXPECT_EQ(linha.argumentos, c.argumentos);
}

// With both '/opt/Meus' and '/opt/Meus Jogos/emu' existing, '/opt/Meus Jogos/emu x' splits after
// the shortest existing prefix, giving '/opt/Meus' and the single argument 'Jogos/emu x'. Whatever
// follows the program stays one argument even when it holds blanks. Backslashes become slashes, a
// quoted program is taken as written, and when no prefix exists the whole string is the program.
INSTANTIATE_TEST_SUITE_P(
    Casos, DividirComando,
    ::testing::Values(
        Caso{"CaminhoComBrancos", {"/opt/Meus Jogos/emu"}, "/opt/Meus Jogos/emu /roms/a b.zip", "/opt/Meus Jogos/emu",
             {"/roms/a b.zip"}},
        Caso{"PrefixoMaisCurtoVence", {"/opt/Meus", "/opt/Meus Jogos/emu"}, "/opt/Meus Jogos/emu x",
             "/opt/Meus", {"Jogos/emu x"}},
        Caso{"SemArgumentos", {"/a/vartosetup"}, "/a/vartosetup", "/a/vartosetup", {}},
        Caso{"BrancoNoFimNaoViraArgumento", {"/a/prog"}, "/a/prog ", "/a/prog", {}},
        Caso{"ArgumentoDepoisDeVariosBrancos", {"/a/prog"}, "/a/prog   123@456", "/a/prog", {"123@456"}},
        Caso{"NadaExiste", {}, "/sem tal/prog -x", "/sem tal/prog -x", {}},
        Caso{"BarraInvertidaComoSeparador", {"/Jogos/prog.exe"}, "\\Jogos\\prog.exe -x", "/Jogos/prog.exe", {"-x"}},
        Caso{"ProgramaEntreAspas", {}, "\"/a b/prog\" -x y", "/a b/prog", {"-x y"}},
        Caso{"Vazio", {}, "   ", "", {}}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(ViaWine, SoOProgramaDoWindowsRecebeCaminhosDoWindows)
{
    // Fills a CommandLine field by field so each table row reads as program plus arguments.
    const auto linha = [](const QString& programa, const QStringList& argumentos) {
        CommandLine l;
        l.programa = programa;
        l.argumentos = argumentos;
        return l;
    };
    // A Windows program whose argument is a home path with a non-ASCII letter and blanks; through
    // wine that argument has to reach the program as a Z: path with backslashes.
    const CommandLine jogo = linha(QStringLiteral("/opt/Emu/zsnesw.exe"), {QStringLiteral("/home/joão/Meus Jogos/a b.zip")});
    const struct {
        const char* nome;
        CommandLine linha;
        QString wine;
        bool windows;
        CommandLine esperada;
    } casos[] = {
        {"sem wine", jogo, {}, true, jogo},
        {"programa nativo", jogo, QStringLiteral("/usr/bin/wine"), false, jogo},
        {"pelo wine",
         jogo,
         QStringLiteral("/usr/bin/wine"),
         true,
         linha(QStringLiteral("/usr/bin/wine"),
               {QStringLiteral("/opt/Emu/zsnesw.exe"), QStringLiteral("Z:\\home\\joão\\Meus Jogos\\a b.zip")})},
        // Only absolute paths are paths for sure; anything else is handed over as it was.
        {"argumento que nao e caminho",
         linha(QStringLiteral("/a/vartosetup.exe"), {QStringLiteral("-fast")}),
         QStringLiteral("/usr/bin/wine"),
         true,
         linha(QStringLiteral("/usr/bin/wine"), {QStringLiteral("/a/vartosetup.exe"), QStringLiteral("-fast")})},
        {"sem argumento",
         linha(QStringLiteral("/a/b.exe"), {}),
         QStringLiteral("/usr/bin/wine"),
         true,
         linha(QStringLiteral("/usr/bin/wine"), {QStringLiteral("/a/b.exe")})},
    };
    // Per the table, ViaWine leaves the line unchanged when wine is empty or the program is not a
    // Windows one. Otherwise wine becomes the program, the old program becomes its first argument,
    // and an absolute argument is mapped to the Z: drive.
    for (const auto& c : casos) {
        const CommandLine r = CommandLine::ViaWine(c.linha, c.wine, c.windows);
        EXPECT_EQ(r.programa, c.esperada.programa) << c.nome;
        EXPECT_EQ(r.argumentos, c.esperada.argumentos) << c.nome;
    }
    // The locale decides how wine reads the UTF-8 names Qt writes.
    const struct {
        // The three fields stand for LC_ALL, LC_CTYPE and LANG, with an empty string meaning
        // unset.
        const char *lcAll, *lcCtype, *lang;
        QStringList ambiente;
    } locais[] = {
        {"", "", "", {QStringLiteral("LC_CTYPE=C.UTF-8")}},
        {"", "", "pt_BR.UTF-8", {}},
        {"", "", "C.utf8", {}},
        {"", "", "pt_BR.ISO-8859-1", {QStringLiteral("LC_CTYPE=C.UTF-8")}},
        {"", "pt_BR.UTF-8", "C", {}},
        {"", "POSIX", "pt_BR.UTF-8", {QStringLiteral("LC_CTYPE=C.UTF-8")}},
        {"C", "", "pt_BR.UTF-8", {QStringLiteral("LC_ALL=C.UTF-8")}},
        {"pt_PT.UTF-8@euro", "C", "", {}},
    };
    // The first non-empty of LC_ALL, LC_CTYPE and LANG decides. If it names UTF-8 (either case,
    // with or without the dash), nothing is added. Otherwise one override is returned:
    // LC_ALL=C.UTF-8 when LC_ALL was the one set, LC_CTYPE=C.UTF-8 otherwise. For example, LC_ALL
    // 'C' with LANG 'pt_BR.UTF-8' gives LC_ALL=C.UTF-8, because LC_ALL wins over LANG.
    for (const auto& l : locais)
        EXPECT_EQ(CommandLine::AmbienteWine(l.lcAll, l.lcCtype, l.lang), l.ambiente) << l.lcAll << "|" << l.lcCtype
                                                                                     << "|" << l.lang;
    // The root maps to 'Z:\', while a path that already carries a drive letter keeps its drive and
    // only has its slashes turned around.
    EXPECT_EQ(CommandLine::CaminhoWindows(QStringLiteral("/")), QStringLiteral("Z:\\"));
    EXPECT_EQ(CommandLine::CaminhoWindows(QStringLiteral("A:/")), QStringLiteral("A:\\"));
}

} // namespace
