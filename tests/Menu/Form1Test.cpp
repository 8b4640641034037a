/*
 * Tests Form1's loading and display. These cover the game list built from the Roms folder and
 * vartonex.dat, its Portuguese sort order, case-insensitive lookup, and which picture file each
 * game shows. Other tests cover folder settings resolved against the program folder, reselecting
 * the last game, and switching commands on and off. The rest check window placement, the floppy
 * check before the saves manager, translation from language.ini, and how visibly the floppy toggle
 * changes when checked. Each test builds its own MenuFixture library and calls Form_Load before it
 * looks at the widgets.
 */
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include "Form1.h"
#include "Form3.h"
#include "Form4.h"
#include "MenuFixture.h"

namespace {

using menu::Form1;

// True when Image1 shows the same image as the default picture kept in Picture1.
bool MostraPadrao(const Form1& f)
{
    return f.Image1->pixmap().toImage() == f.Picture1->pixmap().toImage();
}

// Writes a solid red picture of the given size and format into Imgs, so a test can tell which file
// was loaded by the size shown.
void Figura(const MenuFixture& m, const QString& nome, const QSize& tamanho, const char* formato)
{
    QImage img(tamanho, QImage::Format_RGB32);
    img.fill(Qt::red);
    QDir().mkpath(m.dir.file(QStringLiteral("Imgs")));
    ASSERT_TRUE(img.save(m.dir.file(QStringLiteral("Imgs/") + nome), formato));
}

// A GIF of one pixel (Qt reads GIF but cannot write it).
const QByteArray kGif1x1 = QByteArray::fromHex("47494638396101000100800000000000ffffff2c00000000010001000002024401003b");

TEST(Form1, PastaVaziaMostraListaVaziaEFiguraPadrao)
{
    MenuFixture m;
    m.Configurar();
    Form1 f(m.P);
    ASSERT_TRUE(f.Form_Load());
    EXPECT_EQ(f.List1->count(), 0);
    EXPECT_TRUE(MostraPadrao(f));
    // With no games, only the general commands are on, and nothing is selected.
    EXPECT_EQ(Estados(f), QStringLiteral("0111001"));
    EXPECT_TRUE(f.List1->isEnabled());
    EXPECT_FALSE(f.Image1->isHidden());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Vartonex 2.03"));
    // Form_Load creates each of the three library folders when it is missing.
    for (const char* pasta : {"Roms", "Saves", "Imgs"})
        EXPECT_TRUE(QDir(m.dir.file(QString::fromLatin1(pasta))).exists()) << pasta;
    EXPECT_TRUE(m.caixas.Caixas().isEmpty());
}

TEST(Form1, ListaComTitulosDoBancoEDoisArquivosComOMesmoTitulo)
{
    MenuFixture m;
    m.Configurar();
    // Two records share one title, and ZELDA has no ROM at all.
    m.Dat(QStringLiteral("|JOGO1=Meu Jogo||JOGO2=Meu Jogo||ZELDA=Zelda|"));
    m.Rom(QStringLiteral("jogo2.smc"));
    m.Rom(QStringLiteral("jogo1.zip"));
    m.Rom(QStringLiteral("avulso.SMC"));
    // leia-me.txt is not listed, while "avulso.SMC" is despite its upper-case extension.
    m.Rom(QStringLiteral("leia-me.txt"));
    Form1 f(m.P);
    ASSERT_TRUE(f.Form_Load());

    EXPECT_EQ(Linhas(f.List1), (QStringList{"avulso", "Meu Jogo", "Meu Jogo"}));
    ASSERT_EQ(f.Jogos.size(), 3);
    // UltimoJogo is the last index in Jogos: 2 for three games.
    EXPECT_EQ(f.UltimoJogo, 2);
    // Jogos follows the file list's order, not the sorted list's.
    EXPECT_EQ(f.Jogos[0].Nome, QStringLiteral("avulso"));
    EXPECT_FALSE(f.Jogos[0].Registrado);
    EXPECT_TRUE(f.Jogos[0].NomeDOS.isEmpty());
    EXPECT_EQ(f.Jogos[1].Caminho, m.P.RomDir + QStringLiteral("jogo1.zip"));
    EXPECT_EQ(f.Jogos[1].CaminhoCurto, m.dir.file(QStringLiteral("Roms/jogo1.zip")));
    for (int i : {1, 2}) {
        EXPECT_EQ(f.Jogos[i].Nome, QStringLiteral("Meu Jogo"));
        EXPECT_TRUE(f.Jogos[i].Registrado);
        EXPECT_EQ(f.Jogos[i].NomeDOS, QStringLiteral("JOGO1")) << "the first record wins";
    }
    // Lookup ignores letter case and gives the first matching index in Jogos; a registered title
    // without a ROM is not found (-1).
    EXPECT_EQ(f.ProcurarJogo(QStringLiteral("MEU JOGO")), 1);
    EXPECT_EQ(f.ProcurarJogo(QStringLiteral("Zelda")), -1);
}

TEST(Form1, OrdemPortuguesa)
{
    MenuFixture m;
    m.Configurar();
    QString dat;
    const QStringList titulos{"Zelda", "Agua", "Ágata", "agenda", "Jogo 10", "Jogo 2", "Épico", "Escola", "banana"};
    for (int i = 0; i < titulos.size(); ++i) {
        dat += QStringLiteral("|J%1=%2|").arg(i).arg(titulos[i]);
        m.Rom(QStringLiteral("j%1.zip").arg(i));
    }
    m.Dat(dat);
    Form1 f(m.P);
    ASSERT_TRUE(f.Form_Load());
    // Accented letters sort with their base letter, case is ignored, and numbers compare by value,
    // so "Jogo 2" comes before "Jogo 10".
    EXPECT_EQ(Linhas(f.List1),
              (QStringList{"Ágata", "agenda", "Agua", "banana", "Épico", "Escola", "Jogo 2", "Jogo 10", "Zelda"}));

    // Exact names, letter case ignored, accents not.
    for (const char* sim : {"ágata", "ÁGATA", "épico", "ZELDA", "jogo 10"})
        EXPECT_TRUE(f.InList1(QString::fromUtf8(sim))) << sim;
    for (const char* nao : {"Agata", "Epico", "Zeld", "Jogo 1", ""})
        EXPECT_FALSE(f.InList1(QString::fromUtf8(nao))) << nao;
    // The index follows changes of the list.
    f.List1->addItem(QStringLiteral("Ônibus"));
    EXPECT_TRUE(f.InList1(QStringLiteral("ônibus")));
    // The added row is expected second from the end, between "Jogo 10" and "Zelda", so the list
    // keeps its order as rows arrive.
    EXPECT_EQ(f.List1->item(f.List1->count() - 2)->text(), QStringLiteral("Ônibus"));
}

TEST(Form1, FiguraGifAntesDeJpgEPadraoSemFigura)
{
    MenuFixture m;
    m.Configurar();
    m.Dat(QStringLiteral("|AMBOS=Ambos|SOJPG=Só Jpg||BMP=Bmp||NADA=Nada||RUIM=Ruim|"));
    for (const char* r : {"ambos.zip", "sojpg.zip", "bmp.zip", "nada.zip", "ruim.zip"})
        m.Rom(QString::fromLatin1(r));
    // Ambos has both a 1x1 GIF and a 7x5 JPG; the size shown tells that the GIF wins.
    m.dir.write(QStringLiteral("Imgs/Ambos.gif"), kGif1x1);
    Figura(m, QStringLiteral("Ambos.jpg"), {7, 5}, "JPG");
    Figura(m, QStringLiteral("Só Jpg.jpg"), {7, 5}, "JPG");
    // Bmp has a 3x9 BMP and a 7x5 JPG; the BMP is expected.
    Figura(m, QStringLiteral("Bmp.bmp"), {3, 9}, "BMP");
    Figura(m, QStringLiteral("Bmp.jpg"), {7, 5}, "JPG");
    // A GIF name whose contents are not a picture.
    m.dir.write(QStringLiteral("Imgs/Ruim.gif"), "isto não é uma figura");
    Form1 f(m.P);
    ASSERT_TRUE(f.Form_Load());

    struct Caso {
        const char* nome;
        QSize tamanho; // empty: the default picture
        const char* arquivo;
    };
    for (const Caso& c : {Caso{"Ambos", {1, 1}, "Ambos.gif"}, Caso{"Só Jpg", {7, 5}, "Só Jpg.jpg"},
                          Caso{"Bmp", {3, 9}, "Bmp.bmp"}, Caso{"Nada", {}, ""}}) {
        const QString nome = QString::fromUtf8(c.nome);
        f.SelecionarLinha(f.ProcurarLinha(nome));
        if (c.tamanho.isEmpty())
            EXPECT_TRUE(MostraPadrao(f)) << c.nome;
        else
            EXPECT_EQ(f.Image1->pixmap().size(), c.tamanho) << c.nome;
        // The expected path is ImgDir plus the file name, or empty when the game has no picture.
        const QString esperado = *c.arquivo ? m.P.ImgDir + QString::fromUtf8(c.arquivo) : QString();
        EXPECT_EQ(f.ArquivoFigura(f.ProcurarJogo(nome)), esperado) << c.nome;
    }
    // A file that is no picture leaves the picture shown before.
    f.SelecionarLinha(f.ProcurarLinha(QStringLiteral("Bmp")));
    f.SelecionarLinha(f.ProcurarLinha(QStringLiteral("Ruim")));
    // Ruim's file cannot be read, so Bmp's 3x9 picture stays on screen.
    EXPECT_EQ(f.Image1->pixmap().size(), QSize(3, 9));
    // -1 clears the selection and brings back the default picture.
    f.SelecionarLinha(-1);
    EXPECT_TRUE(MostraPadrao(f));
    // An index outside Jogos gives an empty path.
    EXPECT_EQ(f.ArquivoFigura(99), QString());
}

TEST(Form1, PastasRelativasEPadroes)
{
    MenuFixture m;
    m.Configurar();
    // A path starting with a backslash is taken as relative to the program folder. An empty
    // SaveDir falls back to "Saves\\". An absolute ImgDir is kept and gains a trailing separator.
    m.Gravar(QStringLiteral("RomDir"), QStringLiteral("\\Jogos\\"));
    m.Gravar(QStringLiteral("SaveDir"), QString());
    m.Gravar(QStringLiteral("ImgDir"), m.dir.file(QStringLiteral("fotos")));
    m.dir.write(QStringLiteral("Jogos/um.zip"), "x");
    Form1 f(m.P);
    ASSERT_TRUE(f.Form_Load());
    EXPECT_EQ(m.P.RomDir, m.dir.path() + QStringLiteral("Jogos\\"));
    EXPECT_EQ(m.P.SaveDir, m.dir.path() + QStringLiteral("Saves\\"));
    EXPECT_EQ(m.P.ImgDir, m.dir.file(QStringLiteral("fotos\\")));
    // The emulator and its settings are expected as zsnesw.exe and zsnesw.cfg in the program
    // folder.
    EXPECT_EQ(m.P.EmuExe, m.dir.path() + QStringLiteral("zsnesw.exe"));
    EXPECT_EQ(m.P.EmuCFG, m.dir.path() + QStringLiteral("zsnesw.cfg"));
    EXPECT_EQ(Linhas(f.List1), QStringList{"um"});
    // The image folder named in the settings is created when missing.
    EXPECT_TRUE(QDir(m.dir.file(QStringLiteral("fotos"))).exists());
}

TEST(Form1, UltimoJogoSelecionadoDeNovo)
{
    MenuFixture m;
    m.Configurar();
    m.Dat(QStringLiteral("|A=Alfa||B=Beta|"));
    m.Rom(QStringLiteral("a.zip"));
    m.Rom(QStringLiteral("b.zip"));
    struct Caso {
        const char* lrom;
        int linha;
        const char* estados;
    };
    // "beta" matches "Beta" regardless of letter case and selects row 1; an empty or unknown LRom
    // selects nothing and leaves the game commands off.
    for (const Caso& c : {Caso{"beta", 1, "1111111"}, Caso{"", -1, "0111001"}, Caso{"Gama", -1, "0111001"}}) {
        m.Gravar(QStringLiteral("LRom"), QString::fromUtf8(c.lrom));
        Form1 f(m.P);
        ASSERT_TRUE(f.Form_Load());
        EXPECT_EQ(f.ListIndex(), c.linha) << c.lrom;
        EXPECT_EQ(Estados(f), QString::fromLatin1(c.estados)) << c.lrom;
        // Reloading with true clears the selection.
        f.CarregarLista(true);
        EXPECT_EQ(f.ListIndex(), -1);
    }
}

TEST(Form1, AtivarEDesativar)
{
    MenuFixture m;
    m.Configurar();
    m.Rom(QStringLiteral("a.zip"));
    Form1 f(m.P);
    ASSERT_TRUE(f.Form_Load());

    // Desativar(true) also disables the list and hides the picture.
    f.Desativar(true);
    EXPECT_EQ(Estados(f), QStringLiteral("0000000"));
    EXPECT_FALSE(f.List1->isEnabled());
    EXPECT_TRUE(f.Image1->isHidden());
    f.List1_Click();
    // Clicking while the list is disabled still shows the default picture.
    EXPECT_TRUE(MostraPadrao(f)) << "a disabled list shows the default picture";

    bool nemTudo = false;
    // Passed by reference: with nothing selected, Ativar sets the flag to true.
    f.Ativar(nemTudo);
    EXPECT_TRUE(nemTudo) << "no selection: the caller's variable changes too";
    EXPECT_EQ(Estados(f), QStringLiteral("0111001"));
    EXPECT_TRUE(f.List1->isEnabled());
    EXPECT_FALSE(f.Image1->isHidden());

    f.SelecionarLinha(0); // List1_Click enables the rest
    EXPECT_EQ(Estados(f), QStringLiteral("1111111"));
    // Without an argument the commands go off but the list stays enabled.
    f.Desativar();
    EXPECT_EQ(Estados(f), QStringLiteral("0000000"));
    EXPECT_TRUE(f.List1->isEnabled());
    nemTudo = true;
    // A flag already true keeps the game commands off and stays true.
    f.Ativar(nemTudo);
    EXPECT_TRUE(nemTudo);
    EXPECT_EQ(Estados(f), QStringLiteral("0111001")) << "NemTudo keeps the game commands off";
    nemTudo = false;
    f.Ativar(nemTudo);
    EXPECT_FALSE(nemTudo);
    EXPECT_EQ(Estados(f), QStringLiteral("1111111"));

    // After an export the game stays selected with its commands off; clicking it brings them back.
    f.Desativar();
    f.Ativar(true);
    ASSERT_EQ(Estados(f), QStringLiteral("0111001"));
    // Emitting itemClicked on the current item stands for a click on the row already selected.
    emit f.List1->itemClicked(f.List1->currentItem());
    EXPECT_EQ(Estados(f), QStringLiteral("1111111"));
}

TEST(Form1, PosicaoSalvaDaJanela)
{
    MenuFixture m;
    m.Configurar();
    const QRect tela = QGuiApplication::primaryScreen()->geometry();
    // A saved left of 1500 is expected to put the frame 100 pixels from the screen's left edge; a
    // saved top of 0 is ignored and the window is centred vertically.
    m.Gravar(QStringLiteral("pl"), QStringLiteral("1500"));
    m.Gravar(QStringLiteral("pt"), QStringLiteral("0"));
    Form1 f(m.P);
    ASSERT_TRUE(f.Form_Load());
    f.show();
    EXPECT_EQ(f.frameGeometry().x(), tela.left() + 100);
    EXPECT_NEAR(f.frameGeometry().center().y(), tela.center().y(), 1) << "0 is ignored: centred";
}

// Centred on both axes as the whole window, its title bar and borders included.
TEST(Form1, JanelaInteiraCentrada)
{
    MenuFixture m;
    m.Configurar();
    Form1 f(m.P);
    ASSERT_TRUE(f.Form_Load());
    f.show();
    const QRect tela = QGuiApplication::primaryScreen()->geometry();
    // The frame must be taller than the client area, or centring the frame could not be told apart
    // from centring the client.
    ASSERT_GT(f.frameGeometry().height(), f.height()) << "the platform frames its windows";
    EXPECT_NEAR(f.frameGeometry().center().x(), tela.center().x(), 1);
    EXPECT_NEAR(f.frameGeometry().center().y(), tela.center().y(), 1);
}

TEST(Form1, DisqueteAusentePedeRepetir)
{
    MenuFixture m;
    m.Configurar();
    const QString pastaAtual = QDir::currentPath();
    // Points the floppy drive at a folder that does not exist yet.
    qputenv("VARTONEX_FLOPPY", m.dir.file(QStringLiteral("disquete")).toUtf8());
    Form1 f(m.P);
    ASSERT_TRUE(f.Form_Load());
    EXPECT_FALSE(f.TemDisquete());
    // Two queued answers: Repetir checks again and asks once more, Cancelar ends, hence two boxes.
    m.caixas.Responder(MessageBoxes::Resposta::Repetir);
    m.caixas.Responder(MessageBoxes::Resposta::Cancelar);
    f.Command2_Click();
    ASSERT_EQ(m.caixas.Caixas().size(), 2);
    const auto& c = m.caixas.Caixas().first();
    EXPECT_EQ(c.texto, QStringLiteral("Não há disquete na unidade A:\\\r\n\r\nColoque um disquete e clique em 'Repetir'."));
    EXPECT_EQ(c.botoes, MessageBoxes::Botoes::RepetirCancelar);
    EXPECT_EQ(c.icone, MessageBoxes::Icone::Exclamacao);
    EXPECT_EQ(c.titulo, QStringLiteral("Disquete A:"));

    QDir().mkpath(m.dir.file(QStringLiteral("disquete")));
    EXPECT_TRUE(f.TemDisquete());
    m.caixas.Limpar();
    bool abriu = false;
    // Runs once the saves manager's modal loop has started and closes it with its Command2,
    // recording that it opened.
    QTimer::singleShot(0, [&] {
        if (auto* salvamentos = qobject_cast<menu::Form4*>(QApplication::activeModalWidget())) {
            abriu = true;
            salvamentos->Command2->click();
        }
    });
    f.Command2_Click();
    EXPECT_TRUE(abriu) << "a present floppy opens the saves manager";
    EXPECT_TRUE(m.caixas.Caixas().isEmpty());
    // The working folder is the same after the saves manager as before.
    EXPECT_EQ(QDir::currentPath(), pastaAtual) << "the floppy never becomes the current folder";
    qunsetenv("VARTONEX_FLOPPY");
}

TEST(Form1, TraducaoDaLegendaEDasDicas)
{
    MenuFixture m;
    m.Configurar();
    // language.ini is written in the ANSI encoding, with a [VARTONEX20] section mapping each
    // Portuguese text to its translation.
    m.dir.write(QStringLiteral("language.ini"),
                Ansi::Codificar(QStringLiteral("[VARTONEX20]\r\nJogar=Play\r\nDeletar jogo=Delete game\r\n"
                                               "Carregando...=Loading...\r\n")));
    Form1 f(m.P);
    ASSERT_TRUE(f.Form_Load());
    EXPECT_EQ(f.Command1->text(), QStringLiteral("Play"));
    EXPECT_EQ(f.Command6->toolTip(), QStringLiteral("Delete game"));
    // A text with no entry keeps its Portuguese original.
    EXPECT_EQ(f.Command3->toolTip(), QStringLiteral("Baixar jogos da internet"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Vartonex 2.03")) << "the title is not translated";
}

// The floppy toggle must show plainly when it is on: a good part of the button changes, not only
// a shade of its grey.
TEST(Form1, DisqueteLigadoSeVeNoBotao)
{
    MenuFixture m;
    m.Configurar();
    Form1 f(m.P);
    ASSERT_TRUE(f.Form_Load());
    f.show();
    f.Check1->setChecked(false);
    // Both states are grabbed and converted to RGB32 so their pixels compare directly.
    const QImage desligado = f.Check1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    f.Check1->setChecked(true);
    const QImage ligado = f.Check1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(ligado.size(), desligado.size());
    int mudados = 0;
    for (int y = 0; y < ligado.height(); ++y)
        for (int x = 0; x < ligado.width(); ++x) {
            const QColor a = ligado.pixelColor(x, y), b = desligado.pixelColor(x, y);
            // A pixel counts as changed when any of its channels differs by more than 40 of 255.
            if (qMax(qMax(qAbs(a.red() - b.red()), qAbs(a.green() - b.green())), qAbs(a.blue() - b.blue())) > 40)
                ++mudados;
        }
    // More than a quarter of the button's pixels must change.
    EXPECT_GT(mudados, ligado.width() * ligado.height() / 4) << mudados << " of " << ligado.width() * ligado.height();
}

} // namespace
