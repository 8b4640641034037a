#include <QSet>

#include <gtest/gtest.h>

#include "CommandLine.h"

namespace {

struct Caso {
    const char* nome;
    QStringList existentes;
    QString comando;
    QString programa;
    QStringList argumentos;
};

void PrintTo(const Caso& c, std::ostream* os)
{
    *os << c.nome;
}

class DividirComando : public ::testing::TestWithParam<Caso> {};

TEST_P(DividirComando, AchaOProgramaComoOWindows)
{
    const Caso& c = GetParam();
    const QSet<QString> existentes(c.existentes.begin(), c.existentes.end());
    const CommandLine linha = CommandLine::Dividir(c.comando, [&](const QString& p) { return existentes.contains(p); });
    EXPECT_EQ(linha.programa, c.programa);
    EXPECT_EQ(linha.argumentos, c.argumentos);
}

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

} // namespace
