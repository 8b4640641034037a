#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QRandomGenerator>

#include "GravadorGif.h"

namespace {

QImage Ler(const QByteArray& gif)
{
    QBuffer b;
    b.setData(gif);
    QImageReader leitor(&b, "gif");
    return leitor.read().convertToFormat(QImage::Format_RGB32);
}

// An image of at most 256 colours, from a function of the position giving a palette index.
template <typename F>
QImage Paleta(int largura, int altura, int cores, F indice)
{
    QImage img(largura, altura, QImage::Format_RGB32);
    for (int y = 0; y < altura; ++y)
        for (int x = 0; x < largura; ++x) {
            const int i = indice(x, y) % cores;
            img.setPixel(x, y, qRgb(i, 255 - i, (i * 37) & 0xFF));
        }
    return img;
}

TEST(GravadorGif, QtReadsBackEveryPixel)
{
    QRandomGenerator gerador(7);
    struct Caso {
        const char* descricao;
        QImage imagem;
    } casos[] = {
        {"one pixel", Paleta(1, 1, 1, [](int, int) { return 0; })},
        {"two colours, odd size", Paleta(7, 3, 2, [](int x, int y) { return x + y; })},
        // Random pixels fill the code table over and over: every clear code is exercised.
        {"noise of 256 colours", Paleta(300, 200, 256, [&](int, int) { return int(gerador.bounded(256)); })},
        // One colour: long strings, codes up to 12 bits without a clear.
        {"a single colour", Paleta(1000, 700, 1, [](int, int) { return 0; })},
        {"stripes", Paleta(640, 480, 17, [](int x, int y) { return x / 3 + y; })},
    };
    for (const Caso& c : casos) {
        const QImage lida = Ler(GravadorGif::Codificar(c.imagem));
        ASSERT_EQ(lida.size(), c.imagem.size()) << c.descricao;
        EXPECT_EQ(lida, c.imagem.convertToFormat(QImage::Format_RGB32)) << c.descricao;
    }
}

TEST(GravadorGif, ManyColoursComeBackClose)
{
    QImage degrade(256, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 256; ++x)
            degrade.setPixel(x, y, qRgb(x, y * 4, 255 - x));
    const QImage lida = Ler(GravadorGif::Codificar(degrade));
    ASSERT_EQ(lida.size(), degrade.size());
    int pior = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 256; ++x) {
            const QRgb a = degrade.pixel(x, y), b = lida.pixel(x, y);
            pior = std::max({pior, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                             std::abs(qBlue(a) - qBlue(b))});
        }
    EXPECT_LE(pior, 51); // a 6-level colour cube: never more than one step off
}

} // namespace
