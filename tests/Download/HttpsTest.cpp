// https:// and redirects end to end: nginx with the test's own certificates, tinyproxy for the tunnel.
#include <QFile>

#include <gtest/gtest.h>

#include "CertificadosTeste.h"
#include "ServidorTinyproxy.h"
#include "SiteNginx.h"

namespace {

using Tipo = CertificadosTeste::Tipo;

#define CERTIFICADOS_OU_PULAR(c)                                                                                       \
    NGINX_OU_PULAR();                                                                                                  \
    if (const QString motivo = CertificadosTeste::MotivoIndisponivel(); !motivo.isEmpty())                            \
        GTEST_SKIP() << motivo.toStdString();                                                                          \
    CertificadosTeste c;                                                                                               \
    ASSERT_TRUE(c.Criar()) << c.Erro().toStdString();                                                                  \
    const ConfiancaTeste confianca(c)

ServidorNginx::Opcoes Seguro(const CertificadosTeste& c, Tipo t = Tipo::Valido)
{
    ServidorNginx::Opcoes o;
    o.Certificado = c.Certificado(t);
    o.Chave = c.Chave(t);
    return o;
}

const QString kAceito = QStringLiteral("TLS com localhost: certificado aceito");

TEST(NginxHttps, ListaFiguraEJogo)
{
    CERTIFICADOS_OU_PULAR(c);
    const QByteArray rom = Conteudo(300000, 5);
    const Site site({{QStringLiteral("Seguro"), QStringLiteral("seguro"), rom, "GIF89a seguro"}});
    ServidorNginx nginx;
    ASSERT_NE(nginx.Iniciar(site.Raiz(), Seguro(c)), 0) << nginx.Erro().toStdString();
    ASSERT_TRUE(nginx.Url().startsWith(QStringLiteral("https://")));
    Sessao s(nginx);
    ASSERT_TRUE(s.Iniciar());
    ASSERT_TRUE(s.Fim());
    EXPECT_EQ(s.x.caixas.Textos(), QStringList{QStringLiteral("Downloads completados.")});
    EXPECT_EQ(s.x.dir.read(QStringLiteral("Roms/seguro.zip")), rom);
    EXPECT_EQ(s.x.dir.read(QStringLiteral("Imgs/Seguro.gif")), "GIF89a seguro");
    EXPECT_EQ(s.x.dir.read(QStringLiteral("vartonex.dat")), "|SEGURO=Seguro|");
    // The list, the picture and the game, each over its own secure connection.
    EXPECT_EQ(s.Trace().count(kAceito), 3) << s.Trace().toStdString();
    EXPECT_TRUE(s.Trace().contains(QStringLiteral("GET /lista.dat HTTP/1.1\n")));
}

// A certificate that fails its check is a socket error: its description in the status line and in
// the error box, and no list.
TEST(NginxHttps, CertificadoRecusado)
{
    CERTIFICADOS_OU_PULAR(c);
    const Site site({{QStringLiteral("Nada"), QStringLiteral("nada"), Conteudo(1000, 6), QByteArray()}});
    const std::pair<Tipo, const char*> casos[] = {
        {Tipo::OutroHost, "Conexão segura recusada: o certificado não é do servidor localhost."},
        {Tipo::Expirado, "Conexão segura recusada: o certificado do servidor expirou."},
        {Tipo::AutoAssinado, "Conexão segura recusada: o certificado do servidor não é de uma autoridade confiável."},
    };
    for (const auto& [tipo, texto] : casos) {
        SCOPED_TRACE(texto);
        ServidorNginx nginx;
        ASSERT_NE(nginx.Iniciar(site.Raiz(), Seguro(c, tipo)), 0) << nginx.Erro().toStdString();
        Sessao s(nginx);
        s.f = std::make_unique<Form1>(s.x.P);
        ASSERT_TRUE(s.f->Form_Load());
        ASSERT_TRUE(EsperarAte([&] { return !s.x.caixas.Textos().isEmpty(); }));
        EXPECT_EQ(s.x.caixas.Textos(), QStringList{QString::fromUtf8(texto)});
        EXPECT_EQ(s.f->Labels->text(), QString::fromUtf8("Confira os servidores de busca no botão Servidores."));
        EXPECT_FALSE(s.f->ListaPronta);
        EXPECT_EQ(s.f->List1->count(), 0);
        EXPECT_FALSE(s.Trace().contains(QStringLiteral("GET /lista.dat"))) << "nothing is asked of a server not trusted";
        EXPECT_TRUE(s.Trace().contains(QStringLiteral("0 - TLS com localhost: ") + QString::fromUtf8(texto)));
    }
}

// An https:// address whose server does not speak TLS: the handshake fails, said in the socket's words.
TEST(NginxHttps, ServidorSemTLS)
{
    NGINX_OU_PULAR();
    const Site site({{QStringLiteral("Nada"), QStringLiteral("nada"), Conteudo(1000, 11), QByteArray()}});
    ServidorNginx nginx;
    ASSERT_NE(nginx.Iniciar(site.Raiz()), 0) << nginx.Erro().toStdString();
    Sessao s(QStringLiteral("https://localhost:%1/lista.dat").arg(nginx.Porta()));
    s.f = std::make_unique<Form1>(s.x.P);
    ASSERT_TRUE(s.f->Form_Load());
    ASSERT_TRUE(EsperarAte([&] { return !s.x.caixas.Textos().isEmpty(); }));
    ASSERT_EQ(s.x.caixas.Textos().size(), 1);
    const QString texto = s.x.caixas.Textos().first();
    const QString prefixo = QString::fromUtf8("Conexão segura recusada: ");
    EXPECT_TRUE(texto.startsWith(prefixo) && texto.size() > prefixo.size()) << texto.toStdString();
    EXPECT_EQ(s.f->Labels->text(), QString::fromUtf8("Confira os servidores de busca no botão Servidores."));
    EXPECT_FALSE(s.f->ListaPronta);
}

// A game or picture on a server whose certificate fails: the picture is skipped, the game is said
// and fails alone; the next game still comes.
TEST(NginxHttps, JogoComCertificadoRecusadoFalhaSozinho)
{
    CERTIFICADOS_OU_PULAR(c);
    const QByteArray rom = Conteudo(70000, 10);
    const Site site({{QStringLiteral("Bom"), QStringLiteral("bom"), rom, "GIF89a bom"}});
    ServidorNginx plano;
    ASSERT_NE(plano.Iniciar(site.Raiz()), 0) << plano.Erro().toStdString();
    ServidorNginx outro;
    ASSERT_NE(outro.Iniciar(site.Raiz(), Seguro(c, Tipo::OutroHost)), 0) << outro.Erro().toStdString();
    // "Mau" from the server with the wrong certificate, "Bom" from the plain one.
    const QString crc = cls_CRC::Texto(*cls_CRC().CRC2(site.Raiz() + QStringLiteral("/roms/bom.zip")));
    QFile lista(site.Raiz() + QStringLiteral("/duas.dat"));
    ASSERT_TRUE(lista.open(QIODevice::WriteOnly));
    lista.write(ListaJogos::Comprimir(Ansi::Codificar(
        ListaJogos::LinhaJogo(QStringLiteral("Mau"), rom.size(), crc, outro.Url(QStringLiteral("/img/bom.gif")),
                              outro.Url(QStringLiteral("/roms/bom.zip")), QStringLiteral("mau"))
        + ListaJogos::LinhaJogo(QStringLiteral("Bom"), rom.size(), crc, QString(), QStringLiteral("/roms/bom.zip"),
                                QStringLiteral("bom")))));
    lista.close();
    Sessao s(plano.Url(QStringLiteral("/duas.dat")));
    ASSERT_TRUE(s.Iniciar());
    ASSERT_TRUE(s.Fim());
    EXPECT_EQ(s.x.caixas.Textos(),
              (QStringList{QString::fromUtf8("Conexão segura recusada: o certificado não é do servidor localhost."),
                           QString::fromUtf8("Downloads completados.\r\nMas ocorreram alguns erros.")}));
    EXPECT_FALSE(QFile::exists(s.x.dir.file(QStringLiteral("Imgs/Mau.gif"))));
    EXPECT_FALSE(QFile::exists(s.x.dir.file(QStringLiteral("Roms/mau.zip"))));
    EXPECT_FALSE(QFile::exists(s.x.dir.file(QStringLiteral("Roms/mau.zip.tmp"))));
    EXPECT_EQ(s.x.dir.read(QStringLiteral("Roms/bom.zip")), rom);
    EXPECT_EQ(s.x.dir.read(QStringLiteral("vartonex.dat")), "|BOM=Bom|");
    // Nothing was asked of the server that failed its check.
    EXPECT_FALSE(outro.LogAcesso().contains(QStringLiteral("GET"))) << outro.LogAcesso().toStdString();
}

// An http:// list address that moved to https://: the list and a resumed game follow it, the game's
// range line going to the new address; the list's own addresses still read against the old one.
TEST(NginxHttps, RedirecionaParaHttpsComRetomada)
{
    CERTIFICADOS_OU_PULAR(c);
    const QByteArray rom = Conteudo(400000, 7);
    const Site site({{QStringLiteral("Mudou"), QStringLiteral("mudou"), rom, QByteArray()}});
    ServidorNginx seguro;
    ASSERT_NE(seguro.Iniciar(site.Raiz(), Seguro(c)), 0) << seguro.Erro().toStdString();
    ServidorNginx::Opcoes o;
    o.Redirecionamentos = true;
    o.DestinoHttps = seguro.Url();
    ServidorNginx antigo;
    ASSERT_NE(antigo.Iniciar(site.Raiz(), o), 0) << antigo.Erro().toStdString();

    Sessao s(antigo.Url(QStringLiteral("/para-https/lista.dat")));
    s.x.dir.write(QStringLiteral("Roms/mudou.zip.tmp"), rom.left(150000));
    ASSERT_TRUE(s.Iniciar());
    ASSERT_TRUE(s.Fim());
    EXPECT_EQ(s.x.caixas.Textos(), QStringList{QStringLiteral("Downloads completados.")});
    EXPECT_EQ(s.x.dir.read(QStringLiteral("Roms/mudou.zip")), rom);
    const QString trace = s.Trace();
    EXPECT_TRUE(trace.contains(QStringLiteral("0 - redirecionado (1 de 5) para ") + seguro.Url(QStringLiteral("/lista.dat"))))
        << trace.toStdString();
    EXPECT_TRUE(trace.contains(QStringLiteral("1 - redirecionado (1 de 5) para ") + seguro.Url(QStringLiteral("/roms/mudou.zip"))));
    EXPECT_EQ(trace.count(kAceito), 2);
    const QString range = QStringLiteral("\"bytes=150000-400000\"");
    EXPECT_TRUE(antigo.LogAcesso().contains(QStringLiteral("\"GET /para-https/roms/mudou.zip HTTP/1.1\" 301 "))) << antigo.LogAcesso().toStdString();
    EXPECT_TRUE(seguro.LogAcesso().contains(QStringLiteral("\"GET /roms/mudou.zip HTTP/1.1\" 206 250000 ") + range))
        << seguro.LogAcesso().toStdString();
}

// Relative redirects are followed up to five times for the list, the picture and the game; a sixth,
// or a loop, is a refused answer.
TEST(NginxRedirecionamentos, RelativosCincoELaco)
{
    NGINX_OU_PULAR();
    const QByteArray rom = Conteudo(50000, 8);
    const Site site({{QStringLiteral("Movido"), QStringLiteral("movido"), rom, "GIF89a movido"}});
    ServidorNginx::Opcoes o;
    o.Redirecionamentos = true;
    ServidorNginx nginx;
    ASSERT_NE(nginx.Iniciar(site.Raiz(), o), 0) << nginx.Erro().toStdString();
    {
        // Addresses in the list read against /movido/, which moved too.
        Sessao s(nginx.Url(QStringLiteral("/movido/lista.dat")));
        ASSERT_TRUE(s.Iniciar());
        ASSERT_TRUE(s.Fim());
        EXPECT_EQ(s.x.caixas.Textos(), QStringList{QStringLiteral("Downloads completados.")});
        EXPECT_EQ(s.x.dir.read(QStringLiteral("Roms/movido.zip")), rom);
        EXPECT_EQ(s.x.dir.read(QStringLiteral("Imgs/Movido.gif")), "GIF89a movido");
        for (const char* socket : {"0", "1", "2"})
            EXPECT_TRUE(s.Trace().contains(QString::fromLatin1(socket) + QStringLiteral(" - redirecionado (1 de 5)"))) << socket;
    }
    const std::tuple<const char*, bool, int> listas[] = {
        {"/cadeia/a/b/c/d/lista.dat", true, 5},
        {"/cadeia/a/b/c/d/e/lista.dat", false, 5},
        {"/laco/lista.dat", false, 0},
    };
    for (const auto& [caminho, aceita, saltos] : listas) {
        SCOPED_TRACE(caminho);
        Sessao s(nginx.Url(QString::fromLatin1(caminho)));
        s.f = std::make_unique<Form1>(s.x.P);
        ASSERT_TRUE(s.f->Form_Load());
        ASSERT_TRUE(EsperarAte([&] { return s.f->ListaPronta || !s.x.caixas.Textos().isEmpty(); }));
        EXPECT_EQ(s.f->ListaPronta, aceita);
        EXPECT_EQ(s.x.caixas.Textos(), aceita ? QStringList() : QStringList{QString::fromUtf8("Erro na requisição de dados.")});
        EXPECT_EQ(s.Trace().count(QStringLiteral("0 - redirecionado")), saltos) << s.Trace().toStdString();
        EXPECT_EQ(s.Trace().contains(QStringLiteral("0 - redirecionamento recusado")), !aceita);
    }
}

// Through the proxy an https:// address goes through a CONNECT tunnel, TLS inside it; a proxy that
// refuses the tunnel is a refused answer.
TEST(NginxHttps, PeloProxyComConnect)
{
    CERTIFICADOS_OU_PULAR(c);
    if (const QString motivo = ServidorTinyproxy::MotivoIndisponivel(); !motivo.isEmpty())
        GTEST_SKIP() << motivo.toStdString();
    const QByteArray rom = Conteudo(120000, 9);
    const Site site({{QStringLiteral("Tunel"), QStringLiteral("tunel"), rom, QByteArray()}});
    ServidorNginx nginx;
    ASSERT_NE(nginx.Iniciar(site.Raiz(), Seguro(c)), 0) << nginx.Erro().toStdString();
    {
        ServidorTinyproxy proxy;
        ASSERT_NE(proxy.Iniciar({nginx.Porta()}), 0) << proxy.Erro().toStdString();
        Sessao s(nginx);
        s.Proxy(proxy.Porta());
        ASSERT_TRUE(s.Iniciar());
        ASSERT_TRUE(s.Fim());
        EXPECT_EQ(s.x.caixas.Textos(), QStringList{QStringLiteral("Downloads completados.")});
        EXPECT_EQ(s.x.dir.read(QStringLiteral("Roms/tunel.zip")), rom);
        const QString connect = QStringLiteral("CONNECT localhost:%1 HTTP/1.1").arg(nginx.Porta());
        EXPECT_EQ(proxy.Log().count(connect), 2) << proxy.Log().toStdString();
        // The trace shows line ends as the window does.
        EXPECT_TRUE(s.Trace().contains(QStringLiteral("0 > ") + connect + QStringLiteral("\nHost: localhost:%1\n\n").arg(nginx.Porta())));
        // Inside the tunnel the request names the path, as to the server itself.
        EXPECT_TRUE(s.Trace().contains(QStringLiteral("0 > GET /lista.dat HTTP/1.1\n")));
        EXPECT_EQ(s.Trace().count(kAceito), 2);
    }
    ServidorTinyproxy fechado;
    ASSERT_NE(fechado.Iniciar(), 0) << fechado.Erro().toStdString();
    Sessao s(nginx);
    s.Proxy(fechado.Porta());
    s.f = std::make_unique<Form1>(s.x.P);
    ASSERT_TRUE(s.f->Form_Load());
    ASSERT_TRUE(EsperarAte([&] { return !s.x.caixas.Textos().isEmpty(); }));
    EXPECT_EQ(s.x.caixas.Textos(), QStringList{QString::fromUtf8("Erro na requisição de dados.")});
    EXPECT_TRUE(s.Trace().contains(QStringLiteral("0 - túnel recusado: HTTP/1.1 403"))) << s.Trace().toStdString();
}

} // namespace
