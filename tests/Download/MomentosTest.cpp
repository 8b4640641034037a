// A click, a close box or a time-out placed inside a chosen event pass of the downloader: each case
// once left a transfer writing into another's file, a list listed twice, a request from a stale pass,
// or the program running without its window.
#include <QApplication>
#include <QFile>
#include <QTemporaryFile>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Download/Form1.h"
#include "Download/Form3.h"
#include "FetchFixture.h"
#include "JanelaRoteirizada.h"
#include "cls_CRC.h"

namespace {

using fetch::Form1;
using R = ServidorRoteirizado;

QString Texto(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

/// The rest of the file from where the request's range begins, as nginx answers.
R::Resposta Resto(const QByteArray& jogo, const QByteArray& pedido)
{
    qint64 de = 0;
    if (const qsizetype p = pedido.indexOf("Range: bytes="); p >= 0)
        de = pedido.mid(p + 13, pedido.indexOf('-', p) - p - 13).toLongLong();
    if (de == 0)
        return R::Http(200, jogo);
    return R::Http(206, jogo.mid(de), {"Content-Range: bytes " + QByteArray::number(de) + '-' + QByteArray::number(jogo.size() - 1) + '/'
                                       + QByteArray::number(jogo.size())});
}

/// An extra list of n entries, compressed.
QByteArray ListaExtra(int n, const R& s)
{
    QString texto;
    for (int i = 0; i < n; ++i)
        texto += s.Url(QStringLiteral("/extra/Extra_%1.zip@http://r/\r\n").arg(i));
    return ListaJogos::Comprimir(Ansi::Codificar(texto));
}

/// An answer whose body comes slowly, in pieces of about 1 KiB.
R::Resposta Devagar(const QByteArray& corpo, int intervaloMs)
{
    R::Resposta r = R::Http(200, corpo);
    const QByteArray tudo = r.pedacos.first();
    QList<qsizetype> cortes;
    for (qsizetype p = tudo.size() - corpo.size(); p < tudo.size(); p += 1024)
        cortes.append(p);
    r.pedacos = R::Cortar(tudo, cortes);
    r.intervaloMs = intervaloMs;
    return r;
}

/// Runs acao once, as soon as quando() holds, from the event loop wherever it is running then.
void Quando(std::function<bool()> quando, std::function<void()> acao)
{
    auto* vigia = new QTimer;
    QObject::connect(vigia, &QTimer::timeout, vigia, [vigia, quando, acao] {
        if (!quando())
            return;
        vigia->stop();
        vigia->deleteLater();
        acao();
    });
    vigia->start(1);
}

/// The window shown, without waiting for its list.
struct Janela : JanelaRoteirizada {
    bool Abrir()
    {
        if (!Iniciar())
            return false;
        f->show();
        return true;
    }
};

// The close box while the last game arrives: the queue ends with the question open. The question is
// closed, the final message comes once, and the program ends with the menu shown.
TEST(Momentos, FilaTerminaComAPerguntaAberta)
{
    Janela j;
    const QByteArray jogo = Conteudo(40000);
    j.Lista({FetchFixture::Jogo(QStringLiteral("A"), QStringLiteral("a"), jogo)});
    j.s.Responder(QStringLiteral("/roms/a.zip"), Devagar(jogo, 5));
    j.x.caixas.AoMostrar([&j](const ScriptedMessageBoxes::Registro& caixa) {
        if (caixa.botoes == MessageBoxes::Botoes::SimNaoCancelar)
            EsperarAte([&j] { return j.x.caixas.Caixas().last().dispensada; });
    });
    ASSERT_TRUE(j.Abrir());
    ASSERT_TRUE(EsperarAte([&] { return j.f->ListaPronta; }));
    j.Baixar({0});
    ASSERT_TRUE(EsperarAte([&] { return j.f->Progresso[3] > 1; }));
    j.f->close();
    ASSERT_TRUE(EsperarAte([&] { return j.fim > 0; }));
    EsperarAte([] { return false; }, 100);
    EXPECT_EQ(j.x.caixas.Textos(), (QStringList{QStringLiteral("Deseja cancelar os downloads ?"), Texto("Downloads completados.")}));
    EXPECT_TRUE(j.x.caixas.Caixas().first().dispensada);
    EXPECT_FALSE(j.f->isVisible());
    EXPECT_EQ(j.fim, 1);
    EXPECT_EQ(j.menu.Mostrado(), 1);
    EXPECT_EQ(j.x.dir.read(QStringLiteral("Roms/a.zip")), jogo);
}

// The download button while the extra list is still arriving: the extra list is given up with its old
// file kept, and the game resumes its own temporary file.
TEST(Momentos, BaixarComAListaExtraChegando)
{
    Janela j;
    const QByteArray jogo = Conteudo(250000);
    const QByteArray velha = ListaJogos::Comprimir("http://velho/Velho.zip@http://r/\r\n");
    j.x.dir.write(QStringLiteral("listaer.dat"), velha);
    j.x.dir.write(QStringLiteral("Roms/a.zip.tmp"), jogo.left(150000));
    j.Lista({ListaJogos::LinhaEndereco(2, j.s.Url(QStringLiteral("/listaer.dat")), QStringLiteral("1")).chopped(2),
             FetchFixture::Jogo(QStringLiteral("A"), QStringLiteral("a"), jogo)});
    j.s.Responder(QStringLiteral("/listaer.dat"), Devagar(ListaExtra(2000, j.s), 30));
    j.s.ResponderCom(QStringLiteral("/roms/a.zip"), [&jogo](const QByteArray& pedido) { return Resto(jogo, pedido); });
    ASSERT_TRUE(j.Abrir());
    ASSERT_TRUE(EsperarAte([&] { return j.f->ListaPronta && j.f->Modo[3] == 255; }));
    j.Baixar({0});
    ASSERT_TRUE(EsperarAte([&] { return j.fim > 0; }));
    EXPECT_EQ(j.x.caixas.Textos(), QStringList{Texto("Downloads completados.")});
    EXPECT_EQ(j.x.dir.read(QStringLiteral("Roms/a.zip")), jogo);
    EXPECT_EQ(j.x.dir.read(QStringLiteral("listaer.dat")), velha);
    EXPECT_FALSE(QFile::exists(j.x.dir.file(QStringLiteral("listaer.dat.tmp"))));
}

// The download button, and the proxy window, while a long extra list is being loaded into the list.
TEST(Momentos, CliqueDuranteACargaDaListaExtra)
{
    for (const bool proxy : {false, true}) {
        SCOPED_TRACE(proxy ? "proxy window" : "download button");
        Janela j;
        const QByteArray a = Conteudo(3000, 1), b = Conteudo(3000, 2);
        // Fetched after the list is shown, then loaded into it with events running.
        j.s.Responder(QStringLiteral("/listaer.dat"), R::Http(200, ListaExtra(30000, j.s)));
        j.Lista({FetchFixture::Jogo(QStringLiteral("A"), QStringLiteral("a"), a), FetchFixture::Jogo(QStringLiteral("B"), QStringLiteral("b"), b),
                 ListaJogos::LinhaEndereco(2, j.s.Url(QStringLiteral("/listaer.dat")), QStringLiteral("1")).chopped(2)});
        j.s.Responder(QStringLiteral("/roms/b.zip"), R::Http(200, b));
        ASSERT_TRUE(j.Abrir());
        bool feito = false;
        Quando([&] { return j.f->List1->count() > 2 && j.f->List1->count() < 30002; },
               [&] {
                   feito = true;
                   if (proxy) {
                       auto* vigia = new QTimer;
                       QObject::connect(vigia, &QTimer::timeout, vigia, [vigia] {
                           if (auto* w = qobject_cast<fetch::Form3*>(QApplication::activeModalWidget())) {
                               vigia->deleteLater();
                               w->Command2_Click();
                           }
                       });
                       vigia->start(5);
                       j.f->Command4->click();
                   } else {
                       // The list is not ready while a list is read: only the proxy button works then.
                       if (j.f->Command1->isEnabled())
                           j.Baixar({1});
                   }
               });
        if (proxy) {
            ASSERT_TRUE(EsperarAte([&] { return feito && j.f->ListaPronta && j.f->List1->count() == 30002 && !j.f->WSock[3]; }));
            EsperarAte([] { return false; }, 200);
            EXPECT_EQ(j.f->List1->count(), 30002) << "the extra games once, after the main ones";
            EXPECT_EQ(j.f->Jogos.size(), 30002);
            EXPECT_EQ(j.f->List1->item(1)->text(), QStringLiteral("B"));
            j.f->Encerrar();
        } else {
            ASSERT_TRUE(EsperarAte([&] { return j.fim > 0; }));
            ASSERT_TRUE(feito);
            EXPECT_EQ(j.s.Caminhos(), (QStringList{"/lista.dat", "/listaer.dat", "/roms/b.zip"}));
            EXPECT_EQ(Linhas(j.f->List2), QStringList{QStringLiteral("B")});
            EXPECT_EQ(j.x.dir.read(QStringLiteral("Roms/b.zip")), b);
            EXPECT_EQ(j.x.caixas.Textos(), QStringList{Texto("Downloads completados.")});
        }
    }
}

// The list time-out waits while the proxy window is open: no server is asked behind the user's back,
// and after "Aplicar" the list comes through the proxy.
TEST(Momentos, TempoDaListaEsperaAJanelaDoProxy)
{
    Janela j;
    j.x.P.Tempos.ListaMs = 300;
    R proxy;
    proxy.Responder(QStringLiteral("/dois"), R::Http(200, FetchFixture::Lista({FetchFixture::Jogo(QStringLiteral("Bola"), "b")})));
    j.s.Responder(QStringLiteral("/um"), R::Resposta{{}, 40, false, true});
    j.x.Servidores({j.s.Url(QStringLiteral("/um")), QStringLiteral("http://servidor.invalid/dois")});
    ASSERT_TRUE(j.Abrir());
    ASSERT_TRUE(EsperarAte([&] { return j.s.Pedidos().size() == 1; }));
    auto* vigia = new QTimer;
    QObject::connect(vigia, &QTimer::timeout, vigia, [&, vigia] {
        if (auto* w = qobject_cast<fetch::Form3*>(QApplication::activeModalWidget())) {
            vigia->deleteLater();
            // The user types for longer than the time-out.
            EsperarAte([] { return false; }, 700);
            w->Check1->setChecked(true);
            w->Text1->setText(QStringLiteral("127.0.0.1"));
            w->Text2->setText(QString::number(proxy.Porta()));
            w->Command1_Click();
        }
    });
    vigia->start(5);
    j.f->Command4->click();
    ASSERT_TRUE(EsperarAte([&] { return j.f->ListaPronta; }));
    EXPECT_EQ(j.s.Pedidos().size(), 1);
    ASSERT_EQ(proxy.Pedidos().size(), 1);
    EXPECT_TRUE(proxy.Pedidos().first().startsWith("GET http://servidor.invalid/dois HTTP/1.1\r\n"));
    EXPECT_TRUE(j.x.caixas.Caixas().isEmpty()) << j.x.caixas.Textos().join('|').toStdString();
}

// The time-out falls due inside the event pass of the request's start: the next server is asked once.
TEST(Momentos, TempoVenceNoInicioDoPedido)
{
    Janela j;
    j.s.Responder(QStringLiteral("/um"), R::Resposta{{}, 40, false, true});
    j.s.Responder(QStringLiteral("/dois"), R::Http(200, FetchFixture::Lista({FetchFixture::Jogo(QStringLiteral("Bola"), "b")})));
    j.x.Servidores({j.s.Url(QStringLiteral("/um")), j.s.Url(QStringLiteral("/dois"))});
    ASSERT_TRUE(j.Abrir());
    ASSERT_TRUE(EsperarAte([&] { return j.s.Pedidos().size() == 1; }));
    // Due at once: it fires inside the events that the next request's start lets run.
    j.f->Timer2->start(0);
    j.f->ConectarProximoServidor();
    ASSERT_TRUE(EsperarAte([&] { return j.f->ListaPronta; }));
    EsperarAte([] { return false; }, 200);
    EXPECT_EQ(j.s.Caminhos(), (QStringList{"/um", "/dois"}));
    EXPECT_TRUE(j.x.caixas.Caixas().isEmpty()) << j.x.caixas.Textos().join('|').toStdString();
    EXPECT_EQ(Linhas(j.f->List1), QStringList{QStringLiteral("Bola")});
    EXPECT_EQ(j.fim, 0);
}

} // namespace
