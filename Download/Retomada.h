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
        qint64 Total = 0;              ///< the file's size; 0 while only the answer can tell
        bool ApagarTemporario = false; ///< the temporary file cannot be continued: it goes first
    };
    /// Where an accepted answer's body goes.
    struct Inicio {
        bool Aceita = false; ///< false: the answer would leave a hole after the bytes on disk
        qint64 Posicao = 1;  ///< where its first byte goes; the file is cut there before writing
        qint64 Total = 0;    ///< the file's size when the transfer is whole; 0 when not known
    };

    /// The request for a game whose temporary file holds TamanhoTemporario bytes (0: none). A main-list
    /// game asks for the rest up to its list total; an extra-list game (or a list total that is no
    /// size) asks for everything from the bytes held on, never for a range that ends at 0.
    static Pedido Planejar(qint64 TamanhoTemporario, qint64 TotalLista, bool Extra);
    /// For the header of an accepted answer (200 or 206) to a request that expected its data at Posicao
    /// of a file of Total bytes: a 200 restarts the file at its first byte and announces its size; a 206
    /// continues where its Content-Range begins.
    static Inicio Responder(const QByteArray& Cabecalho, qint64 Posicao, qint64 Total);
};

} // namespace fetch
