/*
 * Drives the download window Form1 end to end against a scripted HTTP server through the Downloads
 * fixture. It checks the files on disk, the exact requests sent, the message boxes and the
 * registrations left behind. Each test writes a game list, scripts an answer per path, opens the
 * window, starts the download and waits for the Descarregado count to rise. The parameterized
 * cases cover resuming a ".tmp" with Range requests. The other tests cover pictures, partial
 * failures, selection, extra lists, hostile names, refused connections, the progress bar, and
 * cancelling or closing from any state.
 */
#include <QDirIterator>
#include <QFile>
#include <QTcpSocket>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "Download/Form1.h"
#include "FetchFixture.h"
#include "JanelaRoteirizada.h"
#include "cls_CRC.h"

namespace {

using fetch::Form1;
using R = ServidorRoteirizado;

QString Texto(const char* utf8)
{
    // The accented literals in the source are UTF-8, so they are decoded as such before being
    // compared with the window's texts.
    return QString::fromUtf8(utf8);
}

const QString kCompletados = Texto("Downloads completados.");
// The same opening line as kCompletados plus a second line; any failure in a run shows this text
// instead.
const QString kComErros = Texto("Downloads completados.\r\nMas ocorreram alguns erros.");
const QString kCRC = Texto("Houve uma diferença na medição dos códigos CRC.\r\n\r\nEssa mudança indica que o arquivo está "
                           "corrompido.\r\nAssim sendo o arquivo será deletado.");

/// The window waits for its list, and for the extra list to settle.
struct Downloads : JanelaRoteirizada {
    bool Abrir()
    {
        // Besides ListaPronta, the wait needs Modo[3] back at 0 and WSock[3] released, so no
        // extra-list fetch is still running when a test calls Baixar.
        return Iniciar() && EsperarAte([&] { return f->ListaPronta && f->Modo[3] == 0 && !f->WSock[3]; });
    }
    // fim counts Descarregado signals, as the closing test connects them, so any value above 0
    // means the window has finished.
    bool Fim() { return EsperarAte([&] { return fim > 0; }); }
    QByteArray Rom(const QString& nome) const { return x.dir.read(QStringLiteral("Roms/") + nome); }
    bool Existe(const QString& nome) const { return QFile::exists(x.dir.file(nome)); }
    /// The game requests, in order.
    QList<QByteArray> PedidosDeJogo() const
    {
        QList<QByteArray> p;
        // Keeps only game requests and leaves out the list and picture requests, so cases can
        // count and compare just those.
        for (const QByteArray& pedido : s.Pedidos())
            if (pedido.startsWith("GET /roms/"))
                p.append(pedido);
        return p;
    }
};

// What an earlier run left, what the server answers, what the request asked and what the library ends with.
struct Retomada {
    const char* nome;
    // nullopt writes no ".tmp" at all; an empty array writes an empty one.
    std::optional<QByteArray> temporario;
    // Builds the scripted answer from the full game bytes.
    std::function<R::Resposta(const QByteArray& jogo)> resposta;
    const char* faixa; // the range line expected in the request, "" for none
    QByteArray final;  // empty: the game must not be in the library
    QByteArray restante; // what the ".tmp" holds at the end (empty: gone)
    // The message texts expected, in the order they are shown.
    QStringList caixas;
};

// Makes a failing case print its name instead of its byte arrays.
void PrintTo(const Retomada& r, std::ostream* os)
{
    *os << r.nome;
}

class Retomar : public ::testing::TestWithParam<Retomada> {};

TEST_P(Retomar, NoDiscoComoOServidorMandou)
{
    const Retomada& c = GetParam();
    Downloads d;
    const QByteArray jogo = Conteudo(250000);
    // The list names the game as the resumption example does: with a referer.
    d.Lista({ListaJogos::LinhaJogo(QStringLiteral("Teste"), 250000, Soma(c.final.isEmpty() ? jogo : c.final), QString(),
                                   QStringLiteral("/roms/teste.zip@http://srv1/roms.htm"), QStringLiteral("teste"))
                 .chopped(2)});
    if (c.temporario)
        d.x.dir.write(QStringLiteral("Roms/teste.zip.tmp"), *c.temporario);
    d.s.Responder(QStringLiteral("/roms/teste.zip"), c.resposta(jogo));
    ASSERT_TRUE(d.Abrir());
    d.Baixar();
    ASSERT_TRUE(d.Fim());

    ASSERT_EQ(d.PedidosDeJogo().size(), 1);
    // The request must match byte for byte, with faixa placed between Host and Connection.
    // Example: holding 100000 bytes asks for "bytes=100000-250000", from the length already held
    // up to the list's total.
    const QByteArray esperado = QByteArray("GET /roms/teste.zip HTTP/1.1\r\nReferer: http://srv1/roms.htm\r\n"
                                           "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, "
                                           "application/x-shockwave-flash, application/vnd.ms-powerpoint, "
                                           "application/vnd.ms-excel, application/msword, */*\r\n"
                                           "Accept-Language: pt-br\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                                           "User-Agent: Mozilla/4.0 (compatible; MSIE 5.5; Windows 98)\r\nHost: 127.0.0.1")
                                + c.faixa + "\r\nConnection: Close\r\n\r\n";
    EXPECT_EQ(d.PedidosDeJogo().first(), esperado);
    EXPECT_EQ(d.Rom(QStringLiteral("teste.zip")), c.final);
    EXPECT_EQ(d.Existe(QStringLiteral("Roms/teste.zip")), !c.final.isEmpty());
    EXPECT_EQ(d.Rom(QStringLiteral("teste.zip.tmp")), c.restante);
    EXPECT_EQ(d.x.caixas.Textos(), c.caixas);
    // A game is registered under its upper-cased key only when it reaches the library: "teste"
    // becomes TESTE=Teste.
    EXPECT_EQ(d.x.dir.read(QStringLiteral("vartonex.dat")), c.final.isEmpty() ? QByteArray() : QByteArray("|TESTE=Teste|"));
    // The menu is shown again exactly once when the window finishes.
    EXPECT_EQ(d.menu.Mostrado(), 1);
}

R::Resposta Parcial(const QByteArray& jogo, qsizetype de, qsizetype ate)
{
    // Example: de 100000 and ate 250000 send bytes 100000 to 249999 with "Content-Range: bytes
    // 100000-249999/250000". {50, 70000} are the offsets where the raw answer is cut into separate
    // writes.
    return R::Http(206, jogo.mid(de, ate - de),
                   {"Content-Range: bytes " + QByteArray::number(de) + '-' + QByteArray::number(ate - 1) + '/'
                    + QByteArray::number(jogo.size())},
                   {50, 70000});
}

// In order: held bytes continued by a 206; a 200 to a range request, which restarts at byte 1 and
// leaves only the 80000 new bytes; a ".tmp" already as long as the total, which is dropped and
// fetched from 0; an empty ".tmp", which sends no Range; a chunked body; a 206 ending at 200000; a
// 206 from 150000 that would skip 50000 bytes, so the ".tmp" keeps its 100000; a 416, which
// deletes the ".tmp"; a close halfway; a damaged file.
INSTANTIATE_TEST_SUITE_P(
    Casos, Retomar,
    ::testing::Values(
        Retomada{"206 written from position 100001", Conteudo(250000).left(100000),
                 [](const QByteArray& j) { return Parcial(j, 100000, 250000); }, "\r\nRange: bytes=100000-250000",
                 Conteudo(250000), {}, {kCompletados}},
        // The file changed on the server: old bytes must not survive past its new, shorter end.
        Retomada{"200 to the range overwrites from position 1", QByteArray(100000, 'X'),
                 [](const QByteArray&) { return R::Http(200, Conteudo(80000, 9), {}, {30}); }, "\r\nRange: bytes=100000-250000",
                 {}, Conteudo(80000, 9), {kComErros}},
        Retomada{"temporary as long as the total is deleted", QByteArray(250000, 'X'),
                 [](const QByteArray& j) { return Parcial(j, 0, 250000); }, "\r\nRange: bytes=0-250000", Conteudo(250000),
                 {}, {kCompletados}},
        Retomada{"empty temporary counts as absent", QByteArray(),
                 [](const QByteArray& j) { return R::Http(200, j, {}, {5, 100}); }, "", Conteudo(250000), {}, {kCompletados}},
        Retomada{"chunked answer is decoded", std::nullopt,
                 [](const QByteArray& j) {
                     R::Resposta r;
                     // The raw chunked answer is also cut into separate writes, so decoding has to
                     // continue across pieces.
                     r.pedacos = R::Cortar("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                                               + R::Fragmentado(j, {1, 4096, 100000, 100001}),
                                           {20, 60000, 200000});
                     return r;
                 },
                 "", Conteudo(250000), {}, {kCompletados}},
        // Complete by its own length, yet short of the list's total: an interruption.
        Retomada{"206 short of the total", Conteudo(250000).left(100000),
                 [](const QByteArray& j) { return Parcial(j, 100000, 200000); }, "\r\nRange: bytes=100000-250000", {},
                 Conteudo(250000).left(200000), {kComErros}},
        Retomada{"206 that would leave a hole", Conteudo(250000).left(100000),
                 [](const QByteArray& j) { return Parcial(j, 150000, 250000); }, "\r\nRange: bytes=100000-250000", {},
                 Conteudo(250000).left(100000), {kComErros}},
        Retomada{"416: what is held cannot be continued", Conteudo(250000).left(100000),
                 [](const QByteArray&) { return R::Http(416, {}, {"Content-Range: bytes */90000"}); },
                 "\r\nRange: bytes=100000-250000", {}, {}, {kComErros}},
        Retomada{"server closes halfway", std::nullopt,
                 [](const QByteArray& j) {
                     R::Resposta r = R::Http(200, j, {}, {100, 90000});
                     // Dropping the last 50000 bytes of the final piece leaves 200000 bytes of the
                     // game sent before the close, and the ".tmp" keeps them.
                     r.pedacos.last().chop(50000);
                     return r;
                 },
                 "", {}, Conteudo(250000).left(200000), {kComErros}},
        Retomada{"damaged file", std::nullopt,
                 [](const QByteArray& j) {
                     QByteArray estragado = j;
                     // Flipping one bit keeps the length right, so only the checksum can catch it.
                     // The file and its ".tmp" both go, and the CRC box comes before the summary.
                     estragado[1234] = char(estragado[1234] ^ 1);
                     return R::Http(200, estragado);
                 },
                 "", {}, {}, {kCRC, kComErros}}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(Downloads, FiguraEJogoComCabecalhosEmPedacos)
{
    Downloads d;
    const QByteArray gif = "GIF89a" + Conteudo(3000, 2);
    const QByteArray jogo = Conteudo(5000, 3);
    // Each game line carries a picture path. As the expected path order shows, each picture is
    // requested just before its game.
    d.Lista({FetchFixture::Jogo(Texto("Ação"), QStringLiteral("acao"), jogo, QStringLiteral("/img/acao.gif")),
             FetchFixture::Jogo(QStringLiteral("Sem Figura"), QStringLiteral("semfig"), jogo, QStringLiteral("/img/nenhuma.gif")),
             FetchFixture::Jogo(QStringLiteral("Vazia"), QStringLiteral("vazia"), jogo, QStringLiteral("/img/vazia.gif")),
             FetchFixture::Jogo(QStringLiteral("Cortada"), QStringLiteral("cortada"), jogo, QStringLiteral("/img/cortada.gif"))});
    // Old pictures that must survive a missing (404), empty or cut answer.
    d.x.dir.write(QStringLiteral("Imgs/Sem Figura.gif"), "old picture");
    d.x.dir.write(QStringLiteral("Imgs/Vazia.gif"), "old empty");
    d.x.dir.write(QStringLiteral("Imgs/Cortada.gif"), "old cut");
    d.s.Responder(QStringLiteral("/img/vazia.gif"), R::Http(200, QByteArray()));
    R::Resposta cortada = R::Http(200, gif);
    // Chopping 100 bytes from the last piece closes the connection before the body is complete.
    cortada.pedacos.last().chop(100);
    d.s.Responder(QStringLiteral("/img/cortada.gif"), cortada);
    d.s.Responder(QStringLiteral("/roms/vazia.zip"), R::Http(200, jogo));
    d.s.Responder(QStringLiteral("/roms/cortada.zip"), R::Http(200, jogo));
    // Cut inside the status line, inside a field, inside the blank line, and in the body.
    d.s.Responder(QStringLiteral("/img/acao.gif"), R::Http(200, gif, {"Content-Type: image/gif"}, {4, 30, 70, 71, 73, 200}));
    // The game's own answer is cut just as finely, down to a single first byte.
    d.s.Responder(QStringLiteral("/roms/acao.zip"), R::Http(200, jogo, {}, {1, 9, 40, 72, 74, 3000}));
    d.s.Responder(QStringLiteral("/roms/semfig.zip"), R::Http(200, jogo));
    ASSERT_TRUE(d.Abrir());
    d.Baixar();
    ASSERT_TRUE(d.Fim());
    EXPECT_EQ(d.x.dir.read(Texto("Imgs/Ação.gif")), gif);
    EXPECT_EQ(d.Rom(QStringLiteral("acao.zip")), jogo);
    EXPECT_EQ(d.Rom(QStringLiteral("semfig.zip")), jogo) << "a picture answered 404 is skipped, the game fetched";
    // A picture that is missing, empty or cut leaves the old one.
    EXPECT_EQ(d.x.dir.read(QStringLiteral("Imgs/Sem Figura.gif")), "old picture");
    EXPECT_EQ(d.x.dir.read(QStringLiteral("Imgs/Vazia.gif")), "old empty");
    EXPECT_EQ(d.x.dir.read(QStringLiteral("Imgs/Cortada.gif")), "old cut");
    EXPECT_EQ(d.s.Caminhos(), (QStringList{"/lista.dat", "/img/acao.gif", "/roms/acao.zip", "/img/nenhuma.gif", "/roms/semfig.zip",
                                           "/img/vazia.gif", "/roms/vazia.zip", "/img/cortada.gif", "/roms/cortada.zip"}));
    EXPECT_EQ(d.x.caixas.Textos(), QStringList{kCompletados});
    EXPECT_EQ(d.x.caixas.Caixas().first().icone, MessageBoxes::Icone::Informacao);
    EXPECT_EQ(d.x.caixas.Caixas().first().titulo, QStringLiteral("Ok"));
    // The title with "ã" is stored through Ansi::Codificar. Keys are the upper-cased stems, so
    // "acao" becomes ACAO. Games whose picture failed are still registered.
    EXPECT_EQ(d.x.dir.read(QStringLiteral("vartonex.dat")),
              Ansi::Codificar(Texto("|ACAO=Ação||SEMFIG=Sem Figura||VAZIA=Vazia||CORTADA=Cortada|")));
    // Hidden files are listed too, so a leftover temporary picture would show up here.
    QStringList restos = QDir(d.x.dir.file(QStringLiteral("Imgs"))).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(restos, (QStringList{Texto("Ação.gif"), QStringLiteral("Cortada.gif"), QStringLiteral("Sem Figura.gif"),
                                   QStringLiteral("Vazia.gif")}))
        << "no temporary picture left";
}

// Three games whose middle one fails in its own way: the third is still fetched.
TEST(Downloads, OMeioFalhaOTerceiroVem)
{
    const QByteArray jogo = Conteudo(4000, 5);
    // Each case scripts only the middle game; the "404" case scripts nothing for /roms/b.zip.
    struct Caso {
        const char* nome;
        std::function<void(Downloads&)> preparar;
        QStringList caixas;
        bool temporario; // the middle game's ".tmp" stays
    } casos[] = {
        {"404", [](Downloads&) {}, {kComErros}, false},
        {"checksum", [&](Downloads& d) { d.s.Responder(QStringLiteral("/roms/b.zip"), R::Http(200, Conteudo(4000, 6))); },
         {kCRC, kComErros}, false},
        {"closed before the header", [](Downloads& d) { d.s.Responder(QStringLiteral("/roms/b.zip"), R::Resposta{{"HTTP/1.1 20"}}); },
         {kComErros}, false},
        {"cut", [&](Downloads& d) {
             R::Resposta r = R::Http(200, jogo);
             // A cut body keeps its ".tmp" for a later resume, unlike the other failures.
             r.pedacos.last().chop(1000);
             d.s.Responder(QStringLiteral("/roms/b.zip"), r);
         },
         {kComErros}, true},
    };
    // Each case gets a fresh window and folder, so one case's files cannot leak into the next.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Downloads d;
        d.Lista({FetchFixture::Jogo(QStringLiteral("A"), QStringLiteral("a"), jogo), FetchFixture::Jogo(QStringLiteral("B"), QStringLiteral("b"), jogo),
                 FetchFixture::Jogo(QStringLiteral("C"), QStringLiteral("c"), jogo)});
        d.s.Responder(QStringLiteral("/roms/a.zip"), R::Http(200, jogo));
        d.s.Responder(QStringLiteral("/roms/c.zip"), R::Http(200, jogo));
        c.preparar(d);
        ASSERT_TRUE(d.Abrir());
        d.Baixar();
        ASSERT_TRUE(d.Fim());
        EXPECT_EQ(d.x.caixas.Textos(), c.caixas);
        // The last box is the summary, which carries a warning icon whenever something failed.
        EXPECT_EQ(d.x.caixas.Caixas().last().icone, MessageBoxes::Icone::Exclamacao);
        EXPECT_EQ(d.Rom(QStringLiteral("a.zip")), jogo);
        EXPECT_FALSE(d.Existe(QStringLiteral("Roms/b.zip")));
        EXPECT_EQ(d.Existe(QStringLiteral("Roms/b.zip.tmp")), c.temporario);
        EXPECT_EQ(d.Rom(QStringLiteral("c.zip")), jogo);
        // Only the games that arrived are registered.
        EXPECT_EQ(d.x.dir.read(QStringLiteral("vartonex.dat")), "|A=A||C=C|");
    }
}

TEST(Downloads, SoOsSelecionadosNaOrdemDaLista)
{
    Downloads d;
    const QByteArray jogo = Conteudo(100);
    d.Lista({FetchFixture::Jogo(QStringLiteral("A"), QStringLiteral("a"), jogo), FetchFixture::Jogo(QStringLiteral("B"), QStringLiteral("b"), jogo),
             FetchFixture::Jogo(QStringLiteral("C"), QStringLiteral("c"), jogo)});
    for (const char* n : {"/roms/a.zip", "/roms/b.zip", "/roms/c.zip"})
        d.s.Responder(QLatin1String(n), R::Http(200, jogo));
    ASSERT_TRUE(d.Abrir());

    // Nothing selected: the message, and the window as it was.
    d.f->Command1->click();
    // Clicking download with nothing selected only warns: the widgets stay enabled and the list
    // stays whole.
    EXPECT_EQ(d.x.caixas.Textos(), QStringList{QStringLiteral("Nenhum item foi selecionado.")});
    EXPECT_EQ(d.x.caixas.Caixas().first().icone, MessageBoxes::Icone::Exclamacao);
    EXPECT_EQ(d.x.caixas.Caixas().first().titulo, Texto("Atenção"));
    EXPECT_TRUE(d.f->List1->isEnabled() && d.f->Command1->isEnabled() && d.f->Command3->isEnabled() && d.f->Command4->isEnabled());
    EXPECT_EQ(d.f->List1->count(), 3);
    d.x.caixas.Limpar();

    // Selects rows 2 and 0 in that order, yet List2 shows them in list order, A then C.
    d.Baixar({2, 0});
    EXPECT_TRUE(d.f->List2->isVisibleTo(d.f.get()));
    EXPECT_FALSE(d.f->List1->isVisibleTo(d.f.get()));
    EXPECT_EQ(Linhas(d.f->List2), (QStringList{"A", "C"}));
    EXPECT_EQ(d.f->Progresso[1], 1);
    EXPECT_EQ(d.f->Command2->toolTip(), QStringLiteral("Cancelar"));
    // While downloading, Command2 becomes Cancelar and the other buttons are disabled.
    EXPECT_FALSE(d.f->Command1->isEnabled() || d.f->Command3->isEnabled() || d.f->Command4->isEnabled());
    ASSERT_TRUE(d.Fim());
    // B is never requested.
    EXPECT_EQ(d.s.Caminhos(), (QStringList{"/lista.dat", "/roms/a.zip", "/roms/c.zip"}));
}

// Asking for the list again finds no server left: the list still shown can be downloaded from.
TEST(Downloads, ListaQueFicouDepoisDeNenhumServidor)
{
    Downloads d;
    const QByteArray jogo = Conteudo(100);
    d.Lista({FetchFixture::Jogo(QStringLiteral("A"), QStringLiteral("a"), jogo)});
    d.s.Responder(QStringLiteral("/roms/a.zip"), R::Http(200, jogo));
    ASSERT_TRUE(d.Abrir());
    // No further server is found, so an error box appears, yet the list already shown stays and
    // can still be downloaded from.
    d.f->ConectarProximoServidor(); // as after the proxy window
    ASSERT_EQ(d.x.caixas.Textos(), QStringList{Texto("Erro na requisição de dados.")});
    ASSERT_EQ(d.f->List1->count(), 1);
    d.x.caixas.Limpar();
    d.Baixar();
    ASSERT_TRUE(d.Fim());
    EXPECT_EQ(d.x.caixas.Textos(), QStringList{kCompletados});
    EXPECT_EQ(d.Rom(QStringLiteral("a.zip")), jogo);
}

TEST(Downloads, ListaExtraSalvaPeloNomeLimpoSemSomaNemRegistro)
{
    const QByteArray jogo = Conteudo(2000, 7);
    for (const bool temporario : {false, true}) {
        SCOPED_TRACE(temporario ? "with a .tmp" : "fresh");
        Downloads d;
        // The underscore in the URL becomes a space in the saved name, so "Mega_Teste.zip" is
        // saved as "Mega Teste.zip", and the list shows "*Mega Teste".
        const QString entrada = d.s.Url(QStringLiteral("/extra/Mega_Teste.zip")) + QStringLiteral("@http://srv1/");
        const QString extra = d.x.dir.write(QStringLiteral("listaer.dat"), FetchFixture::Lista({entrada}));
        // The line for the extra list carries the CRC of the file just written, so the window
        // accepts that list.
        d.Lista({ListaJogos::LinhaEndereco(2, QStringLiteral("/listaer.dat"), cls_CRC::Texto(*cls_CRC().CRC2(extra))).chopped(2)});
        if (temporario) {
            // A resumed extra game asks for an open-ended range, "bytes=1000-", because the extra
            // list gives no total to end it with.
            d.x.dir.write(QStringLiteral("Roms/Mega Teste.zip.tmp"), jogo.left(1000));
            d.s.Responder(QStringLiteral("/extra/Mega_Teste.zip"), Parcial(jogo, 1000, 2000));
        } else {
            d.s.Responder(QStringLiteral("/extra/Mega_Teste.zip"), R::Http(200, jogo));
        }
        ASSERT_TRUE(d.Abrir());
        ASSERT_EQ(Linhas(d.f->List1), QStringList{"*Mega Teste"});
        d.Baixar();
        ASSERT_TRUE(d.Fim());
        const QList<QByteArray> pedidos = d.s.Pedidos();
        ASSERT_EQ(pedidos.size(), 2);
        EXPECT_TRUE(pedidos[1].contains("\r\nReferer: http://srv1/\r\n"));
        EXPECT_EQ(pedidos[1].contains("\r\nRange: bytes=1000-\r\nConnection: Close\r\n"), temporario) << "open end, never -0";
        EXPECT_FALSE(pedidos[1].contains("-0\r\n"));
        EXPECT_EQ(d.Rom(QStringLiteral("Mega Teste.zip")), jogo);
        EXPECT_EQ(d.x.dir.read(QStringLiteral("vartonex.dat")), QByteArray()) << "not registered";
        EXPECT_EQ(d.x.caixas.Textos(), QStringList{kCompletados}) << "no checksum to judge";
    }
}

QStringList Arvore(const QString& raiz)
{
    // Collects every file below raiz, hidden and system ones included, as paths relative to it,
    // sorted so two snapshots can be compared.
    QStringList arquivos;
    QDirIterator it(raiz, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        arquivos.append(it.next().mid(raiz.size()));
    arquivos.sort();
    return arquivos;
}

// Names from a hostile list never become paths: nothing is written outside the two folders.
TEST(Downloads, NomesPerigososNaoSaemDasPastas)
{
    Downloads d;
    // The folders are given with backslashes, so separator handling is tested here too.
    d.x.Gravar(QStringLiteral("RomDir"), QStringLiteral("\\biblioteca\\Roms\\"));
    d.x.Gravar(QStringLiteral("ImgDir"), QStringLiteral("\\biblioteca\\Imgs\\"));
    const QByteArray jogo = Conteudo(1000, 8);
    // The extra list's entries end in ".." and in "a%2F..".
    const QString extra = d.x.dir.write(
        QStringLiteral("listaer.dat"),
        FetchFixture::Lista({d.s.Url(QStringLiteral("/roms/..")) + QStringLiteral("@http://srv1/"),
                             d.s.Url(QStringLiteral("/roms/a%2F..")) + QStringLiteral("@x")}));
    // "Sobe" and "Raiz" take the keys "../x" and "/etc/x", and the third game has the title
    // "../../x" with the plain key "bom". Three games plus two extra entries make five, and
    // dropping the title that leaves its folder makes the four rows checked below.
    d.Lista({FetchFixture::Jogo(QStringLiteral("Sobe"), QStringLiteral("../x"), jogo), FetchFixture::Jogo(QStringLiteral("Raiz"), QStringLiteral("/etc/x"), jogo),
             FetchFixture::Jogo(QStringLiteral("../../x"), QStringLiteral("bom"), jogo, QStringLiteral("/img/x.gif")),
             ListaJogos::LinhaEndereco(2, QStringLiteral("/listaer.dat"), cls_CRC::Texto(*cls_CRC().CRC2(extra))).chopped(2)});
    // Every path is answered, so nothing fails for lack of a reply; the checks below show which
    // paths were actually requested.
    for (const char* caminho : {"/roms/../x.zip", "/roms//etc/x.zip", "/roms/bom.zip", "/roms/..", "/roms/a%2F..", "/img/x.gif"})
        d.s.Responder(QLatin1String(caminho), R::Http(200, jogo));
    // A snapshot taken before the run, so only files that appear afterwards count.
    const QStringList antes = Arvore(d.x.dir.path());
    ASSERT_TRUE(d.Abrir());
    ASSERT_EQ(d.f->List1->count(), 4) << "a title that leaves its folder is not offered";
    d.Baixar();
    ASSERT_TRUE(d.Fim());

    QStringList novos;
    for (const QString& a : Arvore(d.x.dir.path()))
        if (!antes.contains(a) && a != QLatin1String("vartonex.dat"))
            novos.append(a);
    // The only new file is the encoded name kept literally in the Roms folder: "%2F" never becomes
    // a separator.
    EXPECT_EQ(novos, (QStringList{"biblioteca/Roms/a%2F.."}));
    EXPECT_FALSE(d.s.Caminhos().contains(QStringLiteral("/img/x.gif"))) << "nothing of a game whose title leaves its folder";
    EXPECT_FALSE(d.s.Caminhos().contains(QStringLiteral("/roms/bom.zip")));
    EXPECT_FALSE(d.s.Caminhos().contains(QStringLiteral("/roms/../x.zip")));
    EXPECT_FALSE(d.s.Caminhos().contains(QStringLiteral("/roms/..")));
    EXPECT_EQ(d.x.caixas.Textos(), QStringList{kComErros});
    EXPECT_EQ(d.x.dir.read(QStringLiteral("vartonex.dat")), QByteArray()) << "no title is registered that the menu could not use";
}

TEST(Downloads, ConexaoRecusadaParaAFila)
{
    // Both runs expect the same box; only the offline run adds the possible reason.
    for (const bool online : {true, false}) {
        SCOPED_TRACE(online ? "online" : "offline");
        Downloads d;
        d.x.online = online;
        const QByteArray jogo = Conteudo(100);
        const QString morto = QStringLiteral("http://127.0.0.1:%1/a.zip").arg(R::PortaFechada());
        d.Lista({ListaJogos::LinhaJogo(QStringLiteral("A"), 100, Soma(jogo), QString(), morto, QStringLiteral("a")).chopped(2),
                 FetchFixture::Jogo(QStringLiteral("B"), QStringLiteral("b"), jogo)});
        d.s.Responder(QStringLiteral("/roms/b.zip"), R::Http(200, jogo));
        ASSERT_TRUE(d.Abrir());
        d.Baixar();
        // Waits for the queue to stop rather than for fim, because the window stays open after
        // this error.
        ASSERT_TRUE(EsperarAte([&] { return !d.f->Baixando(); }));
        ASSERT_EQ(d.x.caixas.Caixas().size(), 1);
        const auto& caixa = d.x.caixas.Caixas().first();
        EXPECT_EQ(caixa.icone, MessageBoxes::Icone::Critico);
        EXPECT_EQ(caixa.titulo, QStringLiteral("Erro"));
        EXPECT_EQ(caixa.texto.endsWith(Texto("\r\n\r\nPossível motivo: você não está conectado na internet.")), !online);
        // The label shows the box's first line, the description that comes before the first CR LF.
        EXPECT_EQ(d.f->Labels->text(), caixa.texto.section(QStringLiteral("\r\n"), 0, 0)) << "the description";
        EXPECT_EQ(d.fim, 0) << "the window stays";
        EXPECT_FALSE(d.s.Caminhos().contains(QStringLiteral("/roms/b.zip"))) << "the queue stops";
        EXPECT_EQ(d.f->WSock[1], nullptr);
        EXPECT_EQ(d.f->Command2->toolTip(), QStringLiteral("Fechar"));
        // Command2 now reads Fechar, and clicking it closes at once without asking.
        d.f->Command2->click(); // no question once the queue is over
        EXPECT_EQ(d.fim, 1);
        EXPECT_EQ(d.x.caixas.Caixas().size(), 1);
        EXPECT_EQ(d.menu.Mostrado(), 1);
    }
}

TEST(Downloads, BarraComBytesETaxa)
{
    Downloads d;
    const QByteArray jogo = Conteudo(400000, 2);
    d.Lista({FetchFixture::Jogo(QStringLiteral("A"), QStringLiteral("a"), jogo)});
    // The answer is cut at three offsets with 150 ms between pieces, so the bar can be seen in the
    // middle of the download.
    R::Resposta lenta = R::Http(200, jogo, {}, {1000, 100000, 200000});
    lenta.intervaloMs = 150;
    d.s.Responder(QStringLiteral("/roms/a.zip"), lenta);
    ASSERT_TRUE(d.Abrir());
    d.f->show();
    d.Baixar();
    ASSERT_TRUE(EsperarAte([&] { return d.f->Shape2->isVisible(); }));
    EXPECT_TRUE(d.f->Shape1->isVisible());
    EXPECT_FALSE(d.f->Labeli->isVisible());
    EXPECT_TRUE(d.f->Label1->isVisible());
    EXPECT_LT(d.f->Shape2->width(), d.f->Shape1->width());
    ASSERT_TRUE(EsperarAte([&] { return d.f->Label1->text().contains(QStringLiteral(" MB/s")) || d.f->Label1->text().contains(QStringLiteral(" KB/s")); }))
        << d.f->Label1->text().toStdString();
    // 400000 bytes / 1024 = 390.625, shown with a decimal comma as "390,6 KB".
    EXPECT_TRUE(d.f->Label1->text().contains(QStringLiteral(" de 390,6 KB - "))) << d.f->Label1->text().toStdString();
    ASSERT_TRUE(d.Fim());

    // Full when Atual reaches Total, hidden again by 0.
    Downloads e;
    e.Lista({FetchFixture::Jogo(QStringLiteral("A"), QStringLiteral("a"), jogo)});
    ASSERT_TRUE(e.Abrir());
    e.f->show();
    // Worked: 125 of 250 fills half of Shape1's width; 251 of 250 is capped at the full width; 0
    // of 0 hides the bar and shows Labeli again.
    e.f->MostrarProgresso(125, 250);
    EXPECT_EQ(e.f->Shape2->width(), e.f->Shape1->width() / 2);
    e.f->MostrarProgresso(251, 250);
    EXPECT_EQ(e.f->Shape2->width(), e.f->Shape1->width());
    e.f->MostrarProgresso(0, 0);
    EXPECT_FALSE(e.f->Shape1->isVisible() || e.f->Shape2->isVisible() || e.f->Label1->isVisible());
    EXPECT_TRUE(e.f->Labeli->isVisible());
}

} // namespace

namespace {

/// A game answer that sends its header and a first part, then nothing more and never closes.
R::Resposta Pendurada(const QByteArray& corpo, qsizetype parte)
{
    R::Resposta r = R::Http(200, corpo);
    // Http makes one piece holding the header and the body. Keeping its size minus the body plus
    // parte leaves the header and the first parte bytes of the body. Example: a 40-byte header
    // with a 50000-byte corpo and parte 20000 keeps 20040 bytes.
    r.pedacos = {r.pedacos.first().left(r.pedacos.first().size() - corpo.size() + parte)};
    // The connection stays open, so the download neither finishes nor fails.
    r.fechar = false;
    return r;
}

TEST(Downloads, CancelarPerguntaEnquantoBaixa)
{
    Downloads d;
    const QByteArray jogo = Conteudo(50000);
    d.Lista({FetchFixture::Jogo(QStringLiteral("A"), QStringLiteral("a"), jogo)});
    d.s.Responder(QStringLiteral("/roms/a.zip"), Pendurada(jogo, 20000));
    ASSERT_TRUE(d.Abrir());
    d.f->show();
    EXPECT_EQ(d.f->Command2->toolTip(), QStringLiteral("Fechar"));
    d.Baixar();
    // 20001 is one past the 20000 body bytes that were sent.
    ASSERT_TRUE(EsperarAte([&] { return d.f->Progresso[3] == 20001; }));
    EXPECT_EQ(d.f->Command2->toolTip(), QStringLiteral("Cancelar"));

    // Answering No or Cancel to the question leaves the download running with its socket in place.
    for (const auto resposta : {MessageBoxes::Resposta::Nao, MessageBoxes::Resposta::Cancelar}) {
        d.x.caixas.Responder(resposta);
        d.f->Command2->click();
        EXPECT_EQ(d.fim, 0);
        EXPECT_TRUE(d.f->Baixando());
        EXPECT_NE(d.f->WSock[1], nullptr);
    }
    ASSERT_EQ(d.x.caixas.Caixas().size(), 2);
    const auto& caixa = d.x.caixas.Caixas().first();
    EXPECT_EQ(caixa.texto, QStringLiteral("Deseja cancelar os downloads ?"));
    EXPECT_EQ(caixa.botoes, MessageBoxes::Botoes::SimNaoCancelar);
    EXPECT_EQ(caixa.icone, MessageBoxes::Icone::Pergunta);
    EXPECT_EQ(caixa.titulo, Texto("Atenção"));

    // The window's own close box asks too.
    d.x.caixas.Responder(MessageBoxes::Resposta::Nao);
    // Closing the window goes through the same question; with No, the window stays visible.
    d.f->close();
    EXPECT_TRUE(EsperarAte([&] { return d.x.caixas.Caixas().size() == 3; }));
    EXPECT_TRUE(d.f->isVisible());

    // Yes ends the window at once and drops the socket, while the ".tmp" keeps the bytes received.
    d.x.caixas.Responder(MessageBoxes::Resposta::Sim);
    d.f->Command2->click();
    EXPECT_EQ(d.fim, 1);
    EXPECT_EQ(d.menu.Mostrado(), 1);
    EXPECT_EQ(d.f->WSock[1], nullptr);
    EXPECT_EQ(d.Rom(QStringLiteral("a.zip.tmp")), jogo.left(20000)) << "kept for a later run";
}

// Closing in the middle of anything leaves no socket nor open file behind, and the menu comes back.
TEST(Downloads, EncerrarDeQualquerEstado)
{
    const QByteArray jogo = Conteudo(30000);
    struct Caso {
        const char* nome;
        std::function<bool(Downloads&)> chegar;
    } casos[] = {
        {"list", [](Downloads& d) {
             // The list request gets no pieces back, which catches the window while it is still
             // waiting for the list.
             d.s.Responder(QStringLiteral("/lista.dat"), R::Resposta{{}, 40, false, true});
             d.x.Servidores({d.s.Url(QStringLiteral("/lista.dat"))});
             // The window is built by hand here instead of through Abrir, because Abrir would wait
             // for the list.
             d.f = std::make_unique<Form1>(d.x.P);
             QObject::connect(d.f.get(), &Form1::Descarregado, [&d] { ++d.fim; });
             return d.f->Form_Load() && EsperarAte([&] { return d.s.Pedidos().size() == 1; });
         }},
        {"extra list", [&](Downloads& d) {
             // The main list points to an extra list that gets no pieces back, which catches the
             // window while WSock[3] is busy fetching it.
             d.s.Responder(QStringLiteral("/listaer.dat"), R::Resposta{{}, 40, false, true});
             d.s.Responder(QStringLiteral("/lista.dat"),
                           R::Http(200, FetchFixture::Lista({ListaJogos::LinhaEndereco(2, QStringLiteral("/listaer.dat"), QStringLiteral("1")).chopped(2)})));
             d.x.Servidores({d.s.Url(QStringLiteral("/lista.dat"))});
             d.f = std::make_unique<Form1>(d.x.P);
             QObject::connect(d.f.get(), &Form1::Descarregado, [&d] { ++d.fim; });
             return d.f->Form_Load() && EsperarAte([&] { return d.s.Pedidos().size() == 2 && d.f->WSock[3]; });
         }},
        {"picture", [&](Downloads& d) {
             d.Lista({FetchFixture::Jogo(QStringLiteral("A"), QStringLiteral("a"), jogo, QStringLiteral("/img/a.gif"))});
             d.s.Responder(QStringLiteral("/img/a.gif"), Pendurada("GIF89a" + jogo, 100));
             if (!d.Abrir())
                 return false;
             d.Baixar();
             return EsperarAte([&] { return d.f->Modo[2] == 255 && d.f->WSock[2]; });
         }},
        {"game", [&](Downloads& d) {
             d.Lista({FetchFixture::Jogo(QStringLiteral("A"), QStringLiteral("a"), jogo)});
             d.s.Responder(QStringLiteral("/roms/a.zip"), Pendurada(jogo, 1000));
             if (!d.Abrir())
                 return false;
             d.Baixar();
             return EsperarAte([&] { return d.f->Progresso[3] == 1001; });
         }},
        {"after an error", [&](Downloads& d) {
             d.Lista({ListaJogos::LinhaJogo(QStringLiteral("A"), 1, QStringLiteral("1"), QString(),
                                            QStringLiteral("http://127.0.0.1:%1/a.zip").arg(R::PortaFechada()), QStringLiteral("a"))
                          .chopped(2)});
             if (!d.Abrir())
                 return false;
             d.Baixar();
             // The refused connection leaves the window open with its single error box.
             return EsperarAte([&] { return !d.f->Baixando() && d.x.caixas.Caixas().size() == 1; });
         }},
        {"inside the checksum box", [&](Downloads& d) {
             d.Lista({FetchFixture::Jogo(QStringLiteral("A"), QStringLiteral("a"), jogo), FetchFixture::Jogo(QStringLiteral("B"), QStringLiteral("b"), jogo)});
             d.s.Responder(QStringLiteral("/roms/a.zip"), R::Http(200, Conteudo(30000, 2)));
             d.s.Responder(QStringLiteral("/roms/b.zip"), R::Http(200, jogo));
             // The hook runs while the CRC box for A is shown, so Encerrar is called from inside
             // that box, and B must then never be fetched.
             d.x.caixas.AoMostrar([&d](const ScriptedMessageBoxes::Registro& caixa) {
                 if (caixa.texto == kCRC)
                     d.f->Encerrar();
             });
             if (!d.Abrir())
                 return false;
             d.Baixar();
             return EsperarAte([&] { return d.fim > 0; });
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Downloads d;
        ASSERT_TRUE(c.chegar(d));
        // Calls Encerrar only where the case has not already ended the window, so fim should read
        // exactly 1.
        if (d.fim == 0)
            d.f->Encerrar();
        const qsizetype pedidos = d.s.Pedidos().size();
        EXPECT_EQ(d.fim, 1);
        EXPECT_EQ(d.menu.Mostrado(), 1);
        EXPECT_EQ(d.f->EstadoAtual(), Form1::Estado::Encerrando);
        for (int i = 1; i < 4; ++i)
            EXPECT_EQ(d.f->WSock[i], nullptr) << i;
        // Slot 0 keeps its socket object, only disconnected, while slots 1 to 3 are released.
        EXPECT_EQ(d.f->WSock[0]->state(), QAbstractSocket::UnconnectedState);
        for (const auto& arquivo : d.f->Arquivo)
            EXPECT_EQ(arquivo, nullptr);
        // Nothing starts afterwards either.
        EsperarAte([] { return false; }, 300);
        // No new request arrives during the 300 ms wait.
        EXPECT_EQ(d.s.Pedidos().size(), pedidos);
        EXPECT_EQ(d.fim, 1);
        EXPECT_FALSE(d.Existe(QStringLiteral("Roms/b.zip")));
        EXPECT_TRUE(QDir(d.x.dir.file(QStringLiteral("Imgs"))).entryList(QDir::Files | QDir::Hidden).isEmpty())
            << "no picture, not even half of one";
    }
}

} // namespace
