/*
 * Drives the search window Form2 with real key and mouse events against a QListWidget that plays
 * the downloader's main list. The tests check which entries a search finds, how the caption and
 * Command1's tooltip report a running search, how stop, close and a new search cut one short, and
 * how a chosen result is selected back in the main list. Each test builds a Busca first and gives
 * its list, translation and message boxes to Form2. Zero-delay timers and AoComecar put actions
 * into the event passes a running search makes, which is how the tests act in the middle of a
 * search. List1 holds the found names, and List2 holds each one's main-list row as text.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

#include "Ansi.h"
#include "Download/Form2.h"
#include "ScriptedMessageBoxes.h"
#include "TempDir.h"
#include "mod_Traducao.h"

// Readable failures for texts.
static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

using fetch::Form2;

// Gathers every row's text in order, so a whole list is compared in one assertion. An empty widget
// gives an empty QStringList.
QStringList Linhas(const QListWidget* l)
{
    QStringList t;
    for (int i = 0; i < l->count(); ++i)
        t.append(l->item(i)->text());
    return t;
}

// Reads each item's own selected flag and returns the rows in ascending order, such as {2, 5, 7,
// 8}, so the tests see exactly which rows show as selected.
QList<int> Selecionadas(const QListWidget& l)
{
    QList<int> linhas;
    for (int i = 0; i < l.count(); ++i) {
        if (l.item(i)->isSelected())
            linhas.append(i);
    }
    return linhas;
}

// Press and release go through sendEvent, so the widget has handled the key before this returns.
// With no modifiers, Key_Return and Key_Enter stand for the plain Enter keys.
void Tecla(QWidget* alvo, int tecla)
{
    QKeyEvent aperta(QEvent::KeyPress, tecla, Qt::NoModifier);
    QApplication::sendEvent(alvo, &aperta);
    QKeyEvent solta(QEvent::KeyRelease, tecla, Qt::NoModifier);
    QApplication::sendEvent(alvo, &solta);
}

// Replays the events of a real double click on the viewport: press, release, double-click,
// release. It aims at the centre of the row's current rectangle, which is why the test calls it
// only after exec has shown the window.
void DuploClique(QListWidget* lista, int linha)
{
    QWidget* area = lista->viewport();
    const QPointF ponto = lista->visualItemRect(lista->item(linha)).center();
    const QPointF global = area->mapToGlobal(ponto);
    for (QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        // Only the release events report no held buttons. Press and double-click report the left
        // button as held.
        const bool solta = tipo == QEvent::MouseButtonRelease;
        QMouseEvent e(tipo, ponto, global, Qt::LeftButton, solta ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(area, &e);
    }
}

// The downloader's main list and the services the search window needs.
struct Busca {
    // Form2 reads this list's texts to search and changes its current row and selection when a
    // result is chosen.
    QListWidget principal;
    // With no language folder set, the keys come out unchanged, which is why the tests expect
    // "Busca", "Localizar" and "Seeking...".
    mod_Traducao traducao{mod_Traducao::Programa::Downloader};
    // Records each message box instead of showing it, so its text, title, icon and buttons can be
    // read back from Caixas().
    ScriptedMessageBoxes caixas;

    explicit Busca(const QStringList& jogos = {})
    {
        // ExtendedSelection lets several rows stay selected together, which the double-click test
        // needs to show that earlier picks survive.
        principal.setSelectionMode(QAbstractItemView::ExtendedSelection);
        principal.addItems(jogos);
    }

    /// Runs f once, the first time the window's caption becomes "Seeking...", before any entry is judged.
    static void AoComecar(Form2& f, std::function<void()> acao)
    {
        // The lambda's copies share one flag through the shared_ptr. Without it, the action would
        // run again at the "Seeking..." of every later search, such as the second click in
        // NovaBuscaDuranteAPausaDaAnterior.
        auto feito = std::make_shared<bool>(false);
        // The connection uses f as its context, so it goes away with the window.
        QObject::connect(&f, &QWidget::windowTitleChanged, &f, [feito, acao](const QString& t) {
            if (t == QStringLiteral("Seeking...") && !*feito) {
                *feito = true;
                acao();
            }
        });
    }
};

// Rows 0 to 9 mix case and accents, row 7 has three spaces in a row, and row 9 joins Mario to
// another word. These row numbers are what List2 is expected to hold.
const QStringList kJogos{"Super Mario World", "super mario kart", "Zelda", "SUPER MARIO ALL-STARS", "AÇÃO TOTAL",
                         "Ação Total 2",      "ação final",       "Mega   Man", "Top Gear", "MarioPaint"};

TEST(Form2, MenosDeTresLetrasNaoBuscam)
{
    // Enter in the text box and the start button lead to the same test.
    for (const QString& texto : {QString(), QStringLiteral("a"), QStringLiteral("ma")}) {
        for (bool comEnter : {true, false}) {
            Busca b(kJogos);
            Form2 f(b.principal, b.traducao, b.caixas);
            f.show();
            f.Text1->setText(texto);
            if (comEnter)
                Tecla(f.Text1, Qt::Key_Return);
            else
                f.Command1->click();
            // ASSERT ends the try here, because the checks below read first().
            ASSERT_EQ(b.caixas.Caixas().size(), 1) << texto.toStdString();
            const auto& c = b.caixas.Caixas().first();
            EXPECT_EQ(c.texto, QStringLiteral("Mínimo de 3 letras."));
            EXPECT_EQ(c.titulo, QStringLiteral("Atenção"));
            EXPECT_EQ(c.icone, MessageBoxes::Icone::Exclamacao);
            EXPECT_EQ(c.botoes, MessageBoxes::Botoes::OK);
            // The caption stays "Busca": a refused search never reaches "Seeking...".
            EXPECT_EQ(f.windowTitle(), QStringLiteral("Busca"));
            EXPECT_TRUE(f.Text1->isEnabled());
            EXPECT_TRUE(f.isVisible());
        }
    }
}

TEST(Form2, EncontraSemDistinguirMaiusculas)
{
    struct Caso {
        QString texto;
        QStringList achados;
        QStringList indices;
        // Defaults to kJogos, so only the empty-list case names its own list.
        QStringList jogos = kJogos;
    };
    // Worked cases: "mario" gives rows 0, 1, 3 and 9. With "MARIO " the trailing space is part of
    // the text, so MarioPaint drops out. "   " matches only "Mega   Man". "zzz" and the empty list
    // give "0 resultados" and no box.
    const QList<Caso> casos{
        {"mario", {"Super Mario World", "super mario kart", "SUPER MARIO ALL-STARS", "MarioPaint"}, {"0", "1", "3", "9"}},
        {"MARIO ", {"Super Mario World", "super mario kart", "SUPER MARIO ALL-STARS"}, {"0", "1", "3"}},
        {"ação", {"AÇÃO TOTAL", "Ação Total 2", "ação final"}, {"4", "5", "6"}},
        {"AÇÃO T", {"AÇÃO TOTAL", "Ação Total 2"}, {"4", "5"}},
        {"   ", {"Mega   Man"}, {"7"}},
        {"zzz", {}, {}},
        {"mario", {}, {}, {}}, // an empty main list
    };
    for (const Caso& c : casos) {
        Busca b(c.jogos);
        Form2 f(b.principal, b.traducao, b.caixas);
        f.show();
        f.Text1->setText(c.texto);
        Tecla(f.Text1, Qt::Key_Enter);
        EXPECT_EQ(Linhas(f.List1), c.achados) << c.texto.toStdString();
        EXPECT_EQ(Linhas(f.List2), c.indices) << c.texto.toStdString();
        // For "mario" the caption reads "4 resultados". An empty result is reported by count, not
        // by a warning.
        EXPECT_EQ(f.windowTitle(), QStringLiteral("%1 resultados").arg(c.achados.size()));
        EXPECT_TRUE(f.Text1->isEnabled());
        EXPECT_EQ(f.Command1->toolTip(), QStringLiteral("Localizar"));
        // Command2 stays disabled after a search, because no result has been made current yet.
        EXPECT_FALSE(f.Command2->isEnabled());
        EXPECT_TRUE(f.isVisible()) << "Enter must not press a button";
        EXPECT_TRUE(b.caixas.Caixas().isEmpty());
    }
}

TEST(Form2, LetrasAcentuadasDoPortugues)
{
    // Each accented letter at index i pairs with its capital at the same index, so the loop tests
    // all 13 pairs in both directions.
    const QString minusculas = QStringLiteral("áàâãéêíóôõúüç");
    const QString maiusculas = QStringLiteral("ÁÀÂÃÉÊÍÓÔÕÚÜÇ");
    ASSERT_EQ(minusculas.size(), maiusculas.size());
    for (qsizetype i = 0; i < minusculas.size(); ++i) {
        const QString alta = QStringLiteral("JOGO X") + maiusculas[i] + QStringLiteral("Y");
        const QString baixa = QStringLiteral("jogo x") + minusculas[i] + QStringLiteral("y");
        // "jogo xay" has a plain a, so finding only alta and baixa shows that accented letters are
        // not treated as their bare forms.
        const QString outra = QStringLiteral("jogo xay");
        // mid(5) drops "JOGO " or "jogo ", so the search text is, for example, "xáy" or "XÁY".
        // Either one must find both cases.
        for (const QString& procura : {baixa.mid(5), alta.mid(5)}) {
            Busca b({outra, alta, baixa});
            Form2 f(b.principal, b.traducao, b.caixas);
            f.Text1->setText(procura);
            // Calling the slot directly runs the whole search before returning, without showing
            // the window.
            f.Command1_Click();
            EXPECT_EQ(Linhas(f.List1), QStringList({alta, baixa})) << procura.toStdString();
        }
    }
}

TEST(Form2, PararGuardaOsResultadosAteAli)
{
    // Every entry matches. A stop queued before the click is handled in the pass the start gives to
    // events; one queued at "Seeking..." in the pass right after the first entry.
    QStringList jogos;
    for (int i = 0; i < 200; ++i)
        jogos.append(QStringLiteral("Mario %1").arg(i));
    for (bool antesDaBusca : {true, false}) {
        Busca b(jogos);
        Form2 f(b.principal, b.traducao, b.caixas);
        f.show();
        f.Text1->setText(QStringLiteral("mario"));
        bool parouBuscando = false;
        const auto parar = [&] {
            QTimer::singleShot(0, &f, [&] {
                // This holds only while a search runs: Text1 is disabled and Command1 reads
                // "Parar". So the same click is checked to act as stop.
                parouBuscando = !f.Text1->isEnabled() && f.Command1->toolTip() == QStringLiteral("Parar");
                f.Command1->click();
            });
        };
        if (antesDaBusca)
            parar();
        else
            Busca::AoComecar(f, parar);
        f.Command1->click();
        EXPECT_TRUE(parouBuscando);
        // A stop keeps what was found so far: nothing when stopped before the first entry, and
        // "Mario 0" when stopped right after it.
        EXPECT_EQ(Linhas(f.List1), antesDaBusca ? QStringList() : QStringList{"Mario 0"});
        EXPECT_EQ(Linhas(f.List2), antesDaBusca ? QStringList() : QStringList{"0"});
        // After a stop the idle caption comes back instead of a count.
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Busca"));
        EXPECT_EQ(f.Command1->toolTip(), QStringLiteral("Localizar"));
        EXPECT_TRUE(f.Text1->isEnabled());
        EXPECT_TRUE(f.isVisible());
    }
}

TEST(Form2, NovaBuscaDuranteAPausaDaAnterior)
{
    // Stop and a new search handled in the same pass: the old loop must not go on adding its
    // matches to the new results.
    Busca b(kJogos);
    Form2 f(b.principal, b.traducao, b.caixas);
    f.show();
    f.Text1->setText(QStringLiteral("mario"));
    Busca::AoComecar(f, [&] {
        // In one callback the first click stops "mario", and the second runs the whole "total"
        // search before returning. AoComecar's flag keeps this from firing again at the new
        // "Seeking...".
        QTimer::singleShot(0, &f, [&] {
            f.Command1->click();
            f.Text1->setText(QStringLiteral("total"));
            f.Command1->click();
        });
    });
    f.Command1->click();
    // Only rows 4 and 5 may appear. Any Mario row here would come from the paused loop.
    EXPECT_EQ(Linhas(f.List1), QStringList({"AÇÃO TOTAL", "Ação Total 2"}));
    EXPECT_EQ(Linhas(f.List2), QStringList({"4", "5"}));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("2 resultados"));
    EXPECT_TRUE(f.Text1->isEnabled());
}

TEST(Form2, FecharDuranteABuscaPara)
{
    struct Caso {
        const char* como;
        std::function<void(Form2&)> fechar;
    };
    // Three ways to close mid-search: the window's close, Command3, and Esc sent to the result
    // list.
    const QList<Caso> casos{{"close box", [](Form2& f) { f.close(); }},
                            {"Command3", [](Form2& f) { f.Command3->click(); }},
                            {"Esc", [](Form2& f) { Tecla(f.List1, Qt::Key_Escape); }}};
    for (const Caso& c : casos) {
        QStringList jogos;
        for (int i = 0; i < 200; ++i)
            jogos.append(QStringLiteral("Mario %1").arg(i));
        Busca b(jogos);
        // A selection made before the window opens. Closing must leave it as the only selection.
        b.principal.item(7)->setSelected(true);
        Form2 f(b.principal, b.traducao, b.caixas);
        int vistas = 0;
        Busca::AoComecar(f, [&] {
            QTimer::singleShot(0, &f, [&] {
                vistas = f.List1->count();
                c.fechar(f);
            });
        });
        // Starting the search from a timer lets exec open the window first. The search and the
        // close then both happen inside exec's loop.
        QTimer::singleShot(0, &f, [&] {
            f.Text1->setText(QStringLiteral("mario"));
            f.Command1->click();
        });
        EXPECT_EQ(f.exec(), QDialog::Rejected) << c.como;
        // vistas equal to 1 shows the close arrived after the first of the 200 matches and before
        // a second one.
        EXPECT_EQ(vistas, 1) << c.como;
        EXPECT_TRUE(f.Interromper) << c.como;
        // Closing empties List1, even though one result had been listed.
        EXPECT_EQ(f.List1->count(), 0) << c.como;
        EXPECT_FALSE(f.isVisible()) << c.como;
        EXPECT_EQ(Selecionadas(b.principal), QList<int>{7}) << c.como;
    }
}

// Rows 7 and 8 plus row 2 are selected beforehand. Searching "ação" lists main rows 4, 5 and 6,
// and the double click on result 1 picks row 5.
TEST(Form2, DuploCliqueSelecionaNaListaPrincipal)
{
    Busca b(kJogos);
    // Games picked before, a range with SHIFT and one with CTRL, stay picked.
    QItemSelectionModel* selecao = b.principal.selectionModel();
    selecao->select(QItemSelection(b.principal.model()->index(7, 0), b.principal.model()->index(8, 0)),
                    QItemSelectionModel::SelectCurrent);
    selecao->select(b.principal.model()->index(2, 0), QItemSelectionModel::Toggle);
    Form2 f(b.principal, b.traducao, b.caixas);
    QTimer::singleShot(0, &f, [&] {
        f.Text1->setText(QStringLiteral("ação"));
        f.Command1->click();
        DuploClique(f.List1, 1);
    });
    EXPECT_EQ(f.exec(), QDialog::Accepted);
    // Result 1 is "Ação Total 2", whose List2 entry is "5". Row 5 becomes current and joins the
    // earlier picks rather than replacing them.
    EXPECT_EQ(b.principal.currentRow(), 5);
    EXPECT_EQ(Selecionadas(b.principal), QList<int>({2, 5, 7, 8}));
    // Choosing a result also empties List1 as the window closes.
    EXPECT_EQ(f.List1->count(), 0);
}

// Without the mouse: type, Enter, the arrows through the results (the first one has the focus once
// they are listed), Enter again chooses the one with the focus as Ok does.
TEST(Form2, TecladoEscolheComSetasEEnter)
{
    Busca b(kJogos);
    Form2 f(b.principal, b.traducao, b.caixas);
    f.show();
    f.Text1->setText(QStringLiteral("zzz"));
    Tecla(f.Text1, Qt::Key_Return);
    // No result: Enter chooses nothing and keeps the window.
    Tecla(f.List1, Qt::Key_Return);
    EXPECT_TRUE(f.isVisible());
    f.Text1->setText(QStringLiteral("mario"));
    Tecla(f.Text1, Qt::Key_Return);
    ASSERT_EQ(Linhas(f.List1), QStringList({"Super Mario World", "super mario kart", "SUPER MARIO ALL-STARS", "MarioPaint"}));
    // Focus starts on result 0. Three Downs reach row 3 and one Up goes back to row 2, "SUPER
    // MARIO ALL-STARS", which is main row 3.
    for (int i = 0; i < 3; ++i)
        Tecla(f.List1, Qt::Key_Down);
    Tecla(f.List1, Qt::Key_Up);
    // Moving through the results has made one current, and that enables Command2.
    EXPECT_TRUE(f.Command2->isEnabled());
    Tecla(f.List1, Qt::Key_Enter);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(b.principal.currentRow(), 3);
    EXPECT_EQ(Selecionadas(b.principal), QList<int>{3});
}

TEST(Form2, OkSelecionaEFecha)
{
    Busca b(kJogos);
    Form2 f(b.principal, b.traducao, b.caixas);
    f.show();
    f.Text1->setText(QStringLiteral("mario"));
    f.Command1->click();
    EXPECT_FALSE(f.Command2->isEnabled());
    f.List1->setCurrentRow(3);
    EXPECT_TRUE(f.Command2->isEnabled());
    // A new search takes the choice away again.
    f.Command1->click();
    EXPECT_FALSE(f.Command2->isEnabled());
    f.List1->setCurrentRow(2);
    f.Command2->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // Result 2 is "SUPER MARIO ALL-STARS", tied to main row 3 through List2.
    EXPECT_EQ(b.principal.currentRow(), 3);
    EXPECT_EQ(Selecionadas(b.principal), QList<int>{3});
}

TEST(Form2, OkSemResultadoSoFecha)
{
    for (const QString& texto : {QStringLiteral("mario"), QStringLiteral("zzz")}) {
        Busca b(kJogos);
        // setCurrentRow also selects row 8 in ExtendedSelection mode, which is why {8} is expected
        // to stay.
        b.principal.setCurrentRow(8);
        Form2 f(b.principal, b.traducao, b.caixas);
        f.show();
        f.Text1->setText(texto);
        f.Command1->click();
        // For "mario" results exist but none is current, and for "zzz" there are none. In both
        // cases Ok only closes.
        f.Command2_Click();
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(b.principal.currentRow(), 8);
        EXPECT_EQ(Selecionadas(b.principal), QList<int>{8});
    }
}

TEST(Form2, ListaMaiorQueUmInteiroDe16Bits)
{
    QStringList jogos;
    for (int i = 0; i < 40000; ++i)
        jogos.append(QStringLiteral("Jogo %1").arg(i));
    // The match sits at row 40000, past 32767, so the row number in List2 and the one used to
    // select in the main list do not fit in 16 bits.
    jogos.append(QStringLiteral("Último da lista"));
    Busca b(jogos);
    Form2 f(b.principal, b.traducao, b.caixas);
    // Lowercase "último" finds "Último da lista" and none of the "Jogo N" entries.
    f.Text1->setText(QStringLiteral("último"));
    f.Command1_Click();
    EXPECT_EQ(Linhas(f.List2), QStringList{"40000"});
    f.List1->setCurrentRow(0);
    f.Command2_Click();
    EXPECT_EQ(b.principal.currentRow(), 40000);
    EXPECT_EQ(Selecionadas(b.principal), QList<int>{40000});
}

TEST(Form2, Traducao)
{
    TempDir dir;
    // CRLF lines encoded by Ansi::Codificar. The first section maps the Portuguese keys to
    // English, and the second holds an "Ok" entry.
    dir.write(QStringLiteral("language.ini"),
              Ansi::Codificar(QStringLiteral("[VARTONEXDOWNLOADER]\r\nBusca=Search\r\nLocalizar=Find\r\nParar=Stop\r\n"
                                             "Fechar=Close\r\nSeeking...=Procurando...\r\nresultados=results\r\n"
                                             "Mínimo de 3 letras.=Three letters at least.\r\nAtenção=Warning\r\n"
                                             "[VARTONEX20]\r\nOk=Menu OK\r\n")));
    Busca b(kJogos);
    // The folder is set before Form2 is built, and the caption and tooltips are checked straight
    // after construction.
    b.traducao.DefinirPasta(dir.path());
    Form2 f(b.principal, b.traducao, b.caixas);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Search"));
    EXPECT_EQ(f.Command1->toolTip(), QStringLiteral("Find"));
    // The tooltip stays "Ok", so the second section's entry is not used for Command2.
    EXPECT_EQ(f.Command2->toolTip(), QStringLiteral("Ok"));
    EXPECT_EQ(f.Command3->toolTip(), QStringLiteral("Close"));
    // A screen reader names each picture button by its tooltip.
    for (const QPushButton* botao : {f.Command1, f.Command2, f.Command3})
        EXPECT_EQ(botao->accessibleName(), botao->toolTip()) << botao->objectName().toStdString();

    f.Text1->setText(QStringLiteral("ab"));
    f.Command1_Click();
    ASSERT_EQ(b.caixas.Caixas().size(), 1);
    EXPECT_EQ(b.caixas.Caixas().first().texto, QStringLiteral("Three letters at least."));
    EXPECT_EQ(b.caixas.Caixas().first().titulo, QStringLiteral("Warning"));

    QString durante;
    QString dica;
    // Keeps only the first caption change, the one made as the search starts, and the tooltip at
    // that moment.
    QObject::connect(&f, &QWidget::windowTitleChanged, &f, [&](const QString& t) {
        if (durante.isEmpty()) {
            durante = t;
            dica = f.Command1->toolTip();
        }
    });
    f.Text1->setText(QStringLiteral("mario"));
    f.Command1_Click();
    EXPECT_EQ(durante, QStringLiteral("Procurando..."));
    EXPECT_EQ(dica, QStringLiteral("Stop"));
    // The count is followed by the translated word: 4 Mario matches give "4 results".
    EXPECT_EQ(f.windowTitle(), QStringLiteral("4 results"));
    EXPECT_EQ(f.Command1->toolTip(), QStringLiteral("Find"));
}

} // namespace
