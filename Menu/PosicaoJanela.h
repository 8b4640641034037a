#pragma once

#include <QString>

#include <optional>

namespace menu {

/// Where the main window's saved edges ("pl", "pt") may put it; all values in twips.
class PosicaoJanela final {
public:
    /// Empty: centred. A number with 255 - janela < valor < tela - 255: that number. Anything
    /// else: projetada (the designed edge).
    static int Esquerda(const QString& pl, int larguraJanela, int larguraTela, int projetada);
    /// Empty: centred. A number with 1 <= valor < tela - 255: that number. Anything else: projetada.
    static int Topo(const QString& pt, int alturaJanela, int alturaTela, int projetada);
    /// A whole number of twips, or nothing for text that is not a number.
    static std::optional<int> Numero(const QString& texto);
};

} // namespace menu
