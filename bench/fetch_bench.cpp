// The downloader's game list of 10,000 and of 100,000 games against a 10,000-game menu, from the last
// byte received to a usable list, over the real link to a menu stand-in process: ten times the games
// should cost at most twelve times the time.
//   bench_fetch              runs the measurement (it starts the stand-in itself)
//   bench_fetch --menu N     the stand-in: a menu link holding N names; prints its argument, ends with stdin
//   bench_fetch --milhao     a list of 1,000,000 games with names of 200 bytes (as long as fits the list's
//                            256 MiB cap), all offered: the time and the peak memory, in a process of its own
//   bench_fetch --milhao-um BYTES   one of those runs
#include <QApplication>
#include <QProcess>
#include <QSet>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <memory>
#include <utility>

#include "Ansi.h"
#include "Download/Form1.h"
#include "Download/Form2.h"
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

/// A started downloader window in a folder of its own whose only server accepts the list request and
/// never answers: each measurement hands the list over itself.
struct Bancada {
    explicit Bancada(const QString& argumento = QString())
    {
        // Before the program reads its settings.
        qputenv("XDG_CONFIG_HOME", (Pasta + QStringLiteral(".config")).toUtf8());
        mudo.listen(QHostAddress::LocalHost, 0);
        GravarArquivo(Pasta + QStringLiteral("Lista.dat"),
                      QStringLiteral("http://127.0.0.1:%1/lista.dat\r\n").arg(mudo.serverPort()).toLatin1());
        P = std::make_unique<fetch::Programa>(caixas);
        P->PastaPrograma = Pasta;
        P->Argumentos = argumento;
        Janela = std::make_unique<fetch::Form1>(*P);
        Pronta = Janela->Form_Load();
        Janela->Timer2->stop();
    }

    QTemporaryDir dir;
    const QString Pasta = dir.path() + QLatin1Char('/');
    QTcpServer mudo;
    SemCaixas caixas;
    std::unique_ptr<fetch::Programa> P;
    std::unique_ptr<fetch::Form1> Janela;
    bool Pronta = false;
};

double Medir(const QString& argumento, int jogos, int vezes, Faixa& faixa)
{
    Bancada bancada(argumento);
    if (!bancada.Pronta)
        return -1;
    fetch::Form1& janela = *bancada.Janela;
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

// The compressed list of one million games whose names have this many bytes, into a file.
int GerarMilhao(int bytes, const QString& arquivo)
{
    QByteArray texto;
    texto.reserve(qsizetype(1000000) * (bytes + 80));
    for (int i = 0; i < 1000000; ++i) {
        const QByteArray numero = QByteArray::number(i);
        texto += '0' + QByteArray(bytes - numero.size(), 'j') + numero + "=TAM|1|CRC|1|URL|/r/j" + numero + ".zip|DOS|j" + numero
                 + "|\r\n";
    }
    return GravarArquivo(arquivo, ListaJogos::Comprimir(texto)) == 1 ? 0 : 1;
}

// That list unpacked and listed with no menu linked, made by another process so that the peak
// measured is the downloader's own.
int Milhao(int bytes)
{
    Bancada bancada;
    if (!bancada.Pronta
        || QProcess::execute(QCoreApplication::applicationFilePath(),
                             {QStringLiteral("--gerar"), QString::number(bytes), bancada.Pasta + QStringLiteral("lista.z")})
               != 0)
        return 1;
    QByteArray lista = LerArquivo(bancada.Pasta + QStringLiteral("lista.z"));
    fetch::Form1& janela = *bancada.Janela;
    rusage antes{};
    getrusage(RUSAGE_SELF, &antes);
    janela.Buffer = std::exchange(lista, QByteArray());
    const auto t0 = std::chrono::steady_clock::now();
    janela.ProcessarLista();
    const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    rusage depois{};
    getrusage(RUSAGE_SELF, &depois);
    // The rows hold no text: the search reads every title from the list's bytes.
    fetch::Form2 busca(*janela.List1, bancada.P->Traducao, bancada.caixas);
    busca.show();
    busca.Text1->setText(QStringLiteral("99999"));
    const auto b0 = std::chrono::steady_clock::now();
    busca.Command1->click();
    const double b = std::chrono::duration<double>(std::chrono::steady_clock::now() - b0).count();
    std::printf("1,000,000 games, names of %d bytes: %lld offered in %.1f s, peak %.0f MB (%.0f MB before the list); "
                "a search over them in %.1f s (%d results)\n",
                bytes, qint64(janela.List1->count()), t, depois.ru_maxrss / 1024.0, antes.ru_maxrss / 1024.0, b,
                busca.List1->count());
    return janela.ListaPronta ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && QByteArray(argv[1]) == "--menu")
        return Menu(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--gerar")
        return GerarMilhao(QByteArray(argv[2]).toInt(), QString::fromLocal8Bit(argv[3]));
    if (argc >= 2 && QByteArray(argv[1]).startsWith("--milhao")) {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        if (argc == 3) {
            QApplication app(argc, argv);
            return Milhao(QByteArray(argv[2]).toInt());
        }
        // Each run in a process of its own: a peak is a process's whole life.
        int r = 0;
        for (const char* bytes : {"200"})
            r |= QProcess::execute(QString::fromLocal8Bit(argv[0]), {QStringLiteral("--milhao-um"), QString::fromLatin1(bytes)});
        return r;
    }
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
