#pragma once

#include <QString>

namespace menu {

/// Starts Comando (program path and arguments in one command line) in Pasta (empty: the program's
/// folder); with Esperar, returns when it ends while the menu's windows keep working, polling every
/// Intervalo ms. Prioridade: 1 idle, 2 normal, 3 high, 4 real-time, other values normal.
void Executar(const QString& Comando, int Intervalo, bool Esperar, int Prioridade, const QString& Pasta);

/// As Executar without waiting, for a program the caller watches: the process id (see
/// ProcessRunner::EmExecucao), or -1 when it could not be started.
qint64 ExecutarVigiado(const QString& Comando, int Prioridade, const QString& Pasta);

/// The short form of a path. Linux keeps no short names: the path itself, in the platform's form,
/// so the emulator gets a path it can open.
QString PegaNomeCurto(const QString& Caminho);

} // namespace menu
