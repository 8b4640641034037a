#pragma once

#include <QIcon>
#include <QPixmap>

class QPushButton;
class QWidget;

namespace fetch {

/// The downloader's button pictures, drawn in code for this project.
class Figuras final {
public:
    enum class Botao { Baixar, Fechar, Localizar, Parar, Proxy, Ok, Aplicar, Cancelar, Servidores, Adicionar, Remover, Subir, Descer };

    /// A button picture, 32 by 32 pixels.
    static QPixmap DoBotao(Botao qual);
    /// The same as an icon, with a greyed form for a disabled button.
    static QIcon Icone(Botao qual);
    /// A window's picture button, 44 by 44 pixels, named nome (objectName).
    static QPushButton* BotaoComFigura(const char* nome, Botao qual, QWidget* pai);
};

} // namespace fetch
