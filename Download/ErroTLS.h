#pragma once

#include <QList>
#include <QSslError>
#include <QString>

#include <functional>

namespace fetch {

/// The descriptions of a secure connection that failed, as the user reads them where any socket
/// error's description goes (the status line, the error boxes).
class ErroTLS final {
public:
    using Tradutor = std::function<QString(const QString&)>;

    /// The certificate checks that failed, each said once, most telling first. Host is the server the
    /// address names.
    static QString Descricao(const QList<QSslError>& Erros, const QString& Host, const Tradutor& Traducao = {});
    /// A handshake that failed without a certificate to blame (the server does not speak TLS, no
    /// protocol in common): the socket's own text follows.
    static QString Falha(const QString& Motivo, const Tradutor& Traducao = {});
    /// The debug log line of a handshake that succeeded.
    static QString Sucesso(const QString& Host, const QString& Protocolo, const QString& Cifra);
};

} // namespace fetch
