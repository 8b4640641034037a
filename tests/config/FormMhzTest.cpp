/*
 * Tests the processor-speed dialog FormMhz through ABRIR. ABRIR shows the dialog modally and
 * returns a clock value for the chosen option: 99 for under 120 MHz, 299, 1199 and so on. The
 * option is pre-selected from the memory size, and a warning appears below 15 MB. Abrir hooks the
 * modal loop so each test can inspect or drive the dialog before it closes. Option1 holds 10
 * buttons; index 0 (over 1500 MHz) sits at the bottom and indexes 1 to 9 run from slowest to
 * fastest.
 */
#include <QApplication>
#include <QKeyEvent>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "Ansi.h"
#include "Instalacao.h"
#include "config/FormMhz.h"

namespace {

// Memory sizes below are given in bytes, so kMb is 2^20.
constexpr quint64 kMb = 1048576;

// Runs ABRIR; acao handles the dialog once it is on screen.
int Abrir(Instalacao& i, const std::function<void(setup::FormMhz&)>& acao)
{
    // The dialog is built here, so the hook can tell it apart from any other modal window.
    setup::FormMhz dialogo(*i.programa);
    QuandoModal([&dialogo, &acao](QWidget* w) {
        // Another window would leave ABRIR waiting, so it is closed and the test fails instead.
        if (w != &dialogo) {
            ADD_FAILURE() << "another window asked";
            w->close();
            return;
        }
        acao(dialogo);
    });
    return dialogo.ABRIR();
}

} // namespace

TEST(FormMhz, PreselectionByMemoryAndOk)
{
    const struct {
        quint64 memoria;
        int marcada;
        int valor;
        bool aviso;
    } casos[] = {{14 * kMb, 1, 99, true}, {15 * kMb, 1, 99, false}, {64 * kMb, 3, 299, false}};
    for (const auto& c : casos) {
        Instalacao i(0, c.memoria);
        bool marcada = false;
        EXPECT_EQ(Abrir(i, [&](setup::FormMhz& d) {
                      marcada = d.Option1[c.marcada]->isChecked();
                      d.Command1->click();
                  }),
                  c.valor);
        EXPECT_TRUE(marcada) << c.memoria;
        ASSERT_EQ(i.caixas.Caixas().size(), c.aviso ? 1 : 0);
        if (c.aviso) {
            EXPECT_EQ(i.caixas.Caixas().front().texto,
                      "Seu computador possui pouca memória RAM. O jogo poderá travar ao iniciar.");
            EXPECT_EQ(i.caixas.Caixas().front().icone, MessageBoxes::Icone::Exclamacao);
        }
    }
}

TEST(FormMhz, ChoiceCountsHoweverTheWindowCloses)
{
    // The close box and Esc, not Command1.
    const std::function<void(setup::FormMhz&)> formas[] = {
        [](setup::FormMhz& d) { d.close(); },
        [](setup::FormMhz& d) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&d, &esc);
        },
    };
    for (const auto& fechar : formas) {
        // Index 8 returns 1199 even when the dialog is left by the close box or by Esc instead of
        // Command1.
        Instalacao i(0, 128 * kMb);
        EXPECT_EQ(Abrir(i, [&fechar](setup::FormMhz& d) {
                      d.Option1[8]->click();
                      fechar(d);
                  }),
                  1199);
    }
}

TEST(FormMhz, TranslatedTextsOrderAndUntranslatedWarning)
{
    Instalacao i(0, 8 * kMb);
    i.Arquivo("language.ini", Ansi::Codificar("[VARTONEXVARTOSETUP]\r\nProcessador=CPU\r\n&Ok=&Go\r\n"
                                              "Menos de 120 Mhz=Under 120 MHz\r\nAtenção=Look\r\n"
                                              "Seu computador possui pouca memória RAM. O jogo poderá travar ao "
                                              "iniciar.=Low\r\n"));
    // Traducao must be pointed at the program folder before the dialog is built, or it would not
    // read language.ini.
    i.programa->Traducao.DefinirPasta(i.programa->PastaPrograma + "/");
    QStringList textos;
    EXPECT_EQ(Abrir(i, [&](setup::FormMhz& d) {
                  textos << d.windowTitle() << d.Command1->text();
                  QList<QRadioButton*> botoes(d.Option1.begin(), d.Option1.end());
                  // The buttons are sorted by their y position, so the expected list checks the
                  // order the user sees, not the order of Option1.
                  std::sort(botoes.begin(), botoes.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
                  for (QRadioButton* b : botoes)
                      textos << b->text();
                  d.Command1->click();
              }),
              99);
    // Options with no entry in language.ini keep their Portuguese text.
    const QStringList esperados = {"CPU", "&Go", "Under 120 MHz", "Entre 120 Mhz e 200 Mhz",
                                   "Entre 200 Mhz e 300 Mhz", "Entre 300 Mhz e 400 Mhz", "Entre 400 Mhz e 500 Mhz",
                                   "Entre 500 Mhz e 700 Mhz", "Entre 700 Mhz e 900 Mhz",
                                   "Entre 900 Mhz e 1200 Mhz (1,2 Ghz)",
                                   "Entre 1200 Mhz (1,2 Ghz) e 1500 Mhz (1,5 Ghz)", "Mais de 1500 Mhz (1,5 Ghz)"};
    EXPECT_EQ(textos, esperados);
    ASSERT_EQ(i.caixas.Caixas().size(), 1);
    // The low-memory warning stays in Portuguese even though language.ini has entries for its
    // title and text.
    EXPECT_EQ(i.caixas.Caixas().front().titulo, "Atenção");
    EXPECT_EQ(i.caixas.Caixas().front().texto.left(5), "Seu c");
}

// By keyboard, as radio buttons work on every desktop: the focus starts on the pre-selected option,
// the arrows move the selection with it, and Tab leaves the group for the button.
TEST(FormMhz, ArrowKeysMoveTheSelection)
{
    const struct {
        quint64 memoria;
        int preSelecionada;
        QList<Qt::Key> teclas;
        int valor;
    } casos[] = {
        {64 * kMb, 3, {}, 299},
        {64 * kMb, 3, {Qt::Key_Down}, 399},
        {64 * kMb, 3, {Qt::Key_Up, Qt::Key_Up}, 99},
        {64 * kMb, 3, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}, 399},
        {600 * kMb, 0, {Qt::Key_Up}, 1499}, // from the fastest, at the bottom
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.teclas.size());
        Instalacao i(0, c.memoria);
        int inicial = -1;
        QString depoisDoTab;
        EXPECT_EQ(Abrir(i, [&](setup::FormMhz& d) {
                      // If the focus is on none of the options, find reaches the end and the index
                      // becomes 10.
                      inicial = int(std::find(d.Option1.begin(), d.Option1.end(), d.focusWidget()) - d.Option1.begin());
                      // Keys go where the focus is, as typing sends them.
                      for (const Qt::Key k : c.teclas + QList<Qt::Key>{Qt::Key_Tab}) {
                          QKeyEvent tecla(QEvent::KeyPress, k, Qt::NoModifier);
                          // With no focused widget, the key goes to the dialog itself.
                          QApplication::sendEvent(d.focusWidget() ? d.focusWidget() : &d, &tecla);
                      }
                      // The trailing Tab must leave the radio group and land on Command1.
                      depoisDoTab = d.focusWidget() ? d.focusWidget()->objectName() : QString();
                      d.Command1->click();
                  }),
                  c.valor);
        EXPECT_EQ(inicial, c.preSelecionada) << "10: the focus is elsewhere";
        EXPECT_EQ(depoisDoTab, "Command1");
    }
}
