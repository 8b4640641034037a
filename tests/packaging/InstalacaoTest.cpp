#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <grp.h>
#include <list>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "CasaDoUsuario.h"
#include "MachineRegistry.h"
#include "TelaVirtual.h"
#include "TempDir.h"

namespace {

constexpr uid_t kNobody = 65534;
const QString kAppId = QStringLiteral(APP_ID);
const QStringList kProgramas = QStringLiteral(PROGRAMAS).split(QLatin1Char(','), Qt::SkipEmptyParts);

bool Root()
{
    return geteuid() == 0;
}

struct Resultado {
    int codigo = -1;
    QByteArray saida;
};

Resultado Rodar(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, argumentos);
    if (!p.waitForStarted())
        return {-1, p.errorString().toUtf8()};
    if (!p.waitForFinished(120000))
        p.kill();
    p.waitForFinished();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAll()};
}

QString Ferramenta(const char* nome)
{
    const QString caminho = QStandardPaths::findExecutable(QString::fromLatin1(nome));
    if (caminho.isEmpty())
        ADD_FAILURE() << nome << " is missing; scripts/setup installs it";
    return caminho;
}

// Every file and folder under a folder with its size and permissions, to tell that nothing changed.
QStringList Listagem(const QString& pasta)
{
    QStringList linhas;
    QDirIterator it(pasta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        linhas << QStringLiteral("%1 %2 %3")
                      .arg(QDir(pasta).relativeFilePath(info.filePath()))
                      .arg(info.isDir() ? 0 : info.size())
                      .arg(int(info.permissions()), 0, 16);
    }
    linhas.sort();
    return linhas;
}

// Takes the write permission from everything under a folder, or gives it back to the owner.
void Gravavel(const QString& pasta, bool sim)
{
    QStringList caminhos{pasta};
    QDirIterator it(pasta, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        caminhos << it.next();
    const QFile::Permissions escrita = QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther;
    for (const QString& caminho : caminhos)
        QFile::setPermissions(caminho,
                              sim ? QFile::permissions(caminho) | QFile::WriteOwner | QFile::WriteUser
                                  : QFile::permissions(caminho) & ~escrita);
}

// The keys of the desktop entry's main group.
QMap<QString, QString> EntradaDesktop(const QString& arquivo)
{
    QFile f(arquivo);
    QMap<QString, QString> chaves;
    if (!f.open(QIODevice::ReadOnly))
        return chaves;
    bool grupo = false;
    for (const QByteArray& linha : f.readAll().split('\n')) {
        if (linha.startsWith('['))
            grupo = linha == "[Desktop Entry]";
        else if (grupo && linha.contains('='))
            chaves.insert(QString::fromUtf8(linha.left(linha.indexOf('='))),
                          QString::fromUtf8(linha.mid(linha.indexOf('=') + 1)));
    }
    return chaves;
}

// An installation into a temporary prefix, as `cmake --install` lays it out.
class Instalacao : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The user of the installed copy must reach it (a temporary folder is its owner's alone).
        ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
        prefixo = dir.file(QStringLiteral("usr"));
        pasta = prefixo + QStringLiteral("/lib/vartonex/");
        const Resultado r =
            Rodar(QStringLiteral(CMAKE_COMMAND),
                  {QStringLiteral("--install"), QStringLiteral(BUILD_DIR), QStringLiteral("--prefix"), prefixo});
        ASSERT_EQ(r.codigo, 0) << r.saida.constData();
    }

    void TearDown() override
    {
        if (!casa.isEmpty() && !Root())
            Gravavel(prefixo, true); // so the temporary folder can go
    }

    /// The installed menu entry.
    QString Desktop() const
    {
        return prefixo + QStringLiteral("/share/applications/") + kAppId + QStringLiteral(".desktop");
    }

    /// The home folder of a user who may not write into the installation. Root writes anywhere, so
    /// the programs then run as nobody, who owns the home folder only.
    void PrepararUsuario()
    {
        casa = dir.file(QStringLiteral("casa"));
        for (const char* sub : {"run", "dados", "config", "cache"})
            ASSERT_TRUE(QDir().mkpath(casa + QLatin1Char('/') + QLatin1String(sub)));
        ASSERT_TRUE(QFile::setPermissions(casa + QStringLiteral("/run"),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        if (Root()) {
            QDirIterator it(casa, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
            ASSERT_EQ(chown(QFile::encodeName(casa).constData(), kNobody, kNobody), 0);
            while (it.hasNext())
                ASSERT_EQ(chown(QFile::encodeName(it.next()).constData(), kNobody, kNobody), 0);
        } else {
            Gravavel(prefixo, false);
        }
    }

    /// That user's environment on the virtual screen, with the installation's bin/ on PATH.
    QProcessEnvironment Ambiente(const TelaVirtual& tela) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM")); // the desktop's own platform, as a user gets it
        env.insert(QStringLiteral("DISPLAY"), tela.Display());
        MorarEm(env, casa);
        env.insert(QStringLiteral("PATH"), prefixo + QStringLiteral("/bin:") + env.value(QStringLiteral("PATH")));
        return env;
    }

    /// A process of that user, started from the home folder.
    void ComoUsuario(QProcess& p, const TelaVirtual& tela) const
    {
        p.setWorkingDirectory(casa);
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.setProcessEnvironment(Ambiente(tela));
        if (Root())
            p.setChildProcessModifier([] {
                if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)
                    _exit(3);
            });
    }

    TempDir dir;
    QString prefixo;
    QString pasta;
    QString casa; ///< set by PrepararUsuario
};

// The shown window of that process with exactly that title, once it is there (xdotool's search takes
// a window that meets any one of its conditions unless told --all).
QString JanelaDoProcesso(const TelaVirtual& tela, const QString& titulo, qint64 pid)
{
    const QDeadlineTimer prazo(60000);
    do {
        const QByteArray ids = tela.Xdotool({QStringLiteral("search"), QStringLiteral("--all"),
                                             QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                             QString::number(pid), QStringLiteral("--name"),
                                             QLatin1Char('^') + QRegularExpression::escape(titulo) + QLatin1Char('$')})
                                      .value_or(QByteArray())
                                      .trimmed();
        if (!ids.isEmpty())
            return QString::fromLatin1(ids.split('\n').first());
        QThread::msleep(100);
    } while (!prazo.hasExpired());
    return QString();
}

// Ends a started program when the test leaves.
struct Encerrar {
    QProcess& p;
    ~Encerrar()
    {
        p.kill();
        p.waitForFinished();
    }
};

TEST_F(Instalacao, ProgramasAoLadoDosArquivosEMenuNoPath)
{
    ASSERT_FALSE(kProgramas.isEmpty());
    for (const QString& programa : kProgramas) {
        const QFileInfo info(pasta + programa);
        EXPECT_TRUE(info.isFile() && !info.isSymLink() && info.isExecutable()) << programa.toStdString();
    }
    // Everything else is what the build put beside the programs, byte for byte.
    const QStringList arquivos = QDir(pasta).entryList(QDir::Files | QDir::Hidden);
    EXPECT_TRUE(arquivos.contains(QStringLiteral("vartosetup.dat")));
    EXPECT_TRUE(QDir(pasta).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    for (const QString& nome : arquivos) {
        if (kProgramas.contains(nome))
            continue;
        QFile instalado(pasta + nome), construido(QStringLiteral(PROGRAMA "/") + nome);
        ASSERT_TRUE(instalado.open(QIODevice::ReadOnly) && construido.open(QIODevice::ReadOnly)) << nome.toStdString();
        EXPECT_TRUE(instalado.readAll() == construido.readAll()) << nome.toStdString();
    }

    const QFileInfo menu(prefixo + QStringLiteral("/bin/vartonex"));
    EXPECT_TRUE(menu.isSymLink());
    EXPECT_EQ(menu.canonicalFilePath().toStdString(),
              QFileInfo(pasta + QStringLiteral("vartonex")).canonicalFilePath().toStdString());
    // The package's own place for the menu and its changelog are the package's alone.
    EXPECT_FALSE(QFileInfo::exists(prefixo + QStringLiteral("/games")));
    EXPECT_FALSE(QFileInfo::exists(prefixo + QStringLiteral("/share/doc/vartonex/changelog.Debian.gz")));
    EXPECT_TRUE(QFileInfo(prefixo + QStringLiteral("/share/doc/vartonex/copyright")).isFile());
}

TEST_F(Instalacao, EntradaDoMenuEIcone)
{
    const QString desktop = Desktop();
    const Resultado valida = Rodar(Ferramenta("desktop-file-validate"), {desktop});
    EXPECT_EQ(valida.codigo, 0);
    EXPECT_EQ(valida.saida.toStdString(), "") << "no warnings either";
    const QMap<QString, QString> chaves = EntradaDesktop(desktop);
    EXPECT_EQ(chaves.value(QStringLiteral("Exec")).toStdString(), "vartonex") << "the menu on PATH";
    EXPECT_TRUE(chaves.contains(QStringLiteral("Name[pt_BR]")) && chaves.contains(QStringLiteral("Comment[pt_BR]")));
    ASSERT_EQ(chaves.value(QStringLiteral("Icon")).toStdString(), kAppId.toStdString());

    const QString metainfo = prefixo + QStringLiteral("/share/metainfo/") + kAppId + QStringLiteral(".metainfo.xml");
    const Resultado appstream =
        Rodar(Ferramenta("appstreamcli"), {QStringLiteral("validate"), QStringLiteral("--no-net"), metainfo});
    EXPECT_EQ(appstream.codigo, 0) << appstream.saida.constData();

    for (const int lado : {16, 32, 48, 64, 128, 256}) {
        const QImage icone(
            QStringLiteral("%1/share/icons/hicolor/%2x%2/apps/%3.png").arg(prefixo).arg(lado).arg(kAppId));
        EXPECT_EQ(icone.size(), QSize(lado, lado)) << lado;
        // A drawn picture: opaque in the middle, see-through in the corners.
        if (!icone.isNull()) {
            EXPECT_EQ(qAlpha(icone.pixel(lado / 2, lado / 2)), 255) << lado;
            EXPECT_EQ(qAlpha(icone.pixel(0, 0)), 0) << lado;
        }
    }
}

// A user who may not write into the installation starts the menu from the desktop: the per-user
// folder gets ready, the menu asks for its configuration, "Sim" runs the auto-configuration through
// its link there, and the configured menu comes up; the installation stays as it was.
TEST_F(Instalacao, PrimeiroInicioConfiguraNaPastaDoUsuario)
{
    PrepararUsuario();
    ASSERT_FALSE(HasFatalFailure());
    const QStringList antes = Listagem(prefixo);

    TelaVirtual tela;
    ASSERT_FALSE(tela.Display().isEmpty()) << "the virtual screen did not start";
    ASSERT_FALSE(Ferramenta("xdotool").isEmpty());

    QProcess menu;
    ComoUsuario(menu, tela);
    // Started as the menu entry says, with the installation's bin/ on PATH.
    const QString exec = EntradaDesktop(Desktop()).value(QStringLiteral("Exec"));
    const QString programa = QStandardPaths::findExecutable(exec, {prefixo + QStringLiteral("/bin")});
    ASSERT_FALSE(programa.isEmpty()) << exec.toStdString();
    menu.start(programa, QStringList());
    ASSERT_TRUE(menu.waitForStarted());
    Encerrar encerrar{menu};

    const QString pergunta = tela.Janela(QStringLiteral("Configuração"), menu.processId(), 60000);
    ASSERT_FALSE(pergunta.isEmpty()) << "the menu never asked to configure itself";

    const QString usuario = casa + QStringLiteral("/dados/vartonex/");
    for (const QString& programa : kProgramas)
        EXPECT_EQ(QFileInfo(usuario + programa).symLinkTarget().toStdString(),
                  QFileInfo(pasta + programa).absoluteFilePath().toStdString())
            << programa.toStdString();
    QFile copia(usuario + QStringLiteral("vartosetup.dat")), original(pasta + QStringLiteral("vartosetup.dat"));
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly) && original.open(QIODevice::ReadOnly));
    EXPECT_TRUE(copia.readAll() == original.readAll());

    if (MachineRegistry().processorMhz() <= 0)
        GTEST_SKIP() << "this machine does not tell its clock, so vartosetup would ask for it";
    // The emulator is the user's own: it goes into the per-user folder.
    for (const char* emulador : {"zsnesw.exe", "ZSNES.EXE", "CWSDPMI.EXE"}) {
        const QString destino = usuario + QLatin1String(emulador);
        ASSERT_TRUE(QFile::copy(QStringLiteral(FIXTURES "/fake_emulator"), destino));
        if (Root()) {
            ASSERT_EQ(chown(QFile::encodeName(destino).constData(), kNobody, kNobody), 0);
        }
    }
    ASSERT_TRUE(tela.Tecla(pergunta, QStringLiteral("Return"))) << "\"Sim\" is the default answer";
    EXPECT_FALSE(tela.Janela(QStringLiteral("Controle"), menu.processId(), 60000).isEmpty())
        << "the configured menu shows the controller keys once";

    QFile hive(casa + QStringLiteral("/config/vartonex/user.reg"));
    ASSERT_TRUE(hive.open(QIODevice::ReadOnly));
    const QByteArray valores = hive.readAll();
    for (const char* valor :
         {"\"RomDir\"=\"\\\\Roms\\\\\"", "\"SaveDir\"=\"\\\\Saves\\\\\"", "\"ImgDir\"=\"\\\\Imgs\\\\\""})
        EXPECT_TRUE(valores.contains(valor)) << valor;
    const bool dos = valores.contains("\"EmuExe\"=\"\\\\ZSNES.EXE\"");
    EXPECT_TRUE(dos || valores.contains("\"EmuExe\"=\"\\\\zsnesw.exe\"")) << valores.constData();
    EXPECT_TRUE(QFileInfo(usuario + (dos ? QStringLiteral("zsnes.cfg") : QStringLiteral("zsnesw.cfg"))).isFile());
    for (const char* sub : {"Roms", "Saves", "Imgs"})
        EXPECT_TRUE(QFileInfo(usuario + QLatin1String(sub)).isDir()) << sub;
    EXPECT_EQ(Listagem(prefixo).join(QLatin1Char('\n')).toStdString(), antes.join(QLatin1Char('\n')).toStdString())
        << "the installation is never written";
}

// Every program's windows carry the menu's icon: the menu's first question, the auto-configuration's
// window and its message (no emulator yet), the downloader's window.
TEST_F(Instalacao, IconeEmTodasAsJanelas)
{
    const QString xprop = QStandardPaths::findExecutable(QStringLiteral("xprop"));
    if (xprop.isEmpty())
        GTEST_SKIP() << "xprop (x11-utils) is not installed: nothing here reads a window's icon";
    PrepararUsuario();
    ASSERT_FALSE(HasFatalFailure());
    TelaVirtual tela;
    ASSERT_FALSE(tela.Display().isEmpty()) << "the virtual screen did not start";
    ASSERT_FALSE(Ferramenta("xdotool").isEmpty());

    // Without a clock to read, vartosetup asks for it before it looks for the emulator.
    const QString depois = MachineRegistry().processorMhz() > 0 ? QStringLiteral("Erro") : QStringLiteral("Processador");
    // All three run until the end: an X server left without clients resets, and a program that
    // connects meanwhile finds no display.
    std::list<QProcess> processos;
    std::list<Encerrar> encerrar;
    const struct {
        const char* programa;
        QStringList janelas;
    } casos[] = {
        {"vartonex", {QStringLiteral("Configuração")}},
        {"vartosetup", {QStringLiteral("Vartonex"), depois}},
        {"vartofetch", {QStringLiteral("Vartonex downloader")}},
    };
    for (const auto& c : casos) {
        QProcess& p = processos.emplace_back();
        encerrar.emplace_back(p); // in place: a copy would end the program as it goes
        ComoUsuario(p, tela);
        p.start(pasta + QLatin1String(c.programa), QStringList());
        ASSERT_TRUE(p.waitForStarted()) << c.programa;
        for (const QString& titulo : c.janelas) {
            const QString janela = JanelaDoProcesso(tela, titulo, p.processId());
            ASSERT_FALSE(janela.isEmpty()) << c.programa << ": no window " << titulo.toStdString();
            QProcess x;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("DISPLAY"), tela.Display());
            x.setProcessEnvironment(env);
            x.start(xprop, {QStringLiteral("-id"), janela, QStringLiteral("_NET_WM_ICON")});
            ASSERT_TRUE(x.waitForFinished(30000));
            // Width, height and the pixels of each size: far more than a line when it is there.
            const QByteArray icone = x.readAllStandardOutput();
            EXPECT_TRUE(icone.startsWith("_NET_WM_ICON(CARDINAL) = ") && icone.size() > 1000)
                << c.programa << " " << titulo.toStdString() << ": " << icone.left(200).constData();
        }
    }
}

// The Debian package: the same layout under /usr, stripped programs, and the run-time packages of
// Debian as its dependencies.
TEST(PacoteDebian, DependenciasEArquivos)
{
    TempDir dir;
    const Resultado cpack = Rodar(QStringLiteral(CPACK_COMMAND),
                                  {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                                   QStringLiteral(BUILD_DIR "/CPackConfig.cmake"), QStringLiteral("-B"), dir.path()});
    ASSERT_EQ(cpack.codigo, 0) << cpack.saida.constData();
    const QStringList pacotes = QDir(dir.path()).entryList({QStringLiteral("vartonex_*.deb")}, QDir::Files);
    ASSERT_EQ(pacotes.size(), 1);
    const QString deb = dir.file(pacotes.first());

    const Resultado campo = Rodar(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), deb, QStringLiteral("Depends")});
    ASSERT_EQ(campo.codigo, 0) << campo.saida.constData();
    QStringList dependencias;
    for (const QByteArray& d : campo.saida.trimmed().split(','))
        dependencias << QString::fromLatin1(d.trimmed().split(' ').first());
    for (const char* pacote :
         {"libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6network6", "zlib1g", "qt6-translations-l10n",
          "ca-certificates"})
        EXPECT_TRUE(dependencias.contains(QLatin1String(pacote))) << pacote << " in " << campo.saida.constData();

    const Resultado conteudo =
        Rodar(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), deb, dir.file(QStringLiteral("raiz"))});
    ASSERT_EQ(conteudo.codigo, 0) << conteudo.saida.constData();
    const QString raiz = dir.file(QStringLiteral("raiz/usr/"));
    for (const QString& programa : kProgramas) {
        const Resultado simbolos =
            Rodar(QStringLiteral("readelf"), {QStringLiteral("-S"), raiz + QStringLiteral("lib/vartonex/") + programa});
        EXPECT_EQ(simbolos.codigo, 0) << programa.toStdString();
        EXPECT_FALSE(simbolos.saida.contains(".debug_info")) << programa.toStdString() << " is stripped";
    }
    // A games package: the menu's command where Debian puts games, and nowhere else.
    EXPECT_EQ(QFileInfo(raiz + QStringLiteral("games/vartonex")).symLinkTarget().toStdString(),
              QFileInfo(raiz + QStringLiteral("lib/vartonex/vartonex")).absoluteFilePath().toStdString());
    EXPECT_FALSE(QFileInfo::exists(raiz + QStringLiteral("bin")));
    const Resultado secao = Rodar(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), deb, QStringLiteral("Section")});
    EXPECT_EQ(secao.saida.trimmed().toStdString(), "games");
    QStringList arquivos{QStringLiteral("lib/vartonex/vartosetup.dat"), QStringLiteral("lib/vartonex/language.en.ini"),
                         QStringLiteral("lib/vartonex/Lista.dat"),
                         QStringLiteral("share/applications/") + kAppId + QStringLiteral(".desktop"),
                         QStringLiteral("share/icons/hicolor/48x48/apps/") + kAppId + QStringLiteral(".png"),
                         QStringLiteral("share/doc/vartonex/copyright"),
                         QStringLiteral("share/doc/vartonex/changelog.Debian.gz")};
    for (const QString& programa : kProgramas)
        arquivos << QStringLiteral("share/man/man6/%1.6.gz").arg(programa)
                 << QStringLiteral("share/man/pt/man6/%1.6.gz").arg(programa);
    for (const QString& arquivo : arquivos)
        EXPECT_TRUE(QFileInfo(raiz + arquivo).isFile()) << arquivo.toStdString();

    // Hardened programs: position-independent, relocations read-only and bound at start.
    for (const QString& programa : kProgramas) {
        const QString caminho = raiz + QStringLiteral("lib/vartonex/") + programa;
        const Resultado cabecalho = Rodar(QStringLiteral("readelf"), {QStringLiteral("-h"), QStringLiteral("-l"),
                                                                      QStringLiteral("-d"), QStringLiteral("-W"), caminho});
        EXPECT_TRUE(cabecalho.saida.contains("DYN (") && !cabecalho.saida.contains("EXEC ("))
            << programa.toStdString() << " is position-independent";
        EXPECT_TRUE(cabecalho.saida.contains("GNU_RELRO")) << programa.toStdString();
        EXPECT_TRUE(cabecalho.saida.contains("BIND_NOW") || cabecalho.saida.contains("Flags: NOW"))
            << programa.toStdString();
    }

    // lintian, when installed (scripts/setup installs it): no error and no warning.
    const QString lintian = QStandardPaths::findExecutable(QStringLiteral("lintian"));
    if (lintian.isEmpty())
        GTEST_SKIP() << "lintian is not installed";
    QProcess l;
    l.start(lintian, {QStringLiteral("--no-tag-display-limit"), deb});
    ASSERT_TRUE(l.waitForStarted());
    ASSERT_TRUE(l.waitForFinished(600000));
    const QByteArray relatorio = l.readAllStandardOutput();
    QStringList problemas;
    for (const QByteArray& linha : relatorio.split('\n'))
        if (linha.startsWith("E: ") || linha.startsWith("W: "))
            problemas << QString::fromUtf8(linha);
    EXPECT_EQ(problemas.join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_EQ(l.exitCode(), 0) << relatorio.constData() << l.readAllStandardError().constData();
}

// Only what the build made is shipped: not what a run from the build's program folder leaves there.
TEST(ArquivosDaInstalacao, SoOQueOBuildFez)
{
    TempDir dir;
    const struct {
        const char* nome;
        bool enviado;
    } casos[] = {
        {"vartosetup.dat", true},  {"Lista.dat", true},          {"vartonex.htm", true},   {"vartonex.gif", true},
        {"vartonex", false},       {"vartonex.dat", false},      {"listaer.dat", false},   {"language.ini", false},
        {"zsnesw.exe", false},     {"ZSNES.EXE", false},         {"CWSDPMI.EXE", false},   {"zsnesw.cfg", false},
        {"zguicfgw.dat", false},   {"zsnes.cfg", false},         {"zguicfg.dat", false},   {"JOGO.zip.tmp", false},
        {"zsnesw.exe.log", false}, {".1a2b3c4d.parcial", false}, {"Roms/JOGO.zip", false},   {"language.en.ini", true},
    };
    for (const auto& c : casos)
        dir.write(QStringLiteral("programa/") + QLatin1String(c.nome), "x");
    const Resultado r = Rodar(QStringLiteral(CMAKE_COMMAND),
                              {QStringLiteral("-DVARTONEX_PROGRAM_DIR=") + dir.file(QStringLiteral("programa")),
                               QStringLiteral("-DVARTONEX_PROGRAMS=vartonex;vartofetch"),
                               QStringLiteral("-DVARTONEX_INSTALL_DIR=lib/vartonex"),
                               QStringLiteral("-DCMAKE_INSTALL_PREFIX=") + dir.file(QStringLiteral("usr")),
                               QStringLiteral("-P"), QStringLiteral(ARQUIVOS_PROGRAMA)});
    ASSERT_EQ(r.codigo, 0) << r.saida.constData();
    for (const auto& c : casos)
        EXPECT_EQ(QFileInfo::exists(dir.file(QStringLiteral("usr/lib/vartonex/")) + QLatin1String(c.nome)), c.enviado)
            << c.nome;
}

// The shipped Lista.dat from the build option: CR LF, Windows-1252, and a refusal (the old file kept)
// for what the downloader could not use.
TEST(ListaServidores, DaOpcaoDoBuild)
{
    const struct {
        const char* servidores; // as given to -DVARTONEX_SERVIDORES, in UTF-8
        const char* lista;      // Lista.dat's bytes; nullptr: refused
    } casos[] = {
        {"http://127.0.0.1:47810/lista.dat", "http://127.0.0.1:47810/lista.dat\r\n"},
        {"https://a.exemplo/l.dat;;HTTP://b.exemplo:8080/l.dat@http://b.exemplo/a\xc3\xa7\xc3\xa3o;",
         "https://a.exemplo/l.dat\r\nHTTP://b.exemplo:8080/l.dat@http://b.exemplo/a\xe7\xe3o\r\n"},
        {"hTTpS://x.exemplo/lista.dat", "hTTpS://x.exemplo/lista.dat\r\n"},
        {"", nullptr},
        {";", nullptr},
        {"ftp://a.exemplo/l.dat", nullptr},
        {"a.exemplo/l.dat", nullptr},
        {"http:///l.dat", nullptr},
        {"http://a.exemplo/l.dat;http://b exemplo/l.dat", nullptr},
        {"http://a.exemplo/\tl.dat", nullptr},
        {"http://a.exemplo/\x1bl.dat", nullptr},
        {"http://a.exemplo/\xc5\x82.dat", nullptr}, // a letter Windows-1252 does not have
    };
    for (const auto& c : casos) {
        TempDir dir;
        const QString saida = dir.write(QStringLiteral("Lista.dat"), "antiga\r\n");
        const Resultado r = Rodar(QStringLiteral(CMAKE_COMMAND),
                                  {QStringLiteral("-DVARTONEX_SERVIDORES=") + QString::fromUtf8(c.servidores),
                                   QStringLiteral("-DSAIDA=") + saida, QStringLiteral("-P"),
                                   QStringLiteral(LISTA_SERVIDORES)});
        EXPECT_EQ(r.codigo == 0, c.lista != nullptr) << c.servidores << ": " << r.saida.constData();
        EXPECT_EQ(dir.read(QStringLiteral("Lista.dat")).toStdString(), c.lista ? c.lista : "antiga\r\n") << c.servidores;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Lista.dat"}) << c.servidores;
    }
}

} // namespace
