#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <utility>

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

    /// Where the window's frame (title bar and borders included) opens on the screen tela, in
    /// pixels, for the saved edges; comMoldura is the window's size with its frame.
    static QPoint Moldura(const QString& pl, const QString& pt, QSize comMoldura, QRect tela);
    /// The edges to save ("pl", "pt") for a frame whose top left corner lies at moldura on tela:
    /// the same edge that Moldura gives back, so the window opens where it was closed.
    static std::pair<QString, QString> Gravadas(QPoint moldura, QRect tela);
};

} // namespace menu
