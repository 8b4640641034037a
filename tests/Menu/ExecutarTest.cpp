/*
 * Exercises menu::Executar by launching a fake emulator fixture that writes a ".log" next to
 * itself. The tests read that log to see which working folder and arguments the program got. A
 * waiting call must return only after the program has ended, while the Qt event loop keeps serving
 * timers. In a command line, the first token names the program and the rest of the line is passed
 * as a single argument. A call that does not wait returns while the program carries on alone.
 */
#include <QDir>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "mod_exe.h"

namespace {

// Returns the non-empty lines of the log the fake program wrote beside itself; a missing or
// unreadable log gives an empty list, which the tests read as "never ran".
QStringList Log(const QString& programa)
{
    QFile f(programa + QStringLiteral(".log"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

TEST(Executar, EsperaSemPararAsJanelas)
{
    MenuFixture m;
    const QString prog = m.Fixture(QStringLiteral(FIXTURES "/fake_emulator"), QStringLiteral("emu"));
    int disparos = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++disparos; });
    // A 5 ms timer could fire dozens of times during a 0.4 s run; two firings are enough to show
    // that events were processed during the wait.
    timer.start(5);
    qputenv("VARTONEX_FAKE_SECONDS", "0.4");
    menu::Executar(prog, 20, true, 2, m.dir.path());
    // Cleared right after the call so the setting does not leak into the other tests.
    qunsetenv("VARTONEX_FAKE_SECONDS");
    EXPECT_FALSE(Log(prog).isEmpty()) << "returns only when the program has ended";
    EXPECT_GE(disparos, 2) << "the menu's timers kept running while it waited";
}

TEST(Executar, CaminhoComBrancosEPasta)
{
    MenuFixture m;
    QDir().mkpath(m.dir.file(QStringLiteral("Meus Jogos")));
    const QString prog = m.Fixture(QStringLiteral(FIXTURES "/fake_emulator"), QStringLiteral("Meus Jogos/emu"));
    // A program that cannot start ends the wait after one round.
    menu::Executar(m.dir.file(QStringLiteral("nada aqui")), 1, true, 2, QString());

    struct Caso {
        QString pasta;
        QString esperada;
    };
    const QString jogo = m.dir.file(QStringLiteral("Roms/um jogo.zip"));
    // Two cases: with an empty folder argument the program's own folder is expected; with an
    // explicit folder that same folder is expected back without its last character, the trailing
    // separator of m.dir.path().
    for (const Caso& c : {Caso{QString(), m.dir.file(QStringLiteral("Meus Jogos"))}, Caso{m.dir.path(), m.dir.path().chopped(1)}}) {
        // Removing the log first makes each case read only the lines of its own run.
        QFile::remove(prog + QStringLiteral(".log"));
        menu::Executar(prog + QLatin1Char(' ') + jogo, 1, true, 0, c.pasta);
        const QStringList log = Log(prog);
        EXPECT_TRUE(log.contains(QStringLiteral("pasta=") + c.esperada)) << log.join('|').toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("arg=") + jogo)) << "the rest of the line is one argument";
        // Exactly one "arg=" line: the blank inside "um jogo.zip" must not split the argument.
        EXPECT_EQ(log.filter(QStringLiteral("arg=")).size(), 1);
    }
}

TEST(Executar, SemEsperarOProgramaSegueSozinho)
{
    MenuFixture m;
    const QString prog = m.Fixture(QStringLiteral(FIXTURES "/fake_emulator"), QStringLiteral("emu"));
    menu::Executar(prog + QStringLiteral(" x"), 100, false, 2, QString());
    // Without a wait the log may appear only later, so EsperarAte polls until it exists instead of
    // reading it at once.
    EXPECT_TRUE(EsperarAte([&] { return !Log(prog).isEmpty(); }));
    EXPECT_TRUE(Log(prog).contains(QStringLiteral("arg=x")));
}

} // namespace
