/*
 * Runs the emulator auto-configuration of setup::Form1 inside an Instalacao sandbox and checks
 * what it leaves behind. The clock in MHz picks the DOS or the Windows build, and it picks which
 * byte ranges of the shipped vartosetup.dat become the gui and cfg files. The run checks for the
 * emulator files before anything else, then writes the settings in the order of kValores, creating
 * each folder after its setting, and then writes the two pieces. Missing pieces end quietly, and a
 * refused setting ends with a fatal message. An unknown clock makes the run ask through FormMhz.
 */
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "Ansi.h"
#include "Instalacao.h"
#include "ProgramFolder.h"
#include "config/Form1.h"
#include "config/FormMhz.h"

namespace {

// The order matters to RefusedSettingStopsWithFatalMessage: settings are expected to be written in
// this order, so AvisoControle comes before EmuCFG.
const QStringList kValores = {"EmuExe", "RomDir", "SaveDir", "ImgDir", "AvisoControle", "EmuCFG"};
const QStringList kPastas = {"Roms", "Saves", "Imgs"};

// Whatever the outcome, the form must end unloaded and hidden after Form_Load. The label, when
// asked for, captures Label1's translated "busy" text.
void Executar(Instalacao& i, QString* label = nullptr)
{
    setup::Form1 form(*i.programa);
    form.Form_Load();
    EXPECT_TRUE(form.Descarregado());
    EXPECT_FALSE(form.isVisible());
    if (label)
        *label = form.Label1->text();
}

// Turns a 1-based inclusive "start@end" range of the shipped file into bytes. For example,
// "28557@31632" becomes mid(28556, 3076).
QByteArray Faixa(const QString& intervalo)
{
    const qint64 inicio = intervalo.section('@', 0, 0).toLongLong();
    return Instalacao::PacoteEnviado().mid(inicio - 1, intervalo.section('@', -1).toLongLong() - inicio + 1);
}

bool Pasta(const Instalacao& i, const QString& nome)
{
    return QFileInfo(i.dir.file("programa/" + nome)).isDir();
}

} // namespace

TEST(Configurar, ClockChoosesBuildAndPieces)
{
    // Cases sit on each side of the limits 120, 200, 300 and 1500 MHz. Up to 300 MHz the DOS build
    // is used, and from 301 MHz the Windows build. Each gui range is followed directly by its cfg
    // range.
    const struct {
        int mhz;
        const char *emuExe, *gui, *faixaGui, *cfg, *faixaCfg;
    } casos[] = {
        {119, "\\ZSNES.EXE", "zguicfg.dat", "1@28556", "zsnes.cfg", "28557@31632"},
        {120, "\\ZSNES.EXE", "zguicfg.dat", "31633@60188", "zsnes.cfg", "60189@63264"},
        {200, "\\ZSNES.EXE", "zguicfg.dat", "31633@60188", "zsnes.cfg", "60189@63264"},
        {201, "\\ZSNES.EXE", "zguicfg.dat", "63265@91820", "zsnes.cfg", "91821@94896"},
        {300, "\\ZSNES.EXE", "zguicfg.dat", "63265@91820", "zsnes.cfg", "91821@94896"},
        {301, "\\zsnesw.exe", "zguicfgw.dat", "94897@100148", "zsnesw.cfg", "100149@103627"},
        {733, "\\zsnesw.exe", "zguicfgw.dat", "120987@126192", "zsnesw.cfg", "126193@129661"},
        {1500, "\\zsnesw.exe", "zguicfgw.dat", "138337@143551", "zsnesw.cfg", "143552@147020"},
        {1501, "\\zsnesw.exe", "zguicfgw.dat", "147021@152227", "zsnesw.cfg", "152228@155697"},
    };
    // The last cfg range ends at 155697, so the shipped file must be exactly that long for the
    // ranges to hold.
    ASSERT_EQ(Instalacao::PacoteEnviado().size(), 155697);
    for (const auto& c : casos) {
        Instalacao i(c.mhz);
        i.Emuladores();
        i.Pacote();
        i.Arquivo(c.cfg, QByteArray(5000, 'x')); // an old, longer file is replaced byte for byte
        i.Arquivo("language.ini", Ansi::Codificar("[VARTONEXVARTOSETUP]\r\n"
                                                  "Configurando o emulador para melhor funcionamento...=Busy\r\n"));
        QString label;
        Executar(i, &label);
        EXPECT_EQ(label, "Busy");
        EXPECT_TRUE(i.caixas.Caixas().isEmpty()) << c.mhz;
        // The run stores "0" for AvisoControle, and the stored cfg path follows the chosen build.
        const QStringList esperados = {c.emuExe, "\\Roms\\", "\\Saves\\", "\\Imgs\\", "0", QString("\\") + c.cfg};
        for (int k = 0; k < kValores.size(); ++k)
            EXPECT_EQ(i.Valor(kValores[k]), esperados[k]) << c.mhz << " " << kValores[k].toStdString();
        for (const QString& p : kPastas)
            EXPECT_TRUE(Pasta(i, p) && !i.Existe(p + "/_.0")) << c.mhz << " " << p.toStdString();
        EXPECT_EQ(i.Ler(c.gui), Faixa(c.faixaGui)) << c.mhz;
        EXPECT_EQ(i.Ler(c.cfg), Faixa(c.faixaCfg)) << c.mhz;
        // The other build's gui file must not be created.
        EXPECT_FALSE(i.Existe(QString(c.gui) == "zguicfg.dat" ? "zguicfgw.dat" : "zguicfg.dat")) << c.mhz;
    }
}

TEST(Configurar, PauseIsSkippedOnlyForExactlyFast)
{
    const struct {
        const char* argumentos;
        QList<int> pausas;
    } casos[] = {{"-fast", {}}, {"-FAST", {2000}}, {"", {2000}}, {"-fast x", {2000}}};
    for (const auto& c : casos) {
        Instalacao i(733);
        i.programa->Argumentos = c.argumentos;
        Executar(i);
        EXPECT_EQ(i.pausas, c.pausas) << c.argumentos;
    }
}

TEST(Configurar, MissingEmulatorStopsBeforeAnySetting)
{
    const struct {
        int mhz;
        QStringList presentes; // non-empty files; "zsnesw.exe" is always there, empty
        const char* falta;     // the file the message names
    } casos[] = {
        {250, {"ZSNES.EXE"}, "CWSDPMI.EXE"},              // DOS extender missing
        {100, {}, "CWSDPMI.EXE"},                         // both DOS files missing: one message
        {300, {"CWSDPMI.EXE"}, "ZSNES.EXE"},              // DOS program missing
        {1800, {"ZSNES.EXE", "CWSDPMI.EXE"}, "zsnesw.exe"}, // Windows build of 0 bytes
    };
    for (const auto& c : casos) {
        Instalacao i(c.mhz);
        // An empty zsnesw.exe is present in every case, so a file of 0 bytes must count as
        // missing.
        i.Arquivo("zsnesw.exe", "");
        for (const QString& nome : c.presentes)
            i.Arquivo(nome, "MZ");
        i.Pacote();
        i.Arquivo("language.ini", Ansi::Codificar("[VARTONEXVARTOSETUP]\r\nErro=Falha\r\n"));
        Executar(i);
        ASSERT_EQ(i.caixas.Caixas().size(), 1) << c.mhz;
        const auto& caixa = i.caixas.Caixas().front();
        // %2 is the program folder, so the message tells the user where to put the file.
        EXPECT_EQ(caixa.texto, QStringLiteral("O emulador não foi encontrado.\r\nSe necessário reinstale o Vartonex\r\n"
                                              "O arquivo %1 deve estar na pasta %2.\r\n"
                                              "A versão para Windows do emulador roda pelo wine.")
                                   .arg(QLatin1String(c.falta), i.dir.file(QStringLiteral("programa"))))
            << c.mhz;
        EXPECT_EQ(caixa.icone, MessageBoxes::Icone::Critico);
        // The title comes from the "Erro" entry of language.ini, which is why it reads "Falha".
        EXPECT_EQ(caixa.titulo, "Falha");
        for (const QString& v : kValores)
            EXPECT_TRUE(i.Valor(v).isEmpty()) << c.mhz << " " << v.toStdString();
        // A missing emulator stops the run before any folder is made.
        EXPECT_FALSE(Pasta(i, "Roms")) << c.mhz;
    }
}

// The first start of an installed copy: vartosetup runs from the per-user folder, which holds the
// shipped files but not the emulator; the message sends the user there, and nothing is written.
TEST(Configurar, InstalledCopyWithoutEmulatorNamesThePerUserFolder)
{
    Instalacao i(1000);
    i.dir.write(QStringLiteral("usr/lib/vartonex/vartosetup.dat"), Instalacao::PacoteEnviado());
    const QString instalado = i.dir.file(QStringLiteral("usr/lib/vartonex"));
    // Escolher picks a "vartonex" folder under the given per-user data folder, and Preparar fills
    // it from the installed folder. The message must name this per-user folder, not the installed
    // one.
    const QString usuario = ProgramFolder::Escolher(instalado, false, i.dir.file(QStringLiteral("casa/.local/share")));
    ProgramFolder::Preparar(instalado, usuario);
    i.programa->PastaPrograma = usuario;
    Executar(i);
    ASSERT_EQ(i.caixas.Caixas().size(), 1);
    const QStringList linhas = i.caixas.Caixas().front().texto.split(QStringLiteral("\r\n"));
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_EQ(linhas[2], QStringLiteral("O arquivo zsnesw.exe deve estar na pasta %1.")
                             .arg(i.dir.file(QStringLiteral("casa/.local/share/vartonex"))));
    EXPECT_TRUE(linhas[3].contains(QStringLiteral("wine")));
    for (const QString& v : kValores)
        EXPECT_TRUE(i.Valor(v).isEmpty()) << v.toStdString();
    // Neither folder gains anything: no Roms, Saves or Imgs in the per-user folder, and the
    // installed folder keeps only the shipped file.
    EXPECT_EQ(QDir(usuario).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
    EXPECT_EQ(QDir(instalado).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"vartosetup.dat"});
}

TEST(Configurar, MissingOrUnwritablePiecesCloseSilentlyAfterTheSettings)
{
    // Without vartosetup.dat, the settings and folders are still written and no message appears.
    // Only the gui and cfg pieces are absent.
    Instalacao semPacote(450);
    semPacote.Emuladores();
    Executar(semPacote);
    EXPECT_TRUE(semPacote.caixas.Caixas().isEmpty());
    for (const QString& v : kValores)
        EXPECT_FALSE(semPacote.Valor(v).isEmpty()) << v.toStdString();
    for (const QString& p : kPastas)
        EXPECT_TRUE(Pasta(semPacote, p)) << p.toStdString();
    EXPECT_FALSE(semPacote.Existe("zguicfgw.dat") || semPacote.Existe("zsnesw.cfg"));

    Instalacao pastaNoCaminho(150);
    pastaNoCaminho.Emuladores();
    pastaNoCaminho.Pacote();
    // A folder at the cfg's path makes the second piece fail. The gui piece and the EmuCFG setting
    // must still be there, with no message.
    QDir().mkpath(pastaNoCaminho.dir.file("programa/zsnes.cfg")); // the second piece cannot be written
    Executar(pastaNoCaminho);
    EXPECT_TRUE(pastaNoCaminho.caixas.Caixas().isEmpty());
    EXPECT_EQ(pastaNoCaminho.Valor("EmuCFG"), "\\zsnes.cfg");
    EXPECT_EQ(pastaNoCaminho.Ler("zguicfg.dat"), Faixa("31633@60188"));
}

// A packed file cut short (a damaged copy): the pieces it cannot give whole are not written, the
// old configuration files stay, and the run ends as after any failed piece.
TEST(Configurar, CutPackedFileKeepsTheOldConfiguration)
{
    const struct {
        qsizetype tamanho; // bytes of the shipped file kept
        bool guiNovo;      // "147021@152227" fits
    } casos[] = {{100000, false}, {152227, true}, {155696, true}};
    for (const auto& c : casos) {
        Instalacao i(1501);
        i.Emuladores();
        i.Arquivo("vartosetup.dat", Instalacao::PacoteEnviado().left(c.tamanho));
        i.Arquivo("zguicfgw.dat", "gui antiga");
        i.Arquivo("zsnesw.cfg", "cfg antiga");
        Executar(i);
        EXPECT_TRUE(i.caixas.Caixas().isEmpty()) << c.tamanho;
        EXPECT_EQ(i.Valor("EmuCFG"), "\\zsnesw.cfg") << c.tamanho;
        EXPECT_EQ(i.Ler("zguicfgw.dat"), c.guiNovo ? Faixa("147021@152227") : QByteArray("gui antiga")) << c.tamanho;
        EXPECT_EQ(i.Ler("zsnesw.cfg"), "cfg antiga") << c.tamanho;
    }
}

TEST(Configurar, RefusedSettingStopsWithFatalMessage)
{
    const struct {
        const char* recusado;
        int escritos; // how many of kValores (in order, the refused one skipped) are written
        int pastas;
    } casos[] = {{"EmuExe", 0, 0}, {"RomDir", 1, 0}, {"SaveDir", 2, 1}, {"ImgDir", 3, 2}, {"EmuCFG", 5, 3},
                 {"AvisoControle", 6, 3}}; // this one's failure is not looked at
    for (const auto& c : casos) {
        Instalacao i(1000);
        i.Emuladores();
        i.Pacote();
        i.hive->Recusar = {c.recusado};
        Executar(i);
        QStringList escritos = kValores;
        escritos.removeOne(c.recusado);
        for (const QString& v : kValores)
            EXPECT_EQ(!i.Valor(v).isEmpty(), escritos.indexOf(v) >= 0 && escritos.indexOf(v) < c.escritos)
                << c.recusado << " " << v.toStdString();
        for (int k = 0; k < kPastas.size(); ++k)
            EXPECT_EQ(Pasta(i, kPastas[k]), k < c.pastas) << c.recusado << " " << kPastas[k].toStdString();
        const bool fatal = QString(c.recusado) != "AvisoControle";
        // A fatal stop comes before the pieces are written, so zsnesw.cfg exists only when
        // AvisoControle is the refused setting.
        EXPECT_EQ(i.Existe("zsnesw.cfg"), !fatal) << c.recusado;
        ASSERT_EQ(i.caixas.Caixas().size(), fatal ? 1 : 0) << c.recusado;
        if (fatal) {
            EXPECT_EQ(i.caixas.Caixas().front().texto, "Impossível gravar no registro.");
            EXPECT_EQ(i.caixas.Caixas().front().titulo, "Erro fatal");
            EXPECT_EQ(i.caixas.Caixas().front().icone, MessageBoxes::Icone::Critico);
        }
    }
}

TEST(Configurar, UnknownClockAsksAndUsesTheAnswer)
{
    Instalacao i(0, 300ull * 1048576); // pre-selects "Entre 500 Mhz e 700 Mhz": 699, class 6
    i.Emuladores();
    i.Pacote();
    bool preSelecionada = false;
    // QuandoModal hands over the next modal window. Any window other than FormMhz is closed, so
    // the run cannot block waiting for a user.
    QuandoModal([&preSelecionada](QWidget* w) {
        auto* dialogo = qobject_cast<setup::FormMhz*>(w);
        if (!dialogo) {
            ADD_FAILURE() << "another window asked";
            w->close();
            return;
        }
        preSelecionada = dialogo->Option1[6]->isChecked();
        dialogo->Command1->click();
    });
    Executar(i);
    EXPECT_TRUE(preSelecionada);
    // The answer 699 selects the cfg range 117518@120986, between those of 500 and 733 MHz.
    EXPECT_EQ(i.Ler("zsnesw.cfg"), Faixa("117518@120986"));
}
