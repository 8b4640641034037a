// The downloader's game list of 10,000 and of 100,000 games against a 10,000-game menu, from the last
// byte received to a usable list, over the real link to a menu stand-in process: ten times the games
// should cost at most twelve times the time.
//   bench_fetch              runs the measurement (it starts the stand-in itself)
//   bench_fetch --menu N     the stand-in: a menu link holding N names; prints its argument, ends with stdin
#include <QApplication>
#include <QProcess>
#include <QSet>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>

#include "Ansi.h"
#include "Download/Form1.h"
#include "Faixa.h"
#include "Download/Programa.h"
#include "ListaJogos.h"
#include "MenuLink.h"
#include "MessageBoxes.h"
#include "mod_Arquivos.h"

namespace {

constexpr int kMenu = 10000;

class SemCaixas final : public MessageBoxes {
public:
    Resposta Mostrar(QWidget*, const QString&, Botoes, Icone, const QString&) override { return Resposta::OK; }
};

QString Nome(int i)
{
    return QStringLiteral("Jogo número %1 do servidor").arg(i, 6, 10, QLatin1Char('0'));
}

// The menu holds every tenth game of the longer list: both lists have the same share in the library.
int Menu(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int n = QByteArray(argv[2]).toInt();
    QSet<QString> nomes;
    for (int i = 0; i < n; ++i)
        nomes.insert(Nome(10 * i).toCaseFolded());
    MenuLink link({[] {}, [] {}, [&nomes](const QString& nome) { return nomes.contains(nome.toCaseFolded()); }});
    if (!link.Escutar())
        return 1;
    std::printf("%s\n", qPrintable(link.Argumento()));
    std::fflush(stdout);
    QSocketNotifier entrada(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&entrada, &QSocketNotifier::activated, &app, [&] {
        char c;
        if (::read(STDIN_FILENO, &c, 1) <= 0)
            app.quit();
    });
    return app.exec();
}

QByteArray Lista(int jogos)
{
    QString texto;
    for (int i = 0; i < jogos; ++i)
        texto += ListaJogos::LinhaJogo(Nome(i), 524288, QStringLiteral("-873187034"), QStringLiteral("/img/j.gif"),
                                       QStringLiteral("/roms/j%1.zip").arg(i), QStringLiteral("j%1").arg(i));
    return ListaJogos::Comprimir(Ansi::Codificar(texto));
}

double Medir(const QString& argumento, int jogos, int vezes, Faixa& faixa)
{
    QTemporaryDir dir;
    const QString pasta = dir.path() + QLatin1Char('/');
    qputenv("XDG_CONFIG_HOME", (pasta + QStringLiteral(".config")).toUtf8());
    // A server that accepts the list request and never answers: the list is handed over below.
    QTcpServer mudo;
    mudo.listen(QHostAddress::LocalHost, 0);
    GravarArquivo(pasta + QStringLiteral("Lista.dat"),
                  QStringLiteral("http://127.0.0.1:%1/lista.dat\r\n").arg(mudo.serverPort()).toLatin1());
    SemCaixas caixas;
    fetch::Programa p(caixas);
    p.PastaPrograma = pasta;
    p.Argumentos = argumento;
    fetch::Form1 janela(p);
    if (!janela.Form_Load())
        return -1;
    janela.Timer2->stop();
    const QByteArray lista = Lista(jogos);
    double melhor = std::numeric_limits<double>::max();
    qsizetype listados = 0;
    for (int i = 0; i < vezes; ++i) {
        janela.List1->clear();
        janela.Jogos.clear();
        janela.Buffer = lista;
        const auto t0 = std::chrono::steady_clock::now();
        janela.ProcessarLista();
        const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        melhor = std::min(melhor, t);
        faixa.Somar(t);
        listados = janela.Jogos.size();
        if (!janela.ListaPronta)
            return -1;
    }
    std::printf("game list, %6d games against a %d-game menu: %.1f ms wall, best of %d (spread %.1f-%.1f ms) (%lld listed)\n",
                jogos, kMenu, melhor * 1000, vezes, faixa.min * 1000, faixa.max * 1000, qint64(listados));
    return melhor;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && QByteArray(argv[1]) == "--menu")
        return Menu(argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QProcess menu;
    menu.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--menu"), QString::number(kMenu)});
    if (!menu.waitForStarted() || !menu.waitForReadyRead(10000)) {
        std::fprintf(stderr, "the menu stand-in did not start\n");
        return 1;
    }
    const QString argumento = QString::fromLatin1(menu.readLine()).trimmed();

    Faixa fDez, fCem;
    const double dezMil = Medir(argumento, 10000, 9, fDez);
    const double cemMil = Medir(argumento, 100000, 5, fCem);
    menu.closeWriteChannel();
    menu.waitForFinished(5000);
    if (dezMil <= 0 || cemMil <= 0) {
        std::fprintf(stderr, "the list was not processed\n");
        return 1;
    }
    std::printf("list ratio (100,000 games / 10,000 games): %.2f by wall time %s (goal: at most 12)\n", cemMil / dezMil,
                FaixaRazao(fCem, fDez).c_str());
    return 0;
}
