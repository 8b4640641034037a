// The search window's search over 10,000 and over 100,000 entries of the downloader's list: ten
// times the entries should cost at most twelve times the time, and 100,000 well under a second.
#include <QApplication>
#include <QListWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>

#include "Ansi.h"
#include "Download/Form2.h"
#include "Download/RegistroJogo.h"
#include "Faixa.h"
#include "ListaJogos.h"
#include "MessageBoxes.h"
#include "mod_Traducao.h"

namespace {

class SemCaixas final : public MessageBoxes {
public:
    Resposta Mostrar(QWidget*, const QString&, Botoes, Icone, const QString&) override { return Resposta::OK; }
};

// Titles of mixed case and accents; one in ten holds the text searched for.
QStringList Titulos(int quantos)
{
    // These are twelve parts. Each title is partes[i % 12] followed by partes[(i / 12) % 12]. For
    // example, i = 3 gives "Corrida Super AÇÃO 3" and i = 13 gives "Mega Mega da Ação 13", since i
    // % 20 picks between the two suffixes.
    static const char* const partes[] = {"Super", "Mega", "Aventura", "Corrida", "Futebol", "Ninja", "Dragão",
                                         "Guerreiro", "Castelo", "Estrela", "Espaço", "Lenda"};
    QStringList t;
    t.reserve(quantos);
    for (int i = 0; i < quantos; ++i) {
        QString titulo = QString::fromUtf8(partes[i % 12]) + QLatin1Char(' ') + QString::fromUtf8(partes[(i / 12) % 12]);
        if (i % 10 == 3)
            titulo += i % 20 == 3 ? QStringLiteral(" AÇÃO") : QStringLiteral(" da Ação");
        t.append(titulo + QStringLiteral(" %1").arg(i));
    }
    return t;
}

double Medir(int entradas, int vezes, Faixa& faixa)
{
    QListWidget principal;
    principal.setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Uniform item sizes let the view size rows without asking each one for its text.
    principal.setUniformItemSizes(true);
    // Rows as the downloader makes them: each reads its title from the list's bytes when asked.
    QString texto;
    for (const QString& titulo : Titulos(entradas))
        texto += ListaJogos::LinhaJogo(titulo, 1, QStringLiteral("1"), QString(), QStringLiteral("/r.zip"), QStringLiteral("r"));
    const QByteArray lista = Ansi::Codificar(texto);
    // The encoded list is split at each \r\n; each row gets the start offset and the length
    // without the terminator. A tail with no \r\n gets no row.
    for (qsizetype p = 0, fim; (fim = lista.indexOf("\r\n", p)) >= 0; p = fim + 2)
        principal.addItem(new fetch::ItemJogo({lista, p, fim - p, false}));
    mod_Traducao traducao(mod_Traducao::Programa::Downloader);
    SemCaixas caixas;
    fetch::Form2 janela(principal, traducao, caixas);
    janela.show();
    // The search text is set once in lowercase with accents, and each run clicks the same search
    // again.
    janela.Text1->setText(QStringLiteral("ação"));
    double melhor = std::numeric_limits<double>::max();
    for (int i = 0; i < vezes; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        janela.Command1->click();
        const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        melhor = std::min(melhor, t);
        faixa.Somar(t);
    }
    std::printf("search over %7d entries: %.1f ms wall, best of %d (spread %.1f-%.1f ms) (%lld results)\n", entradas,
                melhor * 1000, vezes, faixa.min * 1000, faixa.max * 1000,
                static_cast<long long>(janela.List1->count()));
    return melhor;
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Faixa fDez, fCem;
    // The smaller list gets seven runs and the larger one five; each Faixa collects every run's
    // wall time for its side.
    const double dezMil = Medir(10000, 7, fDez);
    const double cemMil = Medir(100000, 5, fCem);
    // The ratio uses the best times, and the spread runs from the fastest 100,000 run over the
    // slowest 10,000 run to the slowest over the fastest.
    std::printf("search ratio (100,000 / 10,000 entries): %.2f by wall time %s (goal: at most 12); 100,000 in %.0f ms\n",
                cemMil / dezMil, FaixaRazao(fCem, fDez).c_str(), cemMil * 1000);
    return 0;
}
