/*
 * Runs the menu's first start over a fixture folder holding the real vartosetup, its packed file
 * and the fake emulator under each build's name, with the message boxes answered Yes. A timer
 * polls for the controller keys window and closes it once the reminder box has appeared, counting
 * how often that happens. Afterwards the test checks the boxes shown, the stored reminder flag and
 * the files of whichever emulator build the clock chose.
 */
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <gtest/gtest.h>

#include "Form1.h"
#include "Form3.h"
#include "MachineRegistry.h"
#include "MenuFixture.h"

// The menu over an unconfigured folder offers the configuration, runs the real vartosetup beside it
// and starts configured, with the controller keys window once.
TEST(MenuConfigura, MenuRunsVartosetupAndStartsConfigured)
{
    if (MachineRegistry().processorMhz() <= 0)
        GTEST_SKIP() << "this machine does not tell its clock, so vartosetup would ask for it";
    MenuFixture m;
    m.Fixture(QStringLiteral(PROGRAMA "/vartosetup"), QStringLiteral("vartosetup"));
    m.Fixture(QStringLiteral(PROGRAMA "/vartosetup.dat"), QStringLiteral("vartosetup.dat"));
    for (const char* emulador : {"zsnesw.exe", "ZSNES.EXE", "CWSDPMI.EXE"}) // whatever the clock's build
        m.Fixture(QStringLiteral(FIXTURES "/fake_emulator"), QString::fromLatin1(emulador));
    m.caixas.Responder(MessageBoxes::Resposta::Sim);

    int controles = 0;
    QTimer fechar;
    // Fires every 20 ms; the window is closed only after the reminder text is among the boxes
    // shown.
    QObject::connect(&fechar, &QTimer::timeout, [&] {
        auto* janela = qobject_cast<menu::Form3*>(QApplication::activeModalWidget());
        if (janela && m.caixas.Textos().contains("Guarde os comandos do controle. Se necessário anote-os.")) {
            ++controles;
            janela->Command1->click();
        }
    });
    fechar.start(20);

    menu::Form1 f(m.P);
    ASSERT_TRUE(f.Form_Load());
    // The joined texts are printed on failure, so an unexpected box can be seen.
    EXPECT_EQ(m.caixas.Caixas().size(), 2) << m.caixas.Textos().join(" | ").toStdString(); // question, reminder
    EXPECT_EQ(controles, 1);
    EXPECT_EQ(m.Ler("AvisoControle"), "1");

    // An EmuExe of \ZSNES.EXE marks the DOS build, anything else the Windows one, and each
    // expected file name below follows that choice.
    const bool dos = m.Ler("EmuExe") == "\\ZSNES.EXE";
    EXPECT_EQ(m.P.EmuExe, m.dir.file(dos ? "ZSNES.EXE" : "zsnesw.exe"));
    EXPECT_EQ(m.P.EmuCFG, m.dir.file(dos ? "zsnes.cfg" : "zsnesw.cfg"));
    EXPECT_TRUE(m.dir.read(dos ? "zsnes.cfg" : "zsnesw.cfg").startsWith("; Emulator configuration"));
    EXPECT_TRUE(QFileInfo::exists(m.dir.file(dos ? "zguicfg.dat" : "zguicfgw.dat")));
    for (const char* pasta : {"Roms", "Saves", "Imgs"})
        EXPECT_TRUE(QFileInfo(m.dir.file(pasta)).isDir()) << pasta;
}
