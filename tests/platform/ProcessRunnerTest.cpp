/*
 * Tests ProcessRunner::Iniciar, which starts a program as a child (Modo::Filho) or detached
 * (Modo::Desligado) and returns a pid, or -1 on failure. It can also apply a niceness and extra
 * environment entries. Each test copies a fixture script into a temporary folder; the script
 * writes a log beside itself recording its folder, arguments, an environment value and its
 * niceness. Log reads that log back once it appears, and EsperarFim polls EmExecucao so that
 * checks run after the program has ended.
 */
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>
#include <unistd.h>

#include "CommandLine.h"
#include "ProcessRunner.h"
#include "TempDir.h"

namespace {

// A copy of the stand-in emulator in a temporary folder; its log lies beside it.
QString Programa(const TempDir& dir, const QString& nome)
{
    // nome may contain subfolders, as in 'Meus Jogos/emu', so the parent path is created before
    // copying. QFile::copy carries over the fixture's permissions, which keeps the copy
    // executable.
    const QString destino = dir.file(nome);
    QDir().mkpath(QFileInfo(destino).absolutePath());
    QFile::copy(QStringLiteral(FIXTURES "/fake_emulator"), destino);
    return destino;
}

QStringList Log(const QString& programa, int esperaMs = 10000)
{
    QFile f(programa + QStringLiteral(".log"));
    const QDeadlineTimer prazo(esperaMs);
    // The child writes its log on its own schedule, so this waits up to esperaMs for the file to
    // appear. A missing file gives an empty list, which callers treat as failure.
    while (!f.exists() && !prazo.hasExpired())
        QThread::msleep(10);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void EsperarFim(qint64 pid)
{
    const QDeadlineTimer prazo(10000);
    while (ProcessRunner::EmExecucao(pid) && !prazo.hasExpired())
        QThread::msleep(10);
}

int NicenessAtual()
{
    // nice(0) changes nothing and returns the current niceness, which a child started without a
    // priority inherits.
    return ::nice(0);
}

TEST(ProcessRunner, FilhoRecebeArgumentosEPasta)
{
    TempDir dir;
    const QString prog = Programa(dir, QStringLiteral("Meus Jogos/emu"));
    QDir().mkpath(dir.file(QStringLiteral("trabalho")));
    // The variables given replace the caller's of the same name; the rest (PATH for the script) stays.
    qputenv("VARTONEX_AMBIENTE", "do chamador");
    const qint64 pid = ProcessRunner::Iniciar(prog, {QStringLiteral("/roms/um jogo.zip")}, dir.file(QStringLiteral("trabalho")),
                                              std::nullopt, ProcessRunner::Modo::Filho,
                                              {QStringLiteral("VARTONEX_AMBIENTE=do filho")});
    // Removed again right after the start so that later tests run without it.
    qunsetenv("VARTONEX_AMBIENTE");
    ASSERT_GT(pid, 0);
    EsperarFim(pid);
    EXPECT_FALSE(ProcessRunner::EmExecucao(pid));
    const QStringList log = Log(prog);
    EXPECT_TRUE(log.contains(QStringLiteral("pasta=") + QDir(dir.file(QStringLiteral("trabalho"))).canonicalPath()));
    EXPECT_TRUE(log.contains(QStringLiteral("arg=/roms/um jogo.zip")));
    EXPECT_EQ(log.filter(QStringLiteral("ambiente=")), QStringList{QStringLiteral("ambiente=do filho")});
    // With std::nullopt as the priority, the child has to report this process's own niceness.
    EXPECT_TRUE(log.contains(QStringLiteral("nice=%1").arg(NicenessAtual()))) << "nice was found on PATH";
}

TEST(ProcessRunner, DesligadoContinuaSozinhoEEhVigiado)
{
    TempDir dir;
    const QString prog = Programa(dir, QStringLiteral("emu"));
    // Set only around the start, since the child takes its environment when it starts. The log is
    // checked before EsperarFim, so the detached program is seen running while EmExecucao still
    // tracks it.
    qputenv("VARTONEX_FAKE_SECONDS", "0.3");
    const qint64 pid = ProcessRunner::Iniciar(prog, {}, dir.path(), std::nullopt, ProcessRunner::Modo::Desligado);
    qunsetenv("VARTONEX_FAKE_SECONDS");
    ASSERT_GT(pid, 0);
    EXPECT_FALSE(Log(prog).isEmpty());
    EsperarFim(pid);
    EXPECT_FALSE(ProcessRunner::EmExecucao(pid));
}

TEST(ProcessRunner, FalhasDaoMenosUm)
{
    TempDir dir;
    const QString prog = Programa(dir, QStringLiteral("emu"));
    for (auto modo : {ProcessRunner::Modo::Filho, ProcessRunner::Modo::Desligado}) {
        // Three failures in both modes: a missing program, a missing working folder and an empty
        // program path. None of them may run the script, which the absent log below confirms.
        EXPECT_EQ(ProcessRunner::Iniciar(dir.file(QStringLiteral("nao existe")), {}, QString(), std::nullopt, modo), -1);
        EXPECT_EQ(ProcessRunner::Iniciar(prog, {}, dir.file(QStringLiteral("pasta que falta")), std::nullopt, modo), -1);
        EXPECT_EQ(ProcessRunner::Iniciar(QString(), {}, QString(), std::nullopt, modo), -1);
    }
    EXPECT_FALSE(QFile::exists(prog + QStringLiteral(".log")));
}

TEST(ProcessRunner, Prioridades)
{
    TempDir dir;
    const QString prog = Programa(dir, QStringLiteral("emu"));
    struct Caso {
        int prioridade;
        std::optional<int> esperado; // nothing: any value (the system may refuse)
    };
    const int atual = NicenessAtual();
    // Niceness maps priority 1 to 19 and keeps the current value for 2 and 5. For 3 and 4 the test
    // only requires a successful start, whatever niceness results.
    for (const Caso& c : {Caso{1, 19}, Caso{2, atual}, Caso{5, atual}, Caso{3, std::nullopt}, Caso{4, std::nullopt}}) {
        // Removing the log first keeps Log from reading the previous round's file.
        QFile::remove(prog + QStringLiteral(".log"));
        const qint64 pid = ProcessRunner::Iniciar(prog, {}, dir.path(), ProcessRunner::Niceness(c.prioridade),
                                                  ProcessRunner::Modo::Filho);
        ASSERT_GT(pid, 0) << "prioridade " << c.prioridade << " nunca impede o início";
        EsperarFim(pid);
        const QStringList log = Log(prog);
        ASSERT_FALSE(log.isEmpty());
        if (c.esperado) {
            EXPECT_TRUE(log.contains(QStringLiteral("nice=%1").arg(*c.esperado))) << c.prioridade;
        }
    }
}

TEST(ProcessRunner, ProgramaWindows)
{
    TempDir dir;
    // Judging by these three files, ProgramaWindows needs both the .exe ending and content
    // starting with 'MZ'. A copied script named .exe does not count, and neither does MZ content
    // without .exe.
    const QString exe = dir.write(QStringLiteral("zsnesw.exe"), QByteArray("MZ\x90\x00", 4));
    const QString script = Programa(dir, QStringLiteral("outro.exe"));
    const QString semExe = dir.write(QStringLiteral("zsnesw"), QByteArray("MZ"));
    EXPECT_TRUE(CommandLine::ProgramaWindows(exe));
    EXPECT_FALSE(CommandLine::ProgramaWindows(script));
    EXPECT_FALSE(CommandLine::ProgramaWindows(semExe));
}

} // namespace
