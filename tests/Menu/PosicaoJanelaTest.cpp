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

} // namespace
