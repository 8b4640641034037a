#include "Tunel.h"

#include "LeitorResposta.h"
#include "Requisicao.h"

namespace fetch {

QString Tunel::Pedido(const QString& Host, qint32 Porta)
{
    // A CR or LF in a host name from a list would let the list write lines of its own to the proxy.
    const QString destino = Requisicao::SemControles(Host) + QLatin1Char(':') + QString::number(Porta);
    return QStringLiteral("CONNECT %1 HTTP/1.1\r\nHost: %1\r\n\r\n").arg(destino);
}

bool Tunel::Aberto(const QByteArray& Cabecalho)
{
    const int codigo = LeitorResposta::Codigo(Cabecalho);
    return codigo >= 200 && codigo <= 299;
}

} // namespace fetch
