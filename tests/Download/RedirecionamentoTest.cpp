/*
 * These tests exercise three groups of helpers with plain strings, with no network involved.
 * Redirecionamento resolves a Location header against the address being fetched and decides
 * whether to follow, ignore or refuse the redirect. It counts hops from the last Iniciar and
 * remembers the addresses already asked for, so it can detect loops. Tunel builds the CONNECT
 * request sent to a proxy and judges the proxy's reply. ErroTLS turns a list of QSslError values
 * into one Portuguese sentence, passing each piece through an optional translation function.
 */
#include <QSslError>

#include <gtest/gtest.h>

#include "Download/ErroTLS.h"
#include "Download/Redirecionamento.h"
#include "Download/Tunel.h"

namespace {

using fetch::Redirecionamento;
using Decisao = Redirecionamento::Decisao;

// This builds a minimal response header, adding a Location line only when location is not null.
// For example, Resposta(302, "/x") gives "HTTP/1.1 302 X\r\nServer: t\r\nLocation:
// /x\r\nContent-Length: 0\r\n\r\n".
QByteArray Resposta(int codigo, const char* location)
{
    QByteArray h = "HTTP/1.1 " + QByteArray::number(codigo) + " X\r\nServer: t\r\n";
    if (location)
        h += QByteArray("Location: ") + location + "\r\n";
    return h + "Content-Length: 0\r\n\r\n";
}

TEST(Redirecionamento, EnderecoRelativoEAbsoluto)
{
    // The cases cover each kind of resolution. An absolute Location is taken whole. A leading "/"
    // replaces the path. A bare name replaces only the last path segment and drops the query. A
    // base with no path resolves at the root. "//" keeps the base scheme. A lone "?" keeps the
    // path. Dots are left as they are, and the letter case of the scheme and host is kept.
    const std::tuple<const char*, const char*, const char*> casos[] = {
        {"http://srv1/a/b.dat", "https://srv2:8443/c.dat", "https://srv2:8443/c.dat"},
        {"http://srv1/a/b.dat", "/c.dat", "http://srv1/c.dat"},
        {"http://srv1:81/a/b.dat", "c.dat", "http://srv1:81/a/c.dat"},
        {"http://srv1:81/a/b.dat?x=1", "c.dat", "http://srv1:81/a/c.dat"},
        {"http://srv1", "c.dat", "http://srv1/c.dat"},
        {"https://srv1/a/b.dat", "//srv2/c.dat", "https://srv2/c.dat"},
        {"http://srv1/a/b.dat?x=1", "?y=2", "http://srv1/a/b.dat?y=2"},
        {"http://srv1/a/", "../c.dat", "http://srv1/a/../c.dat"}, // the server reads the dots
        {"http://srv1/a?u=/x/y", "c.dat", "http://srv1/c.dat"}, // a "/" in the query is no folder
        {"HTTP://Srv1/a", "/b?next=http://x", "HTTP://Srv1/b?next=http://x"},
    };
    for (const auto& [base, location, esperado] : casos)
        EXPECT_EQ(Redirecionamento::Resolver(QString::fromUtf8(base), QString::fromUtf8(location)), QString::fromUtf8(esperado))
            << base << " + " << location;
}

TEST(Redirecionamento, QuaisRespostasSaoSeguidas)
{
    // An empty destino means the case does not check the resolved address.
    struct Caso {
        QByteArray cabecalho;
        Decisao decisao;
        const char* destino;
    } casos[] = {
        {Resposta(301, "https://srv1/l.dat"), Decisao::Seguir, "https://srv1/l.dat"},
        {Resposta(302, "/outra.dat"), Decisao::Seguir, "http://srv1/outra.dat"},
        {Resposta(303, "x.dat"), Decisao::Seguir, "http://srv1/pasta/x.dat"},
        {Resposta(307, "http://srv2/l.dat"), Decisao::Seguir, "http://srv2/l.dat"},
        {Resposta(308, "http://srv2/l.dat"), Decisao::Seguir, "http://srv2/l.dat"},
        {"HTTP/1.1 302 Found\r\nlocation:   /baixo.dat  \r\n\r\n", Decisao::Seguir, "http://srv1/baixo.dat"},
        {Resposta(200, "/nao.dat"), Decisao::Nenhuma, ""},
        {Resposta(304, "/nao.dat"), Decisao::Nenhuma, ""},
        {Resposta(300, "/nao.dat"), Decisao::Nenhuma, ""},
        {Resposta(404, nullptr), Decisao::Nenhuma, ""},
        {Resposta(302, nullptr), Decisao::Recusar, ""},
        {Resposta(302, "ftp://srv1/l.dat"), Decisao::Recusar, "ftp://srv1/l.dat"},
        {Resposta(302, "/a b.dat"), Decisao::Recusar, ""},       // would break the request line
        {Resposta(302, "/a\x01.dat"), Decisao::Recusar, ""},
        {Resposta(302, "/a\xE7.dat"), Decisao::Recusar, ""},
        {Resposta(302, "http://u@srv2/l.dat"), Decisao::Recusar, ""}, // "@" starts a referer here
        {Resposta(302, "/pasta/lista.dat"), Decisao::Recusar, "http://srv1/pasta/lista.dat"}, // to itself
    };
    for (const Caso& c : casos) {
        Redirecionamento r;
        r.Iniciar(QStringLiteral("http://srv1/pasta/lista.dat"));
        const Redirecionamento::Resultado d = r.Decidir(c.cabecalho);
        EXPECT_EQ(d.decisao, c.decisao) << c.cabecalho.constData();
        // Some refused cases still report their resolved target, such as the ftp address and the
        // redirect back to itself, so the destination is compared whenever one is given.
        if (*c.destino) {
            EXPECT_EQ(d.Destino, QString::fromUtf8(c.destino)) << c.cabecalho.constData();
        }
        // Only a followed redirect counts as a hop. Ignored ones (200, 300, 304, 404, even with a
        // Location) and refused ones leave the count at zero.
        EXPECT_EQ(r.Saltos(), c.decisao == Decisao::Seguir ? 1 : 0) << c.cabecalho.constData();
    }
}

// Five redirects are followed, the sixth is refused; coming back to an address already asked is a loop.
TEST(Redirecionamento, CincoSaltosELaco)
{
    Redirecionamento r;
    r.Iniciar(QStringLiteral("http://srv1/0"));
    for (int i = 1; i <= Redirecionamento::kMaximo; ++i) {
        const auto d = r.Decidir(Resposta(302, QByteArray("/" + QByteArray::number(i)).constData()));
        ASSERT_EQ(d.decisao, Decisao::Seguir) << i;
        EXPECT_EQ(r.Atual(), QStringLiteral("http://srv1/%1").arg(i));
    }
    // One more redirect after kMaximo is refused, and the refusal does not raise Saltos.
    EXPECT_EQ(r.Decidir(Resposta(302, "/6")).decisao, Decisao::Recusar);
    EXPECT_EQ(r.Saltos(), Redirecionamento::kMaximo);

    // A new request counts from zero again.
    r.Iniciar(QStringLiteral("http://srv1/a"));
    // The addresses /a → /b → /a revisit one already asked for in this request, so the second step
    // is refused as a loop and only one hop counts.
    EXPECT_EQ(r.Decidir(Resposta(301, "/b")).decisao, Decisao::Seguir);
    EXPECT_EQ(r.Decidir(Resposta(301, "/a")).decisao, Decisao::Recusar);
    EXPECT_EQ(r.Saltos(), 1);
}

TEST(Tunel, PedidoERespostaDoProxy)
{
    // The host and port appear both in the request line and in the Host header.
    EXPECT_EQ(fetch::Tunel::Pedido(QStringLiteral("srv1.exemplo"), 443),
              QStringLiteral("CONNECT srv1.exemplo:443 HTTP/1.1\r\nHost: srv1.exemplo:443\r\n\r\n"));
    // A line break in a host from a list cannot add lines of its own.
    EXPECT_EQ(fetch::Tunel::Pedido(QStringLiteral("srv1\r\nX-A: b"), 8443),
              QStringLiteral("CONNECT srv1%0D%0AX-A: b:8443 HTTP/1.1\r\nHost: srv1%0D%0AX-A: b:8443\r\n\r\n"));
    // Only a 200 status line opens the tunnel, with or without a reason phrase and in HTTP/1.0 or
    // 1.1. Any other code, including a 302 to a portal, and any non-HTTP greeting count as not
    // open.
    const std::pair<const char*, bool> respostas[] = {
        {"HTTP/1.0 200 Connection established\r\nProxy-agent: tinyproxy/1.11.1\r\n\r\n", true},
        {"HTTP/1.1 200\r\n\r\n", true},
        {"HTTP/1.0 403 Access violation\r\n\r\n", false},
        {"HTTP/1.0 407 Proxy Authentication Required\r\n\r\n", false},
        {"HTTP/1.1 302 Found\r\nLocation: http://portal/\r\n\r\n", false},
        {"HTTP/1.0 502 Bad Gateway\r\n\r\n", false},
        {"SSH-2.0-OpenSSH\r\n\r\n", false},
    };
    for (const auto& [resposta, aberto] : respostas)
        EXPECT_EQ(fetch::Tunel::Aberto(resposta), aberto) << resposta;
}

TEST(ErroTLS, DescricaoDoCertificadoRecusado)
{
    struct Caso {
        QList<QSslError::SslError> erros;
        const char* esperado;
    } casos[] = {
        {{QSslError::HostNameMismatch}, "Conexão segura recusada: o certificado não é do servidor srv1."},
        {{QSslError::CertificateExpired}, "Conexão segura recusada: o certificado do servidor expirou."},
        {{QSslError::SelfSignedCertificate},
         "Conexão segura recusada: o certificado do servidor não é de uma autoridade confiável."},
        // Several reasons: the host first, and two kinds of distrust said once.
        {{QSslError::UnableToGetLocalIssuerCertificate, QSslError::UnableToVerifyFirstCertificate, QSslError::HostNameMismatch},
         "Conexão segura recusada: o certificado não é do servidor srv1. O certificado do servidor não é de uma autoridade "
         "confiável."},
        {{QSslError::CertificateRevoked, QSslError::CertificateExpired, QSslError::HostNameMismatch},
         "Conexão segura recusada: o certificado não é do servidor srv1. O certificado do servidor expirou. O certificado do "
         "servidor foi revogado."},
        {{}, "Conexão segura recusada: o certificado do servidor é inválido."},
    };
    for (const Caso& c : casos) {
        QList<QSslError> erros;
        for (const QSslError::SslError e : c.erros)
            erros.append(QSslError(e));
        // The host name passed in appears only in the host-mismatch sentence.
        EXPECT_EQ(fetch::ErroTLS::Descricao(erros, QStringLiteral("srv1")), QString::fromUtf8(c.esperado));
    }
    // Any other check names Qt's own text; every piece goes through the translation.
    const QString outro = fetch::ErroTLS::Descricao({QSslError(QSslError::CertificateSignatureFailed)}, QStringLiteral("srv1"));
    // Only the start of the text is checked, because what follows inside the parenthesis is Qt's
    // own wording for the error.
    EXPECT_TRUE(outro.startsWith(QStringLiteral("Conexão segura recusada: o certificado do servidor é inválido ("))) << outro.toStdString();
    // Wrapping each translated piece in angle brackets shows the pieces: the prefix and each
    // sentence are translated separately, with the host filled in after translation.
    const auto traduz = [](const QString& t) { return QLatin1Char('<') + t + QLatin1Char('>'); };
    EXPECT_EQ(fetch::ErroTLS::Descricao({QSslError(QSslError::HostNameMismatch)}, QStringLiteral("srv1"), traduz),
              QStringLiteral("<Conexão segura recusada:> <o certificado não é do servidor srv1.>"));
    // Falha translates only the prefix; the low-level message is appended untouched.
    EXPECT_EQ(fetch::ErroTLS::Falha(QStringLiteral("handshake failed"), traduz),
              QStringLiteral("<Conexão segura recusada:> handshake failed"));
}

} // namespace
