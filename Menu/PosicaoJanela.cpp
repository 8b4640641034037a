/*
 * Turns the saved window edges into a frame position and back: texts are parsed into twips and
 * checked against the screen's size in twips, and results are given in pixels from the screen's
 * top left.
 */
#include "PosicaoJanela.h"

#include <cmath>

namespace menu {

namespace {
// Twips per pixel: a screen 800 pixels wide is 12000 twips wide.
constexpr int kTwips = 15;
}

std::optional<int> PosicaoJanela::Numero(const QString& texto)
{
    bool ok = false;
    const double v = texto.trimmed().toDouble(&ok);
    // Rejects non-numbers, infinities and values beyond 1e9 in size, so the int conversion cannot
    // overflow.
    if (!ok || !std::isfinite(v) || std::fabs(v) > 1e9)
        return std::nullopt;
    return int(std::lround(v));
}

int PosicaoJanela::Esquerda(const QString& pl, int larguraJanela, int larguraTela, int projetada)
{
    if (pl.isEmpty())
        return (larguraTela - larguraJanela) / 2;
    const auto v = Numero(pl);
    // With a 1000-twip window on a 12000-twip screen, -744 is kept (-745 < -744), while 11745 is
    // refused and projetada is used.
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

QPoint PosicaoJanela::Moldura(const QString& pl, const QString& pt, QSize comMoldura, QRect tela)
{
    const int larguraTela = tela.width() * kTwips, alturaTela = tela.height() * kTwips;
    const int largura = comMoldura.width() * kTwips, altura = comMoldura.height() * kTwips;
    // The designed place is the centre of the screen.
    const int esquerda = Esquerda(pl, largura, larguraTela, (larguraTela - largura) / 2);
    const int topo = Topo(pt, altura, alturaTela, (alturaTela - altura) / 2);
    // Whole pixels towards the top left, also for an edge left of the screen.
    auto pixels = [](int twips) { return twips >= 0 ? twips / kTwips : -((-twips + kTwips - 1) / kTwips); };
    return tela.topLeft() + QPoint(pixels(esquerda), pixels(topo));
}

std::pair<QString, QString> PosicaoJanela::Gravadas(QPoint moldura, QRect tela)
{
    const QPoint p = moldura - tela.topLeft();
    return {QString::number(p.x() * kTwips), QString::number(p.y() * kTwips)};
}

} // namespace menu
