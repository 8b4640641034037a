#include <QFileInfo>

#include <gtest/gtest.h>
#include <unistd.h>

#include "TempDir.h"
#include "config/ErroGravar.h"
#include "config/clsArquivos.h"

namespace {

const QByteArray kPacote = "ABCDEFGHIJ";

// The error number Gravar ends with; 0 when it succeeds.
int ErroDe(const QString& destino, const QString& intervalo, const QString& pacote)
{
    try {
        EXPECT_TRUE(clsArquivos().Gravar(destino, intervalo, pacote));
        return 0;
    } catch (const ErroGravar& e) {
        EXPECT_FALSE(e.Descricao().isEmpty());
        return e.Numero();
    }
}

} // namespace

TEST(clsArquivos, GravarWritesExactlyTheRange)
{
    const struct {
        const char* intervalo;
        QByteArray antes; // null: no destination file
        QByteArray esperado;
    } casos[] = {
        {"1@1", {}, "A"}, {"1@10", {}, kPacote}, {"4@6", {}, "DEF"},
        {"3@5", "0123456789", "CDE"}, // a longer old file is replaced, not overwritten
        {"5@7", "", "EFG"},           // an empty one counts as absent and is written over
        {"2@9@4", {}, "BCD"},         // start before the first "@", end after the last
    };
    for (const auto& c : casos) {
        TempDir dir;
        if (!c.antes.isNull())
            dir.write("saida.cfg", c.antes);
        EXPECT_EQ(ErroDe(dir.file("saida.cfg"), c.intervalo, dir.write("pacote.dat", kPacote)), 0) << c.intervalo;
        EXPECT_EQ(dir.read("saida.cfg"), c.esperado) << c.intervalo;
    }
}

TEST(clsArquivos, GravarErrorsWriteNothing)
{
    const struct {
        const char* intervalo;
        QByteArray pacote; // null: no packed file
        const char* destino;
        int erro; // 0: any error but 1 and 2
    } casos[] = {
        {"1@2", {}, "saida.cfg", ErroGravar::kDatNaoEncontrado},
        {"1@2", "", "saida.cfg", ErroGravar::kDatNaoEncontrado},
        {"12", kPacote, "saida.cfg", ErroGravar::kIntervaloInvalido},
        {"a@3", kPacote, "saida.cfg", ErroGravar::kIntervaloInvalido},
        {"5@2", kPacote, "saida.cfg", ErroGravar::kIntervaloInvalido},
        {"0@3", kPacote, "saida.cfg", ErroGravar::kIntervaloInvalido},
        {"1@3", kPacote, "pasta", 0},             // names a folder
        {"1@3", kPacote, "falta/saida.cfg", 0},   // under a missing folder
        {"1@3", kPacote, "arquivo/saida.cfg", 0}, // under a file
    };
    for (const auto& c : casos) {
        TempDir dir;
        dir.write("arquivo", "x");
        dir.write("pasta/dentro", "x");
        if (!c.pacote.isNull())
            dir.write("pacote.dat", c.pacote);
        const int erro = ErroDe(dir.file(c.destino), c.intervalo, dir.file("pacote.dat"));
        if (c.erro)
            EXPECT_EQ(erro, c.erro) << c.intervalo << c.destino;
        else
            EXPECT_TRUE(erro > 2) << c.intervalo << c.destino;
        EXPECT_FALSE(QFileInfo(dir.file(c.destino)).isFile()) << c.intervalo << c.destino;
        EXPECT_EQ(dir.read("arquivo"), "x");
    }
}

// A damaged (cut) packed file cannot give the piece whole: nothing is written and the old
// configuration stays, instead of a file padded with zero bytes.
TEST(clsArquivos, GravarKeepsTheOldFileWhenThePackedFileFallsShort)
{
    const struct {
        const char* intervalo;
        int erro;
    } casos[] = {
        {"9@11", ErroGravar::kFimDoArquivo},
        {"11@12", ErroGravar::kFimDoArquivo},
        {"1@99999999999", ErroGravar::kFimDoArquivo},
        {"5@2", ErroGravar::kIntervaloInvalido},
        {"x", ErroGravar::kIntervaloInvalido},
    };
    for (const auto& c : casos) {
        TempDir dir;
        dir.write("saida.cfg", "configuracao antiga");
        EXPECT_EQ(ErroDe(dir.file("saida.cfg"), c.intervalo, dir.write("pacote.dat", kPacote)), c.erro) << c.intervalo;
        EXPECT_EQ(dir.read("saida.cfg"), "configuracao antiga") << c.intervalo;
    }
}

TEST(clsArquivos, GravarLeavesADestinationThatCannotBeDeleted)
{
    TempDir dir;
    const QString pacote = dir.write("pacote.dat", kPacote);
    QString destino;
    if (geteuid() != 0) {
        destino = dir.write("protegida/saida.cfg", "antigo");
        QFile::setPermissions(dir.file("protegida"), QFile::ReadOwner | QFile::ExeOwner);
    } else {
        // Root deletes from any folder; a kernel attribute file cannot be unlinked by anyone.
        for (const char* p : {"/sys/kernel/profiling", "/sys/power/state"})
            if (QFileInfo(p).isFile() && QFileInfo(p).size() > 0 && destino.isEmpty())
                destino = p;
        if (destino.isEmpty())
            GTEST_SKIP() << "no undeletable file to test with";
    }
    QFile f(destino);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray antes = f.readAll();
    f.close();

    EXPECT_EQ(ErroDe(destino, "1@3", pacote), ErroGravar::kDestinoExistente);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antes);
    QFile::setPermissions(dir.file("protegida"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
