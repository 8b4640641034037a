#include "Tunel.h"

#include "LeitorResposta.h"

namespace fetch {

namespace {

// A CR or LF in a host name from a list would let the list write lines of its own to the proxy.
QString SemControles(const QString& valor)
{
    QString limpo;
    for (const QChar c : valor) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            limpo += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else
            limpo += c;
    }
    return limpo;
}

} // namespace

QString Tunel::Pedido(const QString& Host, qint32 Porta)
{
    const QString destino = SemControles(Host) + QLatin1Char(':') + QString::number(Porta);
    return QStringLiteral("CONNECT %1 HTTP/1.1\r\nHost: %1\r\n\r\n").arg(destino);
}

bool Tunel::Aberto(const QByteArray& Cabecalho)
{
    const int codigo = LeitorResposta::Codigo(Cabecalho);
    return codigo >= 200 && codigo <= 299;
}

} // namespace fetch
