#pragma once

#include <QImage>
#include <QPixmap>

namespace menu {

/// The menu's pictures, drawn in code for this project: the six button pictures, the default game
/// picture, the controller of the keys window and the program's icon.
class Figuras final {
public:
    enum class Botao { Disquete, Salvamentos, Baixar, Importar, Exportar, Deletar };

    /// A button picture, 32 by 32 pixels.
    static QPixmap DoBotao(Botao qual);
    /// The floppy toggle's picture while it is on: the floppy with a check mark, 32 by 32 pixels.
    static QPixmap DisqueteLigado();
    /// Shown when a game has no picture or none is selected.
    static QPixmap JogoPadrao();
    /// The controller with its buttons and the words SELECT and START, 600 by 300 pixels.
    static QPixmap Controle();
    /// The program's icon (window, desktop menu), a square of the given side; needs no display.
    static QImage Icone(int lado);
};

} // namespace menu
