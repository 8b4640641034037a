#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "ProgramFolder.h"
#include "TempDir.h"

namespace {

TEST(ProgramFolder, Escolher)
{
    const char* usuario = "/home/u/.local/share/vartonex/";
    const struct {
        const char* pasta;
        bool gravavel; // root may write anywhere
        const char* escolhida;
    } casos[] = {
        {"/home/u/jogos/vartonex", true, "/home/u/jogos/vartonex/"}, // a portable copy
        {"/home/u/jogos/vartonex/", true, "/home/u/jogos/vartonex/"},
        {"/home/u/.local/lib/vartonex", true, "/home/u/.local/lib/vartonex/"}, // a prefix in the home folder
        {"/home/u/.local/lib/vartonex", false, usuario},
        {"/usr/lib/vartonex", false, usuario}, // installed, an ordinary user
        {"/usr/lib/vartonex", true, usuario},  // installed, root: /usr is still never written
        {"/usr/local/lib/vartonex/", true, usuario},
        {"/opt/vartonex", true, usuario},
        {"/opt/jogos/lib/vartonex", true, usuario},
        {"/usr//lib/./vartonex", true, usuario},
        {"/usrx/vartonex", true, "/usrx/vartonex/"}, // only the folders themselves, not names that begin so
        {"/optar/vartonex", true, "/optar/vartonex/"},
        {"/srv/usr/lib/vartonex", true, "/srv/usr/lib/vartonex/"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ProgramFolder::Escolher(QLatin1String(c.pasta), c.gravavel, QStringLiteral("/home/u/.local/share"))
                      .toStdString(),
                  c.escolhida)
            << c.pasta << " " << c.gravavel;
}

TEST(ProgramFolder, PrepararLigaProgramasECopiaOResto)
{
    TempDir dir;
    const QString instalado = dir.file(QStringLiteral("instalado/"));
    const QString usuario = dir.file(QStringLiteral("dados/vartonex/"));
    dir.write(QStringLiteral("instalado/vartonex"), "programa");
    dir.write(QStringLiteral("instalado/vartofetch"), "programa");
    dir.write(QStringLiteral("instalado/vartosetup.dat"), "pacote");
    dir.write(QStringLiteral("instalado/Lista.dat"), "lista nova");
    QFile::setPermissions(dir.file(QStringLiteral("instalado/Lista.dat")), QFile::ReadOwner | QFile::ReadGroup);
    dir.write(QStringLiteral("dados/vartonex/Lista.dat"), "lista do usuário");

    ProgramFolder::Preparar(instalado, usuario);
    ProgramFolder::Preparar(instalado, usuario); // a second start changes nothing

    EXPECT_EQ(QFileInfo(usuario + QStringLiteral("vartonex")).symLinkTarget(),
              QFileInfo(instalado + QStringLiteral("vartonex")).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(usuario + QStringLiteral("vartofetch")).isSymLink());
    EXPECT_EQ(dir.read(QStringLiteral("dados/vartonex/vartosetup.dat")), "pacote");
    EXPECT_FALSE(QFileInfo(usuario + QStringLiteral("vartosetup.dat")).isSymLink());
    EXPECT_EQ(dir.read(QStringLiteral("dados/vartonex/Lista.dat")), "lista do usuário") << "never overwritten";
    EXPECT_FALSE(QFileInfo::exists(usuario + QStringLiteral("vartosetup")));
}

// An upgrade: the per-user copy of a shipped file, after what the user did with it, meets a newer
// shipped file. A copy still as it was copied follows the installation; one the user changed stays.
TEST(ProgramFolder, AtualizacaoTrocaSoCopiasNaoAlteradas)
{
    enum class Usuario { NadaFez, Alterou, Apagou, IgualAoNovo, Ligacao, CopiaSemRegistro, RegistroEstragado };
    const struct {
        Usuario usuario;
        const char* depois; // what the copy holds after the newer installation's first start
    } casos[] = {
        {Usuario::NadaFez, "novo"},
        {Usuario::Alterou, "do usuario"},
        {Usuario::Apagou, "novo"},
        {Usuario::IgualAoNovo, "novo"},
        {Usuario::Ligacao, "do usuario"},          // a link of the user's under the shipped name
        {Usuario::CopiaSemRegistro, "velho"},      // made before the record: nothing tells it was left alone
        {Usuario::RegistroEstragado, "velho"},     // a record edited by hand counts for nothing
    };
    for (const auto& c : casos) {
        TempDir dir;
        const QString instalado = dir.file(QStringLiteral("instalado/"));
        const QString usuario = dir.file(QStringLiteral("usuario/"));
        const QString copia = usuario + QStringLiteral("vartonex.htm");
        const QString registro = usuario + ProgramFolder::Registro();
        dir.write(QStringLiteral("instalado/vartonex.htm"), "velho");
        dir.write(QStringLiteral("instalado/Lista.dat"), "lista velha");
        QFile::setPermissions(dir.file(QStringLiteral("instalado/vartonex.htm")), QFile::ReadOwner | QFile::ReadOther);
        ProgramFolder::Preparar(instalado, usuario);
        ASSERT_EQ(dir.read(QStringLiteral("usuario/vartonex.htm")), "velho");
        switch (c.usuario) {
        case Usuario::NadaFez:
            break;
        case Usuario::Alterou:
            dir.write(QStringLiteral("usuario/vartonex.htm"), "do usuario");
            break;
        case Usuario::Apagou:
            QFile::remove(copia);
            break;
        case Usuario::IgualAoNovo:
            dir.write(QStringLiteral("usuario/vartonex.htm"), "novo");
            break;
        case Usuario::Ligacao:
            dir.write(QStringLiteral("outra/pagina.htm"), "do usuario");
            QFile::remove(copia);
            QFile::link(dir.file(QStringLiteral("outra/pagina.htm")), copia);
            break;
        case Usuario::CopiaSemRegistro:
            QFile::remove(registro);
            break;
        case Usuario::RegistroEstragado:
            dir.write(QStringLiteral("usuario/") + ProgramFolder::Registro(),
                      "XYZ  vartonex.htm\n0000000000000000000000000000000000000000000000000000000000000000  ../fora\n");
            break;
        }
        QFile::remove(dir.file(QStringLiteral("instalado/vartonex.htm"))); // read-only, as installed
        dir.write(QStringLiteral("instalado/vartonex.htm"), "novo");
        ProgramFolder::Preparar(instalado, usuario);
        EXPECT_EQ(dir.read(QStringLiteral("usuario/vartonex.htm")), c.depois) << int(c.usuario);
        EXPECT_EQ(dir.read(QStringLiteral("usuario/Lista.dat")), "lista velha") << int(c.usuario);
        if (c.usuario == Usuario::Ligacao) {
            EXPECT_TRUE(QFileInfo(copia).isSymLink());
            EXPECT_EQ(dir.read(QStringLiteral("outra/pagina.htm")), "do usuario") << "not written through the link";
        }
        EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("fora")))) << int(c.usuario);
        EXPECT_TRUE(QFileInfo(copia).isWritable()) << int(c.usuario);

        // The record now knows the copy as it stands when it is the shipped one: a third version
        // replaces it again.
        if (QByteArray(c.depois) == "novo") {
            dir.write(QStringLiteral("instalado/vartonex.htm"), "terceiro");
            ProgramFolder::Preparar(instalado, usuario);
            EXPECT_EQ(dir.read(QStringLiteral("usuario/vartonex.htm")), "terceiro") << int(c.usuario);
        }
    }
}

// A Lista.dat the user edited stays through upgrades; the next shipped list does not reach them.
TEST(ProgramFolder, ListaEditadaFicaNaAtualizacao)
{
    TempDir dir;
    const QString instalado = dir.file(QStringLiteral("instalado/"));
    const QString usuario = dir.file(QStringLiteral("usuario/"));
    dir.write(QStringLiteral("instalado/Lista.dat"), "http://a/lista.dat\r\n");
    ProgramFolder::Preparar(instalado, usuario);
    dir.write(QStringLiteral("usuario/Lista.dat"), "http://meu/lista.dat\r\nhttp://a/lista.dat\r\n");
    dir.write(QStringLiteral("usuario/language.ini"), "[VARTONEX20]\r\n");
    for (const char* nova : {"http://b/lista.dat\r\n", "http://c/lista.dat\r\n"}) {
        dir.write(QStringLiteral("instalado/Lista.dat"), nova);
        ProgramFolder::Preparar(instalado, usuario);
        EXPECT_EQ(dir.read(QStringLiteral("usuario/Lista.dat")), "http://meu/lista.dat\r\nhttp://a/lista.dat\r\n");
    }
    EXPECT_EQ(dir.read(QStringLiteral("usuario/language.ini")), "[VARTONEX20]\r\n");
}

// What a user folder may already hold under a program's name, from an earlier start.
TEST(ProgramFolder, LigacaoDePrograma)
{
    enum class Antes { LigacaoQuebrada, LigacaoParaOutraInstalacao, ArquivoDoUsuario };
    const struct {
        Antes antes;
        bool ligadoAoNovo;
    } casos[] = {
        {Antes::LigacaoQuebrada, true},            // the installation moved
        {Antes::LigacaoParaOutraInstalacao, true}, // an older copy still lies elsewhere
        {Antes::ArquivoDoUsuario, false},          // a program the user put there stays
    };
    for (const auto& c : casos) {
        TempDir dir;
        const QString instalado = dir.file(QStringLiteral("novo/"));
        const QString usuario = dir.file(QStringLiteral("usuario/"));
        dir.write(QStringLiteral("novo/vartonex"), "programa novo");
        dir.write(QStringLiteral("outro/vartonex"), "programa velho");
        QDir().mkpath(usuario);
        const QString destino = usuario + QStringLiteral("vartonex");
        switch (c.antes) {
        case Antes::LigacaoQuebrada:
            QFile::link(dir.file(QStringLiteral("velho/vartonex")), destino);
            break;
        case Antes::LigacaoParaOutraInstalacao:
            QFile::link(dir.file(QStringLiteral("outro/vartonex")), destino);
            break;
        case Antes::ArquivoDoUsuario:
            dir.write(QStringLiteral("usuario/vartonex"), "do usuário");
            break;
        }
        ProgramFolder::Preparar(instalado, usuario);
        const QString novo = QFileInfo(instalado + QStringLiteral("vartonex")).absoluteFilePath();
        EXPECT_EQ(QFileInfo(destino).symLinkTarget() == novo, c.ligadoAoNovo) << int(c.antes);
        EXPECT_TRUE(QFileInfo(destino).exists()) << int(c.antes);
        if (!c.ligadoAoNovo) {
            EXPECT_EQ(dir.read(QStringLiteral("usuario/vartonex")), "do usuário");
        }
    }
}

} // namespace
