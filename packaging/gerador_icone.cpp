// Writes the menu's icon into a hicolor icon theme folder, one PNG per size asked for.
#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>

#include "Figuras.h"

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: gerador_icone <hicolor folder> <icon name> <size>...\n");
        return 2;
    }
    const QString pasta = QString::fromLocal8Bit(argv[1]);
    const QString nome = QString::fromLocal8Bit(argv[2]);
    // Sizes are written in the order given, and the first one that fails ends the run with status
    // 1, keeping the PNGs already written.
    for (int i = 3; i < argc; ++i) {
        bool ok = false;
        const int lado = QString::fromLatin1(argv[i]).toInt(&ok);
        // Both %2 take the size, so folder "h" and size 48 give "h/48x48/apps".
        const QString apps = QStringLiteral("%1/%2x%2/apps").arg(pasta).arg(lado);
        const QString arquivo = QStringLiteral("%1/%2.png").arg(apps, nome);
        // The checks short-circuit, so a size that is not a positive number creates no folder.
        if (!ok || lado <= 0 || !QDir().mkpath(apps) || !menu::Figuras::Icone(lado).save(arquivo, "PNG")) {
            std::fprintf(stderr, "gerador_icone: cannot write %s\n", qPrintable(arquivo));
            return 1;
        }
    }
    return 0;
}
