/*
 * Splits one address, with cls_HTTP's parsers, into where to connect and what to ask, then points
 * the connection at the proxy when one is set.
 */
#include "RegistroURL.h"

#include "cls_HTTP.h"

namespace fetch {

bool ProxyAtivo(const DadosProxy& proxy)
{
    return !proxy[0].isEmpty();
}

void DefinirURL(const QString& URL, RegistroURL& Registro, const DadosProxy& proxy)
{
    auto porta = [&Registro](const QString& texto) {
        bool ok = false;
        const qint32 n = texto.trimmed().toInt(&ok);
        if (ok)
            Registro.Porta = n;
    };
    Registro.URL = URL;
    Registro.Servidor = cls_HTTP::PegaServidorURL(URL);
    Registro.URLPura = cls_HTTP::PegaURLPura(URL);
    porta(cls_HTTP::PegaPortaURL(Registro.URLPura, Registro.Servidor));
    // Saved before the proxy's port can overwrite Porta, since a tunnel names the origin's port.
    Registro.PortaOrigem = Registro.Porta;
    Registro.Referencia = cls_HTTP::PegaReferenciaURL(URL);
    Registro.Comando = cls_HTTP::PegaComandoURL(URL, Registro.Servidor);
    Registro.Host = Registro.Servidor;
    Registro.Seguro = cls_HTTP::Seguro(Registro.URLPura);
    Registro.ViaProxy = ProxyAtivo(proxy);
    if (Registro.ViaProxy) {
        Registro.Servidor = proxy[0];
        porta(proxy[1]);
        // Plain http through a proxy asks for the whole address instead of the path.
        if (!Registro.Seguro)
            Registro.Comando = Registro.URLPura;
    }
    const qsizetype barra = Registro.URLPura.lastIndexOf(QLatin1Char('/'));
    if (barra >= 0)
        Registro.Pasta = Registro.URLPura.left(barra);
}

} // namespace fetch
