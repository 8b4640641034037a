/*
 * Tests the saves manager, which lists floppy saves in List1 and computer saves in List2. The
 * floppy folder comes from VARTONEX_FLOPPY and the computer folder from SaveDir. Rows show the DAT
 * title plus a state suffix. Selecting a row on one side clears the other side and shows Command1
 * as the copy button, with an arrow icon and tooltip for the direction, plus that side's delete
 * image. After any copy or delete, the form returns to having nothing selected. The fixture writes
 * the files first and then calls Abrir, because the lists are filled when the form is built; free
 * space comes from a fake, so disk-full cases can be tested.
 */
#include <QCoreApplication>
#include <QDir>
#include <QMouseEvent>

#include <memory>
#include <ostream>

#include <gtest/gtest.h>

#include "DiskSpace.h"
#include "Form4.h"
#include "MenuFixture.h"

// Readable failures for texts.
static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

using menu::Form4;
using Resposta = MessageBoxes::Resposta;

// Free space told apart by side.
class EspacoFalso final : public DiskSpace {
public:
    // Defaults are 1 MiB on the floppy and 1 GiB on the computer, far more than any test file.
    qint64 disquete = 1 << 20;
    qint64 computador = 1 << 30;
    qint64 Livres(const QString& caminho) const override
    {
        // Any path containing "disquete" counts as the floppy; the Saves folder gets the
        // computer's value.
        return caminho.contains(QLatin1String("disquete")) ? disquete : computador;
    }
};

class Form4Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before any Form4 exists, since the form reads the floppy folder when it is built;
        // TearDown removes it so other tests don't see it.
        qputenv("VARTONEX_FLOPPY", m.dir.file(QStringLiteral("disquete/")).toUtf8());
        QDir().mkpath(m.dir.file(QStringLiteral("disquete")));
        QDir().mkpath(m.dir.file(QStringLiteral("Saves")));
        // SaveDir is given with a Windows separator at the end, yet files written under Saves/ are
        // found, so the form must accept that form of path.
        m.P.SaveDir = m.dir.path() + QStringLiteral("Saves\\");
        m.Dat(QStringLiteral("|JOGO1=Meu Jogo|"));
        // Loads the table that maps JOGO1 to "Meu Jogo" before any form reads titles.
        m.P.DAT().Carregar();
    }
    void TearDown() override { qunsetenv("VARTONEX_FLOPPY"); }

    void Salvar(const char* lado, const char* nome, const QByteArray& dados = "x")
    {
        m.dir.write(QLatin1String(lado) + QLatin1Char('/') + QLatin1String(nome), dados);
    }
    QStringList Arquivos(const char* lado) const
    {
        // Hidden files are included so that a stray copy would still show up in the comparisons.
        return QDir(m.dir.file(QLatin1String(lado))).entryList(QDir::Files | QDir::Hidden);
    }
    Form4& Abrir()
    {
        // The fake disk space is injected here; making a new form replaces the earlier one, which
        // rereads both folders.
        form = std::make_unique<Form4>(m.P, nullptr, &espaco);
        return *form;
    }
    static QStringList Textos(const QListWidget* lista)
    {
        QStringList t;
        for (int i = 0; i < lista->count(); ++i)
            t.append(lista->item(i)->text());
        return t;
    }
    // This state is the invariant after every completed copy or delete: no side, no selected rows,
    // and the button and both delete images hidden.
    static void NadaSelecionado(const Form4& f)
    {
        EXPECT_EQ(f.LadoSelecionado(), menu::SelecaoSalvamentos::Nenhum);
        EXPECT_TRUE(f.List1->selectedItems().isEmpty() && f.List2->selectedItems().isEmpty());
        EXPECT_TRUE(f.Command1->isHidden() && f.Image1->isHidden() && f.Image2->isHidden());
    }

    MenuFixture m;
    EspacoFalso espaco;
    std::unique_ptr<Form4> form;
};

TEST_F(Form4Test, SelecaoMoveBotaoSetaEDica)
{
    // Worked listing: .zst becomes "[State 0]", .zs3 becomes "[State 3]", and .srm gives the bare
    // title; the match ignores case (jogo1.SRM is JOGO1), and nota.txt is left out.
    Salvar("disquete", "JOGO1.zst");
    Salvar("disquete", "nota.txt");
    Salvar("Saves", "JOGO1.zs3");
    Salvar("Saves", "jogo1.SRM");
    Form4& f = Abrir();
    EXPECT_EQ(Textos(f.List1), QStringList{"Meu Jogo [State 0]"});
    EXPECT_EQ(Textos(f.List2), (QStringList{"Meu Jogo", "Meu Jogo [State 3]"}));
    NadaSelecionado(f);

    f.List2->setCurrentRow(1);
    EXPECT_EQ(f.ArquivoSelecionado(), QStringLiteral("JOGO1.zs3"));
    EXPECT_FALSE(f.Image2->isHidden());
    EXPECT_TRUE(f.Image1->isHidden());
    EXPECT_FALSE(f.Command1->isHidden());
    EXPECT_EQ(f.Command1->toolTip(), QStringLiteral("Copiar do computador para o disquete"));
    // Copying toward the floppy takes its icon from Image3, and copying toward the computer takes
    // it from Image4.
    EXPECT_EQ(f.Command1->icon().pixmap(32).toImage(), f.Image3->pixmap().toImage());

    f.List1->setCurrentRow(0);
    EXPECT_TRUE(f.List2->selectedItems().isEmpty());
    EXPECT_EQ(f.ArquivoSelecionado(), QStringLiteral("JOGO1.zst"));
    EXPECT_TRUE(f.Image2->isHidden());
    EXPECT_FALSE(f.Image1->isHidden());
    EXPECT_EQ(f.Command1->toolTip(), QStringLiteral("Copiar do disquete para o computador"));
    EXPECT_EQ(f.Command1->icon().pixmap(32).toImage(), f.Image4->pixmap().toImage());
}

TEST_F(Form4Test, SalvamentoSemRegistroCopiaEApaga)
{
    // SEMREG has no DAT entry, so its row shows the file's base name.
    Salvar("disquete", "SEMREG.srm", "memoria");
    Form4& f = Abrir();
    f.List1->setCurrentRow(0);
    // The destination has no file of that name yet, so the copy goes ahead without asking
    // anything.
    f.Command1->click();
    EXPECT_TRUE(m.caixas.Caixas().isEmpty());
    EXPECT_EQ(m.dir.read(QStringLiteral("Saves/SEMREG.srm")), "memoria");
    EXPECT_EQ(Textos(f.List2), QStringList{"SEMREG"});
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Salvamentos dos jogos"));
    NadaSelecionado(f);

    f.List2->setCurrentRow(0);
    m.caixas.Responder(Resposta::Sim);
    // A left-button release on Image2 is what deletes on the computer side, which asks for
    // confirmation first.
    QMouseEvent solta(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(f.Image2, &solta);
    EXPECT_EQ(m.caixas.Textos(), QStringList{"Deletar o salvamento do jogo 'SEMREG' que está no Computador ?"});
    EXPECT_EQ(m.caixas.Caixas()[0].titulo, QStringLiteral("Confirmar deleção"));
    EXPECT_TRUE(Arquivos("Saves").isEmpty());
    EXPECT_EQ(Arquivos("disquete"), QStringList{"SEMREG.srm"});
    NadaSelecionado(f);

    // The floppy's question, and only Yes deletes.
    for (const Resposta r : {Resposta::Nao, Resposta::Sim}) {
        f.List1->setCurrentRow(0);
        m.caixas.Responder(r);
        f.Image1_Click();
        // Nao keeps the file and Sim deletes it; the row is reselected each pass because every
        // answer clears the selection.
        EXPECT_EQ(Arquivos("disquete").isEmpty(), r == Resposta::Sim);
    }
    EXPECT_EQ(m.caixas.Textos().last(), QStringLiteral("Deletar o salvamento do jogo 'SEMREG' que está no Disquete (A:) ?"));
}

TEST_F(Form4Test, EspacoLivreDecideACopia)
{
    Salvar("Saves", "JOGO1.srm", QByteArray(100, 's'));
    Salvar("disquete", "JOGO1.zst");
    // 99 bytes free is one short of the 100-byte save, so the copy is refused.
    espaco.disquete = 99;
    Form4& f = Abrir();
    f.List2->setCurrentRow(0);
    f.Command1_Click();
    ASSERT_EQ(m.caixas.Textos(), QStringList{"Não há espaço livre suficiente em disco para completar a operação."});
    EXPECT_EQ(m.caixas.Caixas()[0].titulo, QStringLiteral("Disco cheio"));
    EXPECT_EQ(m.caixas.Caixas()[0].icone, MessageBoxes::Icone::Exclamacao);
    // After the refusal the List2 row stays selected, so the next call retries without
    // reselecting.
    EXPECT_EQ(Arquivos("disquete"), QStringList{"JOGO1.zst"});

    espaco.disquete = 100; // exactly the file's length is enough
    f.Command1_Click();
    EXPECT_EQ(Arquivos("disquete"), (QStringList{"JOGO1.srm", "JOGO1.zst"}));

    // A query that fails: the computer still takes the copy.
    espaco.computador = -1;
    // After the earlier copy the floppy holds JOGO1.srm and JOGO1.zst, so row 1 is the state file
    // "[State 0]".
    f.List1->setCurrentRow(1);
    f.Command1_Click();
    EXPECT_EQ(Arquivos("Saves"), (QStringList{"JOGO1.srm", "JOGO1.zst"}));
}

TEST_F(Form4Test, SubstituirSoComSimMesmoComOutraCaixa)
{
    Salvar("Saves", "JOGO1.srm", "novo");
    Salvar("disquete", "jogo1.SRM", "velho");
    Form4& f = Abrir();
    // Nao and Cancelar each leave both files and the floppy's name untouched.
    for (const Resposta r : {Resposta::Nao, Resposta::Cancelar}) {
        f.List2->setCurrentRow(0);
        m.caixas.Responder(r);
        f.Command1_Click();
        EXPECT_EQ(m.dir.read(QStringLiteral("disquete/jogo1.SRM")), "velho");
        EXPECT_EQ(m.dir.read(QStringLiteral("Saves/JOGO1.srm")), "novo");
        // The floppy's jogo1.SRM counts as the same save as JOGO1.srm, because names are compared
        // without regard to case.
        EXPECT_EQ(Arquivos("disquete"), QStringList{"jogo1.SRM"});
    }
    EXPECT_EQ(m.caixas.Textos().last(),
              QStringLiteral("O salvamento selecionado já se encontra no Disquete (A:).\r\nVocê deseja substituí-lo ?"));
    EXPECT_EQ(m.caixas.Caixas().last().titulo, QStringLiteral("Salvamento já existente"));

    f.List2->setCurrentRow(0);
    m.caixas.Responder(Resposta::Sim);
    f.Command1_Click();
    // The replacement carries the source's spelling, so jogo1.SRM gives way to JOGO1.srm.
    EXPECT_EQ(Arquivos("disquete"), QStringList{"JOGO1.srm"});
    EXPECT_EQ(m.dir.read(QStringLiteral("disquete/JOGO1.srm")), "novo");
    NadaSelecionado(f);

    // The other wording; a source gone meanwhile leaves the old save.
    f.List1->setCurrentRow(0);
    // The source is deleted after it is selected; the question still comes because the computer
    // has the name, and the failed copy leaves "novo" in place.
    QFile::remove(m.dir.file(QStringLiteral("disquete/JOGO1.srm")));
    m.caixas.Responder(Resposta::Sim);
    f.Command1_Click();
    EXPECT_EQ(m.caixas.Textos().last(),
              QStringLiteral("O salvamento selecionado já se encontra no Computador.\r\nVocê deseja substituí-lo ?"));
    EXPECT_EQ(m.dir.read(QStringLiteral("Saves/JOGO1.srm")), "novo");
    EXPECT_EQ(Arquivos("Saves"), QStringList{"JOGO1.srm"});
}

TEST_F(Form4Test, DisqueteComoPastaDeSalvamentosNaoCopiaSobreSiMesmo)
{
    Salvar("disquete", "JOGO1.srm", "unico");
    // Both sides now point at the same folder, so the same file appears in both lists.
    m.P.SaveDir = m.dir.file(QStringLiteral("disquete/"));
    Form4& f = Abrir();
    f.List2->setCurrentRow(0);
    f.Command1_Click();
    // Copying a file onto itself neither asks nor changes it.
    EXPECT_TRUE(m.caixas.Caixas().isEmpty());
    EXPECT_EQ(m.dir.read(QStringLiteral("disquete/JOGO1.srm")), "unico");

    f.List1->setCurrentRow(0);
    m.caixas.Responder(Resposta::Sim);
    f.Image1_Click();
    EXPECT_EQ(f.List2->count(), 0) << "both sides show the deletion";
}

TEST_F(Form4Test, DoisJogosComOMesmoTituloApagaOArquivoDaLinha)
{
    // Two games share the title "Mario", so both rows read the same; Atualizar reloads the table.
    m.Dat(QStringLiteral("|JOGO2=Mario||JOGO3=Mario|"));
    m.P.DAT().Atualizar();
    Salvar("disquete", "JOGO2.srm");
    Salvar("disquete", "JOGO3.srm");
    Form4& f = Abrir();
    f.List1->setCurrentRow(1);
    m.caixas.Responder(Resposta::Sim);
    f.Image1_Click();
    // Row 1 deletes JOGO3.srm, the file behind that row, rather than the first file whose title
    // matches.
    EXPECT_EQ(Arquivos("disquete"), QStringList{"JOGO2.srm"});
}

TEST_F(Form4Test, TextosTraduzidosParteAParte)
{
    // Only the second line of the question has an entry, so the message is built from separately
    // translated pieces and its first line stays in Portuguese.
    m.dir.write(QStringLiteral("language.ini"),
                Ansi::Codificar(QStringLiteral("[VARTONEX20]\r\nSalvamentos dos jogos=Game saves\r\nExcluir=Delete\r\n"
                                               "Copiar do disquete para o computador=To the computer\r\n"
                                               "Você deseja substituí-lo ?=Replace it?\r\n")));
    m.P.Traducao.DefinirPasta(m.dir.path());
    Salvar("disquete", "JOGO1.srm");
    Salvar("Saves", "JOGO1.srm");
    Form4& f = Abrir();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Game saves"));
    EXPECT_EQ(f.Image1->toolTip(), QStringLiteral("Delete"));
    f.List1->setCurrentRow(0);
    EXPECT_EQ(f.Command1->toolTip(), QStringLiteral("To the computer"));
    m.caixas.Responder(Resposta::Nao);
    f.Command1_Click();
    EXPECT_EQ(m.caixas.Textos().last(), QStringLiteral("O salvamento selecionado já se encontra no Computador.\r\nReplace it?"));
}

} // namespace
