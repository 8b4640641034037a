#pragma once

#include <QByteArray>
#include <QString>

namespace fetch {

/// The tunnel that the proxy opens for an https:// address: TLS with the origin runs inside it.
class Tunel final {
public:
    /// "CONNECT host:port HTTP/1.1" and its Host line, ended by the blank line; control characters
    /// of the host go out percent-encoded.
    static QString Pedido(const QString& Host, qint32 Porta);
    /// The proxy's answer header opens the tunnel: a 2xx status. Anything else is a refused answer.
    static bool Aberto(const QByteArray& Cabecalho);
};

} // namespace fetch
