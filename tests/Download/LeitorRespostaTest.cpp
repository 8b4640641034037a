/*
 * Checks fetch::LeitorResposta, which reads an HTTP answer. Its static helpers judge the status
 * line and pull the body's length and first position from the header. Its incremental reader takes
 * bytes in pieces through Alimentar, hands back only body bytes, and reports through flags whether
 * the header is ready, or the answer was refused as invalid, cut short or ended. Ler feeds a list
 * of pieces to one fresh reader and snapshots those flags into a Leitura, so each case compares
 * one whole result. The cut tests build their pieces with ServidorRoteirizado, the same helper the
 * download tests use for their server.
 */
#include <gtest/gtest.h>

#include "Download/LeitorResposta.h"
#include "ServidorRoteirizado.h"

namespace {

using fetch::LeitorResposta;

TEST(LeitorResposta, FirstDataOk)
{
    // Expected codes: 1 for a 200 or 206 status line, whatever the letter case of HTTP and with or
    // without reason text. 2 for a 416, and for a 302 whose Content-Length is exactly 0 in any
    // field spelling. 0 for everything else: a 302 with a body or a length written 0123, a 403,
    // 404 or 500, a malformed code, or a missing status line.
    const std::pair<const char*, int> casos[] = {
        {"HTTP/1.1 200 OK\r\n\r\n", 1},
        {"http/1.0 206 Partial Content\r\n\r\n", 1},
        {"HTTP/1.1 200\r\nContent-Length: 5\r\n\r\n", 1}, // no reason text
        {"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n", 0},
        {"HTTP/1.1 403 Forbidden\r\n\r\n", 0},
        {"HTTP/1.1 416 Range Not Satisfiable\r\n\r\n", 2},
        {"HTTP/1.1 302 Found\r\nContent-Length: 0\r\n\r\n", 2},
        {"HTTP/1.1 302 Found\r\nContent-Length: 12\r\n\r\n", 0},
        {"HTTP/1.1 302 Found\r\ncontent-length:0\r\n\r\n", 2},
        {"HTTP/1.1 302 Found\r\nContent-Length: 0123\r\n\r\n", 0},
        {"HTTP/1.1 500 Erro\r\n\r\n", 0},
        {"HTTP/1.1  200 OK\r\n\r\n", 0}, // two blanks: no code between them
        {"HTTP/1.1 2OO OK\r\n\r\n", 0},
        {"200 OK\r\n\r\n", 0},
        {"", 0},
    };
    for (const auto& [dados, r] : casos)
        EXPECT_EQ(LeitorResposta::FirstDataOk(dados), r) << dados;
}

TEST(LeitorResposta, TamanhoEInicioDoConteudo)
{
    // Blanks inside the Content-Length digits are skipped, giving 150000; InicioConteudo answers
    // the range's first position plus one, so "bytes 100000-..." gives 100001.
    const QByteArray resposta = "HTTP/1.1 206 Partial Content\r\ncontent-range: bytes 100000-249999/250000\r\n"
                                "Content-Length:  150 000\r\n\r\n";
    EXPECT_EQ(LeitorResposta::TamanhoConteudo(resposta), 150000);
    EXPECT_EQ(LeitorResposta::InicioConteudo(resposta), 100001);
    // Each row is a header, the expected length and the expected first position; 0 and 1 are what
    // the helpers give when the field is absent or unreadable. 9223372036854775806 plus one is
    // exactly the largest qint64, so it is accepted, while ...807 plus one would not fit and falls
    // back to 1.
    const std::tuple<const char*, qint64, qint64> casos[] = {
        {"HTTP/1.1 200 OK\r\n\r\n", 0, 1},
        {"HTTP/1.1 200 OK\r\nContent-Length: abc\r\nContent-Range: bytes x-y/z\r\n\r\n", 0, 1},
        {"HTTP/1.1 200 OK\r\nContent-Length: 3000000000\r\n\r\n", 3000000000LL, 1}, // past 32 bits
        {"HTTP/1.1 200 OK\r\nContent-Length: -4\r\nContent-Range: bytes 7\r\n\r\n", 0, 1},
        // The first position after the last 64-bit number would overflow.
        {"HTTP/1.1 206 OK\r\nContent-Range: bytes 9223372036854775807-9223372036854775807/*\r\n\r\n", 0, 1},
        {"HTTP/1.1 206 OK\r\nContent-Range: bytes 9223372036854775806-9223372036854775806/*\r\n\r\n", 0,
         9223372036854775807LL},
        {"HTTP/1.1 206 OK\r\nContent-Range: bytes 99999999999999999999-99999999999999999999/*\r\n\r\n", 0, 1},
        // Field names in any letter case, blanks and tabs anywhere around the parts.
        {"HTTP/1.1 206 OK\r\nCONTENT-LENGTH:\t7\r\ncontent-range:bytes 5-11/12\r\n\r\n", 7, 6},
        {"HTTP/1.1 206 OK\r\nContent-Length :7 \r\nContent-Range : \tbYtEs\t5 - 11 / * \r\n\r\n", 7, 6},
        // Only at the start of a header line: never inside another field's value, nor in the body.
        {"HTTP/1.1 206 OK\r\nX-A: Content-Length: 7\r\nX-B: Content-Range: bytes 5-11/12\r\n\r\n", 0, 1},
        {"HTTP/1.1 206 OK\r\nX-A: a\r\n Content-Length: 7\r\n\r\n", 0, 1}, // a continued value
        {"HTTP/1.1 200 OK\r\n\r\nContent-Length: 7\r\nContent-Range: bytes 5-11/12\r\n\r\n", 0, 1},
        {"HTTP/1.1 206 OK\r\nContent-Length-X: 7\r\nContent-Ranges: bytes 5-11/12\r\n\r\n", 0, 1},
        // Not a range: the first position stays unknown.
        {"HTTP/1.1 206 OK\r\nContent-Range: bytes 5-11\r\n\r\n", 0, 1},
        {"HTTP/1.1 206 OK\r\nContent-Range: bytes -5-11/12\r\n\r\n", 0, 1},
        {"HTTP/1.1 206 OK\r\nContent-Range: bytes 5-11/12 junk\r\n\r\n", 0, 1},
        {"HTTP/1.1 206 OK\r\nContent-Range: bytes 11-5/12\r\n\r\n", 0, 1},
    };
    for (const auto& [dados, tamanho, inicio] : casos) {
        EXPECT_EQ(LeitorResposta::TamanhoConteudo(dados), tamanho) << dados;
        EXPECT_EQ(LeitorResposta::InicioConteudo(dados), inicio) << dados;
    }
}

// State of one reader after all its pieces: the header it kept, the body bytes Alimentar returned,
// and its four flags.
struct Leitura {
    QByteArray cabecalho;
    QByteArray corpo;
    bool pronto = false;
    bool invalido = false;
    bool interrompido = false;
    bool terminado = false;
};

// Feeds the pieces in order to a single fresh reader and appends whatever body each call returns,
// so answers cut in different places can be compared directly.
Leitura Ler(const QList<QByteArray>& pedacos)
{
    LeitorResposta l;
    Leitura r;
    for (const QByteArray& p : pedacos)
        r.corpo += l.Alimentar(p);
    r.cabecalho = l.Cabecalho();
    r.pronto = l.CabecalhoPronto();
    r.invalido = l.Invalido();
    r.interrompido = l.Interrompido();
    r.terminado = l.Terminado();
    return r;
}

TEST(LeitorResposta, QualquerCorteDaoOMesmoCabecalhoECorpo)
{
    // The body itself holds blank lines, so the header must end at the first CR LF CR LF and no
    // later one.
    const QByteArray corpo = "1A|\r\n\r\nbody with a blank line\r\n\r\ninside";
    const QByteArray cabecalhoIdentidade = "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(corpo.size()) + "\r\n\r\n";
    const QByteArray cabecalhoFragmentos = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    // Each pair is the header the reader must keep and the full answer; the second sends the same
    // body in the chunked form Fragmentado builds.
    const std::pair<QByteArray, QByteArray> respostas[] = {
        {cabecalhoIdentidade, cabecalhoIdentidade + corpo},
        {cabecalhoFragmentos, cabecalhoFragmentos + ServidorRoteirizado::Fragmentado(corpo, {3, 4, 20})},
    };
    for (const auto& [cabecalho, resposta] : respostas) {
        // Every single cut, every pair of cuts, and one byte at a time.
        for (qsizetype a = 0; a <= resposta.size(); ++a) {
            // b starts at a and moves in steps of 7, so an empty middle piece (a == b) and cuts at
            // the very start and end are among the cases.
            for (qsizetype b = a; b <= resposta.size(); b += 7) {
                const Leitura r = Ler(ServidorRoteirizado::Cortar(resposta, {a, b}));
                ASSERT_EQ(r.cabecalho, cabecalho) << a << " " << b;
                ASSERT_EQ(r.corpo, corpo) << a << " " << b;
                ASSERT_FALSE(r.interrompido) << a << " " << b;
                ASSERT_TRUE(r.terminado) << a << " " << b;
            }
        }
        // Cutting after every byte hands the reader one byte per call.
        QList<qsizetype> todos;
        for (qsizetype i = 1; i < resposta.size(); ++i)
            todos.append(i);
        EXPECT_EQ(Ler(ServidorRoteirizado::Cortar(resposta, todos)).corpo, corpo);
    }
}

TEST(LeitorResposta, FinsEFalhas)
{
    const QByteArray fragmentos = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    struct Caso {
        const char* nome;
        QByteArray resposta;
        QByteArray corpo;
        bool invalido;
        bool interrompido;
        bool terminado;
    } casos[] = {
        {"header not finished", "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n", "", false, false, false},
        {"body past its length is dropped", "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabcdef", "abc", false, false, true},
        {"empty body", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", "", false, false, true},
        {"body short of its length", "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nabc", "abc", false, true, false},
        {"no length: ends with the connection", "HTTP/1.0 200 OK\r\n\r\nabc", "abc", false, false, false},
        {"chunks cut short", fragmentos + "5\r\nabc", "abc", false, true, false},
        {"no final chunk", fragmentos + "3\r\nabc\r\n", "abc", false, true, false},
        {"chunk size not hexadecimal", fragmentos + "zz\r\nabc\r\n", "", true, true, false},
        {"chunk without its CR LF", fragmentos + "3\r\nabcX\r\n0\r\n\r\n", "abc", true, true, false},
        {"final chunk, trailers still coming", fragmentos + "3\r\nabc\r\n0\r\n", "abc", false, false, false},
        {"chunked in another spelling", "HTTP/1.1 200 OK\r\ntransfer-encoding\t:\tCHUNKED\r\n\r\n3\r\nabc\r\n0\r\n\r\n",
         "abc", false, false, true},
        {"chunked on a later line", "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n\r\n"
                                    "3\r\nabc\r\n0\r\n\r\n", "abc", false, false, true},
        {"chunked only inside another value", "HTTP/1.1 200 OK\r\nX-A: Transfer-Encoding: chunked\r\nContent-Length: 3\r\n\r\nabcdef",
         "abc", false, false, true},
        {"length in another spelling", "HTTP/1.1 200 OK\r\ncontent-length:\t3\r\n\r\nabcdef", "abc", false, false, true},
    };
    for (const Caso& c : casos) {
        const Leitura r = Ler({c.resposta});
        EXPECT_EQ(r.corpo, c.corpo) << c.nome;
        EXPECT_EQ(r.invalido, c.invalido) << c.nome;
        EXPECT_EQ(r.interrompido, c.interrompido) << c.nome;
        EXPECT_EQ(r.terminado, c.terminado) << c.nome;
    }

    // A header that never ends is refused once it has grown past the limit.
    LeitorResposta l;
    l.Alimentar("HTTP/1.1 200 OK\r\n");
    EXPECT_FALSE(l.Invalido());
    // Together with the status line, this passes kCabecalhoMaximo bytes with no blank line.
    l.Alimentar(QByteArray(LeitorResposta::kCabecalhoMaximo, 'x'));
    EXPECT_TRUE(l.Invalido());
    EXPECT_FALSE(l.CabecalhoPronto());
    // Once invalid, the reader yields nothing more, even when a proper end of header follows.
    EXPECT_TRUE(l.Alimentar("\r\n\r\nbody").isEmpty());
    // Reiniciar clears the refusal, so the same reader parses a new answer from the start.
    l.Reiniciar();
    EXPECT_EQ(l.Alimentar("HTTP/1.1 200 OK\r\n\r\nbody"), "body");
}

} // namespace
