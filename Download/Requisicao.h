#pragma once

#include <QByteArray>
#include <QString>

namespace fetch {

struct RegistroURL;

/// The two request templates and their filling. The texts are sent as Windows-1252 bytes in one block
/// once the socket is connected.
class Requisicao final {
public:
    /// The template without a referer line; placeholders "[ENDEREÇO]" and "[HOST]".
    static const QString kModelo;
    /// The same with "Referer: [REFERÊNCIA]" after the request line.
    static const QString kModeloReferencia;

    /// The request for R: the referer template when R has a referer and ComReferencia allows it (the
    /// list request never sends one). Faixa (a range line, or empty) goes right after the host. Each
    /// placeholder of the template is replaced once: values are never searched for placeholders.
    static QString Texto(const RegistroURL& R, const QString& Faixa = QString(), bool ComReferencia = true);
    /// CR LF, "Range: bytes=", the first byte wanted (bytes already held), "-" and the list's total.
    static QString LinhaFaixa(qint64 Primeiro, qint64 Total);
    /// The same without an end: everything from Primeiro on, for a file whose total is not known.
    static QString LinhaFaixaAberta(qint64 Primeiro);
    /// Valor with its control characters percent-encoded, so it can never end a request line.
    static QString SemControles(const QString& valor);
    /// The bytes that go on the wire.
    static QByteArray Bytes(const QString& Texto);
};

} // namespace fetch
