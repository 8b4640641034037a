#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <ostream>

#include <gtest/gtest.h>

#include "Form3.h"
#include "Form4.h"
#include "MenuFixture.h"

// The shipped English example, copied as language.ini, changes what the menu's windows show.

// Readable failures for texts.
static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

void Ingles(const MenuFixture& m)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(IDIOMA_EN), m.dir.file(QStringLiteral("language.ini"))));
}

} // namespace

TEST(IdiomaIngles, JanelasDoMenu)
{
    MenuFixture m;
    m.Configurar();
    Ingles(m);
    menu::Form1 f(m.P);
    ASSERT_TRUE(f.Form_Load());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Vartonex 2.03")) << "the title is not translated";
    EXPECT_EQ(f.Command1->text(), QStringLiteral("Play"));
    EXPECT_EQ(f.Check1->toolTip(), QStringLiteral("Use a floppy disk to save the game"));
    EXPECT_EQ(f.Command3->toolTip(), QStringLiteral("Download games from the internet"));
    EXPECT_EQ(f.Command6->toolTip(), QStringLiteral("Delete game"));

    // A message of the menu: its text and title come from the file.
    f.Command3_Click();
    ASSERT_EQ(m.caixas.Caixas().size(), 1);
    EXPECT_EQ(m.caixas.Caixas().first().texto, QStringLiteral("The download program was not found."));
    EXPECT_EQ(m.caixas.Caixas().first().titulo, QStringLiteral("Error"));

    menu::Form3 controle(m.P);
    controle.Preparar();
    EXPECT_EQ(controle.windowTitle(), QStringLiteral("Controller"));
    EXPECT_EQ(controle.Combo1->itemText(0), QStringLiteral("Player 1"));
    EXPECT_EQ(controle.Label1[0]->text(), QStringLiteral("Up arrow"));

    // The frame titles carry blanks at both ends, which the lookup trims as Windows does.
    qputenv("VARTONEX_FLOPPY", m.dir.file(QStringLiteral("disquete/")).toUtf8());
    QDir().mkpath(m.dir.file(QStringLiteral("disquete")));
    menu::Form4 salvamentos(m.P);
    qunsetenv("VARTONEX_FLOPPY");
    EXPECT_EQ(salvamentos.windowTitle(), QStringLiteral("Game saves"));
    EXPECT_EQ(salvamentos.Frame1->title(), QStringLiteral(" Floppy disk "));
    EXPECT_EQ(salvamentos.Frame2->title(), QStringLiteral(" Computer "));
}

// The real message box translates its buttons through the program's translation, as main wires it.
TEST(IdiomaIngles, BotoesDaCaixaDeMensagem)
{
    MenuFixture m;
    Ingles(m);
    m.P.Traducao.DefinirPasta(m.P.PastaPrograma);
    ScreenMessageBoxes caixas([&m](const QString& texto) { return m.P.Traduz(texto); });
    QStringList botoes;
    QTimer::singleShot(0, [&botoes] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (QAbstractButton* b : box->buttons())
            botoes.append(b->text());
        box->reject();
    });
    caixas.Mostrar(nullptr, QStringLiteral("?"), MessageBoxes::Botoes::SimNaoCancelar, MessageBoxes::Icone::Pergunta,
                   QStringLiteral("T"));
    botoes.sort();
    EXPECT_EQ(botoes, QStringList({"Cancel", "No", "Yes"}));
}
