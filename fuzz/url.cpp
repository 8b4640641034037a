// An address as a list gives it and the proxy as the settings hold it (three parts cut by NUL bytes:
// address, proxy address, proxy port): the URL record, the request text and the address helpers.
#include <QByteArray>
#include <QString>

#include "Ansi.h"
#include "Download/RegistroURL.h"
#include "Download/Requisicao.h"
#include "Download/cls_HTTP.h"
#include "Entrada.h"

using namespace fetch;

namespace {

void VerificarPedido(const RegistroURL& r)
{
    for (const bool referencia : {false, true}) {
        const QString texto = Requisicao::Texto(r, Requisicao::LinhaFaixa(5, 10), referencia);
        // The values go in as the program writes them, control characters percent-encoded, and none of
        // them is searched for the template's placeholders.
        VERIFICAR(texto.startsWith(QStringLiteral("GET ") + Requisicao::SemControles(r.Comando)
                                   + QStringLiteral(" HTTP/1.1\r\n")));
        VERIFICAR(texto.contains(QStringLiteral("\r\nHost: ") + Requisicao::SemControles(r.Host)
                                 + QStringLiteral("\r\nRange: bytes=5-10\r\n")));
        VERIFICAR(texto.endsWith(QStringLiteral("\r\nConnection: Close\r\n\r\n")));
        // No value can end a line or add one: the only control characters left are the template's line
        // ends, each a CR LF.
        QString semFins = texto;
        semFins.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        for (const QChar c : semFins)
            VERIFICAR(c.unicode() >= 0x20 && c.unicode() != 0x7F);
        // Everything here came from Windows-1252 text, so every character has its byte.
        VERIFICAR(Requisicao::Bytes(texto).size() == texto.size());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    const QList<QByteArray> partes = Partes(Bytes(dados, tamanho), 3);
    const QString url = Ansi::Decodificar(partes[0]);
    const DadosProxy proxy{Ansi::Decodificar(partes[1]), Ansi::Decodificar(partes[2])};

    RegistroURL direto;
    direto.Porta = -7; // what a port that is not a number leaves alone
    DefinirURL(url, direto, {});
    VERIFICAR(direto.URL == url);
    VERIFICAR(direto.Host == direto.Servidor);
    VERIFICAR(direto.Servidor == cls_HTTP::PegaServidorURL(url));
    // The bare address and the referer together are the address.
    if (url.contains(QLatin1Char('@')))
        VERIFICAR(direto.URLPura + QLatin1Char('@') + direto.Referencia == url);
    else
        VERIFICAR(direto.URLPura == url && direto.Referencia.isEmpty());
    VerificarPedido(direto);

    RegistroURL viaProxy;
    viaProxy.Porta = -7;
    DefinirURL(url, viaProxy, proxy);
    VERIFICAR(viaProxy.Host == direto.Host && viaProxy.URLPura == direto.URLPura
              && viaProxy.Referencia == direto.Referencia && viaProxy.Pasta == direto.Pasta);
    if (ProxyAtivo(proxy)) {
        // Through a proxy the connection goes to it and the request names the whole address; an
        // https:// one goes inside a tunnel to the origin and names its path, as without the proxy.
        VERIFICAR(viaProxy.Servidor == proxy[0]);
        VERIFICAR(viaProxy.Comando == (direto.Seguro ? direto.Comando : direto.URLPura));
        VERIFICAR(viaProxy.Seguro == direto.Seguro && viaProxy.PortaOrigem == direto.Porta);
        bool ok = false;
        const int porta = proxy[1].trimmed().toInt(&ok);
        VERIFICAR(viaProxy.Porta == (ok ? porta : direto.Porta));
    } else {
        VERIFICAR(viaProxy.Servidor == direto.Servidor && viaProxy.Comando == direto.Comando
                  && viaProxy.Porta == direto.Porta);
    }
    VerificarPedido(viaProxy);

    cls_HTTP::PegaPortaURL(url, proxy[0]);
    cls_HTTP::PegaComandoURL(url, proxy[0]);
    // Decoding only ever shortens the text.
    VERIFICAR(cls_HTTP::H2T(url).size() <= url.size());
    return 0;
}
