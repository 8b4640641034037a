// The menu's list for 1,000 against 10,000 game files, over a database of 10,000 records: ten times
// the games should cost at most twelve times the time.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <limits>

#include "Ansi.h"
#include "Faixa.h"
#include "FileDialogs.h"
#include "Form1.h"
#include "MessageBoxes.h"
#include "Programa.h"

namespace {

// The database always has 10,000 records; only the number of files in Roms/ changes between runs.
constexpr int kRegistros = 10000;

// Answers OK to every message without showing anything, so no box blocks a timed run.
class SemCaixas final : public MessageBoxes {
public:
    Resposta Mostrar(QWidget*, const QString&, Botoes, Icone, const QString&) override { return Resposta::OK; }
};

// Both dialogs return an empty path at once without showing a window.
class SemDialogos final : public FileDialogs {
public:
    QString Abrir(QWidget*, const QString&, const QString&, const QString&, const QList<Filtro>&) override { return {}; }
    QString Salvar(QWidget*, const QString&, const QString&, const QString&, const QString&, const QList<Filtro>&) override
    {
        return {};
    }
};

// CLOCK_THREAD_CPUTIME_ID counts only the calling thread, so work done on other threads is not
// included in the processor figure.
double Processador()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct Tempo {
    double parede = std::numeric_limits<double>::max();
    double processador = std::numeric_limits<double>::max();
    Faixa paredes; // every run's wall time
};

// A program folder with the database and `jogos` files in Roms/.
void Preparar(const QString& pasta, int jogos)
{
    QDir().mkpath(pasta + QStringLiteral("Roms"));
    QByteArray dat;
    for (int i = 0; i < kRegistros; ++i)
        dat += Ansi::Codificar(QStringLiteral("|JOGO%1=Título número %2 do catálogo|").arg(i, 5, 10, QLatin1Char('0')).arg(i));
    QFile f(pasta + QStringLiteral("vartonex.dat"));
    if (f.open(QIODevice::WriteOnly))
        f.write(dat);
    // Half the files are in the database, spread over it; the rest show under their own names.
    for (int i = 0; i < jogos; ++i) {
        // Even i maps to (i × 7) mod 10,000; for example, i = 4 gives jogo00028.zip and i = 1430
        // gives jogo00010.zip. Because 7 shares no factor with 10,000, the even indices never
        // produce the same name twice. Odd i gives names like avulso1.smc.
        const QString nome = i % 2 == 0 ? QStringLiteral("jogo%1.zip").arg((i * 7) % kRegistros, 5, 10, QLatin1Char('0'))
                                        : QStringLiteral("avulso%1.smc").arg(i);
        QFile rom(pasta + QStringLiteral("Roms/") + nome);
        if (rom.open(QIODevice::WriteOnly))
            rom.write("R", 1);
    }
}

Tempo Medir(int jogos, int vezes)
{
    QTemporaryDir dir;
    const QString pasta = dir.path() + QLatin1Char('/');
    // This is set before Programa is built, so each measurement reads and writes settings in its
    // own temporary folder.
    qputenv("XDG_CONFIG_HOME", (pasta + QStringLiteral(".config")).toUtf8());
    Preparar(pasta, jogos);
    SemCaixas caixas;
    SemDialogos dialogos;
    menu::Programa p(caixas, dialogos);
    p.PastaPrograma = pasta;
    p.RomDir = pasta + QStringLiteral("Roms/");
    p.SaveDir = pasta + QStringLiteral("Saves/");
    p.ImgDir = pasta + QStringLiteral("Imgs/");
    // The database is loaded once. Every run below then calls CarregarLista(false) on the same
    // window, and only that call is timed.
    p.DAT().Carregar();
    menu::Form1 janela(p);
    Tempo melhor;
    for (int i = 0; i < vezes; ++i) {
        const double c0 = Processador();
        const auto t0 = std::chrono::steady_clock::now();
        janela.CarregarLista(false);
        const double parede = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        melhor.parede = std::min(melhor.parede, parede);
        melhor.paredes.Somar(parede);
        melhor.processador = std::min(melhor.processador, Processador() - c0);
    }
    std::printf("CarregarLista, %5d files, %d records: %.1f ms wall, best of %d (spread %.1f-%.1f ms), %.1f ms processor "
                "(%d entries)\n", jogos, kRegistros, melhor.parede * 1000, vezes, melhor.paredes.min * 1000,
                melhor.paredes.max * 1000, melhor.processador * 1000, janela.List1->count());
    return melhor;
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The smaller set gets seven runs and the larger one five; each ratio uses the best of each.
    const Tempo mil = Medir(1000, 7);
    const Tempo dezMil = Medir(10000, 5);
    // The headline ratio uses thread processor time, which other programs on the machine do not
    // stretch.
    const double razao = dezMil.processador / mil.processador;
    std::printf("list ratio (10,000 files / 1,000 files): %.2f by processor time, %.2f by wall time %s (goal: at most 12)\n",
                razao, dezMil.parede / mil.parede, FaixaRazao(dezMil.paredes, mil.paredes).c_str());
    return 0;
}
