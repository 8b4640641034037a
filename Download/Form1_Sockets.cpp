// The socket array: sockets made and let go as transfers need them, every event routed by index.
// Sockets 0 and 3 carry the lists (Form1_Lista.cpp), 1 and 2 the games and pictures (Form1_Downloads.cpp).
#include <QCoreApplication>
#include <QFile>
#include <QNetworkProxy>
#include <QSignalBlocker>
#include <QTcpSocket>
#include <QTimer>

#include <utility>

#include "Download/Form1.h"
#include "Download/Programa.h"
#include "Download/Requisicao.h"

namespace fetch {

namespace {

// What a download socket holds for us at a time: past it the line waits, however fast it is, so a
// game never piles up in memory.
constexpr qint64 kLeituraMaxima = 1 << 20;

} // namespace

void Form1::CriarSocket(int Index)
{
    DestruirSocket(Index);
    auto* s = new QTcpSocket(this);
    s->setObjectName(QStringLiteral("WSock%1").arg(Index));
    // The proxy, when there is one, is ours to address (see DefinirURL), never the system's.
    s->setProxy(QNetworkProxy::NoProxy);
    if (Index == 1 || Index == 2)
        s->setReadBufferSize(kLeituraMaxima);
    connect(s, &QTcpSocket::connected, this, [this, Index, s] {
        if (WSock[Index] == s)
            WSock_Connect(Index);
    });
    connect(s, &QTcpSocket::readyRead, this, [this, Index, s] {
        if (WSock[Index] == s)
            WSock_DataArrival(Index);
    });
    connect(s, &QTcpSocket::disconnected, this, [this, Index, s] { Desconectado(Index, s); });
    connect(s, &QTcpSocket::errorOccurred, this, [this, Index, s](QAbstractSocket::SocketError erro) {
        // The server's close is the close event, not an error.
        if (WSock[Index] == s && erro != QAbstractSocket::RemoteHostClosedError)
            WSock_Error(Index, int(erro), s->errorString());
    });
    WSock[Index] = s;
}

void Form1::DestruirSocket(int Index)
{
    QTcpSocket* s = std::exchange(WSock[Index], nullptr);
    if (!s)
        return;
    s->disconnect(this);
    s->abort();
    // It may be inside one of its own signals right now.
    s->deleteLater();
    m_leitor[Index].Reiniciar();
    ++m_geracao[Index];
}

void Form1::FecharSocket(int Index)
{
    QTcpSocket* s = WSock[Index];
    if (!s)
        return;
    {
        // Closing our own side raises no close event, as the connection's end by the server does.
        const QSignalBlocker bloqueio(s);
        s->abort();
    }
    m_leitor[Index].Reiniciar();
    ++m_geracao[Index];
}

void Form1::Conectar(int Index, const RegistroURL& R)
{
    FecharSocket(Index);
    QTcpSocket* s = WSock[Index];
    if (!s)
        return;
    if (R.Porta < 1 || R.Porta > 65535) {
        // Reported as the socket reports a failed connection: later, through its error event.
        const quint64 geracao = m_geracao[Index];
        QTimer::singleShot(0, this, [this, Index, s, geracao] {
            if (WSock[Index] == s && m_geracao[Index] == geracao)
                WSock_Error(Index, int(QAbstractSocket::UnsupportedSocketOperationError), P.Traduz(QStringLiteral("Porta inválida.")));
        });
        return;
    }
    s->connectToHost(R.Servidor, quint16(R.Porta));
}

void Form1::Desconectado(int Index, QTcpSocket* socket)
{
    if (WSock[Index] != socket)
        return;
    // What the server sent before it closed is data first; the close comes after it, and only when
    // the data's handler left this connection alone.
    const quint64 geracao = m_geracao[Index];
    if (socket->bytesAvailable() > 0)
        WSock_DataArrival(Index);
    if (WSock[Index] == socket && m_geracao[Index] == geracao)
        WSock_Close(Index);
}

void Form1::FecharArquivo()
{
    if (Arquivo)
        Arquivo->close();
    Arquivo.reset();
}

void Form1::WSock_Connect(int Index)
{
    Adicionar(QString::number(Index) + QStringLiteral(" > ") + Tag[Index] + QStringLiteral("\r\n\r\n"));
    WSock[Index]->write(Requisicao::Bytes(Tag[Index]));
    SocketAtual = Index;
}

void Form1::WSock_DataArrival(int Index)
{
    QTcpSocket* s = WSock[Index];
    if (!s)
        return;
    if (Parando) {
        FecharSocket(Index);
        QCoreApplication::processEvents();
        close();
        return;
    }
    const QByteArray dados = s->readAll();
    switch (Index) {
    case 0:
        Lista_DataArrival(dados);
        break;
    case 1:
        Jogo_DataArrival(dados);
        break;
    case 2:
        Imagem_DataArrival(dados);
        break;
    case 3:
        ListaExtra_DataArrival(dados);
        break;
    }
}

void Form1::WSock_Close(int Index)
{
    if (Parando)
        return;
    switch (Index) {
    case 0:
        Lista_Close();
        break;
    case 1:
        Jogo_Close();
        break;
    case 2:
        Imagem_Close();
        break;
    case 3:
        ListaExtra_Close();
        break;
    }
}

void Form1::WSock_Error(int Index, int Number, const QString& Description)
{
    Q_UNUSED(Number);
    if (Parando)
        return;
    FecharSocket(Index);
    Labels->setText(Description);
    Labeli->clear();
    switch (Index) {
    case 0:
        Lista_Error(Description);
        break;
    case 1:
        Jogo_Error(Description);
        break;
    case 2:
        SocketAtual = 0;
        Modo = 0;
        PularImagem();
        break;
    case 3:
        ListaExtra_Error();
        break;
    }
}

} // namespace fetch
