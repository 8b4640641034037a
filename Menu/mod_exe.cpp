#include "mod_exe.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include "CommandLine.h"
#include "NativePath.h"
#include "ProcessRunner.h"

namespace menu {

namespace {

qint64 Iniciar(const QString& Comando, int Prioridade, const QString& Pasta, ProcessRunner::Modo modo)
{
    CommandLine linha = CommandLine::Dividir(Comando);
    if (linha.programa.isEmpty())
        return -1;
    // The program's own folder, not the last separator of the whole line: an argument may hold one.
    QString pasta = Pasta.isEmpty() ? QFileInfo(linha.programa).absolutePath() : NativePath(Pasta);
    linha = CommandLine::ViaWine(linha, QStandardPaths::findExecutable(QStringLiteral("wine")),
                                 CommandLine::ProgramaWindows(linha.programa));
    return ProcessRunner::Iniciar(linha.programa, linha.argumentos, pasta, ProcessRunner::Niceness(Prioridade), modo,
                                  linha.ambiente);
}

} // namespace

void Executar(const QString& Comando, int Intervalo, bool Esperar, int Prioridade, const QString& Pasta)
{
    if (!Esperar) {
        Iniciar(Comando, Prioridade, Pasta, ProcessRunner::Modo::Desligado);
        return;
    }
    const qint64 pid = Iniciar(Comando, Prioridade, Pasta, ProcessRunner::Modo::Filho);
    // At least one round, as a program that could not start still costs one interval.
    do {
        QCoreApplication::processEvents();
        QThread::msleep(qMax(0, Intervalo));
    } while (ProcessRunner::EmExecucao(pid));
}

qint64 ExecutarVigiado(const QString& Comando, int Prioridade, const QString& Pasta)
{
    return Iniciar(Comando, Prioridade, Pasta, ProcessRunner::Modo::Filho);
}

QString PegaNomeCurto(const QString& Caminho)
{
    return NativePath(Caminho);
}

} // namespace menu
