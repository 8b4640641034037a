// The demo game server that the build lays out: what a new user downloads from on the first run.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include "Ansi.h"
#include "ArquivoZip.h"
#include "ListaJogos.h"
#include "TempDir.h"
#include "cls_CRC.h"

namespace {

// DEMO_SERVER is given by the build. The trailing slash lets relative paths be appended directly.
const QString kSite = QStringLiteral(DEMO_SERVER "/site/");

QByteArray Ler(const QString& caminho)
{
    QFile f(caminho);
    // An unreadable file gives an empty array, so the checks that follow fail instead of crashing.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Addresses in the demo lists are relative ("/jogos/...") or name the shipped server; either way the
// path is what nginx maps onto the site folder.
QString Arquivo(QString endereco)
{
    endereco = endereco.section(QLatin1Char('@'), 0, 0);
    if (endereco.startsWith(QLatin1String("http://")))
        endereco = endereco.mid(endereco.indexOf(QLatin1Char('/'), 7));
    return kSite + QString::fromUtf8(QByteArray::fromPercentEncoding(endereco.mid(1).toLatin1()));
}

std::optional<QString> Checksum(const QString& caminho)
{
    const auto c = cls_CRC().CRC2(caminho);
    // A file that cannot be read gives nullopt, which then fails to compare equal to the list's
    // checksum field.
    return c ? std::optional<QString>(cls_CRC::Texto(*c)) : std::nullopt;
}

TEST(DemoServidor, ListsMatchTheFilesTheyName)
{
    const auto texto = ListaJogos::Descomprimir(Ler(kSite + QStringLiteral("lista.dat")));
    ASSERT_TRUE(texto.has_value()) << "no demo list at " << qPrintable(kSite);
    int jogos = 0, semFigura = 0, comAcento = 0, grandes = 0, mensagens = 0, extras = 0;
    for (const QString& l : ListaJogos::Linhas(Ansi::Decodificar(*texto))) {
        const auto campo = [&l](int c) { return ListaJogos::PegaCampo(l, c); };
        // Only game lines (0), extra-list lines (2) and message lines (7) are checked; the other
        // line types are skipped.
        switch (ListaJogos::TipoLinha(l)) {
        case 0: {
            ++jogos;
            const QString jogo = Arquivo(campo(ListaJogos::URL));
            EXPECT_EQ(QFileInfo(jogo).size(), campo(ListaJogos::TAM).toLongLong()) << qPrintable(l);
            EXPECT_EQ(Checksum(jogo), campo(ListaJogos::CRC)) << qPrintable(l);
            EXPECT_EQ(QFileInfo(jogo).completeBaseName(), campo(ListaJogos::DOS)) << qPrintable(l);
            if (campo(ListaJogos::IMG).isEmpty()) {
                ++semFigura;
            } else {
                QImage figura;
                EXPECT_TRUE(figura.load(Arquivo(campo(ListaJogos::IMG)), "GIF")) << qPrintable(l);
                EXPECT_FALSE(figura.isNull()) << qPrintable(l);
            }
            const QString nome = campo(ListaJogos::Nome);
            // A name changed by canonical decomposition holds a composed accented letter, so this
            // counts titles with accents.
            comAcento += nome != nome.normalized(QString::NormalizationForm_D) ? 1 : 0;
            grandes += QFileInfo(jogo).size() >= 2 * 1024 * 1024 ? 1 : 0;
            break;
        }
        case 2: {
            // The extra list's own checksum must match the one the main list gives for it.
            EXPECT_EQ(Checksum(Arquivo(campo(ListaJogos::URL))), campo(ListaJogos::CRC));
            const auto extra = ListaJogos::Descomprimir(Ler(Arquivo(campo(ListaJogos::URL))));
            ASSERT_TRUE(extra.has_value());
            for (const QString& e : ListaJogos::Linhas(Ansi::Decodificar(*extra))) {
                ++extras;
                // Each line of the extra list is an address whose file must exist and be
                // non-empty.
                EXPECT_TRUE(QFileInfo(Arquivo(e)).size() > 0) << qPrintable(e);
            }
            break;
        }
        case 7:
            ++mensagens;
            break;
        }
    }
    // The demo has to cover each case the downloader handles: enough games, exactly one without a
    // picture, an accented title, a game of at least 2 MiB, a message and an extra file.
    EXPECT_GE(jogos, 8);
    EXPECT_EQ(semFigura, 1);
    EXPECT_GE(comAcento, 1);
    EXPECT_GE(grandes, 1);
    EXPECT_GE(mensagens, 1);
    EXPECT_GE(extras, 1);
}

TEST(DemoServidor, ShippedServerListNamesTheDemoServer)
{
    // PROGRAM_DIR is given by the build. The shipped list is a single address that ends in
    // lista.dat.
    const QByteArray lista = Ler(QStringLiteral(PROGRAM_DIR "/Lista.dat"));
    ASSERT_TRUE(lista.endsWith("/lista.dat\r\n")) << lista.constData();
    const auto extra = ListaJogos::Descomprimir(Ler(kSite + QStringLiteral("listaer.dat")));
    ASSERT_TRUE(extra.has_value());
    // The extra list holds full addresses: built for the server that the shipped list names.
    EXPECT_TRUE(extra->startsWith(lista.left(lista.indexOf("/lista.dat")) + "/extra/")) << extra->constData();
}

TEST(DemoServidor, GamesAreZipArchives)
{
    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    if (unzip.isEmpty())
        GTEST_SKIP() << "unzip is not installed: nothing independent to read the archives with";
    TempDir dir;
    ArquivoZip zip;
    zip.Adicionar(QStringLiteral("UM.SMC"), QByteArray(70000, 'u'));
    zip.Adicionar(QStringLiteral("DOIS.TXT"), "dois");
    const QString caminho = dir.write(QStringLiteral("a.zip"), zip.Conteudo());
    for (const QString& arquivo : {caminho, kSite + QStringLiteral("jogos/labirint.zip")}) {
        QProcess teste;
        // "unzip -tq" tests an archive quietly, and exit code 0 means every entry checked out.
        // Both a freshly built archive and a demo game are tested.
        teste.start(unzip, {QStringLiteral("-tq"), arquivo});
        ASSERT_TRUE(teste.waitForFinished(60000));
        EXPECT_EQ(teste.exitCode(), 0) << qPrintable(arquivo) << teste.readAll().constData();
    }
    QProcess extrai;
    // "-p" extracts the named entry to standard output, so the stored content can be compared byte
    // for byte.
    extrai.start(unzip, {QStringLiteral("-p"), caminho, QStringLiteral("DOIS.TXT")});
    ASSERT_TRUE(extrai.waitForFinished(60000));
    EXPECT_EQ(extrai.readAllStandardOutput(), "dois");
}

} // namespace
