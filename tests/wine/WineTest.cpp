// The menu plays a game through real wine with a Windows stand-in for the emulator (a few lines of C,
// zsnesw_substituto.c): it reads its configuration with fopen as a Windows program does, opens the game
// through its argument and through the games folder, and writes a save that the saves manager lists.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <iostream>
#include <optional>

#include <gtest/gtest.h>

#include "Ansi.h"
#include "CommandLine.h"
#include "Form1.h"
#include "Form4.h"
#include "MenuFixture.h"

namespace {

using menu::Form1;

// Runs a program to its end within ms: its standard output, or nothing when it failed or ran over.
std::optional<QByteArray> Rodar(const QString& programa, const QStringList& argumentos, int ms)
{
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForStarted(10000))
        return std::nullopt;
    if (!p.waitForFinished(ms)) {
        p.kill();
        p.waitForFinished(5000);
        return std::nullopt;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    return p.readAllStandardOutput();
}

class PeloWine : public ::testing::TestWithParam<bool> {
protected:
    static void SetUpTestSuite()
    {
        s_wine = CommandLine::Wine();
        if (s_wine.isEmpty()) {
            s_pular = "wine não está instalado (scripts/setup o instala)";
            return;
        }
        if (QStringLiteral(SUBSTITUTO).isEmpty() || !QFile::exists(QStringLiteral(SUBSTITUTO))) {
            s_pular = "sem x86_64-w64-mingw32-gcc o emulador de teste não foi compilado (scripts/setup instala "
                      "gcc-mingw-w64-x86-64-win32)";
            return;
        }
        // A prefix of our own, no offer to install Mono or Gecko, and no display to open windows on.
        qputenv("WINEPREFIX", PREFIXO);
        qputenv("WINEDEBUG", "-all");
        qputenv("WINEDLLOVERRIDES", "mscoree,mshtml=");
        qunsetenv("DISPLAY");
        qunsetenv("WAYLAND_DISPLAY");
        // winepath and wineboot here read names in UTF-8 as the menu's wine does.
        for (const QString& v : CommandLine::AmbienteWine(qgetenv("LC_ALL"), qgetenv("LC_CTYPE"), qgetenv("LANG")))
            qputenv(v.section(QLatin1Char('='), 0, 0).toLatin1(), v.section(QLatin1Char('='), 1).toLatin1());
        if (QFile::exists(QStringLiteral(PREFIXO "/system.reg")))
            return;
        QElapsedTimer relogio;
        relogio.start();
        if (!Rodar(s_wine, {QStringLiteral("wineboot"), QStringLiteral("-i")}, 240000))
            s_erro = "wineboot não criou o prefixo " PREFIXO;
        else
            std::cout << "prefixo do wine criado em " << relogio.elapsed() << " ms\n";
    }
    static void TearDownTestSuite()
    {
        const QString wineserver = QStandardPaths::findExecutable(QStringLiteral("wineserver"));
        if (!s_wine.isEmpty() && !wineserver.isEmpty())
            Rodar(wineserver, {QStringLiteral("-k")}, 30000);
    }
    void SetUp() override
    {
        if (s_pular)
            GTEST_SKIP() << s_pular;
        ASSERT_EQ(s_erro, nullptr) << s_erro;
    }
    void TearDown() override { qunsetenv("VARTONEX_FLOPPY"); }

    // What wine itself calls the path.
    static QString Winepath(const QString& caminho)
    {
        const auto saida = Rodar(s_wine, {QStringLiteral("winepath"), QStringLiteral("-w"), caminho}, 60000);
        return saida ? QString::fromUtf8(*saida).trimmed() : QStringLiteral("(winepath falhou)");
    }

    static inline QString s_wine;
    static inline const char* s_pular = nullptr;
    static inline const char* s_erro = nullptr;
};

TEST_P(PeloWine, OEmuladorAbreOJogoVeAsPastasESalva)
{
    const bool disquete = GetParam();
    MenuFixture m;
    m.Configurar();
    // Library folders as a Portuguese user names them: accents and blanks.
    m.Gravar(QStringLiteral("RomDir"), QStringLiteral("\\Música do João\\Meus Jogos\\"));
    m.Gravar(QStringLiteral("SaveDir"), QStringLiteral("\\Música do João\\Salvamentos\\"));
    m.Gravar(QStringLiteral("AvisoALTF4"), QStringLiteral("1"));
    m.Gravar(QStringLiteral("Disquete"), disquete ? QStringLiteral("1") : QStringLiteral("0"));
    m.Fixture(QStringLiteral(SUBSTITUTO), QStringLiteral("zsnesw.exe"));
    const QString jogos = m.dir.file(QStringLiteral("Música do João/Meus Jogos"));
    const QString rom = m.dir.write(QStringLiteral("Música do João/Meus Jogos/jogo1.zip"), QByteArray(512, 'R'));
    QDir().mkpath(m.dir.file(QStringLiteral("Música do João/Salvamentos")));
    m.Dat(QStringLiteral("|JOGO1=Meu Jogo|"));
    // The saves manager opens only with a floppy in the drive, so there is one either way.
    const QString floppy = m.dir.file(QStringLiteral("Disquete Ávila/"));
    QDir().mkpath(floppy);
    qputenv("VARTONEX_FLOPPY", floppy.toUtf8());

    Form1 f(m.P);
    ASSERT_TRUE(f.Form_Load());
    ASSERT_EQ(Linhas(f.List1), QStringList{QStringLiteral("Meu Jogo")});
    ASSERT_EQ(f.Check1->isChecked(), disquete);
    f.SelecionarLinha(0);
    QElapsedTimer relogio;
    relogio.start();
    f.Command1->click();
    const QString log = m.dir.file(QStringLiteral("zsnesw.log"));
    ASSERT_TRUE(EsperarAte([&] { return QFile::exists(log); }, 120000)) << "o emulador não deixou o seu registro";
    std::cout << "do clique ao registro do emulador: " << relogio.elapsed() << " ms\n";
    EXPECT_TRUE(m.caixas.Caixas().isEmpty());

    QFile arquivo(log);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QString registro = Ansi::Decodificar(arquivo.readAll());
    std::cout << "o emulador viu:\n" << registro.toStdString();
    const QString saves = disquete ? floppy : m.dir.file(QStringLiteral("Música do João/Salvamentos/"));
    const QStringList esperado = {
        QStringLiteral("pasta=") + Winepath(m.dir.path()).chopped(1),
        QStringLiteral("arg=") + Winepath(rom),
        QStringLiteral("cfg=lida"),
        QStringLiteral("SaveDirectory=") + Winepath(saves).chopped(1),
        QStringLiteral("GameDirectory=") + Winepath(jogos),
        QStringLiteral("jogo pelo argumento=512"),
        QStringLiteral("jogo pela pasta=512"),
        QStringLiteral("save=") + Winepath(saves + QStringLiteral("jogo1.srm")) + QStringLiteral(" gravado"),
    };
    EXPECT_EQ(registro.split(QLatin1Char('\n'), Qt::SkipEmptyParts), esperado);
    QFile save(saves + QStringLiteral("jogo1.srm"));
    ASSERT_TRUE(save.open(QIODevice::ReadOnly));
    EXPECT_EQ(save.readAll(), "memoria do jogo");

    // The saves manager lists it under the game's title: on the floppy, the computer side is the floppy too.
    QStringList computador, noDisquete;
    QTimer::singleShot(0, [&] {
        auto* salvamentos = qobject_cast<menu::Form4*>(QApplication::activeModalWidget());
        ASSERT_NE(salvamentos, nullptr);
        computador = Linhas(salvamentos->List2);
        noDisquete = Linhas(salvamentos->List1);
        salvamentos->Command2->click();
    });
    f.Command2_Click();
    EXPECT_EQ(computador, QStringList{QStringLiteral("Meu Jogo")});
    EXPECT_EQ(noDisquete, disquete ? QStringList{QStringLiteral("Meu Jogo")} : QStringList());
}

INSTANTIATE_TEST_SUITE_P(, PeloWine, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "ComDisquete" : "SemDisquete"; });

} // namespace
