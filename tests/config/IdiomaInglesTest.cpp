/*
 * Checks that an English language.ini copied into the program folder before the forms load
 * replaces the texts of vartosetup's main window, of its missing-emulator message box and of its
 * processor window.
 */
#include <QFile>

#include <gtest/gtest.h>

#include "Instalacao.h"
#include "config/Form1.h"
#include "config/FormMhz.h"

// The shipped English example, copied as language.ini, changes what vartosetup's windows show.
TEST(IdiomaIngles, JanelasDoVartosetup)
{
    Instalacao i(250); // no emulator: the procedure stops at its message
    i.Pacote();
    // The copy has to be in place before Form_Load runs; QFile::copy does not overwrite, so it
    // fails if the file already exists, and ASSERT stops the test there.
    ASSERT_TRUE(QFile::copy(QStringLiteral(IDIOMA_EN), i.dir.file(QStringLiteral("programa/language.ini"))));
    setup::Form1 form(*i.programa);
    form.Form_Load();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Vartonex"));
    EXPECT_EQ(form.Label1->text(), QStringLiteral("Configuring the emulator to run at its best..."));
    // With a 250 MHz clock and no emulator files, loading shows exactly one box, the emulator
    // error.
    ASSERT_EQ(i.caixas.Caixas().size(), 1);
    // The %1 is filled with the program folder's path.
    EXPECT_EQ(i.caixas.Caixas().front().texto,
              QStringLiteral("The emulator was not found.\r\nIf need be, reinstall Vartonex\r\n"
                             "The file CWSDPMI.EXE must be in the folder %1.\r\n"
                             "The Windows build of the emulator runs through wine.")
                  .arg(i.dir.file(QStringLiteral("programa"))));
    EXPECT_EQ(i.caixas.Caixas().front().titulo, QStringLiteral("Error"));

    // Built on the same Programa, so it reads the same language.ini.
    setup::FormMhz mhz(*i.programa);
    mhz.Form_Load();
    EXPECT_EQ(mhz.windowTitle(), QStringLiteral("Processor"));
    EXPECT_EQ(mhz.Command1->text(), QStringLiteral("&Ok"));
    EXPECT_EQ(mhz.Option1[1]->text(), QStringLiteral("Less than 120 MHz"));
    EXPECT_EQ(mhz.Option1[0]->text(), QStringLiteral("More than 1500 MHz (1.5 GHz)"));
}
