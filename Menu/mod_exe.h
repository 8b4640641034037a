#pragma once

#include <QString>

namespace menu {

/// Starts Comando (program path and arguments in one command line) in Pasta (empty: the command's
/// folder); with Esperar, returns when it ends while the menu's windows keep working, polling every
/// Intervalo ms. Prioridade: 1 idle, 2 normal, 3 high, 4 real-time, other values normal.
void Executar(const QString& Comando, int Intervalo, bool Esperar, int Prioridade, const QString& Pasta);

/// The short form of a path; there are none on Linux, so the path itself.
QString PegaNomeCurto(const QString& Caminho);

} // namespace menu
