#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "GravacaoSegura.h"
#include "TempDir.h"

namespace {
QStringList Arquivos(const TempDir& dir)
{
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
}
} // namespace

TEST(GravacaoSegura, SoSubstituiOAntigoQuandoConfirmada)
{
    TempDir dir;
    dir.write("jogo.zip", "antigo");
    {
        GravacaoSegura g(dir.file("jogo.zip"));
        ASSERT_TRUE(g.Gravar("novo conteudo"));
        EXPECT_EQ(dir.read("jogo.zip"), "antigo");
        g.Arquivo().seek(0);
        EXPECT_EQ(g.Arquivo().readAll(), "novo conteudo");
        // Abandoned without confirming: the old file stays and the temporary goes.
    }
    EXPECT_EQ(Arquivos(dir), QStringList{"jogo.zip"});
    EXPECT_EQ(dir.read("jogo.zip"), "antigo");

    GravacaoSegura g(dir.file("jogo.zip"));
    ASSERT_TRUE(g.Gravar("novo"));
    ASSERT_TRUE(g.Confirmar());
    EXPECT_EQ(dir.read("jogo.zip"), "novo");
    EXPECT_EQ(Arquivos(dir), QStringList{"jogo.zip"});
}

TEST(GravacaoSegura, FalhasNaoDeixamArquivo)
{
    TempDir dir;
    GravacaoSegura semPasta(dir.path() + "falta\\jogo.zip");
    EXPECT_FALSE(semPasta.Gravar("x"));
    EXPECT_FALSE(semPasta.Confirmar());

    // A folder in the destination's place cannot be replaced by a file.
    QDir(dir.path()).mkdir("pasta.zip");
    GravacaoSegura sobrePasta(dir.file("pasta.zip"));
    ASSERT_TRUE(sobrePasta.Gravar("x"));
    EXPECT_FALSE(sobrePasta.Confirmar());
    EXPECT_TRUE(Arquivos(dir).isEmpty()) << Arquivos(dir).join(',').toStdString();
}

// The temporary beside a destination must not be longer than any name the folder can hold.
TEST(GravacaoSegura, NomesNoLimiteDaPasta)
{
    for (const int tamanho : {5, 200, 247, 255}) {
        TempDir dir;
        const QString nome = QString(tamanho - 4, QLatin1Char('j')) + QStringLiteral(".zip");
        dir.write(nome, "antigo");
        GravacaoSegura g(dir.file(nome));
        ASSERT_TRUE(g.Gravar("novo")) << tamanho;
        ASSERT_TRUE(g.Confirmar()) << tamanho;
        EXPECT_EQ(dir.read(nome), "novo") << tamanho;
        EXPECT_EQ(Arquivos(dir), QStringList{nome}) << tamanho;
    }
}

// A write killed midway leaves its temporary behind; the next start removes it, and nothing that only
// looks like one.
TEST(GravacaoSegura, RemoverSobrasSoLevaOsTemporarios)
{
    TempDir dir;
    QString sobra;
    {
        GravacaoSegura g(dir.file("Super Teste.gif"));
        ASSERT_TRUE(g.Gravar("meia figura"));
        sobra = QFileInfo(g.Arquivo().fileName()).fileName();
    }
    dir.write(sobra, "meia figura"); // as the killed program left it
    const QStringList alheios = {"Super Teste.gif", ".0000000g.parcial", ".1234567.parcial", ".123456789.parcial",
                                 "x.parcial", ".12345678.parcial.gif", ".ABCDEF01.parcial", "12345678.parcial"};
    for (const QString& nome : alheios)
        dir.write(nome, "meu");
    QDir(dir.path()).mkdir(".abcdef01.parcial");

    EXPECT_EQ(GravacaoSegura::RemoverSobras(dir.path()), 1);
    QStringList esperados = alheios, restantes = Arquivos(dir);
    esperados.sort();
    restantes.sort();
    EXPECT_EQ(restantes, esperados);
    EXPECT_TRUE(QFileInfo(dir.path() + "/.abcdef01.parcial").isDir());
    EXPECT_EQ(GravacaoSegura::RemoverSobras(dir.path() + "/falta"), 0);
}
