/*
 * Runs a loopback HTTP server that answers the first request on each connection from a table of
 * fixed or computed responses, and keeps every request it receives. NovaConexao buffers each
 * socket's bytes until the blank line that ends the headers, stores the request and picks a
 * response by path. Computed handlers win over fixed ones, and anything else gets a 404. The
 * response then goes to Escrever, which writes its pieces one timer tick apart. The static helpers
 * build responses: Http assembles status line, fields and body and cuts them with Cortar, and
 * Fragmentado makes a chunked body.
 */
#include "ServidorRoteirizado.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace {

QString Caminho(const QByteArray& pedido)
{
    // Takes the second space-separated word of the request line, so "GET /a?b HTTP/1.1" gives
    // "/a?b", with the query kept. A request line with no space gives an empty path.
    const QList<QByteArray> partes = pedido.left(pedido.indexOf("\r\n")).split(' ');
    QString alvo = partes.size() > 1 ? QString::fromLatin1(partes[1]) : QString();
    // Through a proxy the request names the whole address.
    if (const qsizetype esquema = alvo.indexOf(QLatin1String("://")); esquema >= 0) {
        const qsizetype barra = alvo.indexOf(QLatin1Char('/'), esquema + 3);
        alvo = barra < 0 ? QStringLiteral("/") : alvo.mid(barra);
    }
    return alvo;
}

} // namespace

ServidorRoteirizado::ServidorRoteirizado()
{
    // Port 0 lets the system pick a free port, which Porta() and Url() read back from the
    // listening server.
    m_servidor.listen(QHostAddress::LocalHost, 0);
    connect(&m_servidor, &QTcpServer::newConnection, this, &ServidorRoteirizado::NovaConexao);
}

QString ServidorRoteirizado::Url(const QString& caminho) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(Porta()).arg(caminho);
}

QStringList ServidorRoteirizado::Caminhos() const
{
    QStringList c;
    for (const QByteArray& p : m_pedidos)
        c.append(Caminho(p));
    return c;
}

// Cuts are absolute positions taken in order, so they must ascend: {10, 20} on 25 bytes gives
// pieces of 10, 10 and 5. The remainder after the last cut is appended even when it is empty.
QList<QByteArray> ServidorRoteirizado::Cortar(const QByteArray& bytes, const QList<qsizetype>& cortes)
{
    QList<QByteArray> pedacos;
    qsizetype p = 0;
    for (qsizetype c : cortes) {
        pedacos.append(bytes.mid(p, c - p));
        p = c;
    }
    pedacos.append(bytes.mid(p));
    return pedacos;
}

ServidorRoteirizado::Resposta ServidorRoteirizado::Http(int status, const QByteArray& corpo,
                                                        const QList<QByteArray>& campos, const QList<qsizetype>& cortes)
{
    QByteArray r = "HTTP/1.1 " + QByteArray::number(status) + " Roteiro\r\n";
    bool fragmentado = false;
    for (const QByteArray& c : campos) {
        r += c + "\r\n";
        // The field is lowercased before the test, so "Transfer-Encoding:" in any case suppresses
        // the Content-Length line and leaves framing to the caller's chunked body.
        fragmentado = fragmentado || c.toLower().startsWith("transfer-encoding:");
    }
    if (!fragmentado)
        r += "Content-Length: " + QByteArray::number(corpo.size()) + "\r\n";
    // Every answer announces Connection: close, which agrees with NovaConexao serving only one
    // request per socket.
    r += "Connection: close\r\n\r\n" + corpo;
    Resposta resposta;
    // Cuts count from the first byte of the status line, so a cut can fall inside the headers.
    resposta.pedacos = Cortar(r, cortes);
    return resposta;
}

QByteArray ServidorRoteirizado::Fragmentado(const QByteArray& corpo, const QList<qsizetype>& cortesCorpo)
{
    QByteArray r;
    // Empty pieces are skipped because a zero-size chunk is the last-chunk and would end the body
    // early. Sizes are hex: a 26-byte piece is announced as "1a;ext=1".
    for (const QByteArray& parte : Cortar(corpo, cortesCorpo))
        if (!parte.isEmpty())
            r += QByteArray::number(parte.size(), 16) + ";ext=1\r\n" + parte + "\r\n";
    return r + "0\r\nX-Fim: sim\r\n\r\n";
}

quint16 ServidorRoteirizado::PortaFechada()
{
    // Binds a free port and closes it at once, so nothing listens there when the port is returned.
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    const quint16 porta = s.serverPort();
    s.close();
    return porta;
}

void ServidorRoteirizado::NovaConexao()
{
    // Drains every pending connection, since one newConnection signal can stand for several.
    while (QTcpSocket* s = m_servidor.nextPendingConnection()) {
        ++m_conexoes;
        struct Pedido {
            QByteArray bytes;
            bool completo = false;
        };
        // The per-connection buffer is freed when its socket is destroyed, which disconnected
        // followed by deleteLater brings about.
        auto* pedido = new Pedido;
        connect(s, &QObject::destroyed, this, [pedido] { delete pedido; });
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QTcpSocket::readyRead, this, [this, s, pedido] {
            const QByteArray chegou = s->readAll();
            // Bytes after the headers, such as a request body, are still read so they do not pile
            // up, but they are dropped.
            if (pedido->completo)
                return; // one request per connection
            pedido->bytes += chegou;
            // Only the end of the headers is awaited; a request body is not waited for before
            // answering.
            if (!pedido->bytes.contains("\r\n\r\n"))
                return;
            pedido->completo = true;
            m_pedidos.append(pedido->bytes);
            const QString caminho = Caminho(pedido->bytes);
            const auto dinamico = m_dinamico.constFind(caminho);
            // m_dinamico is looked up first, so ResponderCom overrides Responder for the same
            // path.
            const Resposta r = dinamico != m_dinamico.constEnd() ? (*dinamico)(pedido->bytes)
                                                                  : m_roteiro.value(caminho, Http(404, "nada aqui"));
            // A silent answer writes nothing and leaves the socket open until the peer closes it.
            if (!r.silencio)
                Escrever(s, r, 0);
        });
    }
}

void ServidorRoteirizado::Escrever(QTcpSocket* s, Resposta r, int i)
{
    // Writes piece i and schedules piece i+1. The delay is intervaloMs between pieces and 0 after
    // the last, so the close follows the final write at once.
    if (i < r.pedacos.size()) {
        s->write(r.pedacos[i]);
        s->flush();
        // The QPointer goes null if the peer disconnects and the socket is deleted, so a pending
        // timer stops instead of touching a freed socket.
        QPointer<QTcpSocket> vivo(s);
        QTimer::singleShot(i + 1 < r.pedacos.size() ? r.intervaloMs : 0, this, [this, vivo, r, i] {
            if (vivo)
                Escrever(vivo, r, i + 1);
        });
        return;
    }
    // With fechar false the socket stays open after the last piece.
    if (r.fechar)
        s->disconnectFromHost();
}
