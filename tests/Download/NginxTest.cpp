// Downloads from a real nginx, as a server on the Internet answers them (Range, 206).
#include <QFile>

#include <gtest/gtest.h>

#include "Download/Form4.h"
#include "ServidorTinyproxy.h"
#include "SiteNginx.h"

namespace {

TEST(NginxDownloads, DoisJogosBaixadosERegistrados)
{
    // The first game also carries a picture and the second has none, so the run checks both with
    // and without an image; the second game's title has a non-ASCII letter.
    NGINX_OU_PULAR();
    // The second game spans three checksum blocks.
    const Site site({{QStringLiteral("Fazenda Feliz"), QStringLiteral("fazenda"), Conteudo(300000, 1), "GIF89a fazenda"},
                     {QString::fromUtf8("Corrida Única"), QStringLiteral("corrida"), Conteudo(2500000, 2), QByteArray()}});
    ServidorNginx nginx;
    // A zero return from Iniciar means the server did not start, so the test stops here and prints
    // the server's own error text.
    ASSERT_NE(nginx.Iniciar(site.Raiz()), 0) << nginx.Erro().toStdString();
    Sessao s(nginx);
    ASSERT_TRUE(s.Iniciar());
    // Iniciar must come first; Fim only then reports whether the whole run ended.
    ASSERT_TRUE(s.Fim());
    EXPECT_EQ(s.x.caixas.Textos(), QStringList{QStringLiteral("Downloads completados.")});
    EXPECT_EQ(s.x.dir.read(QStringLiteral("Roms/fazenda.zip")), Conteudo(300000, 1));
    EXPECT_EQ(s.x.dir.read(QStringLiteral("Roms/corrida.zip")), Conteudo(2500000, 2));
    EXPECT_EQ(s.x.dir.read(QStringLiteral("Imgs/Fazenda Feliz.gif")), "GIF89a fazenda");
    // Each finished game is recorded as "|DOS NAME IN CAPITALS=Title|"; the bytes go through
    // Ansi::Codificar because "Única" is not plain ASCII.
    EXPECT_EQ(s.x.dir.read(QStringLiteral("vartonex.dat")), Ansi::Codificar(QString::fromUtf8("|FAZENDA=Fazenda Feliz||CORRIDA=Corrida Única|")));
    // A completed download must not leave its temporary ".tmp" file behind.
    EXPECT_FALSE(QFile::exists(s.x.dir.file(QStringLiteral("Roms/corrida.zip.tmp"))));
    EXPECT_EQ(s.menu.Mostrado(), 1);
}

// The line drops in the middle of a slow transfer; the next run resumes and the checksum matches.
TEST(NginxDownloads, CorteDoServidorERetomada)
{
    NGINX_OU_PULAR();
    const QByteArray rom = Conteudo(1500000, 3);
    const Site site({{QStringLiteral("Longo"), QStringLiteral("longo"), rom, QByteArray()}});
    ServidorNginx nginx;
    // The second argument is 200 * 1024 here but 0 on the restart below, so only this first run
    // gets the slow transfer that can be cut mid-way.
    ASSERT_NE(nginx.Iniciar(site.Raiz(), 200 * 1024), 0) << nginx.Erro().toStdString();
    QByteArray parte;
    {
        Sessao s(nginx);
        ASSERT_TRUE(s.Iniciar());
        // The 64 * 1024 threshold in this wait is the same one checked against the kept partial
        // file below.
        ASSERT_TRUE(EsperarAte([&] { return s.f->Modo[1] == 255 && s.f->Progresso[3] > 64 * 1024; }));
        // The server is stopped before Fim, so the transfer in progress is cut rather than
        // finished.
        ASSERT_TRUE(nginx.Parar());
        ASSERT_TRUE(s.Fim());
        EXPECT_EQ(s.x.caixas.Textos(), QStringList{QString::fromUtf8("Downloads completados.\r\nMas ocorreram alguns erros.")});
        parte = s.x.dir.read(QStringLiteral("Roms/longo.zip.tmp"));
        EXPECT_FALSE(QFile::exists(s.x.dir.file(QStringLiteral("Roms/longo.zip"))));
        // An unfinished game is not recorded, so the file stays empty.
        EXPECT_EQ(s.x.dir.read(QStringLiteral("vartonex.dat")), QByteArray());
    }
    ASSERT_GT(parte.size(), 64 * 1024);
    ASSERT_LT(parte.size(), rom.size());
    // The kept partial file must be an exact prefix of the ROM, not merely shorter than it.
    EXPECT_EQ(parte, rom.left(parte.size()));

    // Restarting on the same port keeps the addresses valid for the new session.
    ASSERT_NE(nginx.Iniciar(site.Raiz(), 0, nginx.Porta()), 0) << nginx.Erro().toStdString();
    Sessao s(nginx);
    // The partial file is put in place before Iniciar so the new run finds it and resumes from it.
    s.x.dir.write(QStringLiteral("Roms/longo.zip.tmp"), parte);
    ASSERT_TRUE(s.Iniciar());
    ASSERT_TRUE(s.Fim());
    ASSERT_NE(s.f->Debug(), nullptr);
    // The range end is the full size, not size minus one. For example, a 300000-byte part of this
    // ROM gives "Range: bytes=300000-1500000".
    EXPECT_TRUE(s.f->Debug()->Text1->toPlainText().contains(
        QStringLiteral("Range: bytes=%1-%2").arg(parte.size()).arg(rom.size())));
    EXPECT_EQ(s.x.caixas.Textos(), QStringList{QStringLiteral("Downloads completados.")});
    EXPECT_EQ(s.x.dir.read(QStringLiteral("Roms/longo.zip")), rom);
    EXPECT_FALSE(QFile::exists(s.x.dir.file(QStringLiteral("Roms/longo.zip.tmp"))));
    EXPECT_EQ(s.x.dir.read(QStringLiteral("vartonex.dat")), "|LONGO=Longo|");
}

// With the proxy on, both the list and the game go through a real proxy, each as an absolute address.
TEST(NginxDownloads, ListaEJogoPeloProxy)
{
    NGINX_OU_PULAR();
    if (const QString motivo = ServidorTinyproxy::MotivoIndisponivel(); !motivo.isEmpty())
        GTEST_SKIP() << motivo.toStdString();
    const QByteArray rom = Conteudo(200000, 4);
    const Site site({{QStringLiteral("Via Proxy"), QStringLiteral("via"), rom, QByteArray()}});
    ServidorNginx nginx;
    ASSERT_NE(nginx.Iniciar(site.Raiz()), 0) << nginx.Erro().toStdString();
    ServidorTinyproxy proxy;
    ASSERT_NE(proxy.Iniciar(), 0) << proxy.Erro().toStdString();
    Sessao s(nginx);
    // The proxy port must be set before Iniciar so that the list request already goes through it.
    s.Proxy(proxy.Porta());
    ASSERT_TRUE(s.Iniciar());
    ASSERT_TRUE(s.Fim());
    EXPECT_EQ(s.x.caixas.Textos(), QStringList{QStringLiteral("Downloads completados.")});
    EXPECT_EQ(s.x.dir.read(QStringLiteral("Roms/via.zip")), rom);
    const QString log = proxy.Log();
    // A proxy receives the absolute address in the request line, so the log shows the full URL and
    // not only the path.
    EXPECT_TRUE(log.contains(QStringLiteral("GET %1 HTTP/1.1").arg(nginx.Url(QStringLiteral("/lista.dat"))))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("GET %1 HTTP/1.1").arg(nginx.Url(QStringLiteral("/roms/via.zip"))))) << log.toStdString();
}

} // namespace
