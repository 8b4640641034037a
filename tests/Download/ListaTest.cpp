/*
 * Drives the download window fetch::Form1 against ServidorRoteirizado, a local scripted HTTP
 * server, to check how the window fetches and reads the game list. Each test sets up a
 * FetchFixture (settings, a temporary folder and a recorder of message boxes), registers answers
 * on the server and names the list servers. It then calls Form_Load and waits with EsperarAte for
 * the list to be ready or a box to appear. The checks read the window's controls, its Jogos and
 * Modo arrays, its debug trace, and the server's record of requests and paths. Where a time-out is
 * needed, most tests call Timer2_Timer by hand once the server has the request;
 * OTempoDoPedidoCorre instead shortens the real timer.
 */
#include <QTcpSocket>

#include <gtest/gtest.h>

#include "Download/Form1.h"
#include "Download/Form4.h"
#include "Download/VisorPagina.h"
#include "FetchFixture.h"
#include "MenuFalso.h"
#include "ServidorRoteirizado.h"
#include "cls_CRC.h"

namespace {

using fetch::Form1;
using R = ServidorRoteirizado;

QString Texto(const char* utf8)
{
    // Literals with accented letters are UTF-8, so they are converted this way before being
    // compared with the window's texts.
    return QString::fromUtf8(utf8);
}

/// A compressed list that announces the hexadecimal size tamanho.
QByteArray Anunciando(const QByteArray& tamanho, const QByteArray& texto)
{
    // Keeps everything from the first '|' of a well-formed compressed list and puts tamanho in
    // front, so only the size field lies. With "100000000" that is 2^32 bytes, the 4 GiB of
    // bomba_de_4_GiB.
    const QByteArray lista = ListaJogos::Comprimir(texto);
    return tamanho + lista.mid(lista.indexOf('|'));
}

/// A good list server: the answer's header reaches the client in three pieces, the body in two.
R::Resposta ListaBoa(const QStringList& linhas)
{
    return R::Http(200, FetchFixture::Lista(linhas), {}, {7, 21, 70});
}

bool Pronta(const Form1& f)
{
    return f.ListaPronta;
}

// The first server fails in its own way; the second (and last) gives the list.
struct Falha {
    const char* nome;
    // Registers whatever the first server needs on the shared server and returns its address; the
    // second server is always /boa.dat.
    std::function<QString(R&)> primeiro;
    bool tempo = false; ///< only the time-out ends this failure: the test runs it once the request is there
};

// Lets gtest print a case by its name rather than its bytes.
void PrintTo(const Falha& f, std::ostream* os)
{
    *os << f.nome;
}

class PrimeiroServidorFalha : public ::testing::TestWithParam<Falha> {};

TEST_P(PrimeiroServidorFalha, OSegundoDaALista)
{
    FetchFixture x;
    R s;
    s.Responder(QStringLiteral("/boa.dat"), ListaBoa({FetchFixture::Jogo(Texto("Super Teste"), QStringLiteral("steste"))}));
    x.Servidores({GetParam().primeiro(s), s.Url(QStringLiteral("/boa.dat"))});

    Form1 f(x.P);
    ASSERT_TRUE(f.Form_Load());
    EXPECT_EQ(f.Modo[0], 1) << "two servers: the first runs in state 1";
    // For the silent case: wait until the request has reached the server, then run the time-out
    // handler by hand, as the timer would.
    if (GetParam().tempo) {
        ASSERT_TRUE(EsperarAte([&] { return s.Pedidos().size() == 1; }));
        f.Timer2_Timer();
    }
    ASSERT_TRUE(EsperarAte([&] { return Pronta(f); })) << f.Labels->text().toStdString();
    EXPECT_EQ(Linhas(f.List1), QStringList{Texto("Super Teste")});
    EXPECT_EQ(f.Jogos.size(), 1);
    EXPECT_EQ(f.Labels->text(), Texto("Segure CTRL ou SHIFT para múltipla seleção."));
    // A failing server that is not the last shows no box.
    EXPECT_TRUE(x.caixas.Caixas().isEmpty()) << x.caixas.Textos().join('|').toStdString();
    // The good server is asked exactly once.
    EXPECT_EQ(s.Caminhos().count(QStringLiteral("/boa.dat")), 1);
    EXPECT_TRUE(f.List1->isEnabled() && f.List1->isVisibleTo(&f) && f.Command1->isEnabled() && f.Command3->isEnabled());
}

QString Servir(R& s, const char* caminho, R::Resposta r)
{
    s.Responder(QString::fromLatin1(caminho), std::move(r));
    return s.Url(QString::fromLatin1(caminho));
}

// Each case is one way the first server can go wrong; the last argument names each case by its
// nome. Resposta{{}, 40, ...} sends no bytes at all: one variant closes the connection, the other
// stays silent until the time-out. Port 70000 is beyond the 16-bit port range, so that address
// itself is bad.
INSTANTIATE_TEST_SUITE_P(
    Casos, PrimeiroServidorFalha,
    ::testing::Values(
        Falha{"recusa_404", [](R& s) { return Servir(s, "/x", R::Http(404, "nada")); }},
        Falha{"status_500_sem_corpo", [](R& s) { return Servir(s, "/x", R::Http(500, "")); }},
        Falha{"conexao_recusada",
              [](R&) { return QStringLiteral("http://127.0.0.1:%1/lista.dat").arg(R::PortaFechada()); }},
        Falha{"porta_invalida", [](R&) { return QStringLiteral("http://127.0.0.1:70000/lista.dat"); }},
        Falha{"silencio_ate_o_tempo", [](R& s) { return Servir(s, "/x", R::Resposta{{}, 40, false, true}); }, true},
        Falha{"fecha_sem_responder", [](R& s) { return Servir(s, "/x", R::Resposta{{}, 40, true, false}); }},
        Falha{"so_a_barra", [](R& s) { return Servir(s, "/x", R::Http(200, "|")); }},
        Falha{"bomba_de_4_GiB", [](R& s) { return Servir(s, "/x", R::Http(200, Anunciando("100000000", "poucos bytes"))); }},
        Falha{"nao_e_zlib", [](R& s) { return Servir(s, "/x", R::Http(200, "1A|isto nao e um fluxo zlib")); }},
        Falha{"corpo_cortado",
              [](R& s) {
                  R::Resposta r = R::Http(200, FetchFixture::Lista({FetchFixture::Jogo(Texto("Perdido"))}));
                  // Dropping the last six bytes ends the answer six bytes short of the list's
                  // body.
                  r.pedacos.last().chop(6);
                  return Servir(s, "/x", r);
              }},
        Falha{"cabecalho_sem_fim",
              [](R& s) {
                  R::Resposta r;
                  // A 70 KiB header line with no blank line after it, and the connection left
                  // open, so only the reader's header limit can end this failure.
                  r.pedacos = {"HTTP/1.1 200 OK\r\n", "X-Lixo: " + QByteArray(70 * 1024, 'a')};
                  r.fechar = false;
                  return Servir(s, "/x", r);
              }},
        Falha{"fragmentos_quebrados",
              [](R& s) {
                  // The chunk size "zz" is not hexadecimal, as in the reader's own tests.
                  return Servir(s, "/x", R::Http(200, "zz\r\nabc\r\n", {"Transfer-Encoding: chunked"}));
              }}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(Lista, PedidoByteAByteSemReferenciaERastroNoDebug)
{
    FetchFixture x;
    R s;
    s.Responder(QStringLiteral("/listas/lista.dat"), ListaBoa({FetchFixture::Jogo(QStringLiteral("A"))}));
    // The part after '@' is a referer, yet the list's own request asks only the path and carries
    // no Referer header.
    x.Servidores({s.Url(QStringLiteral("/listas/lista.dat@http://referencia/")) });
    Form1 f(x.P);
    ASSERT_TRUE(f.Form_Load());
    EXPECT_EQ(f.Modo[0], 2) << "one server: it runs in state 2 at once";
    ASSERT_TRUE(EsperarAte([&] { return Pronta(f); }));
    ASSERT_EQ(s.Pedidos().size(), 1);
    // The request must match byte for byte, header order included; Host carries no port.
    EXPECT_EQ(s.Pedidos().first(),
              QByteArray("GET /listas/lista.dat HTTP/1.1\r\n"
                         "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, application/x-shockwave-flash, "
                         "application/vnd.ms-powerpoint, application/vnd.ms-excel, application/msword, */*\r\n"
                         "Accept-Language: pt-br\r\n"
                         "Content-Type: application/x-www-form-urlencoded\r\n"
                         "User-Agent: Mozilla/4.0 (compatible; MSIE 5.5; Windows 98)\r\n"
                         "Host: 127.0.0.1\r\n"
                         "Connection: Close\r\n\r\n"));
    // Info.Pasta keeps the list's address up to its last folder, without the file name or the
    // referer.
    EXPECT_EQ(f.Info.Pasta, s.Url(QStringLiteral("/listas")));
    ASSERT_NE(f.Debug(), nullptr);
    EXPECT_FALSE(f.Debug()->isVisible());
    // Trace lines start with the socket number 0. The connection comes before the request, so a
    // trace that starts with the GET line and ends with the connection line shows that new entries
    // go at the top.
    const QString trace = f.Debug()->Text1->toPlainText();
    const QString conexao = QStringLiteral("0 > 127.0.0.1:%1\n").arg(s.Porta());
    EXPECT_TRUE(trace.endsWith(conexao)) << trace.toStdString();
    EXPECT_TRUE(trace.startsWith(QStringLiteral("0 > GET /listas/lista.dat HTTP/1.1\n")));
}

struct UltimaFalha {
    const char* nome;
    bool recusada; ///< connection refused; otherwise silence until the time-out
    bool online;
    // What the box must end with after its main message.
    QString texto;
    // The value Modo[0] must hold once the box has appeared.
    quint8 modo;
};

void PrintTo(const UltimaFalha& f, std::ostream* os)
{
    *os << f.nome;
}

class UltimoServidorFalha : public ::testing::TestWithParam<UltimaFalha> {};

TEST_P(UltimoServidorFalha, UmaCaixaEMaisNada)
{
    const UltimaFalha& c = GetParam();
    FetchFixture x;
    x.online = c.online;
    R s;
    s.Responder(QStringLiteral("/mudo"), R::Resposta{{}, 40, false, true});
    // A single server, so its failure is the last one and must end in a box.
    x.Servidores({c.recusada ? QStringLiteral("http://127.0.0.1:%1/").arg(R::PortaFechada()) : s.Url(QStringLiteral("/mudo"))});
    Form1 f(x.P);
    ASSERT_TRUE(f.Form_Load());
    if (!c.recusada) {
        ASSERT_TRUE(EsperarAte([&] { return s.Pedidos().size() == 1; }));
        f.Timer2_Timer();
    }
    ASSERT_TRUE(EsperarAte([&] { return !x.caixas.Caixas().isEmpty(); }));
    const auto caixa = x.caixas.Caixas().first();
    // Refused: the socket's own words, then the line for the offline case.
    if (c.recusada)
        EXPECT_TRUE(caixa.texto.endsWith(c.texto) && caixa.texto.size() > c.texto.size()) << caixa.texto.toStdString();
    else
        EXPECT_EQ(caixa.texto, Texto("O servidor de busca não respondeu a tempo.") + c.texto);
    EXPECT_EQ(f.Labels->text(), Texto("Confira os servidores de busca no botão Servidores.")) << "where to name another server";
    EXPECT_EQ(caixa.icone, MessageBoxes::Icone::Critico);
    EXPECT_EQ(caixa.titulo, QStringLiteral("Erro"));
    // Online the socket stays in state 2; offline it falls back to 0.
    EXPECT_EQ(f.Modo[0], c.modo);
    EXPECT_FALSE(f.Timer2->isActive()) << "no second box for the same request";
    if (!c.recusada) {
        // Only in the time-out case is the interval checked: 9000 ms online, 8000 ms offline.
        EXPECT_EQ(f.Timer2->interval(), c.online ? 9000 : 8000);
    }
}

// Offline the box adds a line about a missing internet connection, worded differently for a
// refused connection and for a time-out; online it adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Casos, UltimoServidorFalha,
    ::testing::Values(UltimaFalha{"recusada_online", true, true, QString(), 2},
                      UltimaFalha{"recusada_offline", true, false, Texto("\r\n\r\nTalvez você não está conectado na internet."), 0},
                      UltimaFalha{"tempo_online", false, true, QString(), 2},
                      UltimaFalha{"tempo_offline", false, false,
                                  Texto("\r\n\r\nPossível motivo: você não está conectado na internet."), 0}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(Lista, OTempoDoPedidoCorre)
{
    FetchFixture x;
    // A 200 ms list time-out lets the real timer fire instead of a call to Timer2_Timer.
    x.P.Tempos.ListaMs = 200;
    R s;
    s.Responder(QStringLiteral("/mudo"), R::Resposta{{}, 40, false, true});
    x.Servidores({s.Url(QStringLiteral("/mudo"))});
    Form1 f(x.P);
    ASSERT_TRUE(f.Form_Load());
    ASSERT_TRUE(EsperarAte([&] { return !x.caixas.Caixas().isEmpty(); }));
    // With the fixture's default online setting, the box carries no extra line.
    EXPECT_EQ(x.caixas.Caixas().first().texto, Texto("O servidor de busca não respondeu a tempo."));
}

TEST(Lista, NenhumServidorSobrando)
{
    FetchFixture x;
    R s;
    s.Responder(QStringLiteral("/a"), R::Http(404, "nada"));
    s.Responder(QStringLiteral("/b"), R::Http(403, "nada"));
    x.Servidores({s.Url(QStringLiteral("/a")), s.Url(QStringLiteral("/b"))});
    Form1 f(x.P);
    ASSERT_TRUE(f.Form_Load());
    // Both servers answer with errors, and the window reaches SemLista after trying them in order.
    ASSERT_TRUE(EsperarAte([&] { return f.EstadoAtual() == Form1::Estado::SemLista; }));
    EXPECT_EQ(s.Caminhos(), (QStringList{"/a", "/b"}));
    // One box for the whole run, not one per server.
    ASSERT_EQ(x.caixas.Caixas().size(), 1);
    EXPECT_EQ(x.caixas.Caixas().first().texto, Texto("Erro na requisição de dados."));
    EXPECT_EQ(x.caixas.Caixas().first().icone, MessageBoxes::Icone::Critico);
    EXPECT_EQ(x.caixas.Caixas().first().titulo, QStringLiteral("Erro"));
    EXPECT_EQ(f.Labels->text(), Texto("Confira os servidores de busca no botão Servidores."));
    EXPECT_FALSE(f.Timer2->isActive());
    EXPECT_FALSE(f.List1->isEnabled());
    EXPECT_TRUE(f.Command4->isEnabled() && f.Command5->isEnabled()) << "the proxy and the servers can be changed";
}

TEST(Lista, CorpoEmFragmentosEPedacosPequenos)
{
    FetchFixture x;
    R s;
    const QByteArray lista = FetchFixture::Lista({FetchFixture::Jogo(QStringLiteral("Um")), FetchFixture::Jogo(QStringLiteral("Dois"))});
    // The list's body in chunked form, built by Fragmentado.
    const QByteArray resposta = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + R::Fragmentado(lista, {1, 2, 10});
    R::Resposta r;
    // The cuts fall at several places through the header and the chunk framing, and pieces arrive
    // 15 ms apart, so the answer is read over many separate reads.
    r.pedacos = R::Cortar(resposta, {3, 17, 40, 50, 52, 60});
    r.intervaloMs = 15;
    r.fechar = false; // the last chunk ends the answer, whether or not the server closes
    s.Responder(QStringLiteral("/l"), r);
    x.Servidores({s.Url(QStringLiteral("/l"))});
    Form1 f(x.P);
    ASSERT_TRUE(f.Form_Load());
    ASSERT_TRUE(EsperarAte([&] { return Pronta(f); }));
    EXPECT_EQ(Linhas(f.List1), (QStringList{"Um", "Dois"}));
}

TEST(Lista, TiposDeLinha)
{
    FetchFixture x;
    R s;
    // The page the type-1 line names, which the window's navigator should load.
    s.Responder(QStringLiteral("/p/pagina.htm"), R::Http(200, "<html><body><p>Novidades do servidor</p></body></html>",
                                                         {"Content-Type: text/html"}));
    // Only the two game lines and the line whose type is not a digit are listed; the lines typed
    // 1, 3, 6, 7 and 8 never reach the list.
    s.Responder(QStringLiteral("/p/lista.dat"),
                ListaBoa({FetchFixture::Jogo(QStringLiteral("Primeiro")), QStringLiteral("1=URL|/pagina.htm|"),
                          Texto("7Bem-vindo/nVersão nova="), QStringLiteral("8sem igual"), QStringLiteral("3Ignorado=TAM|1|"),
                          QStringLiteral("xSem tipo="), QStringLiteral("6Seis="), FetchFixture::Jogo(QStringLiteral("Segundo"))}));
    x.Servidores({s.Url(QStringLiteral("/p/lista.dat"))});
    Form1 f(x.P);
    ASSERT_TRUE(f.Form_Load());
    ASSERT_TRUE(EsperarAte([&] { return Pronta(f); }));
    // A line whose type is not a digit is a game.
    EXPECT_EQ(Linhas(f.List1), (QStringList{"Primeiro", "Sem tipo", "Segundo"}));
    ASSERT_EQ(x.caixas.Caixas().size(), 2);
    // In a type-7 line, "/n" becomes CR LF and the text stops at '='.
    EXPECT_EQ(x.caixas.Caixas()[0].texto, Texto("Bem-vindo\r\nVersão nova"));
    EXPECT_EQ(x.caixas.Caixas()[0].icone, MessageBoxes::Icone::Informacao);
    EXPECT_EQ(x.caixas.Caixas()[0].titulo, QStringLiteral("Info"));
    // A second box, with empty text, also appears.
    EXPECT_EQ(x.caixas.Caixas()[1].texto, QString());
    EXPECT_TRUE(f.Timer1->isActive());
    // Timer1 is left running with a 7000 ms interval.
    EXPECT_EQ(f.Timer1->interval(), 7000);
    // "/pagina.htm" in the type-1 line is taken relative to the list's folder /p, not the server's
    // root.
    EXPECT_EQ(f.Navegador->Endereco(), s.Url(QStringLiteral("/p/pagina.htm")));
    EXPECT_TRUE(EsperarAte([&] { return f.Navegador->toPlainText().contains(QStringLiteral("Novidades do servidor")); }));
}

QByteArray Extra(const QStringList& enderecos)
{
    // An extra list is built with the same encoding as the main list, one address per line.
    return FetchFixture::Lista(enderecos);
}

QString Soma(const QString& arquivo)
{
    // The local file's checksum from cls_CRC, in the text form a list line carries.
    return cls_CRC::Texto(*cls_CRC().CRC2(arquivo));
}

TEST(ListaExtra, MesmaSomaCarregaOArquivoLocalSemPedido)
{
    FetchFixture x;
    R s;
    // Three lines: a game address, a line without '@' that is not a game, and a game the menu
    // already has.
    const QString arquivo = x.dir.write(QStringLiteral("listaer.dat"),
                                        Extra({QStringLiteral("http://srv1/roms/Mega_Teste.zip@http://srv1/"),
                                               QStringLiteral("linha sem arroba"),
                                               QStringLiteral("http://srv1/roms/Ja_no_menu.zip@http://srv1/")}));
    // The type-2 line points at the extra list on the server and carries the checksum of the local
    // copy.
    s.Responder(QStringLiteral("/lista.dat"), ListaBoa({FetchFixture::Jogo(QStringLiteral("Normal")),
                                                        ListaJogos::LinhaEndereco(2, s.Url(QStringLiteral("/listaer.dat")), Soma(arquivo)).chopped(2),
                                                        FetchFixture::Jogo(QStringLiteral("Depois"))}));
    x.Servidores({s.Url(QStringLiteral("/lista.dat"))});
    MenuFalso menu({QStringLiteral("JA NO MENU")});
    x.P.Argumentos = menu.Argumento();
    Form1 f(x.P);
    ASSERT_TRUE(f.Form_Load());
    ASSERT_TRUE(EsperarAte([&] { return Pronta(f); }));
    // Extra games go where the type-2 line stood, marked with '*', with underscores turned into
    // blanks and the folder and ".zip" dropped. The line without '@' and the game already in the
    // menu are left out.
    EXPECT_EQ(Linhas(f.List1), (QStringList{"Normal", "*Mega Teste", "Depois"}));
    ASSERT_EQ(f.Jogos.size(), 3);
    EXPECT_TRUE(f.Jogos[1].Extra);
    EXPECT_EQ(f.Jogos[1].Linha(), QStringLiteral("http://srv1/roms/Mega_Teste.zip@http://srv1/"));
    EXPECT_FALSE(f.Jogos[2].Extra);
    EXPECT_EQ(f.Labeli->text(), Texto("Os jogos com início * não foram testados e não é garantido seu funcionamento."));
    // With a matching checksum, the extra list is read from disk and never requested.
    EXPECT_EQ(s.Caminhos(), QStringList{"/lista.dat"});
}

TEST(ListaExtra, SomaDiferenteOuArquivoAusenteBuscaEGuardaComoVeio)
{
    for (const bool existe : {true, false}) {
        SCOPED_TRACE(existe ? "different checksum" : "no local file");
        FetchFixture x;
        R s;
        // When present, the local file holds other content, and the line's checksum "123" is not
        // its own either way.
        if (existe)
            x.dir.write(QStringLiteral("listaer.dat"), Extra({QStringLiteral("http://srv1/Velho.zip@x")}));
        const QByteArray nova = Extra({QStringLiteral("http://srv1/roms/Novo_Extra.zip@http://srv1/")});
        R::Resposta extra = R::Http(200, nova, {}, {10, 40});
        extra.fechar = !existe; // its length ends it, whether or not the server closes
        s.Responder(QStringLiteral("/listaer.dat"), extra);
        s.Responder(QStringLiteral("/lista.dat"),
                    ListaBoa({ListaJogos::LinhaEndereco(2, QStringLiteral("/listaer.dat@http://ref/"), QStringLiteral("123")).chopped(2),
                              FetchFixture::Jogo(QStringLiteral("Normal"))}));
        x.Servidores({s.Url(QStringLiteral("/lista.dat"))});
        Form1 f(x.P);
        ASSERT_TRUE(f.Form_Load());
        // Socket 3 carries the extra list; the test waits until it is back in state 0 and
        // released.
        ASSERT_TRUE(EsperarAte([&] { return Pronta(f) && f.Modo[3] == 0 && !f.WSock[3]; }));
        // The downloaded extra list is stored exactly as it came.
        EXPECT_EQ(x.dir.read(QStringLiteral("listaer.dat")), nova);
        EXPECT_TRUE(Linhas(f.List1).contains(QStringLiteral("*Novo Extra")));
        EXPECT_TRUE(Linhas(f.List1).contains(QStringLiteral("Normal")));
        ASSERT_EQ(s.Pedidos().size(), 2);
        EXPECT_TRUE(s.Pedidos()[1].contains("\r\nReferer: http://ref/\r\n")) << "the extra list's request names its referer";
        EXPECT_EQ(f.Labeli->text(), Texto("Os jogos com início * não foram testados e não é garantido seu funcionamento."));
        // Afterwards the window's current socket is 0 again.
        EXPECT_EQ(f.SocketAtual, 0);
    }
}

// The extra list follows a redirect as the other requests do, its header in pieces, and asks the new
// address with the same referer.
TEST(ListaExtra, SegueRedirecionamentoComReferencia)
{
    FetchFixture x;
    R s;
    const QByteArray nova = Extra({QStringLiteral("http://srv1/roms/Movido_Extra.zip@http://srv1/")});
    // A 301 whose header arrives in several pieces.
    s.Responder(QStringLiteral("/velha/listaer.dat"), R::Http(301, "", {"Location: /nova/listaer.dat"}, {5, 30, 45}));
    s.Responder(QStringLiteral("/nova/listaer.dat"), R::Http(200, nova));
    s.Responder(QStringLiteral("/lista.dat"),
                ListaBoa({ListaJogos::LinhaEndereco(2, QStringLiteral("/velha/listaer.dat@http://ref/"), QStringLiteral("123")).chopped(2),
                          FetchFixture::Jogo(QStringLiteral("Normal"))}));
    x.Servidores({s.Url(QStringLiteral("/lista.dat"))});
    Form1 f(x.P);
    ASSERT_TRUE(f.Form_Load());
    ASSERT_TRUE(EsperarAte([&] { return Pronta(f) && f.Modo[3] == 0 && !f.WSock[3]; }));
    EXPECT_EQ(x.dir.read(QStringLiteral("listaer.dat")), nova);
    EXPECT_TRUE(Linhas(f.List1).contains(QStringLiteral("*Movido Extra")));
    // The old and the new addresses are each asked once, after the main list.
    EXPECT_EQ(s.Caminhos(), (QStringList{QStringLiteral("/lista.dat"), QStringLiteral("/velha/listaer.dat"),
                                         QStringLiteral("/nova/listaer.dat")}));
    ASSERT_EQ(s.Pedidos().size(), 3);
    EXPECT_TRUE(s.Pedidos()[2].contains("\r\nReferer: http://ref/\r\n"));
    // The trace names socket 3, the redirect count, and the full new address.
    EXPECT_TRUE(f.Debug()->Text1->toPlainText().contains(QStringLiteral("3 - redirecionado (1 de 5) para ") + s.Url(QStringLiteral("/nova/listaer.dat"))));
}

TEST(ListaExtra, FalhaGuardaAListaVelha)
{
    FetchFixture x;
    R s;
    const QByteArray velha = Extra({QStringLiteral("http://srv1/Velho_Extra.zip@x")});
    x.dir.write(QStringLiteral("listaer.dat"), velha);
    R::Resposta cortada = R::Http(200, Extra({QStringLiteral("http://srv1/Novo.zip@x")}));
    // Four bytes short, so the download of the extra list fails.
    cortada.pedacos.last().chop(4);
    s.Responder(QStringLiteral("/cortada"), cortada);
    s.Responder(QStringLiteral("/lista.dat"), ListaBoa({ListaJogos::LinhaEndereco(2, QStringLiteral("/cortada"), QStringLiteral("1")).chopped(2),
                                                        FetchFixture::Jogo(QStringLiteral("Normal"))}));
    x.Servidores({s.Url(QStringLiteral("/lista.dat"))});
    Form1 f(x.P);
    ASSERT_TRUE(f.Form_Load());
    ASSERT_TRUE(EsperarAte([&] { return Pronta(f) && f.Modo[3] == 0 && !f.WSock[3]; }));
    // The old file keeps its content and no temporary file is left behind.
    EXPECT_EQ(x.dir.read(QStringLiteral("listaer.dat")), velha);
    EXPECT_FALSE(QFile::exists(x.dir.file(QStringLiteral("listaer.dat.tmp"))));
    EXPECT_EQ(f.Labeli->text(), QStringLiteral("Erro ao carregar arquivo 'listaer.dat'."));
    // Only the main list's game is offered; the old extra list's games are not.
    EXPECT_EQ(Linhas(f.List1), QStringList{"Normal"});
}

TEST(Lista, JogosQueOMenuTemNaoSaoOferecidos)
{
    FetchFixture x;
    R s;
    // The menu holds one name in upper case and one accented name in lower case.
    MenuFalso menu({QStringLiteral("SUPER TESTE"), Texto("ágata")});
    x.P.Argumentos = menu.Argumento();
    s.Responder(QStringLiteral("/l"), ListaBoa({FetchFixture::Jogo(QStringLiteral("Super Teste")), FetchFixture::Jogo(Texto("ÁGATA")),
                                                FetchFixture::Jogo(QStringLiteral("Agata")), FetchFixture::Jogo(QStringLiteral("Outro"))}));
    x.Servidores({s.Url(QStringLiteral("/l"))});
    Form1 f(x.P);
    ASSERT_TRUE(f.Form_Load());
    // Form_Load hides the menu once.
    EXPECT_EQ(menu.Ocultado(), 1);
    ASSERT_TRUE(EsperarAte([&] { return Pronta(f); }));
    // Names matching the menu's are dropped whatever their letter case, accented letters included.
    // "Agata" without the accent is no match and stays.
    EXPECT_EQ(Linhas(f.List1), (QStringList{"Agata", "Outro"}));
    // The menu is asked about each of the four games once.
    EXPECT_EQ(menu.Perguntados(), 4);
    EXPECT_EQ(menu.Mostrado(), 0);
    // Command2 shows the menu again and hides the window.
    f.Command2_Click();
    EXPECT_EQ(menu.Mostrado(), 1);
    EXPECT_FALSE(f.isVisible());
}

TEST(Lista, MuitosJogosUmaPerguntaPorJogo)
{
    FetchFixture x;
    R s;
    constexpr int kJogos = 40000; // past a 16-bit count
    QStringList linhas, noMenu, esperados, linhasEsperadas;
    for (int i = 0; i < kJogos; ++i) {
        const QString nome = QStringLiteral("Jogo %1").arg(i);
        linhas.append(FetchFixture::Jogo(nome, QStringLiteral("j%1").arg(i)));
        // Every third game (i = 0, 3, ..., 39999), 13334 in all, is in the menu, leaving 26666 to
        // be listed.
        if (i % 3 == 0) {
            noMenu.append(nome.toUpper());
        } else {
            esperados.append(nome);
            linhasEsperadas.append(linhas.last());
        }
    }
    MenuFalso menu(noMenu);
    x.P.Argumentos = menu.Argumento();
    s.Responder(QStringLiteral("/l"), R::Http(200, FetchFixture::Lista(linhas)));
    x.Servidores({s.Url(QStringLiteral("/l"))});
    Form1 f(x.P);
    ASSERT_TRUE(f.Form_Load());
    // The larger time limit, 60000 ms, gives this long list room to load.
    ASSERT_TRUE(EsperarAte([&] { return Pronta(f); }, 60000));
    EXPECT_EQ(Linhas(f.List1), esperados);
    ASSERT_EQ(f.Jogos.size(), esperados.size());
    // Spot-checks the full line of every 997th kept game against the one sent.
    for (qsizetype i = 0; i < f.Jogos.size(); i += 997)
        EXPECT_EQ(f.Jogos[i].Linha(), linhasEsperadas[i]);
    // One question per game: 40000 in all, hidden ones included.
    EXPECT_EQ(menu.Perguntados(), kJogos);
}

TEST(Lista, LimiteDeJogosNaLinhaDeEstado)
{
    FetchFixture x;
    // A cap of 100 games: out of 150 sent, 100 are kept, and the status line reports the count.
    x.P.Tempos.MaximoJogos = 100;
    R s;
    QStringList linhas;
    for (int i = 0; i < 150; ++i)
        linhas.append(FetchFixture::Jogo(QStringLiteral("Jogo %1").arg(i)));
    s.Responder(QStringLiteral("/l"), R::Http(200, FetchFixture::Lista(linhas)));
    x.Servidores({s.Url(QStringLiteral("/l"))});
    Form1 f(x.P);
    ASSERT_TRUE(f.Form_Load());
    ASSERT_TRUE(EsperarAte([&] { return Pronta(f); }));
    EXPECT_EQ(f.List1->count(), 100);
    EXPECT_EQ(f.Jogos.size(), 100);
    EXPECT_TRUE(f.Labels->text().contains(QStringLiteral("100"))) << f.Labels->text().toStdString();
    EXPECT_TRUE(f.Command1->isEnabled());
}

// A game whose title cannot name its picture file is not offered, and the trace says so; the others are.
TEST(Lista, TitulosQueNaoNomeiamArquivoNaoSaoOferecidos)
{
    FetchFixture x;
    R s;
    // Fields every case shares; only the title between the type digit and '=' changes.
    const QString campos = QStringLiteral("=TAM|1|CRC|1|IMG||URL|/x.zip|DOS|x|");
    // Each row is a list line and whether its game must be offered. A title is refused when the
    // picture name (title plus ".gif") passes 255 UTF-8 bytes, for example 252 letters give 256.
    // It is also refused when it holds '/' or '\', a drive colon, "..", or a control character. A
    // line without '=' and the empty line give no game either.
    const struct {
        QString linha;
        bool oferecido;
    } casos[] = {
        {QStringLiteral("0Bom Jogo") + campos, true},
        {QStringLiteral("0E Agora...") + campos, true},
        {QStringLiteral("0") + QString(251, QLatin1Char('a')) + campos, true}, // with ".gif", 255 bytes
        {QStringLiteral("0") + QString(252, QLatin1Char('a')) + campos, false},
        {QStringLiteral("0") + QString(200, QChar(0xe3)) + campos, false}, // 400 bytes in UTF-8
        {QStringLiteral("0../../etc/passwd") + campos, false},
        {QStringLiteral("0a/b\\c") + campos, false},
        {QStringLiteral("0C:jogo") + campos, false},
        {QStringLiteral("0..") + campos, false},
        {QStringLiteral("0tab\tnome") + campos, false},
        {QStringLiteral("0nul") + QChar(0) + QStringLiteral("x") + campos, false},
        {QStringLiteral("0sem igual TAM|1|"), false},
        {QString(), false},
    };
    QStringList linhas, oferecidos;
    for (const auto& c : casos) {
        linhas.append(c.linha);
        if (c.oferecido)
            oferecidos.append(c.linha.mid(1, c.linha.indexOf(QLatin1Char('=')) - 1));
    }
    s.Responder(QStringLiteral("/l"), ListaBoa(linhas));
    x.Servidores({s.Url(QStringLiteral("/l"))});
    Form1 f(x.P);
    ASSERT_TRUE(f.Form_Load());
    ASSERT_TRUE(EsperarAte([&] { return Pronta(f); }));
    EXPECT_EQ(Linhas(f.List1), oferecidos);
    EXPECT_EQ(f.Jogos.size(), oferecidos.size());
    // The trace names a refused title under socket 0.
    EXPECT_TRUE(f.Debug()->Text1->toPlainText().contains(QStringLiteral("0 - jogo recusado: ../../etc/passwd")));
}

TEST(Lista, PeloProxy)
{
    FetchFixture x;
    R s; // stands in for the proxy
    x.Gravar(QStringLiteral("Proxy"), QStringLiteral("1"));
    x.Gravar(QStringLiteral("ProxyS"), QStringLiteral("127.0.0.1"));
    // The proxy settings point at the scripted server's port, so each request of the window lands
    // there.
    x.Gravar(QStringLiteral("ProxyP"), QString::number(s.Porta()));
    s.Responder(QStringLiteral("/listas/lista.dat"), ListaBoa({QStringLiteral("0Jogo=URL|/roms/a.zip|")}));
    // The .invalid host cannot be reached directly, so the list can only arrive through the proxy.
    x.Servidores({QStringLiteral("http://servidor.invalid:8080/listas/lista.dat")});
    Form1 f(x.P);
    ASSERT_TRUE(f.Form_Load());
    ASSERT_TRUE(EsperarAte([&] { return Pronta(f); }));
    ASSERT_EQ(s.Pedidos().size(), 1);
    // Through a proxy, the request line carries the full address, and Host has the name without
    // its port.
    EXPECT_TRUE(s.Pedidos().first().startsWith("GET http://servidor.invalid:8080/listas/lista.dat HTTP/1.1\r\n"));
    EXPECT_TRUE(s.Pedidos().first().contains("\r\nHost: servidor.invalid\r\n"));
    // The game's "/roms/a.zip" is resolved against the list's folder on the named server, not
    // against the proxy.
    EXPECT_EQ(f.PegaCampo(f.Jogos.first().Linha(), ListaJogos::URL), QStringLiteral("http://servidor.invalid:8080/listas/roms/a.zip"));
}

// What a proxy answers to the tunnel of an https:// address, other than opening it, is a refused
// answer: never followed as a redirect, nor read as the list.
TEST(Lista, TunelRecusadoPeloProxy)
{
    R::Resposta semFim;
    semFim.pedacos = {"HTTP/1.1 200 OK\r\n", "X-Lixo: " + QByteArray(70 * 1024, 'a')};
    semFim.fechar = false;
    // Each case is an answer to CONNECT that does not open the tunnel: refusals, a login demand
    // whose header arrives in pieces, a redirect, and a header that never ends.
    const std::pair<const char*, R::Resposta> casos[] = {
        {"403", R::Http(403, "proibido")},
        {"407_em_pedacos", R::Http(407, "", {"Proxy-Authenticate: Basic realm=\"x\""}, {3, 11, 30})},
        {"302", R::Http(302, "", {"Location: https://srv1.invalid/outra.dat"})},
        {"cabecalho_sem_fim", semFim},
    };
    for (const auto& [nome, resposta] : casos) {
        SCOPED_TRACE(nome);
        FetchFixture x;
        R s; // stands in for the proxy
        x.Gravar(QStringLiteral("Proxy"), QStringLiteral("1"));
        x.Gravar(QStringLiteral("ProxyS"), QStringLiteral("127.0.0.1"));
        x.Gravar(QStringLiteral("ProxyP"), QString::number(s.Porta()));
        // The answer is registered under the CONNECT target, the host and port the tunnel asks
        // for.
        s.Responder(QStringLiteral("srv1.invalid:8443"), resposta);
        x.Servidores({QStringLiteral("https://srv1.invalid:8443/lista.dat")});
        Form1 f(x.P);
        ASSERT_TRUE(f.Form_Load());
        ASSERT_TRUE(EsperarAte([&] { return !x.caixas.Textos().isEmpty() || Pronta(f); }));
        // One box with the general request error, and the list is never ready.
        EXPECT_EQ(x.caixas.Textos(), QStringList{Texto("Erro na requisição de dados.")});
        EXPECT_FALSE(Pronta(f));
        // Exactly one request: the 302 is not followed and nothing goes through the tunnel.
        ASSERT_EQ(s.Pedidos().size(), 1);
        EXPECT_EQ(s.Pedidos().first(), "CONNECT srv1.invalid:8443 HTTP/1.1\r\nHost: srv1.invalid:8443\r\n\r\n");
    }
}

TEST(Lista, NenhumJogo)
{
    FetchFixture x;
    R s;
    MenuFalso menu({QStringLiteral("Unico")});
    x.P.Argumentos = menu.Argumento();
    // The only game is in the menu and "3=" is a type-3 line, so nothing is left to offer.
    s.Responder(QStringLiteral("/l"), ListaBoa({FetchFixture::Jogo(QStringLiteral("Unico")), QStringLiteral("3=")}));
    x.Servidores({s.Url(QStringLiteral("/l"))});
    Form1 f(x.P);
    ASSERT_TRUE(f.Form_Load());
    ASSERT_TRUE(EsperarAte([&] { return Pronta(f); }));
    EXPECT_EQ(f.List1->count(), 0);
    EXPECT_EQ(f.Labels->text(), QStringLiteral("Nenhum jogo encontrado."));
    EXPECT_EQ(f.Labeli->text(), Texto("Não encontrou o jogo que procura ? Mande um pedido para ") + Form1::kContato);
    // The empty list stays visible, while the download button is disabled.
    EXPECT_TRUE(f.List1->isVisibleTo(&f));
    EXPECT_FALSE(f.Command1->isEnabled());
}

} // namespace
