#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "Form1.h"
#include "MenuFixture.h"

// Readable failures for paths.
static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

using menu::Form1;

// A GIF of one pixel.
const QByteArray kGif1x1 = QByteArray::fromHex("47494638396101000100800000000000ffffff2c00000000010001000002024401003b");

// A hand-edited (or hostile) vartonex.dat names the picture of each game by its title: a title that
// cannot name a file right in ImgDir never opens a picture, not even one planted where it points.
TEST(Form1, TituloNuncaAbreFiguraForaDeImgDir)
{
    MenuFixture m;
    m.Configurar();
    const struct {
        const char* curto;
        QString titulo;
        const char* plantada; // where a picture for it is planted, from the program folder
    } casos[] = {
        {"FORA", QStringLiteral("../fora"), "fora.gif"},
        {"SUB", QStringLiteral("a/b"), "Imgs/a/b.gif"},
        {"INV", QStringLiteral("a\\b"), "Imgs/a/b.gif"},
        {"UNID", QStringLiteral("C:\\x"), "Imgs/C:/x.gif"},
        {"TAB", QStringLiteral("x\ty"), "Imgs/x\ty.gif"},
        {"DEL", QStringLiteral("x") + QChar(0x7F), "Imgs/x\x7F.gif"},
        {"PONTOS", QStringLiteral(".."), "Imgs/...gif"},
    };
    QString dat = QStringLiteral("|");
    for (const auto& c : casos) {
        dat += QString::fromLatin1(c.curto) + QLatin1Char('=') + c.titulo + QLatin1Char('|');
        m.Rom(QString::fromLatin1(c.curto).toLower() + QStringLiteral(".zip"));
        QDir().mkpath(QFileInfo(m.dir.file(QString::fromUtf8(c.plantada))).absolutePath());
        m.dir.write(QString::fromUtf8(c.plantada), kGif1x1);
    }
    m.Dat(dat + QStringLiteral("BOA=Boa|"));
    m.Rom(QStringLiteral("boa.zip"));
    m.dir.write(QStringLiteral("Imgs/Boa.gif"), kGif1x1);
    Form1 f(m.P);
    ASSERT_TRUE(f.Form_Load());

    int listados = 0;
    for (const auto& c : casos) {
        const int jogo = f.ProcurarJogo(c.titulo);
        if (jogo < 0)
            continue; // not listed at all: nothing to show
        ++listados;
        EXPECT_EQ(f.ArquivoFigura(jogo), QString()) << c.curto;
        f.SelecionarLinha(f.ProcurarLinha(c.titulo));
        EXPECT_TRUE(f.Image1->pixmap().toImage() == f.Picture1->pixmap().toImage()) << c.curto << ": the default picture";
    }
    EXPECT_GE(listados, 5);
    EXPECT_EQ(f.ArquivoFigura(f.ProcurarJogo(QStringLiteral("Boa"))), m.P.ImgDir + QStringLiteral("Boa.gif"));
}

} // namespace
