#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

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

    /// The installed menu entry.
    QString Desktop() const
    {
        return prefixo + QStringLiteral("/share/applications/") + kAppId + QStringLiteral(".desktop");
    }

    TempDir dir;
    QString prefixo;
    QString pasta;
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
    const QString casa = dir.file(QStringLiteral("casa"));
    for (const char* sub : {"run", "dados", "config", "cache"})
        ASSERT_TRUE(QDir().mkpath(casa + QLatin1Char('/') + QLatin1String(sub)));
    ASSERT_TRUE(
        QFile::setPermissions(casa + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    if (Root()) {
        // Root writes anywhere, so the menu runs as nobody, who owns the home folder only.
        QDirIterator it(casa, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        ASSERT_EQ(chown(QFile::encodeName(casa).constData(), kNobody, kNobody), 0);
        while (it.hasNext())
            ASSERT_EQ(chown(QFile::encodeName(it.next()).constData(), kNobody, kNobody), 0);
    } else {
        Gravavel(prefixo, false);
    }
    struct Devolver {
        QString prefixo;
        ~Devolver() { Gravavel(prefixo, true); } // so the temporary folder can go
    } devolver{prefixo};
    const QStringList antes = Listagem(prefixo);

    TelaVirtual tela;
    ASSERT_FALSE(tela.Display().isEmpty()) << "the virtual screen did not start";
    ASSERT_FALSE(Ferramenta("xdotool").isEmpty());

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM")); // the desktop's own platform, as a user gets it
    env.insert(QStringLiteral("DISPLAY"), tela.Display());
    env.insert(QStringLiteral("HOME"), casa);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), casa + QStringLiteral("/run"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), casa + QStringLiteral("/dados"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), casa + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), casa + QStringLiteral("/cache"));
    env.insert(QStringLiteral("VARTONEX_FLOPPY"), casa + QStringLiteral("/disquete"));
    QProcess menu;
    menu.setWorkingDirectory(casa);
    menu.setProcessChannelMode(QProcess::ForwardedChannels);
    if (Root())
        menu.setChildProcessModifier([] {
            if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)
                _exit(3);
        });
    // Started as the menu entry says, with the installation's bin/ on PATH.
    const QString exec = EntradaDesktop(Desktop()).value(QStringLiteral("Exec"));
    const QString programa = QStandardPaths::findExecutable(exec, {prefixo + QStringLiteral("/bin")});
    ASSERT_FALSE(programa.isEmpty()) << exec.toStdString();
    env.insert(QStringLiteral("PATH"), prefixo + QStringLiteral("/bin:") + env.value(QStringLiteral("PATH")));
    menu.setProcessEnvironment(env);
    menu.start(programa, QStringList());
    ASSERT_TRUE(menu.waitForStarted());
    struct Encerrar {
        QProcess& p;
        ~Encerrar()
        {
            p.kill();
            p.waitForFinished();
        }
    } encerrar{menu};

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
    EXPECT_EQ(QFileInfo(raiz + QStringLiteral("bin/vartonex")).symLinkTarget().toStdString(),
              QFileInfo(raiz + QStringLiteral("lib/vartonex/vartonex")).absoluteFilePath().toStdString());
    for (const QString& arquivo : {QStringLiteral("lib/vartonex/vartosetup.dat"),
                                   QStringLiteral("lib/vartonex/language.en.ini"),
                                   QStringLiteral("share/applications/") + kAppId + QStringLiteral(".desktop"),
                                   QStringLiteral("share/icons/hicolor/48x48/apps/") + kAppId + QStringLiteral(".png")})
        EXPECT_TRUE(QFileInfo(raiz + arquivo).isFile()) << arquivo.toStdString();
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

} // namespace
