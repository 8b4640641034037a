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
