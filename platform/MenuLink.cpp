/*
 * Runs the menu's local-socket server. Escutar listens under a name built from the process id and
 * a random token, and NovaConexao wires up each client socket. Ler decodes requests and answers
 * each one with a list of booleans. The token is fixed at construction and is handed out through
 * Argumento, so NomeServidor gives the same name on both ends. Requests are read in QDataStream
 * transactions, so a partial message waits for more bytes.
 */
#include "MenuLink.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <utility>

MenuLink::MenuLink(Acoes acoes, QObject* parent)
    : QObject(parent), m_acoes(std::move(acoes)), m_token(QRandomGenerator::system()->bounded(1u, 0xFFFFFFFFu))
{
}

MenuLink::~MenuLink() = default;

QString MenuLink::NomeServidor(qint64 pid, quint32 token)
{
    return QStringLiteral("vartonex-menu-%1-%2").arg(pid).arg(token);
}

std::optional<std::pair<qint64, quint32>> MenuLink::LerArgumento(const QString& argumento)
{
    // Up to 18 digits keeps the pid within qint64. Ten digits can still exceed quint32:
    // "12@4294967296" matches the pattern, but toUInt clears ok2 and the text is refused.
    static const QRegularExpression forma(QStringLiteral("^\\s*(\\d{1,18})@(\\d{1,10})\\s*$"));
    const QRegularExpressionMatch m = forma.match(argumento);
    if (!m.hasMatch())
        return std::nullopt;
    bool ok1 = false, ok2 = false;
    const qint64 pid = m.captured(1).toLongLong(&ok1);
    const quint32 token = m.captured(2).toUInt(&ok2);
    if (!ok1 || !ok2 || pid <= 0)
        return std::nullopt;
    return std::make_pair(pid, token);
}

QString MenuLink::Argumento() const
{
    return QStringLiteral("%1@%2").arg(QCoreApplication::applicationPid()).arg(m_token);
}

bool MenuLink::Escutar()
{
    if (m_servidor && m_servidor->isListening())
        return true;
    // A server that exists but no longer listens is replaced. When m_servidor is null, delete does
    // nothing.
    delete m_servidor;
    m_servidor = new QLocalServer(this);
    // Only this user's programs may drive the menu.
    m_servidor->setSocketOptions(QLocalServer::UserAccessOption);
    const QString nome = NomeServidor(QCoreApplication::applicationPid(), m_token);
    // Removes a leftover socket of the same name, so that listen does not fail on it.
    QLocalServer::removeServer(nome);
    if (!m_servidor->listen(nome))
        return false;
    connect(m_servidor, &QLocalServer::newConnection, this, &MenuLink::NovaConexao);
    return true;
}

void MenuLink::NovaConexao()
{
    while (QLocalSocket* s = m_servidor->nextPendingConnection()) {
        // The socket is a child of the server until disconnection, when deleteLater frees it.
        connect(s, &QLocalSocket::readyRead, this, [this, s] { Ler(s); });
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        // Data already buffered is read now, rather than waiting for the next readyRead.
        if (s->bytesAvailable() > 0)
            Ler(s);
    }
}

void MenuLink::Ler(QLocalSocket* socket)
{
    QDataStream in(socket);
    in.setVersion(QDataStream::Qt_6_4);
    // Handles every complete request already buffered. A failed commit rolls the stream back, so
    // the partial message is read again from its start when more bytes arrive.
    for (;;) {
        in.startTransaction();
        quint8 pedido = 0;
        QStringList nomes;
        in >> pedido >> nomes;
        if (!in.commitTransaction())
            return;
        // Ocultar, Mostrar and unknown codes still get a reply, an empty list, so each request the
        // client sends is answered.
        QList<bool> resposta;
        switch (pedido) {
        case Ocultar:
            if (m_acoes.ocultar)
                m_acoes.ocultar();
            break;
        case Mostrar:
            if (m_acoes.mostrar)
                m_acoes.mostrar();
            break;
        case Procurar:
            resposta.reserve(nomes.size());
            for (const QString& n : std::as_const(nomes))
                resposta.append(m_acoes.contem && m_acoes.contem(n));
            break;
        default:
            break;
        }
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_4);
        out << resposta;
        socket->write(bytes);
        socket->flush();
    }
}
