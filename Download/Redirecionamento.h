#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace fetch {

/// The redirects of one request: whether an answer sends it elsewhere, and where. A request follows
/// at most kMaximo redirects and never returns to an address it has already asked.
class Redirecionamento final {
public:
    static constexpr int kMaximo = 5;

    enum class Decisao {
        Nenhuma, ///< not a redirect: the answer is judged as it is
        Seguir,  ///< ask Destino instead, on the same socket and in the same state
        Recusar, ///< a redirect that is not followed: a refused answer
    };
    struct Resultado {
        Decisao decisao = Decisao::Nenhuma;
        QString Destino; ///< the absolute address to ask next (Seguir)
        QString Motivo;  ///< why it is not followed (Recusar), for the debug log
    };

    /// A new request for the address URLPura (without referer): no redirect followed yet.
    void Iniciar(const QString& URLPura);
    /// What to do with an answer whose header is Cabecalho; Seguir counts the redirect.
    Resultado Decidir(const QByteArray& Cabecalho);
    /// Redirects followed since Iniciar.
    int Saltos() const { return int(m_visitados.size()) - 1; }
    /// The address the request asks now.
    QString Atual() const { return m_visitados.isEmpty() ? QString() : m_visitados.last(); }

    /// 301, 302, 303, 307 and 308.
    static bool Codigo(int Codigo);
    /// The Location value of a header, blanks around it removed; empty without one.
    static QByteArray Localizacao(const QByteArray& Cabecalho);
    /// Location read against the address Base: an absolute address stays as it is; "//host/..." takes
    /// Base's scheme, "/path" Base's server, "?query" Base's path, anything else Base's folder.
    static QString Resolver(const QString& Base, const QString& Location);

private:
    QStringList m_visitados; ///< the first address and every one redirected to, in order
};

} // namespace fetch
