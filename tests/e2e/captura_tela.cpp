// Saves a picture of the whole screen that DISPLAY names, for a person to look at a step of an
// end-to-end test: captura_tela FILE.png. Exit status 1 when no picture could be taken.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: captura_tela FILE.png\n");
        return 2;
    }
    // The X server's own pixels, whatever platform the tests run the rest on.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    QScreen* tela = QGuiApplication::primaryScreen();
    const QPixmap foto = tela ? tela->grabWindow(0) : QPixmap();
    if (foto.isNull() || !foto.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "captura_tela: no picture of the screen\n");
        return 1;
    }
    return 0;
}
