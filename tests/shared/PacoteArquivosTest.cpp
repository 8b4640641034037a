/*
 * Checks that installing a package which fails leaves the target library as it was. Bibliotecas
 * makes two side-by-side libraries, "a" and "b", each with Roms and Imgs folders; the package is
 * built from "a" and installed into "b". Each case either changes one byte of the package or
 * removes b's image folder. Library b must then keep its old files, or stay empty.
 */
#include <QDir>

#include <gtest/gtest.h>

#include "PacoteArquivos.h"
#include "TempDir.h"

namespace {

// The seed makes the rom bytes and the image bytes differ from each other while staying the same
// on every run.
QByteArray Bytes(qsizetype n, int semente)
{
    QByteArray b(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i)
        b[i] = char((i * 31 + semente) ^ (i >> 8));
    return b;
}

// Two libraries side by side: the game leaves "a" as a package and enters "b".
struct Bibliotecas {
    TempDir dir;
    // Paths end in "\" because that is the form the installer is given.
    QString Rom(const char* lib) const { return dir.path() + lib + "\\Roms\\"; }
    QString Img(const char* lib) const { return dir.path() + lib + "\\Imgs\\"; }
    Bibliotecas()
    {
        for (const char* p : {"a/Roms", "a/Imgs", "b/Roms", "b/Imgs"})
            QDir(dir.path()).mkpath(p);
    }
    QStringList Arquivos(const char* sub) const
    {
        // Hidden files are listed too, so any hidden leftover counts as an entry.
        return QDir(dir.path() + sub).entryList(QDir::Files | QDir::Hidden);
    }
};

} // namespace

TEST(PacoteArquivos, FalhaNaoMexeNaBiblioteca)
{
    struct Caso {
        const char* nome;
        bool alterarRom;
        bool semPastaDeFiguras;
        bool jogoJaExiste;
        ResultadoInstalacao esperado;
    };
    const Caso casos[] = {
        {"rom alterada, jogo novo", true, false, false, ResultadoInstalacao::ErroCRC},
        {"rom alterada, substituindo", true, false, true, ResultadoInstalacao::ErroCRC},
        {"pasta de figuras ausente", false, true, false, ResultadoInstalacao::ErroGravacao},
    };
    for (const auto& c : casos) {
        // Adds the case name to every failure reported inside this loop.
        SCOPED_TRACE(c.nome);
        Bibliotecas b;
        b.dir.write("a/Roms/Z.zip", Bytes(5000, 1));
        b.dir.write("a/Imgs/Zelda.gif", Bytes(300, 2));
        QByteArray pacote = *MontarPacoteDeArquivos("Zelda", "Z", b.Rom("a") + "Z.zip", b.Img("a") + "Zelda.gif");
        if (c.alterarRom)
            pacote[pacote.size() - 10] = char(pacote[pacote.size() - 10] ^ 1);
        if (c.semPastaDeFiguras)
            QDir(b.dir.path() + "b/Imgs").removeRecursively();
        if (c.jogoJaExiste) {
            b.dir.write("b/Roms/Z.zip", "velha");
            b.dir.write("b/Imgs/Zelda.gif", "figura velha");
        }
        const auto lido = Pacote::Ler(pacote);
        ASSERT_TRUE(lido);
        EXPECT_EQ(InstalarPacote(*lido, b.Rom("b"), b.Img("b")), c.esperado);
        // When the game was already there, the old rom and image must survive unchanged; otherwise
        // b must be left with no files.
        if (c.jogoJaExiste) {
            EXPECT_EQ(b.dir.read("b/Roms/Z.zip"), "velha");
            EXPECT_EQ(b.dir.read("b/Imgs/Zelda.gif"), "figura velha");
        } else {
            EXPECT_TRUE(b.Arquivos("b/Roms").isEmpty()) << b.Arquivos("b/Roms").join(',').toStdString();
            EXPECT_TRUE(b.Arquivos("b/Imgs").isEmpty()) << b.Arquivos("b/Imgs").join(',').toStdString();
        }
    }
}
