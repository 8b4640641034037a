#pragma once

#include <QList>
#include <QString>

#include <utility>

#include "Titulos.h"

namespace servidor {

/// What vartolist is asked to build; empty texts are options not given.
struct Opcoes {
    QString Jogos;       ///< folder of the game files (.zip)
    QString Base;        ///< address of that folder
    QString Saida;       ///< compressed game list to write
    QString Titulos;     ///< titles file
    servidor::Titulos::Codificacao Codificacao = servidor::Titulos::Codificacao::Automatica;
    QString Imagens;     ///< folder of the pictures, "<title>.gif"
    QString BaseImagens; ///< address of that folder; the games' address when empty
    QString Referencia;  ///< referer of the game and picture requests
    QString Pagina;      ///< page for the downloader's panel
    QList<std::pair<int, QString>> Mensagens; ///< information messages, type 7 to 9, in order
    QString Extra;           ///< folder of the extra list's games
    QString BaseExtra;       ///< full address of that folder
    QString ReferenciaExtra; ///< referer of the extra list's entries; the folder's address when empty
    QString SaidaExtra;      ///< extra list to write; "listaer.dat" beside the game list when empty
    QString UrlExtra;        ///< address of the extra list in the game list; its path from the list's folder when empty
};

} // namespace servidor
