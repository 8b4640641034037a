// The whole road of a downloaded game: an operator publishes games with the list builder on nginx, the
// menu starts the real downloader, a user downloads what is offered, and the menu, shown again, lists
// the new games under their titles with their pictures.
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ArquivoZip.h"
#include "ConstrutorLista.h"
#include "GravadorGif.h"
#include "MenuFixture.h"
#include "ProcessRunner.h"
#include "ServidorNginx.h"

namespace {

// The accented literals are UTF-8 in the source, so they are decoded explicitly rather than as
// Latin-1.
QString Texto(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Builds an in-memory zip holding one ROM of the given size. Each byte depends on both its
// position and the size, e.g. byte 0 of the 1000-byte ROM is 1000 % 251 = 247, so the archives
// differ in content as well as length.
QByteArray Zip(const char* nome, qsizetype tamanho)
{
    ArquivoZip zip;
    QByteArray rom(tamanho, Qt::Uninitialized);
    for (qsizetype i = 0; i < tamanho; ++i)
        rom[i] = char((i * 131 + tamanho) % 251);
    zip.Adicionar(QLatin1String(nome), rom);
    return zip.Conteudo();
}

// Creates any missing parent folders first. Returns true only if the file opened and the whole
// array was written.
bool Gravar(const QString& caminho, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A 96 by 64 image filled with one colour, so the pixel at its centre is enough to tell which
// picture the menu shows.
QImage Cor(QColor cor)
{
    QImage i(96, 64, QImage::Format_RGB32);
    i.fill(cor);
    return i;
}

TEST(MenuEDownloader, JogosNovosAparecemComTitulosEFiguras)
{
    if (const QString motivo = ServidorNginx::MotivoIndisponivel(); !motivo.isEmpty())
        GTEST_SKIP() << motivo.toStdString();
    // The server's folder first: the menu's fixture points the settings into its own folder.
    QTemporaryDir servidor;
    const QString raiz = servidor.filePath(QStringLiteral("site"));
    const auto arquivo = [&raiz](const QString& nome) { return raiz + QLatin1Char('/') + nome; };
    ASSERT_TRUE(Gravar(arquivo(QStringLiteral("jogos/fazenda.zip")), Zip("FAZENDA.SMC", 300000)));
    ASSERT_TRUE(Gravar(arquivo(QStringLiteral("jogos/corrida.zip")), Zip("CORRIDA.SMC", 1200000)));
    ASSERT_TRUE(Gravar(arquivo(QStringLiteral("jogos/velho.zip")), Zip("VELHO.SMC", 1000)));
    QDir().mkpath(arquivo(QStringLiteral("imagens")));
    ASSERT_TRUE(GravadorGif::Gravar(Cor(QColor(200, 30, 30)), arquivo(QStringLiteral("imagens/Fazenda Feliz.gif"))));
    ASSERT_TRUE(GravadorGif::Gravar(Cor(QColor(30, 160, 40)), arquivo(Texto("imagens/Corrida Única.gif"))));
    // Maps each ROM name to a title, and the image files are named after these titles.
    ASSERT_TRUE(Gravar(servidor.filePath(QStringLiteral("titulos.txt")),
                       Texto("FAZENDA=Fazenda Feliz\nCORRIDA=Corrida Única\nVELHO=Velho Conhecido\n").toUtf8()));
    // The builder reads the games, images and titles and writes lista.dat into the served root,
    // with the games under URL path /jogos and the images under /imagens.
    servidor::Opcoes o;
    o.Jogos = arquivo(QStringLiteral("jogos"));
    o.Base = QStringLiteral("/jogos");
    o.Imagens = arquivo(QStringLiteral("imagens"));
    o.BaseImagens = QStringLiteral("/imagens");
    o.Titulos = servidor.filePath(QStringLiteral("titulos.txt"));
    o.Saida = arquivo(QStringLiteral("lista.dat"));
    servidor::ConstrutorLista construtor(o);
    ASSERT_TRUE(construtor.Executar()) << construtor.Erros().join('\n').toStdString();
    ServidorNginx nginx;
    // A result of 0 means the server did not start, and Erro() then gives the reason.
    ASSERT_NE(nginx.Iniciar(raiz), 0) << nginx.Erro().toStdString();

    MenuFixture m;
    m.Configurar();
    // The menu already holds VELHO in its library and database, so only the other two games are
    // new to it.
    m.Rom(QStringLiteral("velho.zip"));
    m.Dat(QStringLiteral("|VELHO=Velho Conhecido|"));
    // Lista.dat holds the URL of the published list as one CR LF terminated line.
    m.dir.write(QStringLiteral("Lista.dat"), (nginx.Url(QStringLiteral("/lista.dat")) + QStringLiteral("\r\n")).toLatin1());
    m.Fixture(QStringLiteral(VARTOFETCH_USUARIO), QStringLiteral("vartofetch"));

    menu::Form1 f(m.P);
    ASSERT_TRUE(f.Form_Load());
    f.show();
    ASSERT_EQ(Linhas(f.List1), QStringList{QStringLiteral("Velho Conhecido")});
    // The command hides the menu while the downloader runs. The wait allows a minute, because this
    // run downloads real archives from the local server.
    f.Command3_Click();
    EXPECT_FALSE(f.isVisible());
    ASSERT_TRUE(EsperarAte([&] { return f.isVisible() && !f.Timer1->isActive(); }, 60000));
    // The menu must also see the downloader's process end, not only show itself again.
    EXPECT_TRUE(EsperarAte([&] { return !ProcessRunner::EmExecucao(f.Downloader()); }));

    const QStringList log = QString::fromUtf8(m.dir.read(QStringLiteral("vartofetch.log"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The log gives the offered titles in order, the text of the completion box and the end mark.
    EXPECT_EQ(log, (QStringList{Texto("oferecido=Corrida Única"), QStringLiteral("oferecido=Fazenda Feliz"),
                                QStringLiteral("caixa=Downloads completados."), QStringLiteral("fim")}))
        << "the game the menu holds is not offered";
    EXPECT_EQ(Linhas(f.List1), (QStringList{Texto("Corrida Única"), QStringLiteral("Fazenda Feliz"), QStringLiteral("Velho Conhecido")}));

    const std::pair<QString, QColor> figuras[] = {{Texto("Corrida Única"), QColor(30, 160, 40)},
                                                  {QStringLiteral("Fazenda Feliz"), QColor(200, 30, 30)}};
    // Selecting each new title must show its picture at its full 96 by 64 size, with the centre
    // pixel in that picture's colour.
    for (const auto& [titulo, cor] : figuras) {
        f.SelecionarLinha(f.ProcurarLinha(titulo));
        const QImage mostrada = f.Image1->pixmap().toImage();
        ASSERT_EQ(mostrada.size(), QSize(96, 64)) << titulo.toStdString();
        EXPECT_EQ(mostrada.pixelColor(48, 32), cor) << titulo.toStdString();
    }
}

} // namespace
