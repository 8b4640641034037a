// One download of a game through the downloader's real window and engine, as the user starts it:
// the list from the server, every game selected, the download button; timed from the button to the
// window's close, so the checksum of the finished file and its rename are inside.
//   bench_download --site FOLDER MIB      writes a game of MIB MiB and the list naming it (lista.dat)
//   bench_download --engine URL FOLDER    downloads from the list at URL into the program folder
//                                         FOLDER; prints the seconds
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTimer>

#include <cstdio>

#include "Ansi.h"
#include "Download/Form1.h"
#include "Download/Programa.h"
#include "ListaJogos.h"
#include "MessageBoxes.h"
#include "cls_CRC.h"

namespace {

class Caixas final : public MessageBoxes {
public:
    QStringList textos;
    Resposta Mostrar(QWidget*, const QString& texto, Botoes, Icone, const QString&) override
    {
        textos.append(texto);
        return Resposta::OK;
    }
};

int Site(const QString& pasta, qint64 mib)
{
    QDir().mkpath(pasta + QStringLiteral("/roms"));
    const QString rom = pasta + QStringLiteral("/roms/grande.zip");
    QFile f(rom);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    QByteArray bloco(1 << 20, Qt::Uninitialized);
    for (qint64 i = 0; i < mib; ++i) {
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(bloco.data()), bloco.size() / 4);
        if (f.write(bloco) != bloco.size())
            return 1;
    }
    f.close();
    const QString linha = ListaJogos::LinhaJogo(QStringLiteral("Jogo Grande"), mib << 20, cls_CRC::Texto(*cls_CRC().CRC2(rom)),
                                                QString(), QStringLiteral("/roms/grande.zip"), QStringLiteral("grande"));
    QFile lista(pasta + QStringLiteral("/lista.dat"));
    return lista.open(QIODevice::WriteOnly | QIODevice::Truncate)
                   && lista.write(ListaJogos::Comprimir(Ansi::Codificar(linha))) > 0
               ? 0
               : 1;
}

int Engine(int argc, char** argv, const QString& url, const QString& pasta)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    qputenv("XDG_CONFIG_HOME", (pasta + QStringLiteral("/.config")).toUtf8());
    QDir().mkpath(pasta);
    QFile servidores(pasta + QStringLiteral("/Lista.dat"));
    if (!servidores.open(QIODevice::WriteOnly | QIODevice::Truncate) || servidores.write((url + QStringLiteral("\r\n")).toLatin1()) <= 0)
        return 1;
    servidores.close();

    Caixas caixas;
    fetch::Programa p(caixas);
    p.PastaPrograma = pasta + QLatin1Char('/');
    fetch::Form1 janela(p);
    QElapsedTimer relogio;
    double segundos = -1;
    QObject::connect(&janela, &fetch::Form1::Descarregado, &app, [&] {
        segundos = relogio.nsecsElapsed() / 1e9;
        app.quit();
    });
    if (!janela.Form_Load())
        return 1;
    janela.show();
    QTimer usuario;
    QObject::connect(&usuario, &QTimer::timeout, &app, [&] {
        if (!janela.ListaPronta || !janela.Command1->isEnabled())
            return;
        usuario.stop();
        janela.List1->selectAll();
        relogio.start();
        janela.Command1->click();
    });
    usuario.start(5);
    app.exec();
    if (caixas.textos != QStringList{QStringLiteral("Downloads completados.")}) {
        std::fprintf(stderr, "bench_download: %s\n", qPrintable(caixas.textos.join(QLatin1Char('|'))));
        return 1;
    }
    std::printf("%.3f\n", segundos);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && QByteArray(argv[1]) == "--site")
        return Site(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toLongLong());
    if (argc == 4 && QByteArray(argv[1]) == "--engine")
        return Engine(argc, argv, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    std::fprintf(stderr, "usage: bench_download --site FOLDER MIB | --engine URL FOLDER\n");
    return 2;
}
