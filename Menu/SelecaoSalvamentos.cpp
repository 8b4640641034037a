/*
 * Derives the copy button's tooltip and the side a copy writes to from the picked side. With
 * nothing picked, the answers are empty text and Nenhum.
 */
#include "SelecaoSalvamentos.h"

namespace menu {

QString SelecaoSalvamentos::DicaCopiar() const
{
    switch (m_lado) {
    case Disquete:
        return QStringLiteral("Copiar do disquete para o computador");
    case Computador:
        return QStringLiteral("Copiar do computador para o disquete");
    case Nenhum:
        break;
    }
    return {};
}

SelecaoSalvamentos::Lado SelecaoSalvamentos::Destino() const
{
    switch (m_lado) {
    case Disquete:
        return Computador;
    case Computador:
        return Disquete;
    case Nenhum:
        break;
    }
    return Nenhum;
}

} // namespace menu
