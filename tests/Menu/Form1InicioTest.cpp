/*
 * Tests Form1::Form_Load's start-up path. When the menu is unconfigured, it asks whether to run
 * the setup program and stops on No or Cancel. A missing or empty setup program is reported as an
 * error. On Yes it runs the setup and loads the settings the setup wrote. It also checks the
 * controller reminder: Form3 is shown once for any "AvisoControle" other than "1" or "2", and the
 * value then becomes "1"; FecharControle closes that modal window from a timer, since it blocks
 * Form_Load.
 */
#include <QApplication>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

#include "Form1.h"
#include "Form3.h"
#include "MenuFixture.h"

namespace {

using menu::Form1;
using R = MessageBoxes::Resposta;

// The exact question text, compared whole, including its "\r\n" line break.
const QString kPergunta =
    QStringLiteral("O Vartonex não foi configurado.\r\nClique em 'Sim' para rodar o programa de auto-configuração.");

// Closes the controller keys window once its reminder has come up; counts the windows closed.
struct FecharControle {
    QTimer timer;
    int fechadas = 0;
    explicit FecharControle(MenuFixture& m)
    {
        // Runs while Form3 may be modal. It clicks only when the active modal widget is a Form3
        // and the reminder text has already been recorded by the message-box fixture, so any other
        // dialog is left alone.
        QObject::connect(&timer, &QTimer::timeout, [this, &m] {
            auto* janela = qobject_cast<menu::Form3*>(QApplication::activeModalWidget());
            if (!janela || !m.caixas.Textos().contains(
                               QStringLiteral("Guarde os comandos do controle. Se necessário anote-os.")))
                return;
            ++fechadas;
            janela->Command1->click();
        });
        // Polls every 20 ms; the timer lives as long as this struct, which each test declares
        // before its Form1 so it is running throughout Form_Load.
        timer.start(20);
    }
};

TEST(Form1Inicio, NaoOuCancelarEncerraSemJanela)
{
    // A fresh fixture for each answer, so nothing recorded in one run carries into the next.
    for (R resposta : {R::Nao, R::Cancelar}) {
        MenuFixture m;
        m.Fixture(QStringLiteral(FIXTURES "/fake_vartosetup"), QStringLiteral("vartosetup"));
        m.caixas.Responder(resposta);
        Form1 f(m.P);
        EXPECT_FALSE(f.Form_Load());
        EXPECT_FALSE(f.isVisible());
        ASSERT_EQ(m.caixas.Caixas().size(), 1);
        const auto& c = m.caixas.Caixas().first();
        EXPECT_EQ(c.texto, kPergunta);
        EXPECT_EQ(c.botoes, MessageBoxes::Botoes::SimNaoCancelar);
        EXPECT_EQ(c.icone, MessageBoxes::Icone::Informacao);
        EXPECT_EQ(c.titulo, QStringLiteral("Configuração"));
        EXPECT_FALSE(QFile::exists(m.dir.file(QStringLiteral("vartosetup.log")))) << "the setup never ran";
    }
}

TEST(Form1Inicio, SemProgramaDeConfiguracao)
{
    MenuFixture m;
    m.Gravar(QStringLiteral("EmuExe"), QStringLiteral("\\zsnesw.exe")); // EmuCFG is missing
    m.dir.write(QStringLiteral("vartosetup"), QByteArray()); // empty counts as missing
    // No answer is queued: with the setup program missing, the error box is expected before any
    // question.
    Form1 f(m.P);
    EXPECT_FALSE(f.Form_Load());
    ASSERT_EQ(m.caixas.Caixas().size(), 1);
    const auto& c = m.caixas.Caixas().first();
    EXPECT_EQ(c.texto, QStringLiteral("Não foi possível configurar o Vartonex, o programa de auto-configuração não foi "
                                      "encontrado.\r\nReinstale o programa."));
    EXPECT_EQ(c.icone, MessageBoxes::Icone::Critico);
    EXPECT_EQ(c.titulo, QStringLiteral("Erro"));
}

TEST(Form1Inicio, SimRodaAConfiguracaoERecomeca)
{
    MenuFixture m;
    m.Fixture(QStringLiteral(FIXTURES "/fake_vartosetup"), QStringLiteral("vartosetup"));
    m.caixas.Responder(R::Sim);
    FecharControle controle(m);
    Form1 f(m.P);
    ASSERT_TRUE(f.Form_Load());

    EXPECT_EQ(m.caixas.Textos().count(kPergunta), 1) << "asked once, then configured";
    // The "pasta=" line shows the setup ran in the program folder, written without its trailing
    // separator; trimmed() drops the line's final newline.
    EXPECT_EQ(m.dir.read(QStringLiteral("vartosetup.log")).trimmed(), "pasta=" + m.dir.path().chopped(1).toUtf8())
        << "run once, in the program folder";
    // The settings the setup wrote are read back, with paths resolved under the program folder.
    EXPECT_EQ(m.P.EmuExe, m.dir.path() + QStringLiteral("zsnesw.exe"));
    EXPECT_EQ(m.P.RomDir, m.dir.path() + QStringLiteral("Roms\\"));
    // The setup wrote "AvisoControle" = "0": the keys window came once and the value is now "1".
    EXPECT_EQ(controle.fechadas, 1);
    EXPECT_EQ(m.Ler(QStringLiteral("AvisoControle")), QStringLiteral("1"));
}

TEST(Form1Inicio, AvisoControle)
{
    struct Caso {
        const char* valor;
        bool mostra;
        const char* depois;
    };
    // "2" and "1" skip the reminder and keep their value; "0", an empty value and a non-number
    // text each show it once and leave "1".
    for (const Caso& c : {Caso{"2", false, "2"}, Caso{"1", false, "1"}, Caso{"0", true, "1"}, Caso{"", true, "1"},
                          Caso{"sim", true, "1"}}) {
        MenuFixture m;
        m.Configurar(QString::fromLatin1(c.valor));
        FecharControle controle(m);
        Form1 f(m.P);
        ASSERT_TRUE(f.Form_Load());
        EXPECT_EQ(controle.fechadas, c.mostra ? 1 : 0) << c.valor;
        // JanelaControle is set while the menu is open exactly when the keys window was shown.
        EXPECT_EQ(f.JanelaControle() != nullptr, c.mostra) << c.valor;
        EXPECT_EQ(m.Ler(QStringLiteral("AvisoControle")), QString::fromLatin1(c.depois)) << c.valor;
        f.close();
        EXPECT_EQ(f.JanelaControle(), nullptr) << "closing the menu unloads the keys window";
    }
}

} // namespace
