/*
 * Tests the address helpers of cls_HTTP, DefinirURL and the request text that Requisicao builds.
 * An address may carry a referer after its first "@". The cases trace each step of the data: how
 * the address is split into host, port, path, referer and the address without its referer; how a
 * proxy turns the request line into the full address while https keeps the path for a tunnel; and
 * how the finished request becomes one byte per character, with control characters escaped so they
 * cannot open new header lines.
 */
#include <gtest/gtest.h>

#include "Download/RegistroURL.h"
#include "Download/Requisicao.h"
#include "Download/cls_HTTP.h"

namespace {

using fetch::cls_HTTP;
using fetch::RegistroURL;

TEST(cls_HTTP, PartesDoEndereco)
{
    // One address and the five parts the helpers must give for it; an empty referencia means the
    // address has no "@" part.
    struct Caso {
        const char* url;
        const char* servidor;
        const char* porta;
        const char* comando;
        const char* referencia;
        // pura is the address cut at its first "@", so "a@b@c" gives "a" while the referer keeps
        // all of "b@c".
        const char* pura;
    } casos[] = {
        {"http://srv1/a.zip@http://srv1/p.htm", "srv1", "80", "/a.zip", "http://srv1/p.htm", "http://srv1/a.zip"},
        {"http://srv1:81/x", "srv1", "81", "/x", "", "http://srv1:81/x"},
        {"http://srv1:abc/x", "srv1", "80", "/x", "", "http://srv1:abc/x"},
        {"http://srv1", "srv1", "80", "/", "", "http://srv1"},
        {"srv1/a", "srv1", "80", "/a", "", "srv1/a"},
        {"srv1", "srv1", "80", "/", "", "srv1"},
        {"HTTP://Srv1:8080/Listas/L.dat", "Srv1", "8080", "/Listas/L.dat", "", "HTTP://Srv1:8080/Listas/L.dat"},
        {"http://srv1/a:b/c", "srv1/a", "80", "/a:b/c", "", "http://srv1/a:b/c"}, // ":" ends the host first
        {"http://srv1:99999999999/x", "srv1", "80", "/x", "", "http://srv1:99999999999/x"}, // not 32-bit
        {"http://srv1:8080", "srv1", "8080", "/", "", "http://srv1:8080"},
        {"http://srv1:81\\x", "srv1", "81", "/", "", "http://srv1:81\\x"},
        {"a@b@c", "a", "80", "/", "b@c", "a"},
        {"https://srv1/a", "srv1", "443", "/a", "", "https://srv1/a"},
        {"HTTPS://Srv1:8443/a@https://srv1/", "Srv1", "8443", "/a", "https://srv1/", "HTTPS://Srv1:8443/a"},
        {"https://srv1:abc/x", "srv1", "443", "/x", "", "https://srv1:abc/x"},
        {"http://srv1/x@https://srv2/", "srv1", "80", "/x", "https://srv2/", "http://srv1/x"}, // the referer's scheme is not ours
    };
    for (const Caso& c : casos) {
        const QString url = QString::fromUtf8(c.url);
        const QString servidor = cls_HTTP::PegaServidorURL(url);
        EXPECT_EQ(servidor, QString::fromUtf8(c.servidor)) << c.url;
        // The port is read from the pura form with the host already found, so only the part before
        // "@" is searched. A port that is not a number, or one like 99999999999 that does not fit
        // 32 bits, gives 80, or 443 for https.
        EXPECT_EQ(cls_HTTP::PegaPortaURL(cls_HTTP::PegaURLPura(url), servidor), QString::fromUtf8(c.porta)) << c.url;
        // Per the cases, the path starts at the first '/' after the host and stops at the "@".
        // With no '/', it is "/". A backslash after the port, as in "srv1:81\x", is not taken as a
        // path, so that case also gives "/".
        EXPECT_EQ(cls_HTTP::PegaComandoURL(url, servidor), QString::fromUtf8(c.comando)) << c.url;
        EXPECT_EQ(cls_HTTP::PegaReferenciaURL(url), QString::fromUtf8(c.referencia)) << c.url;
        EXPECT_EQ(cls_HTTP::PegaURLPura(url), QString::fromUtf8(c.pura)) << c.url;
    }
}

// H2T turns "+" into a space and each "%XX" into the Windows-1252 character of that byte, in one
// pass: "%2541" becomes "%41", not "A".
TEST(cls_HTTP, H2T)
{
    const std::pair<const char*, const char*> casos[] = {
        {"a%20b+c%2541", "a b c%41"},
        {"%41%42%41", "ABA"},
        {"caf%E9", "café"},   // escapes name Windows-1252 bytes
        {"%80", "€"},
        {"sem escapes", "sem escapes"},
    };
    for (const auto& [entrada, saida] : casos)
        EXPECT_EQ(cls_HTTP::H2T(QString::fromUtf8(entrada)), QString::fromUtf8(saida)) << entrada;
    // What is not hexadecimal reads as 0.
    EXPECT_EQ(cls_HTTP::H2T(QStringLiteral("100%")), QStringLiteral("100") + QChar(0));
    EXPECT_EQ(cls_HTTP::H2T(QStringLiteral("%zz!")), QString(QChar(0)) + QLatin1Char('!'));
}

// With no proxy, Servidor and Porta are the origin's and Comando is the path. With a proxy, they
// are the proxy's and Comando is the whole address without its referer, while Host stays the
// origin's host name.
TEST(DefinirURL, ComESemProxy)
{
    struct Caso {
        const char* url;
        // Brace-initialised as {host, port}; {} means no proxy.
        fetch::DadosProxy proxy;
        const char* servidor;
        qint32 porta;
        const char* host;
        const char* comando;
        const char* pasta;
    } casos[] = {
        {"http://srv1:8080/listas/lista.dat", {}, "srv1", 8080, "srv1", "/listas/lista.dat", "http://srv1:8080/listas"},
        {"http://srv1:8080/listas/lista.dat", {"proxy1", "3128"}, "proxy1", 3128, "srv1",
         "http://srv1:8080/listas/lista.dat", "http://srv1:8080/listas"},
        // A proxy port that is not a number leaves the origin's.
        {"http://srv1:8080/x.dat", {"proxy1", "porta"}, "proxy1", 8080, "srv1", "http://srv1:8080/x.dat", "http://srv1:8080"},
        {"http://srv1/a.zip@http://srv1/p.htm", {}, "srv1", 80, "srv1", "/a.zip", "http://srv1"},
        {"http://srv1/a.zip@http://srv1/p.htm", {"proxy1", "8000"}, "proxy1", 8000, "srv1", "http://srv1/a.zip",
         "http://srv1"},
    };
    for (const Caso& c : casos) {
        RegistroURL r;
        fetch::DefinirURL(QString::fromUtf8(c.url), r, c.proxy);
        EXPECT_EQ(r.Servidor, QString::fromUtf8(c.servidor)) << c.url;
        EXPECT_EQ(r.Porta, c.porta) << c.url;
        EXPECT_EQ(r.Host, QString::fromUtf8(c.host)) << c.url;
        EXPECT_EQ(r.Comando, QString::fromUtf8(c.comando)) << c.url;
        EXPECT_EQ(r.Pasta, QString::fromUtf8(c.pasta)) << c.url;
        EXPECT_EQ(r.URL, QString::fromUtf8(c.url));
    }
    // Fields the address cannot give keep what they held.
    RegistroURL r;
    // A bare "srv1" has no path to take a folder from, so the value put here must survive the
    // call.
    r.Pasta = QStringLiteral("http://antes");
    fetch::DefinirURL(QStringLiteral("srv1"), r, {});
    EXPECT_EQ(r.Pasta, QStringLiteral("http://antes"));
    // Only the proxy host decides: a port with no host counts as off, and a host with no port
    // counts as on.
    EXPECT_FALSE(fetch::ProxyAtivo({QString(), QStringLiteral("3128")}));
    EXPECT_TRUE(fetch::ProxyAtivo({QStringLiteral("p"), QString()}));
}

// An https:// address goes to the proxy through a tunnel: the request inside asks for the path.
TEST(DefinirURL, SeguroComESemProxy)
{
    struct Caso {
        const char* url;
        fetch::DadosProxy proxy;
        bool seguro;
        const char* servidor;
        qint32 porta;
        qint32 portaOrigem;
        const char* comando;
    } casos[] = {
        {"https://srv1/l.dat", {}, true, "srv1", 443, 443, "/l.dat"},
        {"hTTpS://srv1:8443/l.dat", {}, true, "srv1", 8443, 8443, "/l.dat"},
        {"https://srv1/l.dat", {"proxy1", "3128"}, true, "proxy1", 3128, 443, "/l.dat"},
        {"https://srv1:8443/a.zip@http://srv1/", {"proxy1", "3128"}, true, "proxy1", 3128, 8443, "/a.zip"},
        {"http://srv1/l.dat", {"proxy1", "3128"}, false, "proxy1", 3128, 80, "http://srv1/l.dat"},
        {"http://srv1/x?u=https", {}, false, "srv1", 80, 80, "/x?u=https"},
    };
    // Unlike http through a proxy, an https address keeps the path as Comando. The scheme is
    // matched in any letter case ("hTTpS") and only at the start, so "?u=https" leaves the address
    // plain http.
    for (const Caso& c : casos) {
        RegistroURL r;
        fetch::DefinirURL(QString::fromUtf8(c.url), r, c.proxy);
        EXPECT_EQ(r.Seguro, c.seguro) << c.url;
        EXPECT_EQ(r.ViaProxy, fetch::ProxyAtivo(c.proxy)) << c.url;
        EXPECT_EQ(r.Servidor, QString::fromUtf8(c.servidor)) << c.url;
        EXPECT_EQ(r.Porta, c.porta) << c.url;
        EXPECT_EQ(r.PortaOrigem, c.portaOrigem) << c.url;
        EXPECT_EQ(r.Comando, QString::fromUtf8(c.comando)) << c.url;
    }
}

// Checks the whole request for a resumed download, byte for byte. The referer after "@" becomes a
// Referer line right after the request line, and LinhaFaixa(100000, 250000) adds the Range line
// just before Connection.
TEST(Requisicao, PedidoRetomadoByteAByte)
{
    RegistroURL r;
    fetch::DefinirURL(QStringLiteral("http://srv1/roms/teste.zip@http://srv1/roms.htm"), r, {});
    const QByteArray esperado =
        "GET /roms/teste.zip HTTP/1.1\r\n"
        "Referer: http://srv1/roms.htm\r\n"
        "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, application/x-shockwave-flash, "
        "application/vnd.ms-powerpoint, application/vnd.ms-excel, application/msword, */*\r\n"
        "Accept-Language: pt-br\r\n"
        "Content-Type: application/x-www-form-urlencoded\r\n"
        "User-Agent: Mozilla/4.0 (compatible; MSIE 5.5; Windows 98)\r\n"
        "Host: srv1\r\n"
        "Range: bytes=100000-250000\r\n"
        "Connection: Close\r\n"
        "\r\n";
    EXPECT_EQ(fetch::Requisicao::Bytes(fetch::Requisicao::Texto(r, fetch::Requisicao::LinhaFaixa(100000, 250000))),
              esperado);
}

// Passing false leaves out the Referer even though the address has one. Through a proxy, the
// request line names the full address, yet Host carries only "srv1", without ":8080".
TEST(Requisicao, ListaSemReferenciaEHostSemPorta)
{
    RegistroURL r;
    fetch::DefinirURL(QStringLiteral("http://srv1:8080/listas/lista.dat@http://srv1/"), r, {QStringLiteral("proxy1"), QStringLiteral("3128")});
    const QString texto = fetch::Requisicao::Texto(r, QString(), false);
    EXPECT_TRUE(texto.startsWith(QStringLiteral("GET http://srv1:8080/listas/lista.dat HTTP/1.1\r\nAccept: ")));
    EXPECT_TRUE(texto.contains(QStringLiteral("\r\nHost: srv1\r\nConnection: Close\r\n\r\n")));
    EXPECT_TRUE(texto.endsWith(QStringLiteral("\r\n\r\n")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Referer")));
    // Eight matches the lines of the request above without Referer and Range: request line,
    // Accept, Accept-Language, Content-Type, User-Agent, Host, Connection and the blank line.
    EXPECT_EQ(fetch::Requisicao::kModelo.count(QStringLiteral("\r\n")), 8);
    EXPECT_TRUE(fetch::Requisicao::kModelo.contains(QStringLiteral("[ENDEREÇO]")));
    EXPECT_TRUE(fetch::Requisicao::kModeloReferencia.contains(QStringLiteral("Referer: [REFERÊNCIA]\r\n")));
}

TEST(Requisicao, ValoresNaoSaoProcuradosPorMarcas)
{
    RegistroURL r;
    fetch::DefinirURL(QStringLiteral("http://srv1/[HOST]/Ação.zip@http://srv1/[ENDEREÇO]"), r, {});
    // A value holding a placeholder such as "[HOST]" or "[ENDEREÇO]" is written as it stands.
    // Bytes then writes each character as one Latin-1 byte, so "ç" is 0xE7 and "ã" 0xE3.
    const QString texto = fetch::Requisicao::Texto(r);
    EXPECT_TRUE(texto.startsWith(QStringLiteral("GET /[HOST]/Ação.zip HTTP/1.1\r\nReferer: http://srv1/[ENDEREÇO]\r\n")));
    // One byte per character on the wire.
    EXPECT_TRUE(fetch::Requisicao::Bytes(texto).startsWith("GET /[HOST]/A\xE7\xE3o.zip HTTP/1.1"));
}

// CR, LF, tab and DEL in the path or the referer go out as %0D, %0A, %09 and %7F, so they cannot
// start a header line. The line count below proves that no line was added.
TEST(Requisicao, ControlesDaListaNaoAbremLinhas)
{
    struct Caso {
        QString url;
        QByteArray linhaPedido;
    };
    const Caso casos[] = {
        {QStringLiteral("http://srv1/a.zip\r\nX-Injetado: 1"), "GET /a.zip%0D%0AX-Injetado: 1 HTTP/1.1\r\n"},
        {QStringLiteral("http://srv1/a\nb.zip"), "GET /a%0Ab.zip HTTP/1.1\r\n"},
        {QStringLiteral("http://srv1/a\tb\x7F.zip"), "GET /a%09b%7F.zip HTTP/1.1\r\n"},
        {QStringLiteral("http://srv1/a.zip@http://srv1/\r\nX: 1"), "GET /a.zip HTTP/1.1\r\nReferer: http://srv1/%0D%0AX: 1\r\n"},
    };
    for (const Caso& c : casos) {
        RegistroURL r;
        fetch::DefinirURL(c.url, r, {});
        const QByteArray bytes = fetch::Requisicao::Bytes(fetch::Requisicao::Texto(r, fetch::Requisicao::LinhaFaixa(1, 2)));
        EXPECT_TRUE(bytes.startsWith(c.linhaPedido)) << bytes.constData();
        // Exactly the template's lines plus the range line.
        EXPECT_EQ(bytes.count("\r\n"), fetch::Requisicao::kModeloReferencia.count(QStringLiteral("\r\n")) + 1 -
                                           (r.Referencia.isEmpty() ? 1 : 0))
            << bytes.constData();
    }
}

} // namespace
