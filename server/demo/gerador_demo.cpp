// Lays out the demo game server's folder: made-up games (zip archives holding a made-up cartridge
// image), their pictures drawn here as GIF files, a page for the downloader's panel and the titles that
// vartolist puts in the list (server/demo/listas writes the lists).
//   <folder>/site/jogos/*.zip, site/imagens/<title>.gif, site/extra/*.zip, site/novidades.htm
//   <folder>/titulos.txt (UTF-8, SHORTNAME=Title)
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QRandomGenerator>

#include <cmath>
#include <cstdio>

#include "ArquivoZip.h"
#include "GravadorGif.h"

namespace {

enum class Figura { Nenhuma, Sol, Casa, Montanha, Estrela, Ondas, Grade, Robo, Labirinto };

// One demo game: its file name, its title, its picture and the colours that picture uses.
struct Jogo {
    const char* arquivo; // in site/jogos/, without .zip
    const char* titulo;
    Figura figura;
    int kib; // size of the cartridge image
    // Sky and ground colours of the picture; they are not used when figura is Nenhuma, since no
    // picture is drawn then.
    QRgb ceu;
    QRgb chao;
};

// Large enough to watch a rate-limited transfer, small enough for a quick build.
constexpr int kGrande = 6 * 1024;

// The "pesca" game has no picture, so no GIF is written for it. The blank in "sapo pula" stays in
// its zip name and in its titulos.txt line ("SAPO PULA=Sapo Pulador"), but not in the cartridge
// name inside the zip, which is SAPOPULA.SMC.
const Jogo kJogos[] = {
    {"fazenda", "Fazenda Feliz", Figura::Casa, 96, qRgb(120, 190, 240), qRgb(90, 160, 60)},
    {"robo", "Robô Ferreiro", Figura::Robo, 128, qRgb(70, 70, 90), qRgb(150, 110, 60)},
    {"tartarug", "Corrida das Tartarugas", Figura::Sol, 160, qRgb(250, 200, 120), qRgb(200, 170, 90)},
    {"castelo", "Castelo de Açúcar", Figura::Montanha, 192, qRgb(240, 170, 210), qRgb(250, 250, 250)},
    {"pesca", "Pesca no Lago", Figura::Nenhuma, 112, 0, 0},
    {"nave", "Nave Vagalume", Figura::Estrela, 144, qRgb(20, 20, 60), qRgb(40, 40, 80)},
    {"labirint", "Labirinto Sem Fim", Figura::Labirinto, kGrande, qRgb(40, 110, 70), qRgb(30, 60, 40)},
    {"ilha", "Ilha dos Pássaros", Figura::Ondas, 176, qRgb(140, 210, 250), qRgb(40, 110, 200)},
    {"sapo pula", "Sapo Pulador", Figura::Sol, 80, qRgb(180, 230, 150), qRgb(60, 140, 70)},
    {"xadrez", "Xadrez do Vovô", Figura::Grade, 64, qRgb(200, 180, 150), qRgb(90, 60, 40)},
};

// An extra-list game: the downloader names it after its file, "_" read as a blank.
const char* const kExtra = "Jardim_Secreto";

// Fills kib KiB with pseudo-random words from a generator seeded by the name's hash. It then
// writes the name, cut or blank-padded to 21 UTF-8 bytes, at 0x7FC0: "Fazenda Feliz" takes 13
// bytes plus 8 blanks. The smallest game, 64 KiB, still reaches past 0x7FC0 + 21.
QByteArray Cartucho(const QString& nome, int kib)
{
    QByteArray b(qsizetype(kib) * 1024, '\0');
    QRandomGenerator gerador(qHash(nome));
    // The size is a multiple of 1024, so size / 4 words cover every byte.
    gerador.fillRange(reinterpret_cast<quint32*>(b.data()), b.size() / 4);
    const QByteArray titulo = nome.toUtf8().left(21).leftJustified(21, ' ');
    b.replace(0x7FC0, titulo.size(), titulo); // where a cartridge keeps its internal name
    return b;
}

// Packs one file into a one-entry zip at caminho; false when the file cannot be opened or fully
// written.
bool GravarZip(const QString& caminho, const QString& interno, const QByteArray& dados)
{
    ArquivoZip zip;
    zip.Adicionar(interno, dados);
    const QByteArray bytes = zip.Conteudo();
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Flat colours and unsmoothed text, so the picture keeps its exact colours in a GIF palette.
QImage Desenho(const Jogo& j)
{
    // Pictures are 240 by 208 pixels; the ground band starts at y = 140 and the title band at y =
    // 168.
    constexpr int L = 240, A = 208;
    QImage img(L, A, QImage::Format_RGB32);
    img.fill(j.ceu);
    QPainter g(&img);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(j.chao));
    g.drawRect(0, 140, L, A - 140);
    // The highlight contrasts with the sky: on a light sky it is the ground colour darkened, on a
    // dark sky a fixed yellow.
    const QColor destaque = QColor(j.ceu).lightness() > 128 ? QColor(j.chao).darker(160) : QColor(250, 230, 90);
    g.setBrush(destaque);
    switch (j.figura) {
    case Figura::Sol:
        g.drawEllipse(QPoint(170, 80), 34, 34);
        break;
    case Figura::Casa:
        g.drawRect(70, 90, 100, 60);
        g.drawPolygon(QPolygon({QPoint(60, 92), QPoint(120, 45), QPoint(180, 92)}));
        break;
    case Figura::Montanha:
        g.drawPolygon(QPolygon({QPoint(20, 150), QPoint(90, 50), QPoint(160, 150)}));
        g.drawPolygon(QPolygon({QPoint(110, 150), QPoint(170, 70), QPoint(230, 150)}));
        break;
    case Figura::Estrela: {
        QPolygon estrela;
        for (int i = 0; i < 10; ++i) {
            // Ten points alternate between radius 44 and radius 18, π/5 apart, starting straight
            // up: i = 0 gives (120, 46).
            const double r = (i % 2 ? 18 : 44), a = 3.14159265 * (i / 5.0 - 0.5);
            estrela << QPoint(120 + int(r * std::cos(a)), 90 + int(r * std::sin(a)));
        }
        g.drawPolygon(estrela);
        break;
    }
    case Figura::Ondas:
        for (int x = 0; x < L; x += 40)
            g.drawEllipse(QPoint(x + 20, 150), 24, 10);
        g.drawEllipse(QPoint(120, 95), 40, 22);
        break;
    case Figura::Grade:
        // A 6 by 4 checkerboard of 24 by 22 cells, with only the cells where x + y is even filled.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x)
                if ((x + y) % 2 == 0)
                    g.drawRect(48 + x * 24, 52 + y * 22, 24, 22);
        break;
    case Figura::Robo:
        g.drawRect(85, 40, 70, 50);
        g.drawRect(75, 96, 90, 50);
        g.drawRect(118, 28, 4, 12);
        g.setBrush(QColor(j.ceu));
        g.drawRect(100, 55, 12, 12);
        g.drawRect(128, 55, 12, 12);
        break;
    case Figura::Labirinto:
        // Five nested rectangles, alternately highlight and sky, each 14 pixels further in: i = 0
        // spans (32, 6) to (208, 154).
        for (int i = 0; i < 5; ++i) {
            const int m = 12 + i * 14;
            g.setBrush(i % 2 ? QColor(j.ceu) : destaque);
            g.drawRect(QRect(QPoint(m + 20, m - 6), QPoint(220 - m, 166 - m)));
        }
        g.setBrush(QColor(j.ceu));
        // A sky-coloured bar from the top cuts an opening through the rings.
        g.drawRect(116, 20, 8, 70);
        break;
    case Figura::Nenhuma:
        break;
    }
    g.setBrush(QColor(20, 20, 20));
    g.drawRect(0, 168, L, 40);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(17);
    // Without antialiasing the text adds no in-between shades, only white on the dark band.
    f.setStyleStrategy(QFont::NoAntialias);
    g.setFont(f);
    g.setPen(QColor(255, 255, 255));
    // Centred and wrapped, so a long title takes two lines within the 40-pixel band.
    g.drawText(QRect(4, 168, L - 8, 40), Qt::AlignCenter | Qt::TextWordWrap, QString::fromUtf8(j.titulo));
    return img;
}

// The page shown in the downloader's panel, written as site/novidades.htm.
const char* const kPagina = R"(<html><head><meta charset="utf-8"><title>Servidor de demonstração</title></head>
<body>
<h2>Servidor de demonstração do Vartonex</h2>
<p>Os jogos deste servidor foram feitos para mostrar o downloader: cartuchos inventados, figuras desenhadas
pelo próprio projeto.</p>
<p>O <b>Labirinto Sem Fim</b> é maior e chega devagar, para se ver a barra de progresso; interrompa-o e
baixe de novo, e ele continua de onde parou.</p>
<p>Jogos com * vêm da lista extra: não foram testados.</p>
</body></html>
)";

bool Escrever(const QString& caminho, const QByteArray& bytes)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform lets the generator draw without a display, unless the caller already
    // chose a platform.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Checked after QGuiApplication is built, because it takes its own options out of argc and
    // argv.
    if (argc != 2) {
        std::fprintf(stderr, "usage: gerador_demo <folder>\n");
        return 2;
    }
    const QDir pasta(QString::fromLocal8Bit(argv[1]));
    const QString site = pasta.absoluteFilePath(QStringLiteral("site"));
    // mkpath also creates the folder and site themselves; any failure ends with exit code 1.
    for (const char* sub : {"jogos", "imagens", "extra"}) {
        if (!QDir().mkpath(site + QLatin1Char('/') + QLatin1String(sub)))
            return 1;
    }
    QByteArray titulos = "# Títulos dos jogos do servidor de demonstração: NOMECURTO=Título\n";
    for (const Jogo& j : kJogos) {
        const QString arquivo = QString::fromUtf8(j.arquivo);
        const QString titulo = QString::fromUtf8(j.titulo);
        if (!GravarZip(site + QStringLiteral("/jogos/") + arquivo + QStringLiteral(".zip"),
                       arquivo.toUpper().remove(QLatin1Char(' ')) + QStringLiteral(".SMC"), Cartucho(titulo, j.kib)))
            return 1;
        // The picture is named after the title, as in site/imagens/Fazenda Feliz.gif.
        if (j.figura != Figura::Nenhuma
            && !GravadorGif::Gravar(Desenho(j), site + QStringLiteral("/imagens/") + titulo + QStringLiteral(".gif")))
            return 1;
        // One line per game, with the short name upper-cased: "FAZENDA=Fazenda Feliz".
        titulos += arquivo.toUpper().toUtf8() + '=' + titulo.toUtf8() + '\n';
    }
    const QString extra = QString::fromLatin1(kExtra);
    // The extra game gets its zip (holding JARDIM.SMC, 72 KiB) but no picture and no titles line.
    // The three writes stop at the first one that fails.
    if (!GravarZip(site + QStringLiteral("/extra/") + extra + QStringLiteral(".zip"), QStringLiteral("JARDIM.SMC"),
                   Cartucho(extra, 72))
        || !Escrever(site + QStringLiteral("/novidades.htm"), kPagina)
        || !Escrever(pasta.absoluteFilePath(QStringLiteral("titulos.txt")), titulos))
        return 1;
    return 0;
}
