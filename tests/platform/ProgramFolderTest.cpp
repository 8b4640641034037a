#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "ProgramFolder.h"
#include "TempDir.h"

namespace {

TEST(ProgramFolder, Escolher)
{
    EXPECT_EQ(ProgramFolder::Escolher(QStringLiteral("/opt/vartonex"), true, QStringLiteral("/home/u/.local/share")),
              QStringLiteral("/opt/vartonex/"));
    EXPECT_EQ(ProgramFolder::Escolher(QStringLiteral("/opt/vartonex/"), true, QString()), QStringLiteral("/opt/vartonex/"));
    EXPECT_EQ(ProgramFolder::Escolher(QStringLiteral("/usr/lib/vartonex"), false, QStringLiteral("/home/u/.local/share")),
              QStringLiteral("/home/u/.local/share/vartonex/"));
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

TEST(ProgramFolder, LigacaoQuebradaEhRefeita)
{
    TempDir dir;
    const QString instalado = dir.file(QStringLiteral("novo/"));
    const QString usuario = dir.file(QStringLiteral("usuario/"));
    dir.write(QStringLiteral("novo/vartonex"), "programa");
    QDir().mkpath(usuario);
    QFile::link(dir.file(QStringLiteral("velho/vartonex")), usuario + QStringLiteral("vartonex"));
    ProgramFolder::Preparar(instalado, usuario);
    EXPECT_TRUE(QFileInfo(usuario + QStringLiteral("vartonex")).exists());
}

} // namespace
