// A user at a fresh installation on a virtual screen, from the first start to a game imported back:
// the three built programs run as they are, each in its own process, driven only by key presses and
// clicks on their windows. A picture of the screen after each step is kept in the folder TELAS, to
// look at when a step fails.
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "CasaDoUsuario.h"
#include "NaTela.h"
#include "ServidorNginx.h"
#include "TelaVirtual.h"
#include "TempDir.h"

namespace {

using namespace natela;

// How long a selected game's picture may take to be painted before the title is typed again.
constexpr int kEsperaFiguraMs = 10000;

// Where the menu's controls lie in its window: its frame starts 120 twips in.
const QPoint kMenuJogar = Twips(120 + 3840 + 1507, 3000 + 427);                   // Command1
QPoint BotaoDoMenu(int topo)
{
    return Twips(120 + 6960 + 307, topo + 300);
}
const QPoint kMenuBaixar = BotaoDoMenu(1440);   // Command3
const QPoint kMenuImportar = BotaoDoMenu(2040); // Command4
const QPoint kMenuExportar = BotaoDoMenu(2640); // Command5
const QPoint kMenuDeletar = BotaoDoMenu(3240);  // Command6

/// Two games of the demo server, told apart by the sky of their pictures.
struct Jogo {
    QString titulo;
    QString dos;   ///< its short name in the list: its file's name without ".zip"
    QString busca; ///< what the user types to find it in the search window
    QString comeco; ///< what the user types in the menu's list: only the title starts so
    QRgb ceu;
};
const Jogo kCastelo{QString::fromUtf8("Castelo de Açúcar"), QStringLiteral("castelo"), QStringLiteral("Castelo"),
                    QStringLiteral("Castelo de"), qRgb(240, 170, 210)};
const Jogo kTartarugas{QStringLiteral("Corrida das Tartarugas"), QStringLiteral("tartarug"), QStringLiteral("Tartarugas"),
                       QStringLiteral("Corrida das"), qRgb(250, 200, 120)};

class UsuarioNaTela : public ::testing::Test {
    friend natela::Passo<UsuarioNaTela>;

protected:
    using Passo = natela::Passo<UsuarioNaTela>;

    /// A picture of the whole screen, kept as TELAS/<nome>.png; null when none could be taken.
    QImage Foto(const QString& nome) const
    {
        return natela::Fotografar(tela, QStringLiteral(TELAS), dir.file(QStringLiteral("casa/run")), nome);
    }

    void SetUp() override
    {
        if (const QString motivo = TelaVirtual::MotivoIndisponivel(); !motivo.isEmpty())
            GTEST_SKIP() << motivo.toStdString();
        QDir(QStringLiteral(TELAS)).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(QStringLiteral(TELAS)));
        ASSERT_FALSE(tela.Display().isEmpty()) << "the virtual screen did not start";
        ASSERT_TRUE(QDir().mkpath(dir.file(QStringLiteral("casa/run"))));
        ASSERT_TRUE(QFile::setPermissions(dir.file(QStringLiteral("casa/run")),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        pasta = dir.file(QStringLiteral("usr/lib/vartonex/"));
        pacote = dir.file(QStringLiteral("pacotes/castelo.vtx"));
        ASSERT_TRUE(QDir().mkpath(dir.file(QStringLiteral("pacotes"))));
        ASSERT_NO_FATAL_FAILURE(InstalarPrograma());
        ASSERT_NO_FATAL_FAILURE(IniciarServidorDeJogos());
    }

    void TearDown() override
    {
        if (menu.state() != QProcess::NotRunning) {
            menu.terminate();
            if (!menu.waitForFinished(10000)) {
                menu.kill();
                menu.waitForFinished();
            }
        }
    }

    // The programs as `cmake --install` lays them out, in a folder the user may write: a portable
    // copy, which is its own program folder. The emulator is the user's: its stand-in goes beside.
    void InstalarPrograma()
    {
        QProcess cmake;
        cmake.setProcessChannelMode(QProcess::MergedChannels);
        cmake.start(QStringLiteral(CMAKE_COMMAND), {QStringLiteral("--install"), QStringLiteral(BUILD_DIR),
                                                    QStringLiteral("--prefix"), dir.file(QStringLiteral("usr"))});
        ASSERT_TRUE(cmake.waitForFinished(120000) && cmake.exitCode() == 0) << cmake.readAll().constData();
        for (const char* emulador : {"zsnesw.exe", "ZSNES.EXE", "CWSDPMI.EXE"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(FIXTURES "/fake_emulator"), pasta + QLatin1String(emulador)));
    }

    // The demo game server on a port of its own, its lists written for that port; the program
    // folder's server list names it.
    void IniciarServidorDeJogos()
    {
        const QString site = dir.file(QStringLiteral("site"));
        QProcess copia;
        copia.start(QStringLiteral("cp"), {QStringLiteral("-r"), QStringLiteral(DEMO_SERVER "/site"), site});
        ASSERT_TRUE(copia.waitForFinished() && copia.exitCode() == 0);
        ASSERT_NE(nginx.Iniciar(site), 0) << nginx.Erro().toStdString();
        QProcess listas;
        listas.setProcessChannelMode(QProcess::MergedChannels);
        listas.start(QStringLiteral(LISTAS), {QStringLiteral(VARTOLIST), QStringLiteral(DEMO_SERVER "/titulos.txt"), site,
                                              nginx.Url()});
        ASSERT_TRUE(listas.waitForFinished(60000) && listas.exitCode() == 0) << listas.readAll().constData();
        QFile lista(pasta + QStringLiteral("Lista.dat"));
        ASSERT_TRUE(lista.open(QIODevice::WriteOnly | QIODevice::Truncate));
        lista.write((nginx.Url(QStringLiteral("/lista.dat")) + QStringLiteral("\r\n")).toLatin1());
    }

    /// The shown window with that title; fails the step when it does not come.
    QString Esperar(const QString& titulo)
    {
        const QString id = tela.Janela(titulo);
        EXPECT_FALSE(id.isEmpty()) << "no window \"" << titulo.toStdString() << "\" came; pictures in " TELAS;
        return id;
    }

    /// Presses Enter in the message box with that title, which takes its default button.
    void Confirmar(const QString& titulo)
    {
        const QString caixa = Esperar(titulo);
        ASSERT_FALSE(caixa.isEmpty());
        ASSERT_TRUE(tela.Tecla(caixa, QStringLiteral("Return")));
        EXPECT_TRUE(tela.SemJanela(titulo)) << titulo.toStdString();
    }

    /// The menu's window, shown.
    QString Menu() { return Esperar(kMenu); }

    /// The menu's picture of the selected game holds the game's sky.
    bool MostraAFiguraDe(const Jogo& jogo, const QString& janela)
    {
        const QImage foto = Foto(QStringLiteral("ultima"));
        const QRect r = tela.Geometria(janela);
        // Most of a picture is its sky; the default picture has none of it.
        return !foto.isNull() && !r.isEmpty() && Parte(foto, kMenuFigura.translated(r.topLeft()), jogo.ceu) > 0.25;
    }

    /// The user clicks the empty part of the menu's list and types the start of a title there; the
    /// list selects the game and the menu shows its picture.
    void Escolher(const Jogo& jogo)
    {
        const QString janela = Menu();
        ASSERT_FALSE(janela.isEmpty());
        const QPoint vazio = kMenuLista + QPoint(kMenuTamanhoLista.width() / 2, kMenuTamanhoLista.height() - 10);
        // Typed once, then the picture is waited for: on a busy machine it is painted well after the
        // selection. Typing again too soon would do harm: a new search starts from the row after the
        // selected one, so with the game already selected a pause after the first letter leaves the
        // other game. It is typed again only when the picture did not come, as when the list reloaded
        // (it does, a moment after the downloader hands the menu back) and lost the selection.
        const QDeadlineTimer prazo(TelaVirtual::kPrazoMs);
        bool mostrou = false;
        int vezes = 0;
        while (!mostrou && !prazo.hasExpired()) {
            ++vezes;
            if (tela.Clicar(janela, vazio) && tela.Digitar(janela, jogo.comeco))
                mostrou = AteQue([&] { return MostraAFiguraDe(jogo, janela); },
                                 int(std::clamp<qint64>(prazo.remainingTime(), 0, kEsperaFiguraMs)));
        }
        EXPECT_TRUE(mostrou) << jogo.titulo.toStdString() << " is not in the menu's list with its picture (typed "
                             << vezes << " times)";
    }

    /// The game's file in the library, its name in any letter case; empty when there is none.
    QString ArquivoDoJogo(const Jogo& jogo) const
    {
        const QStringList achados =
            QDir(pasta + QStringLiteral("Roms")).entryList({jogo.dos + QStringLiteral(".zip")}, QDir::Files);
        return achados.isEmpty() ? QString() : pasta + QStringLiteral("Roms/") + achados.first();
    }

    /// What the stand-in emulator wrote down when the menu started it; empty while it has not run.
    QString LogDoEmulador() const
    {
        for (const char* exe : {"zsnesw.exe", "ZSNES.EXE"}) {
            const QString log = pasta + QLatin1String(exe) + QStringLiteral(".log");
            if (QFileInfo::exists(log))
                return log;
        }
        return QString();
    }

public:
    // The steps, in the order the user takes them.

    void MenuSemConfiguracaoPerguntaSeConfigura()
    {
        const Passo passo(*this, "menu-sem-configuracao");
        QProcessEnvironment env = tela.Ambiente(QProcessEnvironment::systemEnvironment());
        const QString casa = dir.file(QStringLiteral("casa"));
        for (const char* sub : {"dados", "config", "cache"})
            ASSERT_TRUE(QDir().mkpath(casa + QLatin1Char('/') + QLatin1String(sub)));
        MorarEm(env, casa);
        // The downloader's trace, beside the pictures, for a failed download.
        env.insert(QStringLiteral("VARTONEX_DEBUG"), QStringLiteral(TELAS "/vartofetch.log"));
        hive = casa + QStringLiteral("/config/vartonex/user.reg");
        menu.setProcessEnvironment(env);
        menu.setWorkingDirectory(casa);
        menu.setProcessChannelMode(QProcess::MergedChannels);
        menu.setStandardOutputFile(QStringLiteral(TELAS "/programas.log"));
        menu.start(pasta + QStringLiteral("vartonex"), QStringList());
        ASSERT_TRUE(menu.waitForStarted());
        EXPECT_FALSE(tela.Janela(QStringLiteral("Configuração"), menu.processId()).isEmpty())
            << "the unconfigured menu did not ask to configure itself";
    }

    void SimRodaAAutoConfiguracao()
    {
        const Passo passo(*this, "sim-configura");
        ASSERT_NO_FATAL_FAILURE(Confirmar(QStringLiteral("Configuração"))); // "Sim" is the default
        // A machine that does not tell its clock asks for it; the user takes the offered choice.
        const QString vista =
            tela.PrimeiraJanela({QStringLiteral("Controle"), QStringLiteral("Processador")}, 2 * TelaVirtual::kPrazoMs);
        if (vista == QLatin1String("Processador")) {
            ASSERT_NO_FATAL_FAILURE(Confirmar(vista));
        }
        EXPECT_FALSE(Esperar(QStringLiteral("Controle")).isEmpty()) << "the configured menu shows the controller keys";
        const QByteArray valores = Ler(hive);
        for (const char* valor :
             {"\"RomDir\"=\"\\\\Roms\\\\\"", "\"SaveDir\"=\"\\\\Saves\\\\\"", "\"ImgDir\"=\"\\\\Imgs\\\\\""})
            EXPECT_TRUE(valores.contains(valor)) << valor << " in " << valores.constData();
    }

    void FechaAJanelaDoControle()
    {
        const Passo passo(*this, "janela-do-controle");
        // The window reminds the user to note the keys down first.
        ASSERT_NO_FATAL_FAILURE(Confirmar(QStringLiteral("Informação")));
        const QString controle = Esperar(QStringLiteral("Controle"));
        ASSERT_FALSE(controle.isEmpty());
        const QRect r = tela.Geometria(controle);
        ASSERT_FALSE(r.isEmpty());
        ASSERT_TRUE(tela.Clicar(controle, QPoint(r.width() - 52, r.height() - 21))); // "Fechar"
        EXPECT_TRUE(tela.SemJanela(QStringLiteral("Controle")));
        const QString janela = Menu();
        ASSERT_FALSE(janela.isEmpty());
        geometriaMenu = tela.Geometria(janela);
        EXPECT_NEAR(geometriaMenu.center().x(), tela.Largura() / 2, 1) << "the menu is centred";
    }

    void AbreODownloaderPeloMenu()
    {
        const Passo passo(*this, "downloader-aberto");
        ASSERT_TRUE(tela.Clicar(Menu(), kMenuBaixar));
        const QString downloader = Esperar(kDownloader);
        ASSERT_FALSE(downloader.isEmpty());
        EXPECT_TRUE(tela.SemJanela(kMenu)) << "the menu hides while the downloader runs";
        // Centred as the menu is, by the same rule (title bar included).
        const QRect r = tela.Geometria(downloader);
        EXPECT_NEAR(r.center().x(), geometriaMenu.center().x(), 1) << "downloader at " << r.x() << "," << r.y();
        EXPECT_NEAR(r.center().y(), geometriaMenu.center().y(), 1) << "downloader at " << r.x() << "," << r.y();
    }

    void LeAMensagemDoServidor()
    {
        const Passo passo(*this, "mensagem-do-servidor");
        // The demo list greets the user when it is read.
        ASSERT_NO_FATAL_FAILURE(Confirmar(QStringLiteral("Info")));
    }

    void EscolheDoisJogosPelaBusca()
    {
        const Passo passo(*this, "dois-jogos-escolhidos");
        const QString downloader = Esperar(kDownloader);
        ASSERT_FALSE(downloader.isEmpty());
        for (const Jogo* jogo : {&kCastelo, &kTartarugas}) {
            // The search button answers once the list is in.
            QString busca;
            AteQue([&] {
                tela.Clicar(downloader, kDownloaderLocalizar);
                busca = tela.Janela(QStringLiteral("Busca"), 0, 1000);
                return !busca.isEmpty();
            });
            ASSERT_FALSE(busca.isEmpty()) << "the search window did not open";
            ASSERT_TRUE(tela.Digitar(busca, jogo->busca));
            ASSERT_TRUE(tela.Tecla(busca, QStringLiteral("Return")));
            const QString resultados = Esperar(QStringLiteral("1 resultados"));
            ASSERT_FALSE(resultados.isEmpty()) << jogo->busca.toStdString();
            // The search leaves the keyboard on the first result: the user picks it and presses "Ok",
            // the next in the window's order.
            ASSERT_TRUE(tela.Tecla(resultados, QStringLiteral("space Tab space")));
            EXPECT_TRUE(tela.SemJanela(QStringLiteral("1 resultados")));
        }
    }

    void BaixaOsDoisJogos()
    {
        const Passo passo(*this, "downloads-completados");
        ASSERT_TRUE(tela.Clicar(Esperar(kDownloader), kDownloaderBaixar));
        EXPECT_FALSE(Esperar(QStringLiteral("Ok")).isEmpty()) << "the downloads did not end";
        const QByteArray dat = Ler(pasta + QStringLiteral("vartonex.dat"));
        for (const Jogo* jogo : {&kCastelo, &kTartarugas}) {
            EXPECT_GT(QFileInfo(ArquivoDoJogo(*jogo)).size(), 0) << jogo->dos.toStdString();
            EXPECT_TRUE(QFileInfo::exists(pasta + QStringLiteral("Imgs/") + jogo->titulo + QStringLiteral(".gif")))
                << jogo->titulo.toStdString();
            // Registered once its checksum matched: the record is Windows-1252.
            EXPECT_TRUE(dat.contains(jogo->dos.toUpper().toLatin1() + '=' + jogo->titulo.toLatin1())) << dat.constData();
        }
    }

    void OMenuVoltaComOsDoisJogos()
    {
        const Passo passo(*this, "menu-com-os-dois-jogos");
        ASSERT_NO_FATAL_FAILURE(Confirmar(QStringLiteral("Ok")));
        EXPECT_TRUE(tela.SemJanela(kDownloader)) << "the downloader closes after its downloads";
        ASSERT_FALSE(Menu().isEmpty()) << "the menu did not come back";
        // Typed titles find the games; each shows its own picture.
        ASSERT_NO_FATAL_FAILURE(Escolher(kTartarugas));
        ASSERT_NO_FATAL_FAILURE(Escolher(kCastelo));
    }

    void JogaComOEmulador()
    {
        const Passo passo(*this, "jogar");
        ASSERT_NO_FATAL_FAILURE(Escolher(kTartarugas));
        ASSERT_TRUE(tela.Clicar(Menu(), kMenuJogar));
        // The first game played tells how to close the emulator.
        ASSERT_NO_FATAL_FAILURE(Confirmar(QStringLiteral("Informação")));
        ASSERT_TRUE(AteQue([this] { return !LogDoEmulador().isEmpty(); })) << "the emulator was not started";
        const QString log = LogDoEmulador();
        QByteArray registro;
        AteQue([&] { return (registro = Ler(log)).contains("arg="); });
        const QByteArray pastaNativa = QFile::encodeName(QDir::cleanPath(pasta));
        QList<QByteArray> argumentos;
        for (const QByteArray& linha : registro.split('\n'))
            if (linha.startsWith("arg="))
                argumentos << linha.mid(4);
        EXPECT_EQ(argumentos, QList<QByteArray>{QFile::encodeName(ArquivoDoJogo(kTartarugas))}) << registro.constData();

        // The configuration of the build that was started, with the library's folders.
        const QString cfg = pasta + (log.contains(QStringLiteral("zsnesw")) ? QStringLiteral("zsnesw.cfg")
                                                                           : QStringLiteral("zsnes.cfg"));
        const QByteArray configuracao = Ler(cfg);
        EXPECT_TRUE(configuracao.contains("SaveDirectory = " + pastaNativa + "/Saves\r\n")) << configuracao.constData();
        EXPECT_TRUE(configuracao.contains("GameDirectory = " + pastaNativa + "/Roms\r\n")) << configuracao.constData();
    }

    void ExportaComoPacote()
    {
        const Passo passo(*this, "exportar");
        ASSERT_NO_FATAL_FAILURE(Escolher(kCastelo));
        ASSERT_TRUE(tela.Clicar(Menu(), kMenuExportar));
        ASSERT_NO_FATAL_FAILURE(EscreverCaminho(QStringLiteral("Salvar como..."), pacote));
        ASSERT_NO_FATAL_FAILURE(Confirmar(QStringLiteral("Ok"))); // "Arquivo salvo."
        EXPECT_TRUE(Ler(pacote).startsWith("VARTONEX")) << "no package at " << pacote.toStdString();
    }

    /// In a file dialog, the user types the whole path over the offered name and presses Enter.
    void EscreverCaminho(const QString& titulo, const QString& caminho)
    {
        const QString dialogo = Esperar(titulo);
        ASSERT_FALSE(dialogo.isEmpty());
        ASSERT_TRUE(tela.Tecla(dialogo, QStringLiteral("ctrl+a BackSpace")));
        ASSERT_TRUE(tela.Digitar(dialogo, caminho));
        // An Enter may first close the name's completion list; then another one.
        EXPECT_TRUE(AteQue([&] {
            tela.Tecla(dialogo, QStringLiteral("Return"));
            return tela.SemJanela(titulo, 1000);
        })) << "the dialog took no " << caminho.toStdString();
    }

    void DeletaOJogo()
    {
        const Passo passo(*this, "deletar");
        const QString janela = Menu();
        ASSERT_FALSE(janela.isEmpty());
        // After an export the game's commands come back with a click on it; it is the first of the list.
        ASSERT_TRUE(tela.Clicar(janela, kMenuLista + QPoint(40, 8)));
        arquivoRom = ArquivoDoJogo(kCastelo);
        rom = Ler(arquivoRom);
        ASSERT_FALSE(rom.isEmpty());
        ASSERT_TRUE(tela.Clicar(janela, kMenuDeletar));
        ASSERT_NO_FATAL_FAILURE(Confirmar(QString::fromUtf8("Confirmar deleção")));
        EXPECT_TRUE(AteQue([this] { return ArquivoDoJogo(kCastelo).isEmpty(); })) << "the game's file stays";
    }

    void ImportaOPacote()
    {
        const Passo passo(*this, "importar");
        ASSERT_TRUE(tela.Clicar(Menu(), kMenuImportar));
        ASSERT_NO_FATAL_FAILURE(EscreverCaminho(QStringLiteral("Adicionar..."), pacote));
        ASSERT_NO_FATAL_FAILURE(Confirmar(QStringLiteral("Ok"))); // "Jogo adicionado com sucesso."
        // Named after the package's short name, which is kept in upper case.
        const QString importado = ArquivoDoJogo(kCastelo);
        EXPECT_EQ(QFileInfo(importado).fileName().toLower().toStdString(),
                  QFileInfo(arquivoRom).fileName().toLower().toStdString());
        EXPECT_TRUE(Ler(importado) == rom) << "the game came back as it was";
        // The imported game is selected, with its picture.
        const QString janela = Menu();
        EXPECT_TRUE(AteQue([&] { return MostraAFiguraDe(kCastelo, janela); }));
    }

protected:
    TelaVirtual tela;
    TempDir dir;
    ServidorNginx nginx;
    QProcess menu;
    QString pasta;  ///< the program folder, ending in "/"
    QString hive;   ///< the user's settings
    QString pacote; ///< where the user exports the game to
    QRect geometriaMenu;
    QString arquivoRom; ///< the deleted game's file
    QByteArray rom;     ///< its bytes before it was deleted
    int passos = 0;
};

TEST_F(UsuarioNaTela, DoPrimeiroInicioAoPacoteImportado)
{
    using Etapa = void (UsuarioNaTela::*)();
    const Etapa etapas[] = {
        &UsuarioNaTela::MenuSemConfiguracaoPerguntaSeConfigura,
        &UsuarioNaTela::SimRodaAAutoConfiguracao,
        &UsuarioNaTela::FechaAJanelaDoControle,
        &UsuarioNaTela::AbreODownloaderPeloMenu,
        &UsuarioNaTela::LeAMensagemDoServidor,
        &UsuarioNaTela::EscolheDoisJogosPelaBusca,
        &UsuarioNaTela::BaixaOsDoisJogos,
        &UsuarioNaTela::OMenuVoltaComOsDoisJogos,
        &UsuarioNaTela::JogaComOEmulador,
        &UsuarioNaTela::ExportaComoPacote,
        &UsuarioNaTela::DeletaOJogo,
        &UsuarioNaTela::ImportaOPacote,
    };
    for (const Etapa etapa : etapas) {
        (this->*etapa)();
        if (HasFailure())
            return; // the next steps rest on this one; its picture shows where it stopped
    }
}

// The real menu under a window manager, which frames its window after it is shown: where the user
// left it, it opens again, play after play and start after start.
TEST(MenuNaTela, AbreOndeFoiFechadoAposTresJogos)
{
    if (const QString motivo = TelaVirtual::MotivoIndisponivel(); !motivo.isEmpty())
        GTEST_SKIP() << motivo.toStdString();
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (openbox.isEmpty())
        GTEST_SKIP() << "openbox is missing (apt-get install openbox): no window manager to frame the window";
    TelaVirtual tela;
    ASSERT_FALSE(tela.Display().isEmpty());
    TempDir dir;
    const QString casa = dir.file(QStringLiteral("casa"));
    for (const char* sub : {"config/vartonex", "dados", "cache", "run"})
        ASSERT_TRUE(QDir().mkpath(casa + QLatin1Char('/') + QLatin1String(sub)));
    ASSERT_TRUE(QFile::setPermissions(casa + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QProcessEnvironment env = tela.Ambiente(QProcessEnvironment::systemEnvironment());
    MorarEm(env, casa);

    QProcess gerenciador;
    gerenciador.setProcessEnvironment(env);
    gerenciador.start(openbox, QStringList());
    ASSERT_TRUE(gerenciador.waitForStarted());
    // A window shown while the manager starts may be left unmanaged: it is ready once its own window is there.
    ASSERT_TRUE(AteQue([&tela] {
        return !tela.Xdotool({QStringLiteral("search"), QStringLiteral("--class"), QStringLiteral("Openbox")})
                    .value_or(QByteArray())
                    .trimmed()
                    .isEmpty();
    })) << "openbox did not start";
    const auto parar = [&gerenciador] {
        gerenciador.terminate();
        if (!gerenciador.waitForFinished(10000))
            gerenciador.kill();
    };

    // A configured portable copy with one game; the emulator is the recording stand-in.
    const QString pasta = dir.file(QStringLiteral("programa/"));
    QProcess copia;
    copia.start(QStringLiteral("cp"), {QStringLiteral("-r"), QStringLiteral(BUILD_DIR "/programa"), pasta});
    ASSERT_TRUE(copia.waitForFinished() && copia.exitCode() == 0);
    ASSERT_TRUE(QFile::copy(QStringLiteral(FIXTURES "/fake_emulator"), pasta + QStringLiteral("zsnesw.exe")));
    dir.write(QStringLiteral("programa/Roms/jogo.smc"), QByteArray(512, 'R'));
    dir.write(QStringLiteral("programa/vartonex.dat"), "|JOGO=Meu Jogo|");
    dir.write(QStringLiteral("casa/config/vartonex/user.reg"),
              "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Roms\\Vartonex]\r\n"
              "\"EmuExe\"=\"\\\\zsnesw.exe\"\r\n\"EmuCFG\"=\"\\\\zsnesw.cfg\"\r\n\"RomDir\"=\"\\\\Roms\\\\\"\r\n"
              "\"SaveDir\"=\"\\\\Saves\\\\\"\r\n\"ImgDir\"=\"\\\\Imgs\\\\\"\r\n\"AvisoControle\"=\"2\"\r\n"
              "\"AvisoALTF4\"=\"1\"\r\n");
    const QString log = pasta + QStringLiteral("zsnesw.exe.log");

    // The window manager has taken the window into its frame: its parent is no longer the root.
    const auto emoldurada = [&](const QString& janela) {
        return AteQue([&] {
            QProcess xwininfo;
            xwininfo.setProcessEnvironment(env);
            xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-tree"), QStringLiteral("-id"), janela});
            if (!xwininfo.waitForFinished(10000) || xwininfo.exitCode() != 0)
                return false;
            for (const QByteArray& linha : xwininfo.readAllStandardOutput().split('\n'))
                if (linha.trimmed().startsWith("Parent window id:"))
                    return !linha.contains("(the root window)");
            return false;
        });
    };
    // Where the window lies once placed: two looks agree.
    const auto assentada = [&tela](const QString& janela) {
        QRect antes = tela.Geometria(janela), agora;
        AteQue([&] {
            agora = tela.Geometria(janela);
            const bool igual = !agora.isEmpty() && agora == antes;
            antes = agora;
            return igual;
        });
        return agora;
    };
    QPoint onde;
    for (int inicio = 0; inicio <= 3 && !::testing::Test::HasFailure(); ++inicio) {
        QProcess menu;
        menu.setProcessEnvironment(env);
        menu.setWorkingDirectory(casa);
        menu.setProcessChannelMode(QProcess::MergedChannels);
        menu.start(pasta + QStringLiteral("vartonex"), QStringList());
        ASSERT_TRUE(menu.waitForStarted());
        const QString janela = tela.Janela(kMenu, menu.processId());
        EXPECT_FALSE(janela.isEmpty()) << "start " << inicio << "; the menu "
                                       << (menu.state() == QProcess::Running ? "runs" : "ended") << ", said: "
                                       << menu.readAll().constData() << "; windows: "
                                       << tela.Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                        QStringLiteral("--name"), QStringLiteral(".")})
                                              .value_or("none").constData();
        if (!janela.isEmpty()) {
            EXPECT_TRUE(emoldurada(janela)) << "start " << inicio << ": the window manager did not frame the menu";
            QRect r = assentada(janela);
            if (inicio == 0) {
                // The user moves it away from the centre.
                AteQue([&] {
                    tela.Xdotool({QStringLiteral("windowmove"), janela, QStringLiteral("140"), QStringLiteral("170")});
                    return AteQue([&] { return tela.Geometria(janela) != r; }, 2000);
                });
                r = assentada(janela);
                onde = r.topLeft();
            }
            // Placed by the menu, then framed: where it settles is what counts.
            EXPECT_TRUE(AteQue([&] { return (r = tela.Geometria(janela)).topLeft() == onde; }))
                << "start " << inicio << ": at " << r.x() << "," << r.y() << " instead of " << onde.x() << "," << onde.y();
            QFile::remove(log);
            // The game, then "Jogar", which saves where the window is.
            EXPECT_TRUE(AteQue([&] {
                tela.Clicar(janela, kMenuLista + QPoint(40, 8));
                tela.Clicar(janela, kMenuJogar);
                return AteQue([&] { return QFile::exists(log); }, 2000);
            })) << "the game did not start; start " << inicio;
        }
        menu.terminate();
        if (!menu.waitForFinished(10000)) {
            menu.kill();
            menu.waitForFinished();
        }
    }
    parar();
}

} // namespace
