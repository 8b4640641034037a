/*
 * Sends one request at a time to the menu's server over a QLocalSocket that is kept between calls.
 * Pedir wraps Trocar, which connects if needed, writes the quint8 code and the name list, then
 * waits for a QList<bool>. One deadline of m_espera milliseconds covers the whole exchange. A
 * malformed argument leaves m_nome empty, so every call fails at once.
 */
#include "MenuLinkClient.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QLocalSocket>

#include "MenuLink.h"

MenuLinkClient::MenuLinkClient(const QString& argumento, int esperaMs) : m_espera(esperaMs)
{
    if (const auto partes = MenuLink::LerArgumento(argumento))
        m_nome = MenuLink::NomeServidor(partes->first, partes->second);
}

MenuLinkClient::~MenuLinkClient() = default;

bool MenuLinkClient::Ocultar()
{
    return Pedir(MenuLink::Ocultar, {}).has_value();
}

bool MenuLinkClient::Mostrar()
{
    return Pedir(MenuLink::Mostrar, {}).has_value();
}

bool MenuLinkClient::Contem(const QString& nome)
{
    const QList<bool> r = Contem(QStringList{nome});
    // No answer, or an empty one, reads as false.
    return !r.isEmpty() && r.first();
}

QList<bool> MenuLinkClient::Contem(const QStringList& nomes)
{
    const auto r = Pedir(MenuLink::Procurar, nomes);
    if (!r || r->size() != nomes.size())
        return QList<bool>(nomes.size(), false);
    return *r;
}

std::optional<QList<bool>> MenuLinkClient::Pedir(quint8 pedido, const QStringList& nomes)
{
    auto r = Trocar(pedido, nomes);
    // A late answer would be taken for the next question's: start afresh after any failure.
    if (!r)
        m_socket.reset();
    return r;
}

std::optional<QList<bool>> MenuLinkClient::Trocar(quint8 pedido, const QStringList& nomes)
{
    if (m_nome.isEmpty())
        return std::nullopt;
    // Connecting, writing and reading all draw on this single deadline.
    const QDeadlineTimer prazo(m_espera);
    // A socket that dropped, or was reset after a failure, is replaced by a fresh connection.
    if (!m_socket || m_socket->state() != QLocalSocket::ConnectedState) {
        m_socket = std::make_unique<QLocalSocket>();
        m_socket->connectToServer(m_nome);
        if (!m_socket->waitForConnected(int(prazo.remainingTime())))
            return std::nullopt;
    }
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << pedido << nomes;
    m_socket->write(bytes);
    // Writes are flushed until the buffer is empty or the remaining time runs out.
    while (m_socket->bytesToWrite() > 0)
        if (!m_socket->waitForBytesWritten(int(prazo.remainingTime())))
            return std::nullopt;

    QDataStream in(m_socket.get());
    in.setVersion(QDataStream::Qt_6_4);
    for (;;) {
        in.startTransaction();
        QList<bool> resposta;
        in >> resposta;
        if (in.commitTransaction())
            return resposta;
        // A partial list rolls the transaction back, so the loop waits for more bytes and then
        // reads the whole answer again.
        if (prazo.hasExpired() || !m_socket->waitForReadyRead(int(prazo.remainingTime())))
            return std::nullopt;
    }
}
