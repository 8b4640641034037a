/*
 * Checks the file helpers in mod_Arquivos against real files in a temporary folder, using tables
 * of cases that each carry a name for the failure message. Reading is checked through three views
 * that must agree: LerArquivo for the bytes, TamanhoArquivo for the length and ArquivoExiste for
 * presence. Writing, folder creation and deletion are checked with paths given with "\" as well as
 * "/". Each writing and folder case gets its own TempDir, so no file from one case is seen by the
 * next.
 */
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "mod_Arquivos.h"

namespace {
// Paths the programs build use "\" as the folder separator.
QString win(const QString& p)
{
    // The copy is needed because p is const and replace works in place; for example "x/y/z"
    // becomes "x\y\z".
    return QString(p).replace(QLatin1Char('/'), QLatin1Char('\\'));
}
} // namespace

TEST(Arquivos, ReadingGivesNeutralAnswers)
{
    TempDir dir;
    dir.write("dez.bin", "0123456789");
    dir.write("vazio.bin", "");
    // Makes a real folder at "pasta" so that a folder path can be tried as if it were a file.
    QDir().mkdir(dir.file("pasta"));
    struct Case {
        const char* name;
        QString path;
        // inicio counts from 1 and tamanho -1 means to the end. So start 8 of "0123456789" is the
        // eighth byte, '7', which gives "789", and start 9 with size 5 gives "89" plus three
        // blanks.
        qint64 inicio, tamanho;
        QByteArray lido;
        qint64 comprimento;
        bool existe;
    };
    const Case cases[] = {
        {"whole file", dir.file("dez.bin"), 1, -1, "0123456789", 10, true},
        {"backslash path", win(dir.file("dez.bin")), 1, -1, "0123456789", 10, true},
        {"start below 1 counts as 1", dir.file("dez.bin"), -3, 0, "0123456789", 10, true},
        {"from a position", dir.file("dez.bin"), 8, -1, "789", 10, true},
        {"past the end pads with blanks", dir.file("dez.bin"), 9, 5, "89   ", 10, true},
        {"start past the end", dir.file("dez.bin"), 12, -1, "", 10, true},
        {"missing file", dir.file("nada.bin"), 1, -1, "", 0, false},
        {"empty file counts as absent", dir.file("vazio.bin"), 1, -1, "", 0, false},
        {"a folder is no file", dir.file("pasta"), 1, -1, "", 0, false},
        {"empty path", QString(), 1, -1, "", 0, false},
    };
    for (const auto& c : cases) {
        // All three readers run on every case, so a missing file, an empty file, a folder and an
        // empty path must each give "", 0 and false together.
        EXPECT_EQ(LerArquivo(c.path, c.inicio, c.tamanho), c.lido) << c.name;
        EXPECT_EQ(TamanhoArquivo(c.path), c.comprimento) << c.name;
        EXPECT_EQ(ArquivoExiste(c.path), c.existe) << c.name;
    }
}

TEST(Arquivos, WritingAtPositions)
{
    struct Case {
        const char* name;
        QByteArray antes; // empty: no file
        QByteArray dados;
        // posicao counts from 1, 0 is taken as 1 and -1 appends; substituir cuts the file off
        // after the new bytes.
        qint64 posicao;
        bool substituir;
        QByteArray depois;
    };
    const Case cases[] = {
        {"new file", "", "abc", 1, false, "abc"},
        {"over a longer file keeps its tail", "0123456789", "abc", 1, false, "abc3456789"},
        {"replace drops the old tail", "0123456789", "abc", 1, true, "abc"},
        {"position 0 means 1", "0123456789", "ab", 0, false, "ab23456789"},
        {"position -1 appends", "0123", "ab", -1, false, "0123ab"},
        {"in the middle", "0123456789", "xy", 5, false, "0123xy6789"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        if (!c.antes.isEmpty())
            dir.write("f.bin", c.antes);
        // The helper returns 1 on success and is given the "\" form of the path.
        EXPECT_EQ(GravarArquivo(win(dir.file("f.bin")), c.dados, c.posicao, c.substituir), 1) << c.name;
        EXPECT_EQ(dir.read("f.bin"), c.depois) << c.name;
    }
    TempDir dir;
    // It returns -1 when the folder does not exist or the path is empty.
    EXPECT_EQ(GravarArquivo(dir.file("sem/pasta.bin"), "x"), -1) << "missing folder";
    EXPECT_EQ(GravarArquivo(QString(), "x"), -1);
}

TEST(Arquivos, FoldersAlongAPath)
{
    struct Case {
        const char* name;
        QString caminho;
        // Each folder in criadas must be a directory afterwards, and nothing may exist at any path
        // in ausentes.
        QStringList criadas, ausentes;
    };
    const Case cases[] = {
        {"folder path ending in separator", "a\\b\\c\\", {"a", "a/b", "a/b/c"}, {}},
        {"file path makes only the folders above", "a\\b\\file.txt", {"a", "a/b"}, {"a/b/file.txt"}},
        {"last folder without separator is not made", "x\\y", {"x"}, {"x/y"}},
        {"slashes count too", "p/q/", {"p", "p/q"}, {}},
    };
    for (const auto& c : cases) {
        TempDir dir;
        // Only segments followed by a separator become folders, so "x\y" makes x but not y.
        CriaPastaSubPastas(win(dir.path()) + c.caminho);
        for (const auto& d : c.criadas)
            EXPECT_TRUE(QFileInfo(dir.file(d)).isDir()) << c.name << " " << d.toStdString();
        for (const auto& d : c.ausentes)
            EXPECT_FALSE(QFileInfo(dir.file(d)).exists()) << c.name << " " << d.toStdString();
    }
    TempDir dir;
    // CriaPasta makes a single level only and quietly does nothing when the parent is missing.
    CriaPasta(dir.file("um/dois")); // parent missing: ignored
    EXPECT_FALSE(PastaExiste(dir.file("um")));
    CriaPasta(dir.file("um"));
    CriaPasta(dir.file("um")); // already there: ignored
    // PastaExiste also accepts a path that ends with a trailing "\".
    EXPECT_TRUE(PastaExiste(win(dir.file("um\\"))));
    dir.write("arquivo", "x");
    EXPECT_FALSE(PastaExiste(dir.file("arquivo")));
    Deletar(dir.file("arquivo"));
    Deletar(dir.file("arquivo")); // missing: ignored
    // Deletar removes only files and leaves folders in place.
    Deletar(dir.file("um"));      // a folder is not deleted
    EXPECT_FALSE(QFileInfo::exists(dir.file("arquivo")));
    EXPECT_TRUE(PastaExiste(dir.file("um")));
}
