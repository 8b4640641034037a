#include "PosicaoJanela.h"

#include <cmath>

namespace menu {

std::optional<int> PosicaoJanela::Numero(const QString& texto)
{
    bool ok = false;
    const double v = texto.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v) || std::fabs(v) > 1e9)
        return std::nullopt;
    return int(std::lround(v));
}

int PosicaoJanela::Esquerda(const QString& pl, int larguraJanela, int larguraTela, int projetada)
{
    if (pl.isEmpty())
        return (larguraTela - larguraJanela) / 2;
    const auto v = Numero(pl);
    if (v && 255 - larguraJanela < *v && *v < larguraTela - 255)
        return *v;
    return projetada;
}

int PosicaoJanela::Topo(const QString& pt, int alturaJanela, int alturaTela, int projetada)
{
    if (pt.isEmpty())
        return (alturaTela - alturaJanela) / 2;
    const auto v = Numero(pt);
    if (v && 1 <= *v && *v < alturaTela - 255)
        return *v;
    return projetada;
}

} // namespace menu
