// Downloads from a real nginx, as a server on the Internet answers them (Range, 206).
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

#include "Download/Form1.h"
#include "Download/Form4.h"
#include "FetchFixture.h"
#include "MenuFalso.h"
#include "ServidorNginx.h"
#include "cls_CRC.h"

namespace {

using fetch::Form1;

QByteArray Conteudo(qsizetype n, int semente)
{
    QByteArray b(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i)
        b[i] = char((i * 31 + semente + i / 4093) % 256);
    return b;
}

/// A site with a game list of these games ("/roms/<dos>.zip", pictures "/img/<dos>.gif" when given).
class Site {
public:
    struct Jogo {
        QString titulo;
        QString dos;
        QByteArray rom;
        QByteArray figura;
    };

    explicit Site(const QList<Jogo>& jogos)
    {
        QString texto;
        for (const Jogo& j : jogos) {
            const QString rom = dir.write(QStringLiteral("site/roms/") + j.dos + QStringLiteral(".zip"), j.rom);
            QString img;
            if (!j.figura.isEmpty()) {
                dir.write(QStringLiteral("site/img/") + j.dos + QStringLiteral(".gif"), j.figura);
                img = QStringLiteral("/img/") + j.dos + QStringLiteral(".gif");
            }
            texto += ListaJogos::LinhaJogo(j.titulo, j.rom.size(), cls_CRC::Texto(*cls_CRC().CRC2(rom)), img,
                                           QStringLiteral("/roms/") + j.dos + QStringLiteral(".zip"), j.dos);
        }
        dir.write(QStringLiteral("site/lista.dat"), ListaJogos::Comprimir(Ansi::Codificar(texto)));
    }
    QString Raiz() const { return dir.file(QStringLiteral("site")); }

private:
    TempDir dir; // the server's own folder, apart from the program folder
};

/// The downloader over nginx: opens the window, downloads every game offered, waits for it to close.
struct Sessao {
    FetchFixture x;
    MenuFalso menu{{}};
    std::unique_ptr<Form1> f;
    int fim = 0;

    explicit Sessao(const ServidorNginx& nginx)
    {
        x.P.Argumentos = menu.Argumento();
        x.Servidores({nginx.Url(QStringLiteral("/lista.dat"))});
    }
    bool Iniciar()
    {
        f = std::make_unique<Form1>(x.P);
        QObject::connect(f.get(), &Form1::Descarregado, [this] { ++fim; });
        if (!f->Form_Load() || !EsperarAte([&] { return f->ListaPronta; }))
            return false;
        f->List1->selectAll();
        f->Command1->click();
        return true;
    }
    bool Fim() { return EsperarAte([&] { return fim > 0; }, 60000); }
};

#define NGINX_OU_PULAR()                                                                                               \
    if (const QString motivo = ServidorNginx::MotivoIndisponivel(); !motivo.isEmpty())                                \
    GTEST_SKIP() << motivo.toStdString()

TEST(NginxDownloads, DoisJogosBaixadosERegistrados)
{
    NGINX_OU_PULAR();
    // The second game spans three checksum blocks.
    const Site site({{QStringLiteral("Fazenda Feliz"), QStringLiteral("fazenda"), Conteudo(300000, 1), "GIF89a fazenda"},
                     {QString::fromUtf8("Corrida Única"), QStringLiteral("corrida"), Conteudo(2500000, 2), QByteArray()}});
    ServidorNginx nginx;
    ASSERT_NE(nginx.Iniciar(site.Raiz()), 0) << nginx.Erro().toStdString();
    Sessao s(nginx);
    ASSERT_TRUE(s.Iniciar());
    ASSERT_TRUE(s.Fim());
    EXPECT_EQ(s.x.caixas.Textos(), QStringList{QStringLiteral("Downloads completados.")});
    EXPECT_EQ(s.x.dir.read(QStringLiteral("Roms/fazenda.zip")), Conteudo(300000, 1));
    EXPECT_EQ(s.x.dir.read(QStringLiteral("Roms/corrida.zip")), Conteudo(2500000, 2));
    EXPECT_EQ(s.x.dir.read(QStringLiteral("Imgs/Fazenda Feliz.gif")), "GIF89a fazenda");
    EXPECT_EQ(s.x.dir.read(QStringLiteral("vartonex.dat")), Ansi::Codificar(QString::fromUtf8("|FAZENDA=Fazenda Feliz||CORRIDA=Corrida Única|")));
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
    ASSERT_NE(nginx.Iniciar(site.Raiz(), 200 * 1024), 0) << nginx.Erro().toStdString();
    QByteArray parte;
    {
        Sessao s(nginx);
        ASSERT_TRUE(s.Iniciar());
        ASSERT_TRUE(EsperarAte([&] { return s.f->Modo == 255 && s.f->Progresso[3] > 64 * 1024; }));
        ASSERT_TRUE(nginx.Parar());
        ASSERT_TRUE(s.Fim());
        EXPECT_EQ(s.x.caixas.Textos(), QStringList{QString::fromUtf8("Downloads completados.\r\nMas ocorreram alguns erros.")});
        parte = s.x.dir.read(QStringLiteral("Roms/longo.zip.tmp"));
        EXPECT_FALSE(QFile::exists(s.x.dir.file(QStringLiteral("Roms/longo.zip"))));
        EXPECT_EQ(s.x.dir.read(QStringLiteral("vartonex.dat")), QByteArray());
    }
    ASSERT_GT(parte.size(), 64 * 1024);
    ASSERT_LT(parte.size(), rom.size());
    EXPECT_EQ(parte, rom.left(parte.size()));

    ASSERT_NE(nginx.Iniciar(site.Raiz(), 0, nginx.Porta()), 0) << nginx.Erro().toStdString();
    Sessao s(nginx);
    s.x.dir.write(QStringLiteral("Roms/longo.zip.tmp"), parte);
    ASSERT_TRUE(s.Iniciar());
    ASSERT_TRUE(s.Fim());
    ASSERT_NE(s.f->Debug(), nullptr);
    EXPECT_TRUE(s.f->Debug()->Text1->toPlainText().contains(
        QStringLiteral("Range: bytes=%1-%2").arg(parte.size()).arg(rom.size())));
    EXPECT_EQ(s.x.caixas.Textos(), QStringList{QStringLiteral("Downloads completados.")});
    EXPECT_EQ(s.x.dir.read(QStringLiteral("Roms/longo.zip")), rom);
    EXPECT_FALSE(QFile::exists(s.x.dir.file(QStringLiteral("Roms/longo.zip.tmp"))));
    EXPECT_EQ(s.x.dir.read(QStringLiteral("vartonex.dat")), "|LONGO=Longo|");
}

} // namespace
