/*
 * Tests the downloader's main window: each test builds a FetchFixture over a temporary folder,
 * points "Lista.dat" at a ServidorRoteirizado on the local machine, calls Form_Load and then
 * checks widgets, scripted message boxes or the requests the servers received. Waits on the
 * network go through EsperarAte, usually until ListaPronta is set. The search and proxy windows
 * are modal, so their steps are queued beforehand with QuandoAbrir and run from a timer while the
 * button click that opened them has not yet returned.
 */
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QStyle>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include "Download/Form1.h"
#include "Download/Form2.h"
#include "Download/Form3.h"
#include "Download/VisorPagina.h"
#include "FetchFixture.h"
#include "MenuFalso.h"
#include "ServidorRoteirizado.h"

namespace {

using fetch::Form1;
using R = ServidorRoteirizado;

// Source literals are UTF-8, so strings with accents such as "Ação Total" or "Não foi encontrada"
// must be built through here to compare equal.
QString Texto(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

/// A fixture whose one server never answers: the window stays in its starting state.
struct Parado {
    FetchFixture x;
    R s;
    // The list holds only this one route and its reply is scripted to keep the request pending, so
    // the form stays as Form_Load leaves it for the whole test.
    Parado()
    {
        s.Responder(QStringLiteral("/l"), R::Resposta{{}, 40, false, true});
        x.Servidores({s.Url(QStringLiteral("/l"))});
    }
};

TEST(FetchForm1, EstadoInicial)
{
    Parado p;
    // Only three entries are translated; the expectations show tooltips taking their translation
    // while the caption keeps its own text.
    p.x.dir.write(QStringLiteral("language.ini"),
                  Ansi::Codificar(Texto("[VARTONEXDOWNLOADER]\r\nFechar=Close\r\nBaixar os jogos selecionados=Download\r\n"
                                        "Vartonex downloader=Traduzido\r\n")));
    Form1 f(p.x.P);
    ASSERT_TRUE(f.Form_Load());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Vartonex downloader")) << "the caption is not translated";
    EXPECT_EQ(f.Command1->toolTip(), QStringLiteral("Download"));
    EXPECT_EQ(f.Command2->toolTip(), QStringLiteral("Close"));
    EXPECT_EQ(f.Command3->toolTip(), QStringLiteral("Localizar"));
    EXPECT_EQ(f.Command4->toolTip(), QStringLiteral("Proxy"));
    for (QPushButton* b : {f.Command1, f.Command2, f.Command3, f.Command4})
        EXPECT_FALSE(b->icon().isNull()) << b->objectName().toStdString();
    // Joins the four enabled flags into one string so a failure shows them all at once: "0101"
    // means Download and Localizar are off while Close and Proxy are on.
    EXPECT_EQ(QString(QString::number(f.Command1->isEnabled()) + QString::number(f.Command2->isEnabled())
                      + QString::number(f.Command3->isEnabled()) + QString::number(f.Command4->isEnabled())),
              QStringLiteral("0101"));
    EXPECT_FALSE(f.List1->isEnabled());
    EXPECT_EQ(f.List1->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_FALSE(f.List1->isSortingEnabled());
    EXPECT_TRUE(f.List2->isHidden());
    EXPECT_FALSE(f.List2->isEnabled());
    EXPECT_TRUE(f.List3->isHidden());
    EXPECT_TRUE(f.Shape1->isHidden());
    EXPECT_TRUE(f.Shape2->isHidden());
    EXPECT_FALSE(f.Timer1->isActive());
    EXPECT_TRUE(f.Timer2->isActive()) << "the first list request is under way";
    // Only the first socket slot is created while the first list request is pending; the other
    // three stay null.
    EXPECT_NE(f.WSock[0], nullptr);
    EXPECT_EQ(f.WSock[1], nullptr);
    EXPECT_EQ(f.WSock[2], nullptr);
    EXPECT_EQ(f.WSock[3], nullptr);
    // The status line names the host of the first server in "Lista.dat", here the local test
    // server.
    EXPECT_EQ(f.Labels->text(), Texto("Conectando aos servidores de busca... (127.0.0.1)"));
    EXPECT_TRUE(QFile::exists(p.x.dir.file(QStringLiteral("vartonex.dat")))) << "the database was loaded";
    for (QObject* o : {static_cast<QObject*>(f.Frame1), static_cast<QObject*>(f.Frame2), static_cast<QObject*>(f.Navegador),
                       static_cast<QObject*>(f.Labeli), static_cast<QObject*>(f.Timer1), static_cast<QObject*>(f.Timer2)})
        EXPECT_FALSE(o->objectName().isEmpty());

    // The program's own intervals, which the tests shorten.
    ScriptedMessageBoxes caixas;
    // Built without Ajustes, so these are the default intervals that FetchFixture::Rapido
    // replaces.
    fetch::Programa producao(caixas);
    Form1 g(producao);
    EXPECT_EQ(g.Timer1->interval(), 40000);
    EXPECT_EQ(g.Timer2->interval(), 30000);
    EXPECT_EQ(producao.Tempos.ListaLongaMs, 60000);
}

// The window opens in the middle of the screen, title bar included, as the menu's does; a window
// left unplaced lands in the screen's corner.
TEST(FetchForm1, AbreNoMeioDaTela)
{
    Parado p;
    Form1 f(p.x.P);
    ASSERT_TRUE(f.Form_Load());
    const QRect tela = QGuiApplication::primaryScreen()->geometry();
    // The frame is the platform's: a few pixels aside, a title bar's height above at most.
    const int titulo = f.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &f);
    // The window plus a title bar must fit on screen, or centring could not be measured.
    ASSERT_LT(f.height() + titulo, tela.height());
    EXPECT_NEAR(f.x() + f.width() / 2, tela.center().x(), 4);
    // The vertical tolerance is one title bar's height, since the window's position excludes its
    // frame while centring may include it; horizontally the frame is only a few pixels, hence 4.
    EXPECT_NEAR(f.y() + f.height() / 2, tela.center().y(), titulo);
    EXPECT_GT(f.y(), tela.top());
}

// The welcome page is shown only when "vartonex.htm" is exactly 778 bytes and "vartonex.gif"
// exactly 5274; any other size, or a missing picture, leaves the browser at "about:blank".
TEST(FetchForm1, PaginaSoComOsTamanhosDoPrograma)
{
    struct Caso {
        const char* nome;
        qsizetype htm;
        qsizetype gif;
        bool mostra;
    } casos[] = {
        {"both right", 778, 5274, true},
        {"page one byte longer", 779, 5274, false},
        {"picture missing", 778, 0, false},
        {"picture one byte short", 778, 5273, false},
    };
    for (const Caso& c : casos) {
        Parado p;
        // The short HTML is padded with spaces up to the case's size, so 779 gives a page one byte
        // over while its text still contains "Ola".
        p.x.dir.write(QStringLiteral("vartonex.htm"), QByteArray("<html><body>Ola</body></html>").leftJustified(c.htm, ' '));
        // A size of 0 means the picture file is not written at all.
        if (c.gif > 0)
            p.x.dir.write(QStringLiteral("vartonex.gif"), QByteArray(c.gif, 'g'));
        Form1 f(p.x.P);
        ASSERT_TRUE(f.Form_Load());
        EXPECT_EQ(f.Navegador->Endereco(), c.mostra ? p.x.dir.file(QStringLiteral("vartonex.htm")) : QStringLiteral("about:blank"))
            << c.nome;
        EXPECT_EQ(f.Navegador->toPlainText().contains(QStringLiteral("Ola")), c.mostra) << c.nome;
    }
}

// Uses the page and picture from the program folder, checking that the picture itself decodes (112
// by 64) and ends up in the browser's document.
TEST(FetchForm1, PaginaQueOProgramaLevaMostraSuaFigura)
{
    Parado p;
    for (const char* nome : {"vartonex.htm", "vartonex.gif"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(PASTA_PROGRAMA "/") + QLatin1String(nome), p.x.dir.file(QLatin1String(nome))));
    const QImage figura(p.x.dir.file(QStringLiteral("vartonex.gif")));
    ASSERT_FALSE(figura.isNull());
    EXPECT_EQ(figura.size(), QSize(112, 64));
    Form1 f(p.x.P);
    ASSERT_TRUE(f.Form_Load());
    EXPECT_TRUE(f.Navegador->toPlainText().contains(QStringLiteral("Vartonex downloader")));
    // The picture is looked up by its local file URL, the form under which the page's document is
    // expected to hold it.
    const QVariant imagem = f.Navegador->document()->resource(
        QTextDocument::ImageResource, QUrl::fromLocalFile(p.x.dir.file(QStringLiteral("vartonex.gif"))));
    EXPECT_TRUE(imagem.isValid()) << "the page's picture was loaded";
}

// RomDir and ImgDir values become folders ending in a backslash: an empty or relative value is put
// under the program folder (for example "" gives "~Roms\\"), an absolute one is kept, and one
// without a closing backslash gets one ("/srv/jogos" gives "/srv/jogos\\").
TEST(FetchForm1, Pastas)
{
    struct Caso {
        const char* valor;
        const char* esperado; // "~" stands for the program folder
    } casos[] = {
        {"\\Roms\\", "~Roms\\"},
        {"", "~Roms\\"},
        {"D:\\Jogos\\", "D:\\Jogos\\"},
        {"/srv/jogos", "/srv/jogos\\"},
    };
    for (const Caso& c : casos) {
        Parado p;
        p.x.Gravar(QStringLiteral("RomDir"), QString::fromUtf8(c.valor));
        // ImgDir gets the same value with "Roms" turned into "Imgs", so one table checks both
        // settings.
        p.x.Gravar(QStringLiteral("ImgDir"), QString::fromUtf8(c.valor).replace(QStringLiteral("Roms"), QStringLiteral("Imgs")));
        Form1 f(p.x.P);
        ASSERT_TRUE(f.Form_Load());
        const QString esperado = QString::fromUtf8(c.esperado).replace(QLatin1Char('~'), p.x.dir.path());
        EXPECT_EQ(p.x.P.PastaRoms, esperado) << c.valor;
        EXPECT_EQ(p.x.P.PastaImgs, QString(esperado).replace(QStringLiteral("Roms"), QStringLiteral("Imgs"))) << c.valor;
    }
}

// A missing list, an empty one and one whose only line lacks CR LF are all treated alike:
// Form_Load fails with one exclamation box titled "Erro", Descarregado fires once and the calling
// menu is hidden and then shown again.
TEST(FetchForm1, ListaDeServidoresInutilizavel)
{
    struct Caso {
        const char* nome;
        std::optional<QByteArray> lista;
    } casos[] = {
        {"missing", std::nullopt},
        {"empty", QByteArray()},
        {"one line without CR LF", QByteArray("http://127.0.0.1:1/lista.dat")},
    };
    for (const Caso& c : casos) {
        FetchFixture x;
        MenuFalso menu({});
        // Passing the fake menu's argument links the form to it, which is how hiding and showing
        // are counted.
        x.P.Argumentos = menu.Argumento();
        if (c.lista)
            x.dir.write(QStringLiteral("Lista.dat"), *c.lista);
        Form1 f(x.P);
        int fim = 0;
        QObject::connect(&f, &Form1::Descarregado, [&fim] { ++fim; });
        EXPECT_FALSE(f.Form_Load()) << c.nome;
        ASSERT_EQ(x.caixas.Caixas().size(), 1) << c.nome;
        EXPECT_EQ(x.caixas.Caixas().first().texto,
                  Texto("Não foi encontrada a lista padrão de servidores de busca. Favor reinstalar o programa."));
        EXPECT_EQ(x.caixas.Caixas().first().icone, MessageBoxes::Icone::Exclamacao);
        EXPECT_EQ(x.caixas.Caixas().first().titulo, QStringLiteral("Erro"));
        EXPECT_EQ(fim, 1) << c.nome;
        EXPECT_EQ(menu.Ocultado(), 1);
        EXPECT_EQ(menu.Mostrado(), 1) << "the menu comes back also after an error";
    }
}

TEST(FetchForm1, UltimaLinhaSemFimNaoConta)
{
    Parado p;
    // The second address is left without CR LF, so only the first reaches List3.
    p.x.Servidores({p.s.Url(QStringLiteral("/l")), QStringLiteral("http://127.0.0.1:1/nunca")}, false);
    Form1 f(p.x.P);
    ASSERT_TRUE(f.Form_Load());
    EXPECT_EQ(f.List3->count(), 1);
    EXPECT_EQ(f.Modo[0], 2);
}

TEST(FetchForm1, LinhaDeComando)
{
    // None of these arguments links a menu: only the one MenuFalso produces does.
    for (const char* argumento : {"", "1234@abc", "sem arroba"}) {
        Parado p;
        p.x.P.Argumentos = QString::fromUtf8(argumento);
        Form1 f(p.x.P);
        ASSERT_TRUE(f.Form_Load());
        EXPECT_FALSE(f.MenuLigado()) << argumento;
    }
    Parado p;
    MenuFalso menu({});
    p.x.P.Argumentos = menu.Argumento();
    Form1 f(p.x.P);
    int fim = 0;
    QObject::connect(&f, &Form1::Descarregado, [&fim] { ++fim; });
    ASSERT_TRUE(f.Form_Load());
    EXPECT_TRUE(f.MenuLigado());
    EXPECT_EQ(menu.Ocultado(), 1);
    // The window must be shown for close to go through its close event.
    f.show();
    // The window's own close box.
    f.close();
    EXPECT_EQ(menu.Mostrado(), 1);
    EXPECT_EQ(fim, 1);
    // Closing stops the list timer and drops the connection of the first socket as well as
    // bringing the menu back.
    EXPECT_EQ(f.EstadoAtual(), Form1::Estado::Encerrando);
    EXPECT_FALSE(f.Timer2->isActive());
    EXPECT_EQ(f.WSock[0]->state(), QAbstractSocket::UnconnectedState);
}

TEST(FetchForm1, DuploCliqueSoLevaOFocoAoBotao)
{
    Parado p;
    Form1 f(p.x.P);
    ASSERT_TRUE(f.Form_Load());
    f.List1->addItem(QStringLiteral("Jogo"));
    // As a list that is ready leaves them.
    f.List1->setEnabled(true);
    f.Command1->setEnabled(true);
    f.List1->setFocus();
    // Double-clicking a game only moves the focus to the download button; the mode and the list
    // stay as they were.
    f.List1_DblClick();
    EXPECT_EQ(f.focusWidget(), f.Command1);
    EXPECT_EQ(f.Modo[0], 2);
    EXPECT_TRUE(f.List1->isVisibleTo(&f));
}

/// Runs acao on the modal window of type Janela as soon as it is open.
template <typename Janela, typename Acao>
void QuandoAbrir(Acao acao)
{
    // The timer has no parent and checks every 10 ms; it schedules its own deletion before running
    // acao, so the action runs once even though the modal window keeps the event loop busy.
    auto* vigia = new QTimer;
    // acao is copied into the lambda; anything it captures by reference must outlive the modal
    // window, which holds here because the click opening it does not return until it closes.
    QObject::connect(vigia, &QTimer::timeout, vigia, [vigia, acao] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* j = qobject_cast<Janela*>(w); j && j->isVisible()) {
                vigia->deleteLater();
                acao(*j);
                return;
            }
    });
    vigia->start(10);
}

TEST(FetchForm1, BuscaEscolheNaListaPrincipal)
{
    FetchFixture x;
    R s;
    s.Responder(QStringLiteral("/l"), R::Http(200, FetchFixture::Lista({FetchFixture::Jogo(Texto("Ação Total"), "a"),
                                                                         FetchFixture::Jogo(Texto("Bola"), "b")})));
    x.Servidores({s.Url(QStringLiteral("/l"))});
    Form1 f(x.P);
    ASSERT_TRUE(f.Form_Load());
    ASSERT_TRUE(EsperarAte([&] { return f.ListaPronta; }));
    // Searches for "bol", takes the first hit and confirms, after which only "Bola" must be
    // selected in the main window's list.
    QuandoAbrir<fetch::Form2>([](fetch::Form2& busca) {
        busca.Text1->setText(QStringLiteral("bol"));
        busca.IniciarParar();
        busca.List1->setCurrentRow(0);
        busca.Command2_Click();
    });
    f.Command3->click();
    ASSERT_EQ(f.List1->selectedItems().size(), 1);
    EXPECT_EQ(f.List1->selectedItems().first()->text(), Texto("Bola"));
}

// After the proxy window the list is asked again, from the next server and through the proxy as now set.
TEST(FetchForm1, ProxyPedeAListaDeNovoAoProximoServidor)
{
    FetchFixture x;
    R origem, proxy;
    const auto lista = R::Http(200, FetchFixture::Lista({FetchFixture::Jogo(Texto("Bola"), "b")}));
    origem.Responder(QStringLiteral("/um"), lista);
    proxy.Responder(QStringLiteral("/dois"), lista);
    // The second address uses a ".invalid" host that cannot resolve, so its list can only arrive
    // through the proxy.
    x.Servidores({origem.Url(QStringLiteral("/um")), QStringLiteral("http://servidor.invalid/dois")});
    Form1 f(x.P);
    ASSERT_TRUE(f.Form_Load());
    ASSERT_TRUE(EsperarAte([&] { return f.ListaPronta; }));

    // Turns the proxy on at the local proxy server's port and confirms.
    QuandoAbrir<fetch::Form3>([&](fetch::Form3& janela) {
        janela.Check1->setChecked(true);
        janela.Text1->setText(QStringLiteral("127.0.0.1"));
        janela.Text2->setText(QString::number(proxy.Porta()));
        janela.Command1_Click();
    });
    f.Command4->click();
    // Exactly one request reaches the proxy: the list asked again from the second server.
    ASSERT_TRUE(EsperarAte([&] { return proxy.Pedidos().size() == 1 && f.ListaPronta; }));
    // Through a proxy the request line carries the whole address, not only the path.
    EXPECT_TRUE(proxy.Pedidos().first().startsWith("GET http://servidor.invalid/dois HTTP/1.1\r\n"));
    EXPECT_EQ(Linhas(f.List1), QStringList{Texto("Bola")});
    EXPECT_TRUE(x.caixas.Caixas().isEmpty());

    // With no server after the one last used the list is asked from the first again, so the proxy can
    // always be tried without restarting the program.
    QuandoAbrir<fetch::Form3>([](fetch::Form3& janela) { janela.Command2_Click(); });
    // The window is closed with its second button, and the list is asked again through the proxy
    // as still set.
    f.Command4->click();
    // Three requests in all: the one before, then the list from the first server again, after
    // which one more request reaches the proxy.
    ASSERT_TRUE(EsperarAte([&] { return proxy.Pedidos().size() == 3 && f.ListaPronta; }));
    EXPECT_TRUE(proxy.Pedidos()[1].startsWith(("GET " + origem.Url(QStringLiteral("/um")) + " HTTP/1.1\r\n").toLatin1()));
    EXPECT_TRUE(x.caixas.Caixas().isEmpty()) << x.caixas.Textos().join('|').toStdString();
    EXPECT_EQ(Linhas(f.List1), QStringList{Texto("Bola")});
}

} // namespace
