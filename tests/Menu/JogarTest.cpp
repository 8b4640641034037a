#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <functional>
#include <initializer_list>
#include <ostream>

#include <gtest/gtest.h>

#include "Floppy.h"
#include "Form1.h"
#include "Form4.h"
#include "MenuFixture.h"

// Readable failures for texts.
static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

using menu::Form1;
using Resposta = MessageBoxes::Resposta;

// Compared word for word with the recorded box text.
const QString kAviso = QStringLiteral(
    "Para fechar o jogo precione e segure a tecla 'ALT' e simultaneamente aperte e tecla 'F4'");

// A configured menu whose emulator is the recording stand-in, with blanks in its path and in the
// games folder's.
class Jogar : public ::testing::Test {
protected:
    void SetUp() override
    {
        m.Configurar();
        // Both settings are stored with leading backslashes, yet the launch finds files under the
        // test folder, so they resolve against the program folder.
        m.Gravar(QStringLiteral("EmuExe"), QStringLiteral("\\Emu Dir\\zsnes"));
        m.Gravar(QStringLiteral("RomDir"), QStringLiteral("\\Meus Roms\\"));
        QDir().mkpath(m.dir.file(QStringLiteral("Emu Dir")));
        emulador = m.Fixture(QStringLiteral(FIXTURES "/fake_emulator"), QStringLiteral("Emu Dir/zsnes"));
        rom = m.dir.write(QStringLiteral("Meus Roms/jogo 1.zip"), QByteArray(512, 'R'));
        m.Dat(QStringLiteral("|JOGO 1=Meu Jogo|"));
        // Set before Form1 is built so its floppy folder lies inside the test folder.
        qputenv("VARTONEX_FLOPPY", m.dir.file(QStringLiteral("disquete/")).toUtf8());
        f = std::make_unique<Form1>(m.P);
        ASSERT_TRUE(f->Form_Load());
        ASSERT_EQ(f->List1->count(), 1);
        f->SelecionarLinha(0);
    }
    void TearDown() override { qunsetenv("VARTONEX_FLOPPY"); }

    QString Log() const { return emulador + QStringLiteral(".log"); }
    QStringList Registro() const
    {
        QFile arquivo(Log());
        // A missing log yields an empty list, so a check fails on content instead of stopping on
        // an open error.
        return arquivo.open(QIODevice::ReadOnly)
                   ? QString::fromUtf8(arquivo.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                   : QStringList();
    }
    bool Iniciou() const
    {
        // The emulator runs as a separate process, so a start is only seen by polling for its log.
        return EsperarAte([this] { return QFile::exists(Log()); });
    }

    MenuFixture m;
    QString emulador;
    QString rom;
    std::unique_ptr<Form1> f;
};

TEST_F(Jogar, IniciaOEmuladorComOJogoComoUnicoArgumento)
{
    f->Command1->click();
    ASSERT_TRUE(Iniciou());
    const QStringList registro = Registro();
    // Exactly one argument, the full ROM path, even though it contains a blank.
    EXPECT_EQ(registro.filter(QStringLiteral("arg=")), QStringList{QStringLiteral("arg=") + rom});
    EXPECT_TRUE(registro.contains(QStringLiteral("pasta=") + m.dir.file(QStringLiteral("Emu Dir"))))
        << registro.join(QLatin1Char('|')).toStdString();

    // Worked content: CRLF lines, with SaveDirectory the Saves folder and GameDirectory the ROM
    // folder, both without a trailing separator.
    EXPECT_EQ(m.dir.read(QStringLiteral("zsnesw.cfg")),
              "\r\nSaveDirectory = " + m.dir.file(QStringLiteral("Saves")).toUtf8() + "\r\nGameDirectory = " +
                  m.dir.file(QStringLiteral("Meus Roms")).toUtf8() + "\r\n");
    EXPECT_EQ(m.Ler(QStringLiteral("LRom")), QStringLiteral("Meu Jogo"));
    EXPECT_EQ(m.Ler(QStringLiteral("Disquete")), QStringLiteral("0"));
    bool numero = false;
    // Only numeric form is required for pl and pt; their values are not checked.
    m.Ler(QStringLiteral("pl")).toInt(&numero);
    EXPECT_TRUE(numero);
    m.Ler(QStringLiteral("pt")).toInt(&numero);
    EXPECT_TRUE(numero);
}

// Where the user left the window it opens again, start after start: the edge saved at each play is
// the edge the next start restores.
TEST_F(Jogar, AJanelaAbreOndeFoiFechadaAposTresJogos)
{
    f->show();
    f->move(f->pos() + QPoint(37, -23)); // the user moved it
    const QPoint onde = f->frameGeometry().topLeft();
    // Frame and client corners must differ, or the test could not tell which corner gets saved and
    // restored.
    ASSERT_NE(onde, f->geometry().topLeft()) << "the platform frames its windows";
    for (int vez = 1; vez <= 3; ++vez) {
        f->Command1_Click();
        ASSERT_TRUE(Iniciou());
        // Removing the log makes the next Iniciou wait for a fresh start instead of seeing the old
        // one.
        QFile::remove(Log());
        // A new Form1 stands for the next start of the menu, which reads the saved position from
        // the settings.
        f = std::make_unique<Form1>(m.P);
        ASSERT_TRUE(f->Form_Load());
        f->SelecionarLinha(0);
        f->show();
        EXPECT_EQ(f->frameGeometry().topLeft(), onde) << "start " << vez;
    }
}

TEST_F(Jogar, AvisoDoAltF4UmaVezPorUsuario)
{
    f->Command1_Click();
    ASSERT_EQ(m.caixas.Caixas().size(), 1);
    const auto& aviso = m.caixas.Caixas().front();
    EXPECT_EQ(aviso.texto, kAviso);
    EXPECT_EQ(aviso.icone, MessageBoxes::Icone::Informacao);
    EXPECT_EQ(aviso.titulo, QStringLiteral("Informação"));
    // The stored "1" is what suppresses the notice for later plays and later runs.
    EXPECT_EQ(m.Ler(QStringLiteral("AvisoALTF4")), QStringLiteral("1"));

    // Again in this run, through Enter and double click, and in a new run of the menu: no notice.
    Form1 outra(m.P);
    ASSERT_TRUE(outra.Form_Load());
    outra.SelecionarLinha(0);
    // Each Iniciou here confirms the previous start before the next way is tried: the first sees
    // the opening click, and the check after the loop sees the last; 13 is Enter.
    for (const auto& jogar : std::initializer_list<std::function<void()>>{
             [&] { f->List1_KeyDown(13); }, [&] { f->List1_DblClick(); }, [&] { outra.Command1_Click(); }}) {
        ASSERT_TRUE(Iniciou());
        QFile::remove(Log());
        jogar();
    }
    EXPECT_TRUE(Iniciou()) << "each way starts the game";
    EXPECT_EQ(m.caixas.Textos(), QStringList{kAviso});
}

TEST_F(Jogar, ErrosNaoIniciamNemMudamNada)
{
    struct Caso {
        const char* nome;
        std::function<void()> preparar;
        QString mensagem;
    };
    // The cases build on one another: the second still lacks the emulator and the third lacks both
    // files, yet each gets its own message, so the table is checked before the game and the game
    // before the emulator.
    const Caso casos[] = {
        {"sem emulador", [&] { QFile::remove(emulador); }, QStringLiteral("O emulador ZSnes não foi encontrado.")},
        {"sem jogo", [&] { QFile::remove(rom); }, QStringLiteral("O jogo não foi encontrado.")},
        {"fora da tabela",
         [&] {
             f->List1->addItem(QStringLiteral("Fantasma"));
             f->SelecionarLinha(f->ProcurarLinha(QStringLiteral("Fantasma")));
         },
         QStringLiteral("Erro interno: jogo não encontrado no sistema.")},
    };
    for (const Caso& c : casos) {
        m.caixas.Limpar();
        c.preparar();
        f->Command1_Click();
        ASSERT_EQ(m.caixas.Caixas().size(), 1) << c.nome;
        EXPECT_EQ(m.caixas.Caixas()[0].texto, c.mensagem) << c.nome;
        EXPECT_EQ(m.caixas.Caixas()[0].icone, MessageBoxes::Icone::Critico) << c.nome;
        EXPECT_EQ(m.caixas.Caixas()[0].titulo, QStringLiteral("Erro")) << c.nome;
    }
    // No failure wrote the config or any setting, the notice flag included.
    EXPECT_FALSE(QFile::exists(m.dir.file(QStringLiteral("zsnesw.cfg"))));
    EXPECT_TRUE(m.Ler(QStringLiteral("LRom")).isEmpty());
    EXPECT_TRUE(m.Ler(QStringLiteral("AvisoALTF4")).isEmpty());

    // Nothing selected: nothing asked.
    m.caixas.Limpar();
    // With no row selected, playing does nothing and shows no box.
    f->SelecionarLinha(-1);
    f->Command1_Click();
    EXPECT_TRUE(m.caixas.Caixas().isEmpty());
}

TEST_F(Jogar, DisqueteViraAPastaDeSalvamentosAteOFim)
{
    // Marks the notice as seen so only the floppy boxes get recorded.
    m.Gravar(QStringLiteral("AvisoALTF4"), QStringLiteral("1"));
    const QString saves = m.P.SaveDir;
    f->Check1->setChecked(true);
    // Two queued answers: Retry asks again while the floppy folder is missing, then Cancel gives
    // up without starting or changing SaveDir.
    m.caixas.Responder(Resposta::Repetir);
    m.caixas.Responder(Resposta::Cancelar);
    f->Command1_Click();
    EXPECT_EQ(m.caixas.Caixas().size(), 2);
    EXPECT_EQ(m.caixas.Caixas()[0].titulo, QStringLiteral("Disquete A:"));
    EXPECT_EQ(m.P.SaveDir, saves);
    EXPECT_TRUE(f->Command1->isEnabled());
    EXPECT_FALSE(QFile::exists(m.dir.file(QStringLiteral("zsnesw.cfg"))));

    QDir().mkpath(m.dir.file(QStringLiteral("disquete")));
    m.caixas.Limpar();
    f->Command1_Click();
    ASSERT_TRUE(Iniciou());
    EXPECT_TRUE(m.caixas.Caixas().isEmpty());
    // Once the folder exists, the play starts and SaveDir switches to the floppy.
    EXPECT_EQ(m.P.SaveDir, Floppy::Pasta());
    EXPECT_TRUE(m.dir.read(QStringLiteral("zsnesw.cfg")).contains("\r\nSaveDirectory = " + m.dir.file(QStringLiteral("disquete")).toUtf8() + "\r\n"));
    EXPECT_EQ(m.Ler(QStringLiteral("Disquete")), QStringLiteral("1"));

    // A later game without the option keeps the floppy, and so does the saves manager.
    f->Check1->setChecked(false);
    QFile::remove(Log());
    f->Command1_Click();
    ASSERT_TRUE(Iniciou());
    EXPECT_EQ(m.P.SaveDir, Floppy::Pasta());
    // Queued before Command2_Click opens the saves manager as a modal window; the lambda runs
    // inside it, checks that Pasta(1) is the floppy, and closes it with Command2.
    QTimer::singleShot(0, [&] {
        auto* salvamentos = qobject_cast<menu::Form4*>(QApplication::activeModalWidget());
        ASSERT_NE(salvamentos, nullptr);
        EXPECT_EQ(salvamentos->Pasta(1), Floppy::Pasta());
        salvamentos->Command2->click();
    });
    f->Command2_Click();
}

// A Windows emulator goes through wine (here the recording stand-in in its place): its argument and its
// two folder lines in Windows form and Windows-1252, or a message when that code page cannot hold a path.
TEST_F(Jogar, EmuladorDoWindowsPeloWine)
{
    m.Gravar(QStringLiteral("AvisoALTF4"), QStringLiteral("1"));
    QDir().mkpath(m.dir.file(QStringLiteral("bin")));
    const QString wine = m.Fixture(QStringLiteral(FIXTURES "/fake_emulator"), QStringLiteral("bin/wine"));
    // Puts PATH back when the test leaves, even when an ASSERT ends it early.
    const struct Path {
        QByteArray antes = qgetenv("PATH");
        ~Path() { qputenv("PATH", antes); }
    } path;
    qputenv("PATH", QFile::encodeName(m.dir.file(QStringLiteral("bin"))) + ':' + path.antes);
    // The file begins with MZ, the DOS/Windows executable signature, which sends the launch
    // through wine.
    m.P.EmuExe = m.dir.write(QStringLiteral("Emu Dir/zsnesw.exe"), "MZ windows");
    // Worked form: a path such as /t/Meus Roms becomes Z:\t\Meus Roms, in Latin-1 bytes.
    auto windows = [](const QString& p) { return QByteArray("Z:") + p.toLatin1().replace('/', '\\'); };
    const struct {
        const char* saves;
        bool inicia;
    } casos[] = {{"Salvamentos do João/", true}, {"Saves Ωmega/", false}, {"disquete/", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.saves);
        m.caixas.Limpar();
        QFile::remove(m.dir.file(QStringLiteral("zsnesw.cfg")));
        QFile::remove(wine + QStringLiteral(".log"));
        m.P.SaveDir = m.dir.file(QString::fromUtf8(c.saves));
        QDir().mkpath(m.P.SaveDir);
        f->Check1->setChecked(QByteArray(c.saves) == "disquete/");
        f->Command1_Click();
        if (!c.inicia) {
            ASSERT_EQ(m.caixas.Caixas().size(), 1);
            EXPECT_EQ(m.caixas.Caixas()[0].icone, MessageBoxes::Icone::Critico);
            EXPECT_EQ(m.caixas.Caixas()[0].titulo, QStringLiteral("Erro"));
            // The message holds the refused path on its own line.
            EXPECT_TRUE(m.caixas.Caixas()[0].texto.contains(QStringLiteral("\r\n") + m.P.SaveDir + QStringLiteral("\r\n")));
            EXPECT_FALSE(QFile::exists(m.dir.file(QStringLiteral("zsnesw.cfg"))));
            // Within 300 ms no log appears, so nothing was launched.
            EXPECT_FALSE(EsperarAte([&] { return QFile::exists(wine + QStringLiteral(".log")); }, 300));
            continue;
        }
        ASSERT_TRUE(EsperarAte([&] { return QFile::exists(wine + QStringLiteral(".log")); }));
        EXPECT_TRUE(m.caixas.Caixas().isEmpty());
        QFile log(wine + QStringLiteral(".log"));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        const QStringList registro = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Wine gets two arguments: the emulator's own path, then the ROM in Windows form.
        EXPECT_EQ(registro.filter(QStringLiteral("arg=")),
                  (QStringList{QStringLiteral("arg=") + m.P.EmuExe, QStringLiteral("arg=") + QString::fromLatin1(windows(rom))}));
        EXPECT_TRUE(registro.contains(QStringLiteral("pasta=") + m.dir.file(QStringLiteral("Emu Dir"))));
        // Drops the trailing '/', because the config holds folders without it.
        const QString saves = m.P.SaveDir.chopped(1);
        EXPECT_EQ(m.dir.read(QStringLiteral("zsnesw.cfg")),
                  "\r\nSaveDirectory = " + windows(saves) + "\r\nGameDirectory = "
                      + windows(m.dir.file(QStringLiteral("Meus Roms"))) + "\r\n");
    }
}

// An ejected floppy must stay ejected: reloading the list makes the missing library folders, never
// the floppy's.
TEST_F(Jogar, RecarregarNaoCriaADisqueteEjetada)
{
    m.Gravar(QStringLiteral("AvisoALTF4"), QStringLiteral("1"));
    QDir().mkpath(m.dir.file(QStringLiteral("disquete")));
    f->Check1->setChecked(true);
    f->Command1_Click();
    ASSERT_TRUE(Iniciou());
    ASSERT_EQ(m.P.SaveDir, Floppy::Pasta());

    ASSERT_TRUE(QDir(m.dir.file(QStringLiteral("disquete"))).removeRecursively());
    ASSERT_TRUE(QDir(m.dir.file(QStringLiteral("Imgs"))).removeRecursively());
    // Reloading rebuilds the missing Imgs folder but leaves the floppy folder missing, and
    // TemDisquete reports it gone.
    f->CarregarLista(false);
    EXPECT_FALSE(QFileInfo::exists(m.dir.file(QStringLiteral("disquete"))));
    EXPECT_FALSE(f->TemDisquete());
    EXPECT_TRUE(QFileInfo(m.dir.file(QStringLiteral("Imgs"))).isDir());
    EXPECT_EQ(Linhas(f->List1), QStringList{QStringLiteral("Meu Jogo")});
}

} // namespace
