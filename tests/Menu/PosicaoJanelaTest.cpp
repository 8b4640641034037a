#include <QRandomGenerator>

#include <gtest/gtest.h>

#include "PosicaoJanela.h"

namespace {

using menu::PosicaoJanela;

TEST(PosicaoJanela, LimitesDaEsquerdaEDoTopo)
{
    // Screen 12000 x 9000 twips, window 7935 x 4095, designed edge -1.
    const int tela = 12000, altura = 9000, janela = 7935, alt = 4095;
    struct Caso {
        const char* valor;
        int esquerda;
        int topo;
    };
    for (const Caso& c : {Caso{"", (tela - janela) / 2, (altura - alt) / 2}, Caso{"1500", 1500, 1500},
                          Caso{"0", 0, -1}, Caso{"1", 1, 1}, Caso{"11745", -1, -1},
                          Caso{"11744", 11744, -1}, Caso{"-7680", -1, -1}, Caso{"-7679", -7679, -1},
                          Caso{"8744", 8744, 8744}, Caso{"8745", 8745, -1}, Caso{" 300 ", 300, 300},
                          Caso{"12.6", 13, 13}, Caso{"abc", -1, -1}, Caso{"1e400", -1, -1}}) {
        EXPECT_EQ(PosicaoJanela::Esquerda(QString::fromLatin1(c.valor), janela, tela, -1), c.esquerda) << c.valor;
        EXPECT_EQ(PosicaoJanela::Topo(QString::fromLatin1(c.valor), alt, altura, -1), c.topo) << c.valor;
    }
}

// A window manager puts the frame where it is asked; the menu saves the frame's edge at each play and
// restores it at the next start. Any screen (also one right of or above another), any frame, any place
// the window may stay: after three plays and starts it is still where the user left it.
TEST(PosicaoJanela, TresJogosNoMesmoLugar)
{
    QRandomGenerator aleatorio(2203);
    for (int caso = 0; caso < 2000; ++caso) {
        const QRect tela(aleatorio.bounded(-2000, 2000), aleatorio.bounded(-1200, 1200), aleatorio.bounded(640, 4000),
                         aleatorio.bounded(480, 2400));
        const QSize janela(529 + aleatorio.bounded(12), 273 + aleatorio.bounded(40));
        // Inside the limits: more than 17 px of the window on the screen's left, top row on it.
        const QPoint lugar = tela.topLeft() + QPoint(aleatorio.bounded(18 - janela.width(), tela.width() - 17),
                                                     aleatorio.bounded(1, tela.height() - 17));
        QPoint moldura = lugar;
        for (int jogo = 1; jogo <= 3; ++jogo) {
            const auto [pl, pt] = PosicaoJanela::Gravadas(moldura, tela);
            moldura = PosicaoJanela::Moldura(pl, pt, janela, tela);
            ASSERT_EQ(moldura, lugar) << "case " << caso << ", play " << jogo << ": saved " << pl.toStdString() << ","
                                      << pt.toStdString() << " on a screen at " << tela.x() << "," << tela.y();
        }
    }
}

TEST(PosicaoJanela, SemPosicaoSalvaCentraOQuadroNaTela)
{
    const QRect tela(1920, -200, 1280, 1024);
    EXPECT_EQ(PosicaoJanela::Moldura(QString(), QString(), QSize(529, 293), tela),
              tela.topLeft() + QPoint((1280 - 529) / 2, (1024 - 293) / 2));
}

} // namespace
