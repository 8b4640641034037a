#pragma once

#include <QByteArray>
#include <QString>

namespace fetch {

/// How a game transfer continues what an earlier run left in its temporary file: the range to ask
/// for, and where the answer's data goes. Positions count from 1.
class Retomada final {
public:
    /// What the request asks for.
    struct Pedido {
        QString Faixa;                 ///< the range line of the request, or empty
        qint64 Posicao = 1;            ///< where the answer's first byte goes
        qint64 Total = 0;              ///< the file's expected size (a main-list game's TAM); 0: the answer tells
        bool ApagarTemporario = false; ///< the temporary file cannot be continued: it goes first
    };
    /// Where an accepted answer's body goes, and what it takes for the transfer to be whole.
    struct Inicio {
        bool Aceita = false; ///< false: not data for the file where it was asked (the ".tmp" stays as it is)
        qint64 Posicao = 1;  ///< where its first byte goes; the file is cut there before writing
        qint64 Total = 0;    ///< the expected size: TAM for a main-list game, else what the answer announced
                             ///< (Content-Length, or the Content-Range total); 0 when not known
        qint64 Anunciado = 0; ///< the whole file's size as the answer announced it (a 200's Content-Length,
                              ///< a 206's range total or the end of its data); 0 when it announced none.
                              ///< An extra-list game is installed only when its file is this long.
    };

    /// The request for a game whose temporary file holds TamanhoTemporario bytes (0: none). A main-list
    /// game asks for the rest up to its list total, and that total is the size expected even without a
    /// temporary file; an extra-list game (or a list total that is no size) asks for everything from the
    /// bytes held on, never for a range that ends at 0.
    static Pedido Planejar(qint64 TamanhoTemporario, qint64 TotalLista, bool Extra);
    /// Decides whether the header of an answer to a request that expected its data at Posicao of a file
    /// of Total bytes (0: not known) can be written to the file: a 200 restarts the file at its first
    /// byte; a 206 is taken only with a readable Content-Range that starts exactly at Posicao; anything
    /// else is refused.
    static Inicio Responder(const QByteArray& Cabecalho, qint64 Posicao, qint64 Total);
};

} // namespace fetch
