#include <QDir>
#include <QFile>

#include <ostream>

#include <gtest/gtest.h>

#include "DiskSpace.h"
#include "CaixaArquivos.h"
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

class Nomes : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.write(QStringLiteral("vartonex.dat"), "|JOGO1=Meu Jogo||MARIO=Jogo do Encanador|");
        dat.Carregar();
    }
    TempDir dir;
    cls_DAT dat{dir.path()};
};

TEST_F(Nomes, TextoDeCadaSalvamentoEDeVolta)
{
    struct Caso {
        const char* arquivo;
        const char* texto;
        const char* deVolta; // nullptr: the text does not lead back to a file
    };
    const Caso casos[] = {
        {"JOGO1.zs3", "Meu Jogo [State 3]", "JOGO1.zs3"},
        {"JOGO1.zst", "Meu Jogo [State 0]", "JOGO1.zst"},
        {"JOGO1.srm", "Meu Jogo", "JOGO1.srm"},
        {"jogo1.ZS9", "Meu Jogo [State 9]", "JOGO1.zs9"},
        {"Jogo1.ZST", "Meu Jogo [State 0]", "JOGO1.zst"},
        {"SEMREG.zs5", "SEMREG [State 5]", "SEMREG.zs5"},
        {"semreg.srm", "semreg", "semreg.srm"},
        {"a.b.zst", "a.b [State 0]", "a.b.zst"},
        {"JOGO1.zsx", "Meu Jogo", nullptr},
        {"SEMPONTO", "SEMPONTO", nullptr},
    };
    for (const Caso& c : casos) {
        const QString texto = NomeDoSalvamento(dat, QString::fromUtf8(c.arquivo));
        EXPECT_EQ(texto, QString::fromUtf8(c.texto)) << c.arquivo;
        if (c.deVolta) {
            EXPECT_EQ(ArquivoDoSalvamento(dat, texto), QString::fromUtf8(c.deVolta)) << c.arquivo;
        }
    }
}

TEST_F(Nomes, ListaSoOsOnzeTiposEmQualquerCaixa)
{
    for (const char* nome : {"JOGO1.srm", "b.ZST", "c.zs1", "d.Zs9", "e.zs", "f.zs10", "g.srm.bak", "h.zip",
                             "i.txt", ".oculto.srm"})
        dir.write(QStringLiteral("saves/") + QLatin1String(nome), "x");
    QDir().mkpath(dir.file(QStringLiteral("saves/pasta.srm")));
    CaixaArquivos lista;
    lista.Path = dir.file(QStringLiteral("saves\\"));
    lista.Pattern = PadraoSalvamentos();
    lista.Refresh();
    QStringList listados;
    for (int i = 0; i < lista.ListCount(); ++i)
        listados.append(lista.List(i));
    EXPECT_EQ(listados, (QStringList{"b.ZST", "c.zs1", "d.Zs9", "JOGO1.srm"}));
    lista.Path = dir.file(QStringLiteral("nao_existe/"));
    lista.Refresh();
    EXPECT_EQ(lista.ListCount(), 0);
}

class EspacoFalso final : public DiskSpace {
public:
    explicit EspacoFalso(qint64 livres) : m_livres(livres) {}
    qint64 Livres(const QString&) const override { return m_livres; }

private:
    qint64 m_livres;
};

TEST(EspacoLivre, DisqueteEComputador)
{
    TempDir dir;
    qputenv("VARTONEX_FLOPPY", dir.file(QStringLiteral("disquete")).toUtf8());
    const QString disquete = dir.file(QStringLiteral("disquete/JOGO1.srm"));
    const QString computador = dir.file(QStringLiteral("Saves\\JOGO1.srm"));
    struct Caso {
        const QString& caminho;
        qint64 resposta;
        qint64 esperado;
    };
    const Caso casos[] = {
        {disquete, -1, 0},                        // unknown floppy: full
        {computador, -1, 1073741824},             // unknown disk: still room
        {computador, 0, 0},                       // a disk known to be full is full
        {disquete, 5'000'000'000, 5'000'000'000}, // beyond 32 bits
    };
    for (const Caso& c : casos)
        EXPECT_EQ(EspacoLivre(EspacoFalso(c.resposta), c.caminho), c.esperado) << c.caminho.toStdString();
    qunsetenv("VARTONEX_FLOPPY");
}

TEST(EspacoLivre, SistemaPerguntaAPastaDeUmArquivoNovo)
{
    TempDir dir;
    const SystemDiskSpace sistema;
    EXPECT_GT(EspacoLivre(sistema, dir.file(QStringLiteral("ainda_nao_existe.srm"))), 0);
    EXPECT_EQ(sistema.Livres(QStringLiteral("/nao/existe/mesmo/")), -1);
}

TEST(CopiarSalvamento, TrocaOAntigoDeQualquerCaixaSoComACopiaInteira)
{
    TempDir dir;
    const QString origem = dir.write(QStringLiteral("a/JOGO1.srm"), "novo");
    dir.write(QStringLiteral("b/jogo1.SRM"), "velho");
    ASSERT_TRUE(CopiarSalvamento(origem, dir.file(QStringLiteral("b\\JOGO1.srm"))));
    EXPECT_EQ(QDir(dir.file(QStringLiteral("b"))).entryList(QDir::Files | QDir::Hidden), QStringList{"JOGO1.srm"});
    EXPECT_EQ(dir.read(QStringLiteral("b/JOGO1.srm")), "novo");

    // A source that vanished copies nothing and keeps the old save.
    EXPECT_FALSE(CopiarSalvamento(dir.file(QStringLiteral("a/SUMIU.srm")), dir.file(QStringLiteral("b/JOGO1.srm"))));
    EXPECT_EQ(dir.read(QStringLiteral("b/JOGO1.srm")), "novo");
    EXPECT_EQ(QDir(dir.file(QStringLiteral("b"))).entryList(QDir::Files | QDir::Hidden), QStringList{"JOGO1.srm"});
}

} // namespace
