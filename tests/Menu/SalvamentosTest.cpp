/*
 * Tests the save-file helpers against a temporary folder. They check the two-way mapping between
 * save file names and the text shown for them, which uses the game names read from vartonex.dat.
 * They also check the pattern a CaixaArquivos list uses to show only save files, and the
 * free-space lookup through a stubbed DiskSpace and through SystemDiskSpace. The last test copies
 * a save over an existing one whose name differs only in case. Each test builds its own TempDir,
 * so no state is shared between them.
 */
#include <QDir>

#include <ostream>

#include <gtest/gtest.h>

#include "CaixaArquivos.h"
#include "DiskSpace.h"
#include "TempDir.h"
#include "cls_DAT.h"
#include "mod_Salvamentos.h"

// Readable failures for texts.
static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

using namespace menu;

namespace {

// A ".zsN" file shows as "[State N]" and ".zst" as State 0, while ".srm" shows the game name
// alone. When the record is known, the name lookup ignores case: "jogo1.ZS9" still finds JOGO1.
// The way back then uses the record's spelling with a lower-case extension.
TEST(Salvamentos, TextoDeCadaArquivoEDeVolta)
{
    TempDir dir;
    dir.write(QStringLiteral("vartonex.dat"), "|JOGO1=Meu Jogo|");
    cls_DAT dat(dir.path());
    dat.Carregar();
    struct Caso {
        const char* arquivo;
        const char* texto;
        const char* deVolta; // nullptr: no file leads here
    };
    const Caso casos[] = {
        {"JOGO1.zs3", "Meu Jogo [State 3]", "JOGO1.zs3"}, {"JOGO1.zst", "Meu Jogo [State 0]", "JOGO1.zst"},
        {"JOGO1.srm", "Meu Jogo", "JOGO1.srm"},           {"jogo1.ZS9", "Meu Jogo [State 9]", "JOGO1.zs9"},
        {"SEMREG.zs5", "SEMREG [State 5]", "SEMREG.zs5"}, {"a.b.zst", "a.b [State 0]", "a.b.zst"},
        {"JOGO1.zsx", "Meu Jogo", nullptr},               {"SEMPONTO", "SEMPONTO", nullptr},
    };
    for (const Caso& c : casos) {
        const QString texto = NomeDoSalvamento(dat, QString::fromUtf8(c.arquivo));
        EXPECT_EQ(texto, QString::fromUtf8(c.texto)) << c.arquivo;
        // "JOGO1.zsx" gives the same text as "JOGO1.srm", and "SEMPONTO" has no extension, so the
        // reverse mapping is only checked for names that some file produces.
        if (c.deVolta) {
            EXPECT_EQ(ArquivoDoSalvamento(dat, texto), QString::fromUtf8(c.deVolta)) << c.arquivo;
        }
    }
}

// Eleven extensions are kept in any case: .srm, .zst and .zs0 to .zs9. The list drops ".zs",
// ".zs10", a trailing ".bak", hidden files and a folder named like a save. The expected order (b,
// c, d, JOGO1) sorts without regard to case.
TEST(Salvamentos, ListaSoOsOnzeTiposEmQualquerCaixa)
{
    TempDir dir;
    for (const char* nome : {"JOGO1.srm", "b.ZST", "c.zs1", "d.Zs9", "e.zs", "f.zs10", "g.srm.bak", "h.zip", ".oculto.srm"})
        dir.write(QStringLiteral("saves/") + QLatin1String(nome), "x");
    QDir().mkpath(dir.file(QStringLiteral("saves/pasta.srm")));
    CaixaArquivos lista;
    // The folder is given with a trailing backslash, as the settings store folders, so the list
    // must resolve that form too.
    lista.Path = dir.file(QStringLiteral("saves\\"));
    lista.Pattern = PadraoSalvamentos();
    lista.Refresh();
    QStringList listados;
    for (int i = 0; i < lista.ListCount(); ++i)
        listados.append(lista.List(i));
    EXPECT_EQ(listados, (QStringList{"b.ZST", "c.zs1", "d.Zs9", "JOGO1.srm"}));
}

// A DiskSpace whose answer is fixed, which lets the test feed -1, 0 and values past 32 bits.
class EspacoFixo final : public DiskSpace {
public:
    explicit EspacoFixo(qint64 livres) : m_livres(livres) {}
    qint64 Livres(const QString&) const override { return m_livres; }

private:
    qint64 m_livres;
};

TEST(Salvamentos, EspacoLivreEm64BitsEConsultaQueFalha)
{
    TempDir dir;
    // VARTONEX_FLOPPY marks which folder counts as the floppy, and it is unset again before the
    // real query below.
    qputenv("VARTONEX_FLOPPY", dir.file(QStringLiteral("disquete")).toUtf8());
    const QString disquete = dir.file(QStringLiteral("disquete/JOGO1.srm"));
    const QString computador = dir.file(QStringLiteral("Saves\\JOGO1.srm"));
    // A failed query (-1) is read as no room on the floppy. On the computer it is read as
    // 1073741824 bytes (1 GiB). A real 0 stays 0, and 5'000'000'000 must come back unchanged, not
    // cut to 32 bits.
    EXPECT_EQ(EspacoLivre(EspacoFixo(-1), disquete), 0);
    EXPECT_EQ(EspacoLivre(EspacoFixo(-1), computador), 1073741824);
    EXPECT_EQ(EspacoLivre(EspacoFixo(0), computador), 0) << "a disk known to be full is full";
    EXPECT_EQ(EspacoLivre(EspacoFixo(5'000'000'000), disquete), 5'000'000'000);
    qunsetenv("VARTONEX_FLOPPY");

    // The real query asks the folder of a file that is not there yet.
    const SystemDiskSpace sistema;
    EXPECT_GT(EspacoLivre(sistema, dir.file(QStringLiteral("novo.srm"))), 0);
    // A folder that does not exist makes the system query report -1 rather than 0.
    EXPECT_EQ(sistema.Livres(QStringLiteral("/nao/existe/")), -1);
}

// A save named after a long game file: the copy's temporary name must fit the folder too.
TEST(Salvamentos, CopiaDeNomeNoLimiteDaPasta)
{
    TempDir dir;
    // 251 characters plus ".srm" gives a 255-character name, so a temporary name any longer than
    // the target would not fit in the folder.
    const QString nome = QString(251, QLatin1Char('s')) + QStringLiteral(".srm");
    const QString origem = dir.write(QStringLiteral("disquete/") + nome, "novo");
    dir.write(QStringLiteral("saves/") + nome.toUpper(), "antigo");
    ASSERT_TRUE(CopiarSalvamento(origem, dir.file(QStringLiteral("saves/") + nome)));
    // Only one file may remain, with the new spelling and the new contents. The upper-case old
    // file and any temporary copy must be gone.
    EXPECT_EQ(QDir(dir.file(QStringLiteral("saves"))).entryList(QDir::Files | QDir::Hidden), QStringList{nome});
    EXPECT_EQ(dir.read(QStringLiteral("saves/") + nome), "novo");
}

} // namespace
