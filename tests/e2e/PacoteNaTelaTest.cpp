// A new user of the Debian package on a virtual screen: the programs as the package ships them (no
// emulator, a server list naming only the demo address, where nothing listens), driven only by key
// presses and clicks. The first start says what is missing and where it goes; with the stand-in
// emulator there the configuration runs; the downloader's list fails until the user names, in the
// servers window, a game server this test started; then a game comes down and shows in the menu.
// A picture of the screen after each step is kept in the folder TELAS_PACOTE.
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QThread>

#include <functional>
#include <csignal>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "CasaDoUsuario.h"
#include "NaTela.h"
#include "ServidorNginx.h"
#include "TelaVirtual.h"
#include "TempDir.h"

namespace {

using namespace natela;

constexpr uid_t kNobody = 65534;
// Where the shipped server list points: the demo server's port.
constexpr quint16 kPortaDemo = 47810;

// The menu's download button (its frame starts 120 twips in) and the downloader's servers button.
const QPoint kMenuBaixar = Twips(120 + 6960 + 307, 1440 + 300);
const QPoint kDownloaderServidores = BotaoDoDownloader(2220); // Command5
// "Aplicar" in the servers window: the left one of the two buttons at its lower right, from that corner.
const QPoint kServidoresAplicarDoCanto(89, 38);

const QString kServidores = QStringLiteral("Servidores de busca");

// A game of the demo server: its short name, what the user types to find it, and its picture's sky.
const QString kTitulo = QStringLiteral("Corrida das Tartarugas");
const QString kDos = QStringLiteral("tartarug");
const QRgb kCeu = qRgb(250, 200, 120);

bool Root()
{
    return geteuid() == 0;
}

struct Resultado {
    int codigo = -1;
    QByteArray saida;
};

Resultado Rodar(const QString& programa, const QStringList& argumentos, int ms = 120000)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, argumentos);
    if (!p.waitForFinished(ms)) {
        p.kill();
        p.waitForFinished();
        return {-1, p.readAll()};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAll()};
}

/// The package, made once per run of the tests from this build, in the build folder.
QString Pacote(QString& erro)
{
    static QString deb;
    static QString motivo;
    if (deb.isEmpty() && motivo.isEmpty()) {
        const QString saida = QStringLiteral(BUILD_DIR "/e2e-pacote");
        QDir(saida).removeRecursively();
        const Resultado r = Rodar(QStringLiteral(CPACK_COMMAND),
                                  {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                                   QStringLiteral(BUILD_DIR "/CPackConfig.cmake"), QStringLiteral("-B"), saida});
        const QStringList debs = QDir(saida).entryList({QStringLiteral("vartonex_*.deb")}, QDir::Files);
        if (r.codigo != 0 || debs.size() != 1)
            motivo = QStringLiteral("cpack made no package: ") + QString::fromLocal8Bit(r.saida);
        else
            deb = saida + QLatin1Char('/') + debs.first();
    }
    erro = motivo;
    return deb;
}

class PacoteNaTela : public ::testing::Test {
    friend natela::Passo<PacoteNaTela>;

protected:
    using Passo = natela::Passo<PacoteNaTela>;

    QImage Foto(const QString& nome) const
    {
        return natela::Fotografar(tela, QStringLiteral(TELAS_PACOTE), dir.file(QStringLiteral("run")), nome);
    }

    void SetUp() override
    {
        if (const QString motivo = TelaVirtual::MotivoIndisponivel(); !motivo.isEmpty())
            GTEST_SKIP() << motivo.toStdString();
        if (QStandardPaths::findExecutable(QStringLiteral("dpkg-deb")).isEmpty())
            GTEST_SKIP() << "dpkg-deb is missing: nothing here opens a Debian package";
        if (const QString motivo = ServidorNginx::MotivoIndisponivel(); !motivo.isEmpty())
            GTEST_SKIP() << motivo.toStdString();
        {
            // The shipped list must fail as on a user's machine: nothing may listen on its port.
            QTcpSocket s;
            s.connectToHost(QStringLiteral("127.0.0.1"), kPortaDemo);
            if (s.waitForConnected(2000))
                GTEST_SKIP() << "something listens on 127.0.0.1:" << kPortaDemo
                             << " (a demo server?): the shipped server list would not fail";
        }
        QDir(QStringLiteral(TELAS_PACOTE)).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(QStringLiteral(TELAS_PACOTE)));
        ASSERT_FALSE(tela.Display().isEmpty()) << "the virtual screen did not start";
        // The user must reach the package's files (a temporary folder is its owner's alone).
        ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);

        QString erro;
        const QString deb = Pacote(erro);
        ASSERT_FALSE(deb.isEmpty()) << erro.toStdString();
        const Resultado x = Rodar(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), deb, dir.file(QStringLiteral("raiz"))});
        ASSERT_EQ(x.codigo, 0) << x.saida.constData();
        instalada = dir.file(QStringLiteral("raiz/usr/lib/vartonex/"));
        ASSERT_EQ(Ler(instalada + QStringLiteral("Lista.dat")),
                  QByteArray("http://127.0.0.1:") + QByteArray::number(kPortaDemo) + "/lista.dat\r\n")
            << "the package's server list names the demo address only";

        casa = dir.file(QStringLiteral("casa"));
        for (const char* sub : {"run", "dados", "config", "cache"})
            ASSERT_TRUE(QDir().mkpath(casa + QLatin1Char('/') + QLatin1String(sub)));
        ASSERT_TRUE(QFile::setPermissions(casa + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        usuario = casa + QStringLiteral("/dados/vartonex/");
        // The test's own, for its pictures of the screen.
        ASSERT_TRUE(QDir().mkpath(dir.file(QStringLiteral("run"))));
        ASSERT_TRUE(QFile::setPermissions(dir.file(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // An ordinary user may not write the installation; root may, so the programs then run as nobody.
        if (Root()) {
            ASSERT_NO_FATAL_FAILURE(DarAoUsuario(casa));
        } else {
            SoLeitura(dir.file(QStringLiteral("raiz")), true);
        }
        ASSERT_NO_FATAL_FAILURE(IniciarServidorDeJogos());
    }

    void TearDown() override
    {
        if (programa.state() != QProcess::NotRunning) {
            // A step that failed may leave the downloader or the auto-configuration open: the
            // menu's children go first, by their ids.
            const qint64 pid = programa.processId();
            const QByteArray filhos =
                Ler(QStringLiteral("/proc/%1/task/%1/children").arg(pid)).trimmed();
            for (const QByteArray& filho : filhos.split(' '))
                if (filho.toLongLong() > 0)
                    ::kill(pid_t(filho.toLongLong()), SIGKILL);
            programa.kill();
            programa.waitForFinished();
        }
        if (!Root() && !instalada.isEmpty())
            SoLeitura(dir.file(QStringLiteral("raiz")), false); // so the temporary folder can go
    }

    void DarAoUsuario(const QString& caminho)
    {
        ASSERT_EQ(chown(QFile::encodeName(caminho).constData(), kNobody, kNobody), 0) << caminho.toStdString();
        QDirIterator it(caminho, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            ASSERT_EQ(lchown(QFile::encodeName(it.next()).constData(), kNobody, kNobody), 0);
    }

    static void SoLeitura(const QString& raiz, bool sim)
    {
        QDirIterator it(raiz, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        QStringList pastas{raiz};
        while (it.hasNext())
            pastas << it.next();
        for (const QString& p : pastas)
            chmod(QFile::encodeName(p).constData(), sim ? 0555 : 0755);
    }

    // The demo site on a private nginx, its list written by vartolist for that server's address.
    void IniciarServidorDeJogos()
    {
        const QString site = dir.file(QStringLiteral("site"));
        const Resultado cp = Rodar(QStringLiteral("cp"), {QStringLiteral("-r"), QStringLiteral(DEMO_SERVER "/site"), site});
        ASSERT_EQ(cp.codigo, 0) << cp.saida.constData();
        ASSERT_NE(nginx.Iniciar(site), 0) << nginx.Erro().toStdString();
        const Resultado listas =
            Rodar(QStringLiteral(LISTAS), {QStringLiteral(VARTOLIST), QStringLiteral(DEMO_SERVER "/titulos.txt"), site, nginx.Url()});
        ASSERT_EQ(listas.codigo, 0) << listas.saida.constData();
    }

    /// The ordinary user's environment on the virtual screen.
    QProcessEnvironment Ambiente() const
    {
        QProcessEnvironment env = tela.Ambiente(QProcessEnvironment::systemEnvironment());
        MorarEm(env, casa);
        return env;
    }

    QString Esperar(const QString& titulo, int ms = TelaVirtual::kPrazoMs)
    {
        const QString id = tela.Janela(titulo, 0, ms);
        EXPECT_FALSE(id.isEmpty()) << "no window \"" << titulo.toStdString() << "\" came; pictures in " TELAS_PACOTE;
        return id;
    }

    void Confirmar(const QString& titulo)
    {
        const QString caixa = Esperar(titulo);
        ASSERT_FALSE(caixa.isEmpty());
        ASSERT_TRUE(tela.Tecla(caixa, QStringLiteral("Return")));
        EXPECT_TRUE(tela.SemJanela(titulo)) << titulo.toStdString();
    }

    /// The program that shows the window: the file its process runs, through any link; empty when unknown.
    QString ProgramaDaJanela(const QString& janela) const
    {
        const QByteArray pid = tela.Xdotool({QStringLiteral("getwindowpid"), janela}).value_or(QByteArray()).trimmed();
        return pid.isEmpty() ? QString() : QFileInfo(QStringLiteral("/proc/%1/exe").arg(QString::fromLatin1(pid))).canonicalFilePath();
    }

    /// What the message box says: the user clicks its text, selects it all and copies it; the
    /// clipboard's text, empty when none came.
    QString TextoDaCaixa(const QString& caixa) const
    {
        // Inside the text, right of the box's icon, on its first line.
        if (!tela.Clicar(caixa, QPoint(80, 18)) || !tela.Tecla(caixa, QStringLiteral("ctrl+a ctrl+c")))
            return QString();
        QProcess leitor;
        QProcessEnvironment env = tela.Ambiente(QProcessEnvironment::systemEnvironment());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.file(QStringLiteral("run")));
        leitor.setProcessEnvironment(env);
        leitor.start(QStringLiteral(TEXTO_COPIADO), QStringList());
        if (!leitor.waitForFinished(30000)) {
            leitor.kill();
            leitor.waitForFinished();
            return QString();
        }
        return QString::fromUtf8(leitor.readAllStandardOutput());
    }

    QString Menu() { return Esperar(kMenu); }

    /// The user clicks the empty part of the menu's list and types the start of the title; the menu
    /// then shows the game's picture. Typed again only when no picture came (the list reloads once
    /// the downloader hands the menu back, and a reload loses the selection).
    bool MenuMostraOJogo()
    {
        const QDeadlineTimer prazo(TelaVirtual::kPrazoMs);
        while (!prazo.hasExpired()) {
            const QString janela = tela.Janela(kMenu, 0, 1000);
            if (janela.isEmpty())
                continue;
            const QPoint vazio = kMenuLista + QPoint(kMenuTamanhoLista.width() / 2, kMenuTamanhoLista.height() - 10);
            if (!tela.Clicar(janela, vazio) || !tela.Digitar(janela, QStringLiteral("Corrida das")))
                continue;
            if (AteQue(
                    [&] {
                        const QImage foto = Foto(QStringLiteral("ultima"));
                        const QRect r = tela.Geometria(janela);
                        return !foto.isNull() && !r.isEmpty()
                               && Parte(foto, kMenuFigura.translated(r.topLeft()), kCeu) > 0.25;
                    },
                    10000))
                return true;
        }
        return false;
    }

    /// Starts a program of the installation as the ordinary user, from the home folder.
    void Iniciar(QProcess& p, const QString& nome)
    {
        p.setProcessEnvironment(Ambiente());
        p.setWorkingDirectory(casa);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.setStandardOutputFile(QStringLiteral(TELAS_PACOTE "/") + nome + QStringLiteral(".log"));
        if (Root())
            p.setChildProcessModifier([] {
                if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)
                    _exit(3);
            });
        p.start(instalada + nome, QStringList());
    }

public:
    void PrimeiroInicioNomeiaOQueFalta()
    {
        const Passo passo(*this, "sem-emulador");
        Iniciar(programa, QStringLiteral("vartonex"));
        ASSERT_TRUE(programa.waitForStarted());
        ASSERT_FALSE(tela.Janela(QStringLiteral("Configuração"), programa.processId()).isEmpty())
            << "the unconfigured menu did not ask to configure itself";
        ASSERT_NO_FATAL_FAILURE(Confirmar(QStringLiteral("Configuração"))); // "Sim" is the default
        // Without a clock to read, the auto-configuration asks for it before it looks for the emulator.
        if (tela.PrimeiraJanela({QStringLiteral("Erro"), QStringLiteral("Processador")}) == QLatin1String("Processador")) {
            ASSERT_NO_FATAL_FAILURE(Confirmar(QStringLiteral("Processador")));
        }
        // The auto-configuration's message: what is missing, and the per-user folder it goes into.
        const QString erro = Esperar(QStringLiteral("Erro"));
        ASSERT_FALSE(erro.isEmpty());
        EXPECT_EQ(ProgramaDaJanela(erro).toStdString(), (instalada + QStringLiteral("vartosetup")).toStdString());
        const QString texto = TextoDaCaixa(erro);
        const QString esperado = QStringLiteral("O emulador não foi encontrado.\nSe necessário reinstale o Vartonex\n"
                                                "O arquivo zsnesw.exe deve estar na pasta %1.\n"
                                                "A versão para Windows do emulador roda pelo wine.")
                                     .arg(QDir::cleanPath(usuario));
        EXPECT_EQ(texto.toStdString(), esperado.toStdString());
    }

    void ComOEmuladorAConfiguracaoRoda()
    {
        const Passo passo(*this, "configurado");
        ASSERT_NO_FATAL_FAILURE(Confirmar(QStringLiteral("Erro")));
        // The menu asks again; meanwhile the user puts the emulator where the message said.
        const QString pergunta = tela.Janela(QStringLiteral("Configuração"), programa.processId());
        ASSERT_FALSE(pergunta.isEmpty()) << "the menu did not ask again";
        for (const char* emulador : {"zsnesw.exe", "ZSNES.EXE", "CWSDPMI.EXE"}) {
            const QString destino = usuario + QLatin1String(emulador);
            ASSERT_TRUE(QFile::copy(QStringLiteral(FIXTURES "/fake_emulator"), destino));
            if (Root()) {
                ASSERT_EQ(chown(QFile::encodeName(destino).constData(), kNobody, kNobody), 0);
            }
        }
        ASSERT_NO_FATAL_FAILURE(Confirmar(QStringLiteral("Configuração")));
        if (tela.PrimeiraJanela({QStringLiteral("Controle"), QStringLiteral("Processador")}, 2 * TelaVirtual::kPrazoMs)
            == QLatin1String("Processador")) {
            ASSERT_NO_FATAL_FAILURE(Confirmar(QStringLiteral("Processador")));
        }
        EXPECT_FALSE(Esperar(QStringLiteral("Controle")).isEmpty()) << "the configured menu shows the controller keys";
        const QByteArray valores = Ler(casa + QStringLiteral("/config/vartonex/user.reg"));
        EXPECT_TRUE(valores.contains("\"RomDir\"=\"\\\\Roms\\\\\"")) << valores.constData();
        EXPECT_TRUE(QFileInfo(usuario + QStringLiteral("zsnesw.cfg")).isFile()
                    || QFileInfo(usuario + QStringLiteral("zsnes.cfg")).isFile());
        // The window reminds the user to note the keys down first; then its "Fechar".
        ASSERT_NO_FATAL_FAILURE(Confirmar(QStringLiteral("Informação")));
        const QString controle = Esperar(QStringLiteral("Controle"));
        ASSERT_FALSE(controle.isEmpty());
        const QRect r = tela.Geometria(controle);
        ASSERT_TRUE(tela.Clicar(controle, QPoint(r.width() - 52, r.height() - 21)));
        EXPECT_TRUE(tela.SemJanela(QStringLiteral("Controle")));
        ASSERT_FALSE(Menu().isEmpty());
    }

    void AListaFalhaEApontaOBotao()
    {
        const Passo passo(*this, "lista-falhou");
        ASSERT_TRUE(tela.Clicar(Menu(), kMenuBaixar));
        ASSERT_FALSE(Esperar(kDownloader).isEmpty());
        // Nothing listens where the shipped list points.
        const QString erro = Esperar(QStringLiteral("Erro"));
        ASSERT_FALSE(erro.isEmpty());
        EXPECT_EQ(ProgramaDaJanela(erro).toStdString(), (instalada + QStringLiteral("vartofetch")).toStdString());
        // The socket's own words in the user's language ("Conexão recusada"), one box only.
        const QString texto = TextoDaCaixa(erro);
        EXPECT_FALSE(texto.trimmed().isEmpty()) << "the box says why the list failed";
        ASSERT_NO_FATAL_FAILURE(Confirmar(QStringLiteral("Erro")));
        // The status line now points to the servers button: see this step's picture.
    }

    void AdicionaOServidorNaJanelaDeServidores()
    {
        const Passo passo(*this, "servidor-adicionado");
        const QString downloader = Esperar(kDownloader);
        ASSERT_FALSE(downloader.isEmpty());
        ASSERT_TRUE(tela.Clicar(downloader, kDownloaderServidores));
        const QString servidores = Esperar(kServidores);
        ASSERT_FALSE(servidores.isEmpty()) << "the servers button opened nothing";
        // The address field has the keyboard; Enter adds the address.
        ASSERT_TRUE(tela.Digitar(servidores, nginx.Url(QStringLiteral("/lista.dat"))));
        ASSERT_TRUE(tela.Tecla(servidores, QStringLiteral("Return")));
        Foto(QStringLiteral("servidor-digitado"));
        const QRect r = tela.Geometria(servidores);
        ASSERT_FALSE(r.isEmpty());
        ASSERT_TRUE(tela.Clicar(servidores, QPoint(r.width(), r.height()) - kServidoresAplicarDoCanto));
        EXPECT_TRUE(tela.SemJanela(kServidores)) << "\"Aplicar\" did not close the servers window";
        EXPECT_EQ(Ler(usuario + QStringLiteral("Lista.dat")).toStdString(),
                  QStringLiteral("http://127.0.0.1:%1/lista.dat\r\n%2\r\n")
                      .arg(kPortaDemo)
                      .arg(nginx.Url(QStringLiteral("/lista.dat")))
                      .toStdString());
    }

    void AListaVemEUmJogoDesce()
    {
        const Passo passo(*this, "jogo-baixado");
        // The demo list greets the user when it is read.
        ASSERT_NO_FATAL_FAILURE(Confirmar(QStringLiteral("Info")));
        const QString downloader = Esperar(kDownloader);
        ASSERT_FALSE(downloader.isEmpty());
        QString busca;
        AteQue([&] {
            tela.Clicar(downloader, kDownloaderLocalizar);
            busca = tela.Janela(QStringLiteral("Busca"), 0, 1000);
            return !busca.isEmpty();
        });
        ASSERT_FALSE(busca.isEmpty()) << "the search window did not open: no list?";
        ASSERT_TRUE(tela.Digitar(busca, QStringLiteral("Tartarugas")));
        ASSERT_TRUE(tela.Tecla(busca, QStringLiteral("Return")));
        const QString resultados = Esperar(QStringLiteral("1 resultados"));
        ASSERT_FALSE(resultados.isEmpty());
        ASSERT_TRUE(tela.Tecla(resultados, QStringLiteral("space Tab space")));
        EXPECT_TRUE(tela.SemJanela(QStringLiteral("1 resultados")));
        ASSERT_TRUE(tela.Clicar(downloader, kDownloaderBaixar));
        ASSERT_NO_FATAL_FAILURE(Confirmar(QStringLiteral("Ok")));
        const QStringList roms = QDir(usuario + QStringLiteral("Roms")).entryList({kDos + QStringLiteral(".zip")}, QDir::Files);
        EXPECT_EQ(roms.size(), 1) << "the game's file in the per-user library";
        EXPECT_TRUE(Ler(usuario + QStringLiteral("vartonex.dat")).contains(kDos.toUpper().toLatin1() + '=' + kTitulo.toLatin1()));
    }

    void OJogoEstaNoMenu()
    {
        const Passo passo(*this, "jogo-no-menu");
        EXPECT_TRUE(tela.SemJanela(kDownloader)) << "the downloader closes after its download";
        EXPECT_TRUE(MenuMostraOJogo()) << kTitulo.toStdString() << " is not in the menu with its picture";
    }

protected:
    TelaVirtual tela;
    TempDir dir;
    ServidorNginx nginx;
    QProcess programa; ///< the menu, which starts the other two
    QString instalada; ///< the package's program folder, ending in "/"
    QString casa;      ///< the user's home folder
    QString usuario;   ///< the per-user folder the installed programs run from, ending in "/"
    int passos = 0;
};

TEST_F(PacoteNaTela, DoPrimeiroInicioAoJogoBaixadoDeUmServidorNovo)
{
    using Etapa = void (PacoteNaTela::*)();
    const Etapa etapas[] = {
        &PacoteNaTela::PrimeiroInicioNomeiaOQueFalta,
        &PacoteNaTela::ComOEmuladorAConfiguracaoRoda,
        &PacoteNaTela::AListaFalhaEApontaOBotao,
        &PacoteNaTela::AdicionaOServidorNaJanelaDeServidores,
        &PacoteNaTela::AListaVemEUmJogoDesce,
        &PacoteNaTela::OJogoEstaNoMenu,
    };
    for (const Etapa etapa : etapas) {
        (this->*etapa)();
        if (HasFailure())
            return; // the next steps rest on this one; its picture shows where it stopped
    }
}

} // namespace
