/*
 * These tests check the pure pieces of resuming and storing a download. Retomada::Planejar turns
 * the size of the ".tmp" file and the list's total into a Range header, a 1-based write position
 * and a possible order to delete the file. Retomada::Responder then checks the server's status and
 * Content-Range against that position, and gives the start and totals to use, or refuses. Destino
 * derives the ROM and picture file names from list lines and titles, rejecting any name that could
 * leave its folder or not fit. TextoProgresso formats byte counts in the Portuguese style, and
 * ErroGravacao maps a failed write's errno to a message.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cerrno>

#include "Download/Destino.h"
#include "Download/ErroGravacao.h"
#include "Download/Retomada.h"
#include "Download/TextoProgresso.h"
#include "ListaJogos.h"

namespace {

using fetch::Retomada;

TEST(Retomada, Planejar)
{
    // temporario is the size in bytes of the ".tmp" file, total is the size from the list (0 when
    // unknown), and extra marks a game from an extra list. The remaining fields are the expected
    // plan.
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
        // A fresh download still knows the size it must reach.
        {"no temporary file", 0, 250000, false, "", 1, 250000, false},
        {"resume", 100000, 250000, false, "\r\nRange: bytes=100000-250000", 100001, 250000, false},
        {"one byte missing", 249999, 250000, false, "\r\nRange: bytes=249999-250000", 250000, 250000, false},
        {"as long as the total", 250000, 250000, false, "\r\nRange: bytes=0-250000", 1, 250000, true},
        {"longer than the total", 300000, 250000, false, "\r\nRange: bytes=0-250000", 1, 250000, true},
        {"extra list: open end, never -0", 1000, 0, true, "\r\nRange: bytes=1000-", 1001, 0, false},
        {"extra list without a temporary file", 0, 0, true, "", 1, 0, false},
        {"list total that is no size", 1000, 0, false, "\r\nRange: bytes=1000-", 1001, 0, false},
    };
    for (const Caso& c : casos) {
        // Posicao is 1-based, one past the bytes already held. For example, 100000 held bytes give
        // Posicao 100001 and "bytes=100000-250000". A file already as long as the total or longer
        // restarts at bytes=0, and it is to be deleted. With no known total the range stays open,
        // as in "bytes=1000-".
        const Retomada::Pedido p = Retomada::Planejar(c.temporario, c.total, c.extra);
        EXPECT_EQ(p.Faixa, QString::fromLatin1(c.faixa)) << c.nome;
        EXPECT_EQ(p.Posicao, c.posicao) << c.nome;
        EXPECT_EQ(p.Total, c.totalPedido) << c.nome;
        EXPECT_EQ(p.ApagarTemporario, c.apagar) << c.nome;
    }
}

TEST(Retomada, Responder)
{
    // This builds a 206 header with one caller-given line, always with Content-Length 150000, so
    // only that line varies between cases.
    const auto p206 = [](const char* faixa) {
        return QByteArray("HTTP/1.1 206 Partial Content\r\n") + faixa + "\r\nContent-Length: 150000\r\n\r\n";
    };
    // inicio, totalFinal and anunciado are the expected Posicao, Total and Anunciado of the
    // result; they are checked only when aceita is true.
    struct Caso {
        const char* nome;
        QByteArray cabecalho;
        qint64 posicao; // where the request expected the data
        qint64 total;   // the list's size, 0 for an extra-list game
        bool aceita;
        qint64 inicio;
        qint64 totalFinal;
        qint64 anunciado;
    } casos[] = {
        {"206 continues", p206("Content-Range: bytes 100000-249999/250000"), 100001, 250000, true, 100001, 250000, 250000},
        // Content-Range as HTTP allows it to be spelt: each must continue at 100,001, never rewrite from 1.
        {"no blank after the colon", p206("Content-Range:bytes 100000-249999/250000"), 100001, 250000, true, 100001, 250000, 250000},
        {"two blanks", p206("Content-Range:  bytes  100000-249999/250000"), 100001, 250000, true, 100001, 250000, 250000},
        {"tabs everywhere", p206("Content-Range\t:\tBytes\t100000\t-\t249999\t/\t250000\t"), 100001, 250000, true, 100001,
         250000, 250000},
        {"letter case", p206("CONTENT-RANGE: BYTES 100000-249999/250000"), 100001, 250000, true, 100001, 250000, 250000},
        {"blank before the colon", p206("content-range : bytes 100000-249999/250000"), 100001, 250000, true, 100001, 250000,
         250000},
        {"total not known", p206("Content-Range: bytes 100000-249999/*"), 100001, 250000, true, 100001, 250000, 250000},
        // Refused: the ".tmp" stays as it is, nothing is written over it.
        {"206 without Content-Range", p206("X-Range: bytes 100000-249999/250000"), 100001, 250000, false, 1, 0, 0},
        {"Content-Range inside another field", p206("X-Nota: Content-Range: bytes 100000-249999/250000"), 100001, 250000,
         false, 1, 0, 0},
        {"another unit", p206("Content-Range: items 100000-249999/250000"), 100001, 250000, false, 1, 0, 0},
        {"no range, only a total", p206("Content-Range: bytes */250000"), 100001, 250000, false, 1, 0, 0},
        {"end before start", p206("Content-Range: bytes 100000-99999/250000"), 100001, 250000, false, 1, 0, 0},
        {"end past the total", p206("Content-Range: bytes 100000-249999/200000"), 100001, 250000, false, 1, 0, 0},
        {"not a number", p206("Content-Range: bytes 1e5-249999/250000"), 100001, 250000, false, 1, 0, 0},
        {"206 earlier than asked", "HTTP/1.1 206 Partial\r\nContent-Range: bytes 500-999/1000\r\nContent-Length: 500\r\n\r\n",
         801, 1000, false, 1, 0, 0},
        {"206 past what is held", "HTTP/1.1 206 Partial\r\nContent-Range: bytes 900-999/1000\r\nContent-Length: 100\r\n\r\n",
         801, 1000, false, 1, 0, 0},
        {"206 to a request without a range", p206("Content-Range: bytes 100000-249999/250000"), 1, 250000, false, 1, 0, 0},
        {"206 from the start", "HTTP/1.1 206 Partial\r\nContent-Range: bytes 0-249999/250000\r\nContent-Length: 250000\r\n\r\n",
         1, 250000, true, 1, 250000, 250000},
        // Only a 200 restarts the file; a main-list game still has to reach its list size.
        {"200 to a range restarts", "HTTP/1.1 200 OK\r\nContent-Length: 180000\r\n\r\n", 100001, 250000, true, 1, 250000,
         180000},
        {"200, length in another spelling", "HTTP/1.1 200 OK\r\ncontent-length\t:\t180000\r\n\r\n", 1, 0, true, 1, 180000,
         180000},
        {"extra list: total from the range", "HTTP/1.1 206 P\r\nContent-Range: bytes 1000-1999/2000\r\nContent-Length: 1000\r\n\r\n",
         1001, 0, true, 1001, 2000, 2000},
        {"extra list: range without total, length", "HTTP/1.1 206 P\r\nContent-Range: bytes 1000-1999/*\r\nContent-Length: 1000\r\n\r\n",
         1001, 0, true, 1001, 2000, 2000},
        {"chunked 200 keeps the list's total", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n", 1, 250000, true, 1,
         250000, 0},
        {"nothing known", "HTTP/1.1 200 OK\r\n\r\n", 1, 0, true, 1, 0, 0},
        {"not 200 nor 206", "HTTP/1.1 404 Not Found\r\nContent-Length: 10\r\n\r\n", 1, 250000, false, 1, 0, 0},
    };
    for (const Caso& c : casos) {
        // A 206 is accepted only when its first byte equals posicao − 1, its end is not before its
        // start, and its end is inside a known total. For example, "bytes 100000-249999/250000"
        // with posicao 100001 continues at 100001. With posicao 801, a start of 500 or of 900 is
        // refused. When the total is "*" and the list gives none, it becomes start +
        // Content-Length: 1000 + 1000 = 2000.
        const Retomada::Inicio r = Retomada::Responder(c.cabecalho, c.posicao, c.total);
        EXPECT_EQ(r.Aceita, c.aceita) << c.nome;
        // A refused reply only has its Aceita checked, since the other fields must not be used.
        if (!c.aceita)
            continue;
        EXPECT_EQ(r.Posicao, c.inicio) << c.nome;
        EXPECT_EQ(r.Total, c.totalFinal) << c.nome;
        // A 200 always restarts at 1. A main-list game keeps the list's total even when the server
        // announces 180000 or nothing (chunked).
        EXPECT_EQ(r.Anunciado, c.anunciado) << c.nome;
    }
}

TEST(Destino, NomesQueSaemDaPastaSaoRecusados)
{
    struct Caso {
        const char* linha;
        bool extra;
        // Main-list lines give the DOS field plus ".zip". An extra-list line is "address@address",
        // and its name is the last path segment with "_" turned into blanks, as in "Mega_Teste"
        // becoming "Mega Teste". A literal "%2F" is not decoded, so it stays harmless.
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
    // Names that fill a folder entry with the ".tmp" written first (255 bytes), and one byte more.
    const auto linha = [](qsizetype n) { return QStringLiteral("0Jogo=TAM|1|URL|/r/a.zip|DOS|%1|").arg(QString(n, u'd')); };
    // 247 characters plus ".zip" make 251, and with ".tmp" added this gives exactly 255 bytes; 248
    // characters would overflow, so the name is refused.
    EXPECT_EQ(fetch::Destino::ArquivoJogo(linha(247), false), QString(247, u'd') + QStringLiteral(".zip"));
    EXPECT_EQ(fetch::Destino::ArquivoJogo(linha(248), false), QString());
    const auto extra = [](qsizetype n) { return QStringLiteral("http://srv1/roms/%1@http://srv1/").arg(QString(n, u'e')); };
    // An extra-list name gets no ".zip", so 251 characters plus ".tmp" already reach 255 bytes.
    EXPECT_EQ(fetch::Destino::ArquivoJogo(extra(251), true), QString(251, u'e'));
    EXPECT_EQ(fetch::Destino::ArquivoJogo(extra(252), true), QString());

    EXPECT_EQ(fetch::Destino::ArquivoFigura(QStringLiteral("E Agora...")), QStringLiteral("E Agora....gif"));
    // Titles as a hostile list gives them: a game whose title cannot name its picture is not offered.
    const QString longo = QString(251, QLatin1Char('a')); // 251 + ".gif" = 255 bytes
    // 125 characters × 2 bytes + 1 = 251 bytes, so it is the same byte limit as longo and is
    // reached with fewer characters.
    const QString acentos = QString(125, QChar(0xE9)) + QLatin1Char('a'); // 2 bytes each in UTF-8
    // Refused titles contain a path separator, a drive prefix, ".", "..", are empty, or hold a C0
    // control, DEL or a C1 control (0x80–0x9F). 0xA0 is printable, so it passes.
    const std::pair<QString, bool> titulos[] = {
        {QStringLiteral("Super Teste"), true},
        {QStringLiteral("E Agora..."), true},
        {QStringLiteral("Ação: Três (1994)"), true},
        {longo, true},
        {acentos, true},
        {longo + QLatin1Char('a'), false},
        {acentos + QLatin1Char('a'), false},
        {QStringLiteral("../../x"), false},
        {QStringLiteral("a/b"), false},
        {QStringLiteral("a\\b"), false},
        {QStringLiteral(""), false},
        {QStringLiteral("."), false},
        {QStringLiteral(".."), false},
        {QStringLiteral("C:x"), false},
        {QStringLiteral("c:\\x"), false},
        {QStringLiteral("x\ny"), false},
        {QStringLiteral("x\ry"), false},
        {QStringLiteral("x\ty"), false},
        {QString(QChar(0)) + QLatin1Char('x'), false},
        {QStringLiteral("x") + QChar(0x7F), false},
        {QStringLiteral("x") + QChar(0x85), false}, // C1 next line
        {QStringLiteral("x") + QChar(0x9F), false},
        {QStringLiteral("x") + QChar(0xA0), true},
    };
    for (const auto& [titulo, aceito] : titulos) {
        EXPECT_EQ(fetch::Destino::TituloAceito(titulo), aceito) << titulo.toStdString();
        // ArquivoFigura returns empty exactly when TituloAceito refuses, so one check covers both.
        EXPECT_EQ(fetch::Destino::ArquivoFigura(titulo).isEmpty(), !aceito) << titulo.toStdString();
    }
    // A line without "=" and an empty line have an empty title.
    for (const char* linha : {"0Jogo sem igual", ""})
        EXPECT_FALSE(fetch::Destino::TituloAceito(ListaJogos::PegaCampo(QString::fromUtf8(linha), ListaJogos::Nome))) << linha;

    // Random titles built from the characters that matter: every accepted one names a file right in
    // the pictures folder, and creating it there works.
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString imgs = pasta.path() + QLatin1Char('/');
    const char16_t alfabeto[] = {u'a', u'.', u'/', u'\\', u':', u'C', u' ', 0, 0x1F, 0x7F, 0x85, 0xE9, 0x2028};
    // The fixed seed makes the 3000 titles the same on every run.
    QRandomGenerator sorteio(21);
    for (int n = 0; n < 3000; ++n) {
        QString titulo;
        // bounded(6) gives 0 to 5, and the loop runs i + 1 times, so each title has 1 to 6
        // characters.
        for (int i = int(sorteio.bounded(6)); i >= 0; --i)
            titulo += QChar(alfabeto[sorteio.bounded(int(std::size(alfabeto)))]);
        if (!fetch::Destino::TituloAceito(titulo))
            continue;
        const QFileInfo figura(imgs + fetch::Destino::ArquivoFigura(titulo));
        // The created file's folder must be the temporary folder itself, so no accepted title
        // reaches a parent or a subfolder.
        EXPECT_EQ(figura.absolutePath(), QFileInfo(pasta.path()).absoluteFilePath()) << titulo.toStdString();
        QFile f(figura.absoluteFilePath());
        EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << titulo.toStdString();
        // Removing the file lets a later random title with the same name be created anew.
        f.remove();
    }
}

TEST(TextoProgresso, NumerosEmPortugues)
{
    const QString total = QStringLiteral("%1 de %2");
    const QString taxa = QStringLiteral("%1 - %2/s");
    // Units step by 1024 and one decimal is shown with a comma. For example, 3355443 / 1048576 ≈
    // 3.2 gives "3,2 MB". A rate of −1 omits the rate, and a total of 0 omits "de". 1023 B is
    // shown as "1,0 KB" rather than as four digits.
    const std::tuple<qint64, qint64, double, const char*> casos[] = {
        {3355443, 12582912, 1468006.4, "3,2 MB de 12,0 MB - 1,4 MB/s"},
        {512, 0, -1, "512 B"},
        {999, 2048, -1, "999 B de 2,0 KB"},
        {1023, 1024000, 100, "1,0 KB de 1,0 MB - 100 B/s"}, // never four digits in a unit
        {1048575, 1073741824, 0, "1,0 MB de 1,0 GB - 0 B/s"},
    };
    for (const auto& [recebidos, tot, bps, esperado] : casos)
        EXPECT_EQ(fetch::TextoProgresso::Texto(recebidos, tot, bps, total, taxa), QString::fromUtf8(esperado)) << esperado;
    // The templates are taken as given, so a translated "%1 of %2" is used unchanged.
    EXPECT_EQ(fetch::TextoProgresso::Texto(1, 2, -1, QStringLiteral("%1 of %2"), taxa), QStringLiteral("1 B of 2 B"))
        << "the templates come translated";
}

} // namespace

namespace {

// A full disk is named to the user; any other failed write keeps the general text.
TEST(ErroGravacao, DiscoCheioEmPortugues)
{
    using fetch::ErroGravacao;
    const QString cheio = QStringLiteral("Não há espaço livre no disco para gravar o arquivo.");
    const QString outro = QStringLiteral("Erro ao gravar o arquivo.");
    // ENOSPC and EDQUOT both mean the disk is full; every other value, 0 included, gets the
    // general text.
    for (const auto& [erro, texto] : std::initializer_list<std::pair<int, QString>>{
             {ENOSPC, cheio}, {EDQUOT, cheio}, {EIO, outro}, {EACCES, outro}, {EBADF, outro}, {0, outro}})
        EXPECT_EQ(ErroGravacao::MensagemDeFalha(erro), texto) << erro;

    // A device that is always full, buffered and not: the failure and its cause are seen.
    for (const QIODevice::OpenMode modo : {QIODevice::WriteOnly | QIODevice::Unbuffered, QIODevice::OpenMode(QIODevice::WriteOnly)}) {
        QFile cheia(QStringLiteral("/dev/full"));
        // The test is skipped where /dev/full cannot be opened.
        if (!cheia.open(modo))
            GTEST_SKIP() << "no /dev/full here";
        int erro = -1;
        EXPECT_FALSE(ErroGravacao::Gravar(cheia, QByteArray(70000, 'x'), erro));
        EXPECT_EQ(ErroGravacao::MensagemDeFalha(erro), cheio);
    }
    // A file open only for reading fails for another reason.
    QTemporaryDir pasta;
    QFile leitura(pasta.filePath(QStringLiteral("a")));
    ASSERT_TRUE(leitura.open(QIODevice::WriteOnly));
    leitura.close();
    // The file is reopened read-only so that the write fails for a reason other than a full disk.
    ASSERT_TRUE(leitura.open(QIODevice::ReadOnly));
    int erro = -1;
    EXPECT_FALSE(ErroGravacao::Gravar(leitura, "x", erro));
    EXPECT_EQ(ErroGravacao::MensagemDeFalha(erro), outro);
    QFile boa(pasta.filePath(QStringLiteral("b")));
    ASSERT_TRUE(boa.open(QIODevice::WriteOnly));
    // A successful write resets erro to 0, even after an earlier failure left a value in it.
    EXPECT_TRUE(ErroGravacao::Gravar(boa, "abc", erro));
    EXPECT_EQ(erro, 0);
}

} // namespace
