/*
 * Drives the menu's download command against the downloader named by FAKE_VARTOFETCH, which is set
 * up through environment variables and whose log the tests read. The parameterised test checks the
 * menu while the child runs: it is hidden, its commands are disabled and Timer1 is active. It also
 * checks that the menu passes its own pid in a single argument and reloads after the child shows
 * it or dies. Other tests check that an empty download leaves import working, that repeated runs
 * leave no zombie processes, and that a missing downloader only raises an error box.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <unistd.h>

#include "Form1.h"
#include "MenuFixture.h"
#include "MenuLink.h"
#include "PacoteArquivos.h"
#include "ProcessRunner.h"

namespace {

using menu::Form1;

// Each non-empty line of the downloader's log, in the order written.
QStringList Log(const MenuFixture& m)
{
    return QString::fromUtf8(m.dir.read(QStringLiteral("vartofetch.log"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

struct Caso {
    const char* modo; // how the stand-in downloader ends
    bool mostrou;
};

// Lets gtest print a case as its mode alone.
void PrintTo(const Caso& c, std::ostream* os)
{
    *os << c.modo;
}

class Downloader : public ::testing::TestWithParam<Caso> {};

TEST_P(Downloader, EsconderBaixarEVoltar)
{
    MenuFixture m;
    m.Configurar();
    m.Dat(QStringLiteral("|AGATA=Ágata||ZELDA=Zelda|"));
    m.Rom(QStringLiteral("agata.zip"));
    m.Rom(QStringLiteral("zelda.zip"));
    m.Gravar(QStringLiteral("LRom"), QStringLiteral("Zelda"));
    m.Fixture(QStringLiteral(FAKE_VARTOFETCH), QStringLiteral("vartofetch"));
    // The mode sets how the child ends: with "mostrar" it shows the menu itself, and with "morrer"
    // it does not, which the mostrou flag records.
    qputenv("VARTONEX_FAKE_FETCH", GetParam().modo);

    Form1 f(m.P);
    ASSERT_TRUE(f.Form_Load());
    f.show();
    f.Command3_Click();
    EXPECT_FALSE(f.isVisible());
    // While busy, the title is "..." and nothing is selected.
    EXPECT_EQ(f.windowTitle(), QStringLiteral("..."));
    EXPECT_EQ(f.ListIndex(), -1);
    EXPECT_EQ(f.Command3->isEnabled() || f.Command1->isEnabled() || f.Check1->isEnabled(), false)
        << "every command stays off while the downloader runs";
    EXPECT_TRUE(f.Timer1->isActive());

    // The menu reappears (shown by the downloader or by itself) and reloads.
    ASSERT_TRUE(EsperarAte([&] { return f.isVisible() && !f.Timer1->isActive(); }));
    // The running child was already started, so unsetting the variable here keeps it out of later
    // tests in this process.
    qunsetenv("VARTONEX_FAKE_FETCH");
    EXPECT_TRUE(EsperarAte([&] { return !ProcessRunner::EmExecucao(f.Downloader()); }));

    const QStringList log = Log(m);
    ASSERT_TRUE(log.contains(QStringLiteral("fim"))) << log.join('|').toStdString();
    // The reported folder is the fixture path without its last character.
    EXPECT_TRUE(log.contains(QStringLiteral("pasta=") + m.dir.path().chopped(1)));
    const QStringList args = log.filter(QRegularExpression(QStringLiteral("^arg=")));
    ASSERT_EQ(args.size(), 1) << "one argument: the two numbers joined by @";
    // The argument is two numbers joined by @, and the first must be this process's pid.
    const auto numeros = MenuLink::LerArgumento(args.first().mid(4));
    ASSERT_TRUE(numeros.has_value());
    EXPECT_EQ(numeros->first, QCoreApplication::applicationPid());
    EXPECT_TRUE(log.contains(QStringLiteral("ocultar=1")));
    EXPECT_TRUE(log.contains(QStringLiteral("contem=100"))) << "ÁGATA yes, Agata no, the new game not yet";
    EXPECT_EQ(log.contains(QStringLiteral("mostrar=1")), GetParam().mostrou);

    // After the reload the list includes the game the downloader added, and the selection returns
    // to the title saved under LRom.
    EXPECT_EQ(Linhas(f.List1), (QStringList{"Ágata", "Jogo Novo", "Zelda"}));
    EXPECT_EQ(f.List1->currentItem() ? f.List1->currentItem()->text() : QString(), QStringLiteral("Zelda"));
    EXPECT_TRUE(f.Command1->isEnabled());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Vartonex 2.03"));
}

// Names each instance after its mode.
INSTANTIATE_TEST_SUITE_P(Casos, Downloader, ::testing::Values(Caso{"mostrar", true}, Caso{"morrer", false}),
                         [](const auto& info) { return std::string(info.param.modo); });

// The downloader brought nothing into an empty library: the database the menu released for it must
// be back, or the next import reports success and registers no title.
TEST(DownloaderSemJogos, ImportacaoSeguinteRegistraOTitulo)
{
    MenuFixture m;
    m.Configurar();
    m.Fixture(QStringLiteral(FAKE_VARTOFETCH), QStringLiteral("vartofetch"));
    qputenv("VARTONEX_FAKE_FETCH", "nada");
    Form1 f(m.P);
    ASSERT_TRUE(f.Form_Load());
    f.show();
    f.Command3_Click();
    ASSERT_TRUE(EsperarAte([&] { return f.isVisible() && !f.Timer1->isActive(); }));
    qunsetenv("VARTONEX_FAKE_FETCH");
    EXPECT_TRUE(EsperarAte([&] { return !ProcessRunner::EmExecucao(f.Downloader()); }));
    // The "nada" mode adds no game, so the library is still empty.
    ASSERT_EQ(f.List1->count(), 0);

    const QString rom = m.dir.write(QStringLiteral("fora/STESTE.zip"), QByteArray(3000, 'S'));
    const QString figura = m.dir.write(QStringLiteral("fora/figura.gif"), "GIF89a figura");
    const auto pacote = MontarPacoteDeArquivos(QStringLiteral("Super Teste"), QStringLiteral("STESTE"), rom, figura);
    ASSERT_TRUE(pacote.has_value());
    m.dialogos.Responder(m.dir.write(QStringLiteral("fora/teste.vtx"), *pacote));
    f.Command4_Click();
    // The import must both report success and write the title into the database and the list.
    EXPECT_EQ(m.caixas.Textos(), QStringList{QStringLiteral("Jogo adicionado com sucesso.")});
    EXPECT_EQ(m.dir.read(QStringLiteral("vartonex.dat")), "|STESTE=Super Teste|");
    EXPECT_EQ(Linhas(f.List1), QStringList{QStringLiteral("Super Teste")});
}

// This process's children that ended and were not reaped.
int Zumbis()
{
    int n = 0;
    const QString pai = QString::number(::getpid());
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/") + pid + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold blanks and parentheses.
        const QByteArray linha = stat.readAll();
        // Fields start after the last ')' plus one blank, so "123 (a b) Z 456 ..." gives "Z",
        // "456", ...: the state comes first, then the parent pid.
        const QList<QByteArray> campos = linha.mid(linha.lastIndexOf(')') + 2).split(' ');
        // Adds 1 for each child of this process that is in state Z.
        n += campos.size() > 1 && campos[0] == "Z" && campos[1] == pai.toLatin1();
    }
    return n;
}

// The downloader shows the menu and ends a moment later, when its window has closed: the menu
// reaps it whenever it ends, run after run.
TEST(DownloaderVariasVezes, NenhumZumbi)
{
    MenuFixture m;
    m.Configurar();
    m.Fixture(QStringLiteral(FAKE_VARTOFETCH), QStringLiteral("vartofetch"));
    const QString fim = m.dir.file(QStringLiteral("fim"));
    qputenv("VARTONEX_FAKE_FETCH", "nada");
    qputenv("VARTONEX_FAKE_FETCH_FIM", fim.toLocal8Bit());
    Form1 f(m.P);
    ASSERT_TRUE(f.Form_Load());
    f.show();
    // Counted before the runs, so zombies that already existed do not affect the result.
    const int antes = Zumbis();
    for (int vez = 1; vez <= 3; ++vez) {
        // The test expects the child to keep running until this file exists, so it is removed
        // before each run.
        QFile::remove(fim);
        f.Command3_Click();
        ASSERT_TRUE(EsperarAte([&] { return f.isVisible() && !f.Timer1->isActive(); })) << "run " << vez;
        const QString processo = QStringLiteral("/proc/%1").arg(f.Downloader());
        ASSERT_TRUE(QFileInfo::exists(processo)) << "the downloader still runs after showing the menu";
        // The helper returns the written path, and a non-empty path shows the write took place.
        ASSERT_TRUE(m.dir.write(QStringLiteral("fim"), QByteArray()).size() > 0);
        // Reaped, its entry goes; a zombie keeps it.
        EXPECT_TRUE(EsperarAte([&] { return !QFileInfo::exists(processo); })) << "run " << vez << ": left <defunct>";
    }
    qunsetenv("VARTONEX_FAKE_FETCH");
    qunsetenv("VARTONEX_FAKE_FETCH_FIM");
    EXPECT_EQ(Zumbis(), antes);
}

TEST(DownloaderAusente, SoAMensagem)
{
    MenuFixture m;
    m.Configurar();
    // No downloader is placed in the folder, so the command finds nothing to start.
    m.Rom(QStringLiteral("a.zip"));
    Form1 f(m.P);
    ASSERT_TRUE(f.Form_Load());
    f.show();
    f.SelecionarLinha(0);
    f.Command3_Click();
    // Exactly one critical box is shown. The menu stays visible and usable, and its timer is never
    // started.
    ASSERT_EQ(m.caixas.Caixas().size(), 1);
    EXPECT_EQ(m.caixas.Caixas().first().texto, QStringLiteral("O programa de download não foi encontrado."));
    EXPECT_EQ(m.caixas.Caixas().first().icone, MessageBoxes::Icone::Critico);
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.Command1->isEnabled());
    EXPECT_FALSE(f.Timer1->isActive());
}

} // namespace
