#include <QCoreApplication>
#include <QDir>
#include <QMouseEvent>

#include <memory>
#include <ostream>

#include <gtest/gtest.h>

#include "Ansi.h"
#include "DiskSpace.h"
#include "FileDialogs.h"
#include "Form4.h"
#include "Programa.h"
#include "ScriptedMessageBoxes.h"
#include "TempDir.h"

// Readable failures for texts.
static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

using namespace menu;
using Resposta = MessageBoxes::Resposta;

namespace {

class SemDialogos final : public FileDialogs {
public:
    QString Abrir(QWidget*, const QString&, const QString&, const QString&, const QList<Filtro>&) override
    {
        ADD_FAILURE() << "unexpected open dialog";
        return {};
    }
    QString Salvar(QWidget*, const QString&, const QString&, const QString&, const QString&,
                   const QList<Filtro>&) override
    {
        ADD_FAILURE() << "unexpected save dialog";
        return {};
    }
};

// Free space by side: the floppy's and the computer's answers are set apart.
class EspacoFalso final : public DiskSpace {
public:
    qint64 disquete = 1 << 20;
    qint64 computador = 1 << 30;
    qint64 Livres(const QString& caminho) const override
    {
        return caminho.contains(QLatin1String("disquete")) ? disquete : computador;
    }
};

class Form4Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("VARTONEX_FLOPPY", dir.file(QStringLiteral("disquete/")).toUtf8());
        QDir().mkpath(dir.file(QStringLiteral("disquete")));
        QDir().mkpath(dir.file(QStringLiteral("Saves")));
        P.PastaPrograma = dir.path();
        P.SaveDir = dir.path() + QStringLiteral("Saves\\");
        Banco("|JOGO1=Meu Jogo|");
    }
    void TearDown() override { qunsetenv("VARTONEX_FLOPPY"); }

    void Banco(const QByteArray& registros)
    {
        dir.write(QStringLiteral("vartonex.dat"), registros);
        P.DAT().Atualizar();
    }
    void Disquete(const char* nome, const QByteArray& dados = "d")
    {
        dir.write(QStringLiteral("disquete/") + QLatin1String(nome), dados);
    }
    void Computador(const char* nome, const QByteArray& dados = "c")
    {
        dir.write(QStringLiteral("Saves/") + QLatin1String(nome), dados);
    }
    QStringList NoDisquete() const { return QDir(dir.file(QStringLiteral("disquete"))).entryList(QDir::Files); }
    QStringList NoComputador() const { return QDir(dir.file(QStringLiteral("Saves"))).entryList(QDir::Files); }

    Form4& Abrir()
    {
        form = std::make_unique<Form4>(P, nullptr, &espaco);
        return *form;
    }
    static QStringList Textos(const QListWidget* lista)
    {
        QStringList t;
        for (int i = 0; i < lista->count(); ++i)
            t.append(lista->item(i)->text());
        return t;
    }
    // Nothing picked: no selection, no copy button, no delete icon.
    static void NadaSelecionado(const Form4& f)
    {
        EXPECT_EQ(f.LadoSelecionado(), SelecaoSalvamentos::Nenhum);
        EXPECT_TRUE(f.List1->selectedItems().isEmpty());
        EXPECT_TRUE(f.List2->selectedItems().isEmpty());
        EXPECT_TRUE(f.Command1->isHidden());
        EXPECT_TRUE(f.Image1->isHidden());
        EXPECT_TRUE(f.Image2->isHidden());
    }

    TempDir dir;
    ScriptedMessageBoxes caixas;
    SemDialogos dialogos;
    Programa P{caixas, dialogos};
    EspacoFalso espaco;
    std::unique_ptr<Form4> form;
};

TEST_F(Form4Test, ListasMostramTitulosEEstados)
{
    Disquete("JOGO1.zst");
    Disquete("SEMREG.srm");
    Disquete("nota.txt");
    Computador("JOGO1.zs3");
    Computador("jogo1.SRM");
    Form4& f = Abrir();
    EXPECT_EQ(Textos(f.List1), (QStringList{"Meu Jogo [State 0]", "SEMREG"}));
    EXPECT_EQ(Textos(f.List2), (QStringList{"Meu Jogo", "Meu Jogo [State 3]"}));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Salvamentos dos jogos"));
    EXPECT_TRUE(f.List1->isEnabled());
    NadaSelecionado(f);
}

TEST_F(Form4Test, SelecaoMoveBotaoSetaEDica)
{
    Disquete("JOGO1.zst");
    Disquete("SEMREG.srm");
    Computador("JOGO1.srm");
    Form4& f = Abrir();

    f.List2->setCurrentRow(0);
    EXPECT_EQ(f.LadoSelecionado(), SelecaoSalvamentos::Computador);
    EXPECT_EQ(f.ArquivoSelecionado(), QStringLiteral("JOGO1.srm"));
    EXPECT_FALSE(f.Image2->isHidden());
    EXPECT_TRUE(f.Image1->isHidden());
    EXPECT_FALSE(f.Command1->isHidden());
    EXPECT_EQ(f.Command1->toolTip(), QStringLiteral("Copiar do computador para o disquete"));
    EXPECT_EQ(f.Command1->icon().pixmap(32).toImage(), f.Image3->pixmap().toImage());

    f.List1->setCurrentRow(0);
    EXPECT_TRUE(f.List2->selectedItems().isEmpty());
    ASSERT_EQ(f.List1->selectedItems().size(), 1);
    EXPECT_EQ(f.List1->selectedItems().front()->text(), QStringLiteral("Meu Jogo [State 0]"));
    EXPECT_EQ(f.ArquivoSelecionado(), QStringLiteral("JOGO1.zst"));
    EXPECT_EQ(f.LadoSelecionado(), SelecaoSalvamentos::Disquete);
    EXPECT_TRUE(f.Image2->isHidden());
    EXPECT_FALSE(f.Image1->isHidden());
    EXPECT_EQ(f.Command1->toolTip(), QStringLiteral("Copiar do disquete para o computador"));
    EXPECT_EQ(f.Command1->icon().pixmap(32).toImage(), f.Image4->pixmap().toImage());
}

TEST_F(Form4Test, SalvamentoSemRegistroCopiaEApaga)
{
    Disquete("SEMREG.srm", "memoria");
    Form4& f = Abrir();
    f.List1->setCurrentRow(0);
    f.Command1->click();
    EXPECT_TRUE(caixas.Caixas().isEmpty());
    EXPECT_EQ(dir.read(QStringLiteral("Saves/SEMREG.srm")), "memoria");
    EXPECT_EQ(Textos(f.List2), QStringList{"SEMREG"});
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Salvamentos dos jogos"));
    NadaSelecionado(f);

    f.List2->setCurrentRow(0);
    caixas.Responder(Resposta::Sim);
    QMouseEvent solta(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(f.Image2, &solta);
    ASSERT_EQ(caixas.Caixas().size(), 1);
    EXPECT_EQ(caixas.Caixas()[0].texto, QStringLiteral("Deletar o salvamento do jogo 'SEMREG' que está no Computador ?"));
    EXPECT_EQ(caixas.Caixas()[0].titulo, QStringLiteral("Confirmar deleção"));
    EXPECT_EQ(caixas.Caixas()[0].botoes, MessageBoxes::Botoes::SimNaoCancelar);
    EXPECT_TRUE(NoComputador().isEmpty());
    EXPECT_EQ(NoDisquete(), QStringList{"SEMREG.srm"});
    EXPECT_EQ(f.List2->count(), 0);
    NadaSelecionado(f);
}

TEST_F(Form4Test, ApagarNoDisqueteSoComSim)
{
    Disquete("JOGO1.zs3");
    Form4& f = Abrir();
    for (const Resposta r : {Resposta::Nao, Resposta::Cancelar, Resposta::Sim}) {
        f.List1->setCurrentRow(0);
        caixas.Responder(r);
        f.Image1_Click();
        EXPECT_EQ(NoDisquete().isEmpty(), r == Resposta::Sim);
    }
    EXPECT_EQ(caixas.Textos().front(), QStringLiteral("Deletar o salvamento do jogo 'Meu Jogo [State 3]' que está no Disquete (A:) ?"));
    NadaSelecionado(f);
}

TEST_F(Form4Test, DisqueteSemEspacoRecusaACopia)
{
    Computador("JOGO1.srm", QByteArray(100, 's'));
    espaco.disquete = 99;
    Form4& f = Abrir();
    f.List2->setCurrentRow(0);
    f.Command1_Click();
    ASSERT_EQ(caixas.Caixas().size(), 1);
    EXPECT_EQ(caixas.Caixas()[0].texto, QStringLiteral("Não há espaço livre suficiente em disco para completar a operação."));
    EXPECT_EQ(caixas.Caixas()[0].titulo, QStringLiteral("Disco cheio"));
    EXPECT_EQ(caixas.Caixas()[0].icone, MessageBoxes::Icone::Exclamacao);
    EXPECT_TRUE(NoDisquete().isEmpty());

    // Exactly the file's length is enough.
    espaco.disquete = 100;
    f.Command1_Click();
    EXPECT_EQ(NoDisquete(), QStringList{"JOGO1.srm"});
}

TEST_F(Form4Test, ConsultaQueFalhaSoPermiteCopiarParaOComputador)
{
    Disquete("JOGO1.zst");
    Computador("JOGO1.srm");
    espaco.disquete = espaco.computador = -1;
    Form4& f = Abrir();
    f.List1->setCurrentRow(0);
    f.Command1_Click();
    EXPECT_TRUE(caixas.Caixas().isEmpty());
    EXPECT_EQ(NoComputador(), (QStringList{"JOGO1.srm", "JOGO1.zst"}));

    f.List2->setCurrentRow(0);
    f.Command1_Click();
    EXPECT_EQ(caixas.Textos(), QStringList{"Não há espaço livre suficiente em disco para completar a operação."});
    EXPECT_EQ(NoDisquete(), QStringList{"JOGO1.zst"});
}

TEST_F(Form4Test, SubstituirSoComSimENomeEmOutraCaixa)
{
    Computador("JOGO1.srm", "novo");
    Disquete("jogo1.SRM", "velho");
    Form4& f = Abrir();
    for (const Resposta r : {Resposta::Nao, Resposta::Cancelar}) {
        f.List2->setCurrentRow(0);
        caixas.Responder(r);
        f.Command1_Click();
        EXPECT_EQ(dir.read(QStringLiteral("disquete/jogo1.SRM")), "velho");
        EXPECT_EQ(dir.read(QStringLiteral("Saves/JOGO1.srm")), "novo");
        EXPECT_EQ(NoDisquete(), QStringList{"jogo1.SRM"});
    }
    EXPECT_EQ(caixas.Caixas().back().texto,
              QStringLiteral("O salvamento selecionado já se encontra no Disquete (A:).\r\nVocê deseja substituí-lo ?"));
    EXPECT_EQ(caixas.Caixas().back().titulo, QStringLiteral("Salvamento já existente"));
    EXPECT_EQ(caixas.Caixas().back().icone, MessageBoxes::Icone::Pergunta);

    f.List2->setCurrentRow(0);
    caixas.Responder(Resposta::Sim);
    f.Command1_Click();
    EXPECT_EQ(NoDisquete(), QStringList{"JOGO1.srm"});
    EXPECT_EQ(dir.read(QStringLiteral("disquete/JOGO1.srm")), "novo");
    NadaSelecionado(f);

    f.List1->setCurrentRow(0);
    caixas.Responder(Resposta::Nao);
    f.Command1_Click();
    EXPECT_EQ(caixas.Caixas().back().texto,
              QStringLiteral("O salvamento selecionado já se encontra no Computador.\r\nVocê deseja substituí-lo ?"));
}

TEST_F(Form4Test, OrigemQueSumiuNaoApagaODestino)
{
    Computador("JOGO1.srm", "c");
    Disquete("JOGO1.srm", "d");
    Form4& f = Abrir();
    f.List2->setCurrentRow(0);
    QFile::remove(dir.file(QStringLiteral("Saves/JOGO1.srm")));
    caixas.Responder(Resposta::Sim);
    f.Command1_Click();
    EXPECT_EQ(dir.read(QStringLiteral("disquete/JOGO1.srm")), "d");
    NadaSelecionado(f);
}

TEST_F(Form4Test, DisqueteComoPastaDeSalvamentosNaoCopiaSobreSiMesmo)
{
    Disquete("JOGO1.srm", "unico");
    P.SaveDir = dir.file(QStringLiteral("disquete/"));
    Form4& f = Abrir();
    EXPECT_EQ(f.Pasta(1), P.SaveDir);
    f.List2->setCurrentRow(0);
    f.Command1_Click();
    EXPECT_TRUE(caixas.Caixas().isEmpty());
    EXPECT_EQ(dir.read(QStringLiteral("disquete/JOGO1.srm")), "unico");

    // Deleting on one side shows on both.
    f.List1->setCurrentRow(0);
    caixas.Responder(Resposta::Sim);
    f.Image1_Click();
    EXPECT_EQ(f.List1->count(), 0);
    EXPECT_EQ(f.List2->count(), 0);
}

TEST_F(Form4Test, DoisJogosComOMesmoTituloApagaOArquivoDaLinha)
{
    Banco("|JOGO1=Mario||JOGO2=Mario|");
    Disquete("JOGO1.srm");
    Disquete("JOGO2.srm");
    Form4& f = Abrir();
    EXPECT_EQ(Textos(f.List1), (QStringList{"Mario", "Mario"}));
    f.List1->setCurrentRow(1);
    EXPECT_EQ(f.ArquivoSelecionado(), QStringLiteral("JOGO2.srm"));
    caixas.Responder(Resposta::Sim);
    f.Image1_Click();
    EXPECT_EQ(NoDisquete(), QStringList{"JOGO1.srm"});
}

TEST_F(Form4Test, TextosTraduzidos)
{
    dir.write(QStringLiteral("language.ini"),
              Ansi::Codificar(QStringLiteral("[VARTONEX20]\r\nSalvamentos dos jogos=Game saves\r\n&Fechar=&Close\r\n"
                                             "Excluir=Delete\r\nCopiar do disquete para o computador=To the computer\r\n"
                                             "Você deseja substituí-lo ?=Replace it?\r\n")));
    P.Traducao.DefinirPasta(dir.path());
    Disquete("JOGO1.srm");
    Computador("JOGO1.srm");
    Form4& f = Abrir();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Game saves"));
    EXPECT_EQ(f.Command2->text(), QStringLiteral("&Close"));
    EXPECT_EQ(f.Image1->toolTip(), QStringLiteral("Delete"));
    f.List1->setCurrentRow(0);
    EXPECT_EQ(f.Command1->toolTip(), QStringLiteral("To the computer"));
    caixas.Responder(Resposta::Nao);
    f.Command1_Click();
    EXPECT_EQ(caixas.Textos().back(), QStringLiteral("O salvamento selecionado já se encontra no Computador.\r\nReplace it?"));
}

} // namespace
