/*
 * Holds the downloader's shared values and shows translated message boxes through the MessageBoxes
 * service it is given.
 */
#include "Programa.h"

#include <utility>

#include "OnlineState.h"

namespace fetch {

// Caixas is kept by reference, so the MessageBoxes passed in must outlive this object.
Programa::Programa(MessageBoxes& caixas, Ajustes ajustes)
    : Caixas(caixas), Tempos(std::move(ajustes)), Conectado(&OnlineState::Conectado)
{
}

MessageBoxes::Resposta Programa::Mensagem(QWidget* dono, const QStringList& linhas, MessageBoxes::Botoes botoes,
                                          MessageBoxes::Icone icone, const QString& titulo) const
{
    return Caixas.Mostrar(dono, Traducao.TraduzLinhas(linhas), botoes, icone, Traduz(titulo));
}

} // namespace fetch
