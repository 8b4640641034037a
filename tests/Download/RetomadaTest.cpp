#include <gtest/gtest.h>

#include "Download/Destino.h"
#include "Download/Retomada.h"
#include "Download/TextoProgresso.h"

namespace {

using fetch::Retomada;

TEST(Retomada, Planejar)
{
    struct Caso {
        const char* nome;
        qint64 temporario;
        qint64 total;
        bool extra;
        const char* faixa;
        qint64 posicao;
        qint64 totalPedido;
        bool apagar;
    } casos[] = {
        {"no temporary file", 0, 250000, false, "", 1, 0, false},
        {"resume", 100000, 250000, false, "\r\nRange: bytes=100000-250000", 100001, 250000, false},
        {"one byte missing", 249999, 250000, false, "\r\nRange: bytes=249999-250000", 250000, 250000, false},
        {"as long as the total", 250000, 250000, false, "\r\nRange: bytes=0-250000", 1, 250000, true},
        {"longer than the total", 300000, 250000, false, "\r\nRange: bytes=0-250000", 1, 250000, true},
        {"extra list: open end, never -0", 1000, 0, true, "\r\nRange: bytes=1000-", 1001, 0, false},
        {"extra list without a temporary file", 0, 0, true, "", 1, 0, false},
        {"list total that is no size", 1000, 0, false, "\r\nRange: bytes=1000-", 1001, 0, false},
    };
    for (const Caso& c : casos) {
        const Retomada::Pedido p = Retomada::Planejar(c.temporario, c.total, c.extra);
        EXPECT_EQ(p.Faixa, QString::fromLatin1(c.faixa)) << c.nome;
        EXPECT_EQ(p.Posicao, c.posicao) << c.nome;
        EXPECT_EQ(p.Total, c.totalPedido) << c.nome;
        EXPECT_EQ(p.ApagarTemporario, c.apagar) << c.nome;
    }
}

TEST(Retomada, Responder)
{
    struct Caso {
        const char* nome;
        const char* cabecalho;
        qint64 posicao; // where the request expected the data
        qint64 total;
        bool aceita;
        qint64 inicio;
        qint64 totalFinal;
    } casos[] = {
        {"206 continues", "HTTP/1.1 206 Partial\r\nContent-Range: bytes 100000-249999/250000\r\nContent-Length: 150000\r\n\r\n",
         100001, 250000, true, 100001, 250000},
        {"200 to a range restarts with its own size", "HTTP/1.1 200 OK\r\nContent-Length: 180000\r\n\r\n", 100001, 250000,
         true, 1, 180000},
        {"206 from the start", "HTTP/1.1 206 Partial\r\nContent-Range: bytes 0-249999/250000\r\nContent-Length: 250000\r\n\r\n",
         1, 250000, true, 1, 250000},
        {"206 earlier than asked", "HTTP/1.1 206 Partial\r\nContent-Range: bytes 500-999/1000\r\nContent-Length: 500\r\n\r\n",
         801, 1000, true, 501, 1000},
        {"206 past what is held", "HTTP/1.1 206 Partial\r\nContent-Range: bytes 900-999/1000\r\nContent-Length: 100\r\n\r\n",
         801, 1000, false, 901, 1000},
        {"total from the answer: where its data ends", "HTTP/1.1 206 P\r\nContent-Range: bytes 1000-1999/2000\r\nContent-Length: 1000\r\n\r\n",
         1001, 0, true, 1001, 2000},
        {"chunked 200 keeps the list's total", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n", 1, 250000, true, 1, 250000},
        {"nothing known", "HTTP/1.1 200 OK\r\n\r\n", 1, 0, true, 1, 0},
    };
    for (const Caso& c : casos) {
        const Retomada::Inicio r = Retomada::Responder(c.cabecalho, c.posicao, c.total);
        EXPECT_EQ(r.Aceita, c.aceita) << c.nome;
        EXPECT_EQ(r.Posicao, c.inicio) << c.nome;
        EXPECT_EQ(r.Total, c.totalFinal) << c.nome;
    }
}

TEST(Destino, NomesQueSaemDaPastaSaoRecusados)
{
    struct Caso {
        const char* linha;
        bool extra;
        const char* arquivo; // "" refused
    } casos[] = {
        {"0Super Teste=TAM|1|CRC|1|IMG||URL|/r/a.zip|DOS|steste|", false, "steste.zip"},
        {"0Jogo=TAM|1|URL|/r/a.zip|DOS|../x|", false, ""},
        {"0Jogo=TAM|1|URL|/r/a.zip|DOS|/etc/x|", false, ""},
        {"0Jogo=TAM|1|URL|/r/a.zip|DOS|..|", false, ""},
        {"0Jogo=TAM|1|URL|/r/a.zip|DOS|C:x|", false, ""},
        {"0Jogo=TAM|1|URL|/r/a.zip|DOS|a\\b|", false, ""},
        {"0Jogo=TAM|1|URL|/r/a.zip|DOS|a\tb|", false, ""},
        {"0Jogo=TAM|1|URL|/r/a.zip|DOS||", false, ""},
        {"0Jogo=TAM|1|URL|/r/a.zip|", false, ""},
        {"0Jogo=TAM|1|URL|/r/a.zip|DOS|a=b|", false, ""}, // would break its database record
        {"0Ti|tulo=TAM|1|URL|/r/a.zip|DOS|ab|", false, ""},
        {"http://srv1/roms/Mega_Teste.zip@http://srv1/", true, "Mega Teste.zip"},
        {"http://srv1/roms/..@http://srv1/", true, ""},
        {"http://srv1/roms/@http://srv1/", true, ""},
        {"http://srv1/roms/??@http://srv1/", true, ""}, // "?" becomes "."
        {"http://srv1/roms/a%2F..@http://srv1/", true, "a%2F.."},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(fetch::Destino::ArquivoJogo(QString::fromUtf8(c.linha), c.extra), QString::fromUtf8(c.arquivo)) << c.linha;

    EXPECT_EQ(fetch::Destino::ArquivoFigura(QStringLiteral("E Agora...")), QStringLiteral("E Agora....gif"));
    for (const char* titulo : {"../../x", "a/b", "", "..", "C:x", "x\ny"})
        EXPECT_TRUE(fetch::Destino::ArquivoFigura(QString::fromUtf8(titulo)).isEmpty()) << titulo;
}

TEST(TextoProgresso, NumerosEmPortugues)
{
    const QString total = QStringLiteral("%1 de %2");
    const QString taxa = QStringLiteral("%1 - %2/s");
    const std::tuple<qint64, qint64, double, const char*> casos[] = {
        {3355443, 12582912, 1468006.4, "3,2 MB de 12,0 MB - 1,4 MB/s"},
        {512, 0, -1, "512 B"},
        {999, 2048, -1, "999 B de 2,0 KB"},
        {1023, 1024000, 100, "1,0 KB de 1,0 MB - 100 B/s"}, // never four digits in a unit
        {1048575, 1073741824, 0, "1,0 MB de 1,0 GB - 0 B/s"},
    };
    for (const auto& [recebidos, tot, bps, esperado] : casos)
        EXPECT_EQ(fetch::TextoProgresso::Texto(recebidos, tot, bps, total, taxa), QString::fromUtf8(esperado)) << esperado;
    EXPECT_EQ(fetch::TextoProgresso::Texto(1, 2, -1, QStringLiteral("%1 of %2"), taxa), QStringLiteral("1 B of 2 B"))
        << "the templates come translated";
}

} // namespace
