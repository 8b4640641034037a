// The socket array: sockets made and let go as transfers need them, every event routed by index.
// Sockets 0 and 3 carry the lists (Form1_Lista.cpp), 1 and 2 the games and pictures (Form1_Downloads.cpp).
#include <QCoreApplication>
#include <QFile>
#include <QNetworkProxy>
#include <QSignalBlocker>
#include <QSslCipher>
#include <QSslSocket>
#include <QTimer>

#include <utility>

#include "Download/Form1.h"
#include "Download/Programa.h"
#include "Download/ErroTLS.h"
#include "Download/Requisicao.h"
#include "Download/Tunel.h"

namespace fetch {

namespace {

// What a download socket holds for us at a time: past it the line waits, however fast it is, so a
// game never piles up in memory.
constexpr qint64 kLeituraMaxima = 1 << 20;

bool ErroDeTLS(QAbstractSocket::SocketError erro)
{
    return erro == QAbstractSocket::SslHandshakeFailedError || erro == QAbstractSocket::SslInternalError
           || erro == QAbstractSocket::SslInvalidUserDataError;
}

} // namespace

void Form1::CriarSocket(int Index, bool Seguro)
{
    DestruirSocket(Index);
    // Plain http keeps the plain socket: in its unencrypted mode a QSslSocket costs a copy of every byte.
    QSslSocket* tls = Seguro ? new QSslSocket(this) : nullptr;
    QTcpSocket* s = tls ? tls : new QTcpSocket(this);
    s->setObjectName(QStringLiteral("WSock%1").arg(Index));
    // The proxy, when there is one, is ours to address (see DefinirURL), never the system's.
    s->setProxy(QNetworkProxy::NoProxy);
    if (Index == 1 || Index == 2)
        s->setReadBufferSize(kLeituraMaxima);
    connect(s, &QTcpSocket::connected, this, [this, Index, s] {
        if (WSock[Index] == s)
            ConexaoPronta(Index);
    });
    if (tls) {
        connect(tls, &QSslSocket::encrypted, this, [this, Index, s, tls] {
            if (WSock[Index] != s)
                return;
            const QSslCipher cifra = tls->sessionCipher();
            Adicionar(QString::number(Index) + QStringLiteral(" - ")
                      + ErroTLS::Sucesso(m_destino[Index].Host, cifra.protocolString(), cifra.name()) + QStringLiteral("\r\n"));
            WSock_Connect(Index);
        });
        connect(tls, &QSslSocket::sslErrors, this, [this, Index, s](const QList<QSslError>& erros) {
            // Never ignored: the handshake ends, and the error event that follows carries this text.
            if (WSock[Index] == s)
                m_erroTLS[Index] = ErroTLS::Descricao(erros, m_destino[Index].Host, [this](const QString& t) { return P.Traduz(t); });
        });
    }
    connect(s, &QTcpSocket::readyRead, this, [this, Index, s] {
        if (WSock[Index] == s)
            WSock_DataArrival(Index);
    });
    connect(s, &QTcpSocket::disconnected, this, [this, Index, s] { Desconectado(Index, s); });
    connect(s, &QTcpSocket::errorOccurred, this, [this, Index, s](QAbstractSocket::SocketError erro) {
        // The server's close is the close event, not an error.
        if (WSock[Index] != s || erro == QAbstractSocket::RemoteHostClosedError)
            return;
        QString descricao = s->errorString();
        if (ErroDeTLS(erro)) {
            descricao = m_erroTLS[Index].isEmpty() ? ErroTLS::Falha(descricao, [this](const QString& t) { return P.Traduz(t); })
                                                   : m_erroTLS[Index];
            Adicionar(QString::number(Index) + QStringLiteral(" - TLS com ") + m_destino[Index].Host + QStringLiteral(": ")
                      + descricao + QStringLiteral("\r\n"));
        }
        WSock_Error(Index, int(erro), descricao);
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

void Form1::Pedir(int Index, const RegistroURL& R, const QString& Faixa, bool ComReferencia)
{
    Tag[Index] = Requisicao::Texto(R, Faixa, ComReferencia);
    m_faixa[Index] = Faixa;
    m_comReferencia[Index] = ComReferencia;
    m_redirecionamento[Index].Iniciar(R.URLPura);
    Adicionar(QString::number(Index) + QStringLiteral(" > ") + R.Servidor + QLatin1Char(':') + QString::number(R.Porta)
              + QStringLiteral("\r\n"));
    Conectar(Index, R);
}

void Form1::Conectar(int Index, const RegistroURL& R)
{
    if (!WSock[Index])
        return;
    // Made anew: a socket that carried TLS, or a tunnel, is not reused for the next connection.
    CriarSocket(Index, R.Seguro);
    QTcpSocket* s = WSock[Index];
    m_destino[Index] = R;
    m_erroTLS[Index].clear();
    m_fase[Index] = R.Seguro && R.ViaProxy ? Fase::Tunel : Fase::Resposta;
    if (R.Porta < 1 || R.Porta > 65535) {
        // Reported as the socket reports a failed connection: later, through its error event.
        const quint64 geracao = m_geracao[Index];
        QTimer::singleShot(0, this, [this, Index, s, geracao] {
            if (WSock[Index] == s && m_geracao[Index] == geracao)
                WSock_Error(Index, int(QAbstractSocket::UnsupportedSocketOperationError), P.Traduz(QStringLiteral("Porta inválida.")));
        });
        return;
    }
    if (R.Seguro && !R.ViaProxy)
        static_cast<QSslSocket*>(s)->connectToHostEncrypted(R.Servidor, quint16(R.Porta)); // the host's name goes out for SNI
    else
        s->connectToHost(R.Servidor, quint16(R.Porta));
}

void Form1::ConexaoPronta(int Index)
{
    const RegistroURL& R = m_destino[Index];
    if (!R.Seguro) {
        WSock_Connect(Index);
    } else if (R.ViaProxy) {
        const QString pedido = Tunel::Pedido(R.Host, R.PortaOrigem);
        Adicionar(QString::number(Index) + QStringLiteral(" > ") + pedido);
        WSock[Index]->write(Requisicao::Bytes(pedido));
    }
    // A direct https:// connection sends its request once it is secure.
}

void Form1::RespostaTunel(int Index, const QByteArray& Dados)
{
    LeitorResposta& leitor = m_leitor[Index];
    leitor.Alimentar(Dados);
    if (!leitor.CabecalhoPronto() && !leitor.Invalido())
        return;
    const bool invalido = leitor.Invalido();
    // An answer that never ends its header is judged as a proxy's failure would be.
    const QByteArray cabecalho = invalido ? QByteArrayLiteral("HTTP/1.1 502 Resposta ilegível do proxy\r\n\r\n")
                                          : leitor.Cabecalho();
    leitor.Reiniciar();
    if (!invalido && Tunel::Aberto(cabecalho)) {
        m_fase[Index] = Fase::Resposta;
        Adicionar(QString::number(Index) + QStringLiteral(" - túnel aberto para ") + m_destino[Index].Host
                  + QStringLiteral("\r\n"));
        auto* s = qobject_cast<QSslSocket*>(WSock[Index]); // a tunnel is only made for https://
        if (!s)
            return;
        s->setPeerVerifyName(m_destino[Index].Host); // checked against the origin, and sent for SNI
        s->startClientEncryption();
        return;
    }
    // The proxy's refusal is the answer to the request.
    m_fase[Index] = Fase::TunelRecusado;
    Adicionar(QString::number(Index) + QStringLiteral(" - túnel recusado: ")
              + QString::fromLatin1(cabecalho.left(cabecalho.indexOf('\r'))) + QStringLiteral("\r\n"));
    Despachar(Index, cabecalho);
}

bool Form1::Redirecionar(int Index, const QByteArray& Cabecalho)
{
    if (m_fase[Index] == Fase::TunelRecusado)
        return false;
    const Redirecionamento::Resultado r = m_redirecionamento[Index].Decidir(Cabecalho);
    switch (r.decisao) {
    case Redirecionamento::Decisao::Nenhuma:
        return false;
    case Redirecionamento::Decisao::Recusar:
        Adicionar(QString::number(Index) + QStringLiteral(" - redirecionamento recusado (") + r.Motivo
                  + QStringLiteral("): ") + r.Destino + QStringLiteral("\r\n"));
        return false;
    case Redirecionamento::Decisao::Seguir:
        break;
    }
    const QString referencia = m_destino[Index].Referencia;
    RegistroURL R;
    DefinirURL(referencia.isEmpty() ? r.Destino : r.Destino + QLatin1Char('@') + referencia, R);
    Tag[Index] = Requisicao::Texto(R, m_faixa[Index], m_comReferencia[Index]);
    Adicionar(QString::number(Index) + QStringLiteral(" - redirecionado (%1 de %2) para ").arg(m_redirecionamento[Index].Saltos())
                  .arg(Redirecionamento::kMaximo)
              + r.Destino + QStringLiteral("\r\n") + QString::number(Index) + QStringLiteral(" > ") + R.Servidor
              + QLatin1Char(':') + QString::number(R.Porta) + QStringLiteral("\r\n"));
    Conectar(Index, R);
    return true;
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

void Form1::FecharArquivo(int Index)
{
    if (Arquivo[Index])
        Arquivo[Index]->close();
    Arquivo[Index].reset();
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
    if (m_estado == Estado::Encerrando) {
        FecharSocket(Index);
        return;
    }
    const QByteArray dados = s->readAll();
    if (m_fase[Index] == Fase::Tunel)
        RespostaTunel(Index, dados);
    else
        Despachar(Index, dados);
}

void Form1::Despachar(int Index, const QByteArray& dados)
{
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
    if (m_estado == Estado::Encerrando)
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
    if (m_estado == Estado::Encerrando)
        return;
    FecharSocket(Index);
    Labels->setText(Description);
    Labeli->clear();
    switch (Index) {
    case 0:
        Lista_Error(Description);
        break;
    case 1:
        if (Modo[1] == 1 && ErroDeTLS(QAbstractSocket::SocketError(Number))) {
            // This server's certificate fails the others nothing: said, and the item fails alone.
            const qint64 item = Progresso[0];
            MensagemErro({Description});
            if (ItemVigente(item))
                JogoFalhou();
        } else {
            Jogo_Error(Description);
        }
        break;
    case 2:
        SocketAtual = 0;
        Modo[2] = 0;
        PularImagem();
        break;
    case 3:
        ListaExtra_Error();
        break;
    }
}

} // namespace fetch
