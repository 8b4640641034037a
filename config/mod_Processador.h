#pragma once

#include <QtGlobal>

class cls_REG;

// The processor's clock and the memory ladder that stands in for it when the clock is unknown.

/// The first processor's nominal MHz from the machine view of the settings store; 0 when unknown.
int LerFrequencia(cls_REG& Reg);
/// Total memory in whole MB, a half rounded to the even neighbour.
qint64 MegabytesDeMemoria(quint64 bytes);
/// Below this many MB the user is warned that games may hang.
inline constexpr qint64 kMemoriaMinimaMb = 15;
/// The frequency option pre-selected for a machine of mb MB.
int OpcaoPorMemoria(qint64 mb);
/// The representative clock of an option of the frequency dialog; 0 for an index it does not have.
int ValorDaOpcao(int indice);
