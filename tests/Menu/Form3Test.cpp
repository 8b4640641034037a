/*
 * Tests the controls window: a combo box picks one of two players, and its twelve labels show that
 * player's keys. After the window is shown, a timer brings up one information reminder, which the
 * fixture's recorder (m.caixas) captures instead of a real box. Each test builds a MenuFixture and
 * a Form3 on its settings, and calls Preparar or ABRIR before checking texts, sizes or boxes.
 */
#include <gtest/gtest.h>

#include "Form3.h"
#include "MenuFixture.h"

namespace {

using menu::Form3;

// Collects the label texts in Label1's order, so a whole player's layout compares against one
// list.
QStringList Legendas(const Form3& f)
{
    QStringList t;
    for (const QLabel* l : f.Label1)
        t.append(l->text());
    return t;
}

// Index i of both lists is the same label, so switching players only rewrites texts and never
// moves labels.
const QStringList kJogador1{"Seta cima", "Seta direita", "Seta esquerda", "Seta baixo", "Shift e.", "CTRL e.",
                            "A",         "Z",            "S",             "X",          "D",        "C"};
const QStringList kJogador2{"Home", "Page Down", "Delete", "End", "Shift d.", "ENTER", "U", "J", "I", "K", "O", "L"};

TEST(Form3, TeclasDosDoisJogadoresELembrete)
{
    MenuFixture m;
    Form3 f(m.P);
    f.Preparar();
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Controle"));
    EXPECT_EQ(f.Command1->text(), QStringLiteral("&Fechar"));
    ASSERT_EQ(f.Combo1->count(), 2);
    EXPECT_EQ(f.Combo1->itemText(0), QStringLiteral("Jogador 1"));
    EXPECT_EQ(f.Combo1->itemText(1), QStringLiteral("Jogador 2"));
    EXPECT_EQ(Legendas(f), kJogador1);

    // The reminder comes once, after the window is up.
    EXPECT_TRUE(m.caixas.Caixas().isEmpty());
    // EsperarAte polls until the reminder has arrived; the extra processEvents gives a second box
    // the chance to appear, so the size check really proves there is just one.
    ASSERT_TRUE(EsperarAte([&] { return !m.caixas.Caixas().isEmpty(); }));
    QCoreApplication::processEvents();
    ASSERT_EQ(m.caixas.Caixas().size(), 1);
    const auto& c = m.caixas.Caixas().first();
    EXPECT_EQ(c.texto, QStringLiteral("Guarde os comandos do controle. Se necessário anote-os."));
    EXPECT_EQ(c.titulo, QStringLiteral("Informação"));
    EXPECT_EQ(c.icone, MessageBoxes::Icone::Informacao);
    // The timer stops after firing, which is what keeps the reminder from repeating.
    EXPECT_FALSE(f.Timer1->isActive());

    f.Combo1->setCurrentIndex(1);
    EXPECT_EQ(Legendas(f), kJogador2);
    f.Combo1->setCurrentIndex(0);
    EXPECT_EQ(Legendas(f), kJogador1);

    f.Command1->click();
    EXPECT_FALSE(f.isVisible());
}

TEST(Form3, RotulosNoDesenho)
{
    MenuFixture m;
    Form3 f(m.P);
    f.Preparar();
    EXPECT_EQ(f.size(), QSize(600, 300));
    // Twips to pixels at 15 to 1; every label stays inside the drawing.
    EXPECT_EQ(f.Label1[0]->pos(), QPoint(136, 104));
    EXPECT_EQ(f.Label1[11]->pos(), QPoint(452, 200));
    // Each player's texts are checked in turn, since longer key names could push a label past the
    // window's edge.
    for (int jogador : {0, 1}) {
        f.Combo1->setCurrentIndex(jogador);
        for (const QLabel* l : f.Label1)
            EXPECT_TRUE(f.rect().contains(l->geometry())) << l->text().toStdString();
    }
}

TEST(Form3, Traducao)
{
    MenuFixture m;
    m.dir.write(QStringLiteral("language.ini"),
                Ansi::Codificar(QStringLiteral("[VARTONEX20]\r\nSeta cima=Up arrow\r\nJogador 2=Player 2\r\n"
                                               "&Fechar=&Close\r\nControle=Controller\r\n")));
    // The translation folder is set before the form is built; Label1[1] keeps its Portuguese text
    // because the file has no entry for it.
    m.P.Traducao.DefinirPasta(m.P.PastaPrograma);
    Form3 f(m.P);
    f.Preparar();
    EXPECT_EQ(f.Label1[0]->text(), QStringLiteral("Up arrow"));
    EXPECT_EQ(f.Label1[1]->text(), QStringLiteral("Seta direita"));
    EXPECT_EQ(f.Combo1->itemText(1), QStringLiteral("Player 2"));
    EXPECT_EQ(f.Command1->text(), QStringLiteral("&Close"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Controller"));
}

TEST(Form3, FechadaAntesDoLembreteNaoMostraNada)
{
    MenuFixture m;
    Form3 f(m.P);
    // The click is queued, so it runs once events are processed after ABRIR and closes the window
    // before the reminder timer fires.
    QTimer::singleShot(0, &f, [&] { f.Command1->click(); });
    f.ABRIR();
    // The predicate never holds, so this just lets 300 ms of events pass, time in which a late
    // reminder would have shown up.
    EsperarAte([] { return false; }, 300);
    EXPECT_TRUE(m.caixas.Caixas().isEmpty());
}

} // namespace
