#pragma once

#include <QString>

#include <array>

namespace fetch {

/// The proxy's address (0) and port (1), both text; empty address: no proxy.
using DadosProxy = std::array<QString, 2>;

/// Where one request goes and what it asks for, filled from one address by DefinirURL.
struct RegistroURL {
    QString Servidor;   ///< host to connect to: the origin, or the proxy when it is active
    QString Host;       ///< the origin's host name, always (the Host header)
    qint32 Porta = 0;   ///< port to connect to: the origin's, or the proxy's
    QString URL;        ///< the address exactly as given, referer included
    QString URLPura;    ///< the address without its referer
    QString Pasta;      ///< URLPura before its last "/": the base of list addresses that begin with "/"
    QString Referencia; ///< text after the first "@", or empty
    QString Comando;    ///< what follows "GET ": the path, or the whole URLPura through the proxy (http://)
    bool Seguro = false;     ///< an https:// address: TLS with the origin, through a tunnel with the proxy
    qint32 PortaOrigem = 0;  ///< the origin's port, which a tunnel through the proxy names
    bool ViaProxy = false;   ///< the connection goes to the proxy
};

/// True when the proxy's address is not empty.
bool ProxyAtivo(const DadosProxy& proxy);

/// Fills every field of Registro from URL. A port that is not a number leaves Porta as it was; an
/// address without "/" leaves Pasta as it was. An https:// address through the proxy keeps its path in
/// Comando: the request goes inside a tunnel to the origin, not to the proxy.
void DefinirURL(const QString& URL, RegistroURL& Registro, const DadosProxy& proxy);

} // namespace fetch
