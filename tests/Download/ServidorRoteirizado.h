#pragma once

// A scripted HTTP server in the test process, for the answers a real server never gives.
//   ServidorRoteirizado s;
//   s.Responder("/lista.dat", ServidorRoteirizado::Http(200, corpo, {}, {10, 20}));  // cut at 10 and 20
//   s.Responder("/lento", {.silencio = true});                                      // never answers
//   ... s.Url("/lista.dat") ... s.Pedidos()  // every request, byte for byte, in arrival order
// Paths without a script get a 404. Requests through a proxy ("GET http://host/path") match by path.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTcpServer>

#include <functional>

class ServidorRoteirizado final : public QObject {
    Q_OBJECT
public:
    struct Resposta {
        QList<QByteArray> pedacos; ///< written one after the other, each as its own write
        int intervaloMs = 40;      ///< pause before each piece after the first
        bool fechar = true;        ///< close once every piece is written
        bool silencio = false;     ///< never answer nor close
    };

    /// A whole answer: status line, Content-Length (unless a field names Transfer-Encoding), the
    /// fields, the blank line and the body, cut at the given byte positions.
    static Resposta Http(int status, const QByteArray& corpo, const QList<QByteArray>& campos = {},
                         const QList<qsizetype>& cortes = {});
    /// The same body in chunked transfer coding, one chunk per piece of corpo cut at cortesCorpo.
    static QByteArray Fragmentado(const QByteArray& corpo, const QList<qsizetype>& cortesCorpo);
    /// Bytes cut at the given positions.
    static QList<QByteArray> Cortar(const QByteArray& bytes, const QList<qsizetype>& cortes);
    /// A loopback port where nothing listens: connections to it are refused.
    static quint16 PortaFechada();

    ServidorRoteirizado();

    quint16 Porta() const { return m_servidor.serverPort(); }
    /// "http://127.0.0.1:<port>" followed by caminho.
    QString Url(const QString& caminho) const;
    /// The answer to every request for caminho.
    void Responder(const QString& caminho, Resposta r) { m_roteiro.insert(caminho, std::move(r)); }
    /// The answer to each request for caminho, made from the request itself (its range, say).
    void ResponderCom(const QString& caminho, std::function<Resposta(const QByteArray& pedido)> f)
    {
        m_dinamico.insert(caminho, std::move(f));
    }
    /// Every request received, byte for byte.
    const QList<QByteArray>& Pedidos() const { return m_pedidos; }
    /// The path of each request, in order.
    QStringList Caminhos() const;
    /// How many connections were accepted.
    int Conexoes() const { return m_conexoes; }

private:
    void NovaConexao();
    void Escrever(class QTcpSocket* s, Resposta r, int i);

    QTcpServer m_servidor;
    QHash<QString, Resposta> m_roteiro;
    QHash<QString, std::function<Resposta(const QByteArray&)>> m_dinamico;
    QList<QByteArray> m_pedidos;
    int m_conexoes = 0;
};
