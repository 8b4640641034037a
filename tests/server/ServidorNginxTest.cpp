// The private nginx that the demo and the downloader's end-to-end tests download from.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTcpSocket>

#include "ServidorNginx.h"
#include "TempDir.h"

namespace {

// Parsed reply: status code, the header block including the status line but not the blank line
// after it, and the body. estado stays 0 when the connection fails or the status line has no
// second field.
struct Resposta {
    int estado = 0;
    QByteArray cabecalho;
    QByteArray corpo;
};

// Returns the trimmed value of the first header line whose name matches regardless of case, or an
// empty array when there is none. A test expecting "" therefore also passes when the header is
// missing. Splitting on '\n' leaves a '\r' on each line, which trimmed() removes. Example:
// "Content-Range: bytes 0-9/10\r" looked up as "content-range" gives "bytes 0-9/10".
QByteArray Campo(const QByteArray& cabecalho, const QByteArray& nome)
{
    for (const QByteArray& linha : cabecalho.split('\n')) {
        if (linha.toLower().startsWith(nome.toLower() + ':'))
            return linha.mid(nome.size() + 1).trimmed();
    }
    return QByteArray();
}

// A request as the downloader writes it, answered to the end.
Resposta Pedir(quint16 porta, const QByteArray& caminho, const QByteArray& intervalo = QByteArray())
{
    QTcpSocket s;
    s.connectToHost(QStringLiteral("127.0.0.1"), porta);
    if (!s.waitForConnected(10000))
        return {};
    // The Range header is added only when intervalo is non-empty, and its text goes after "bytes="
    // unchanged. "Connection: Close" makes the server close once it has answered, so the read loop
    // below ends at the end of the reply.
    QByteArray pedido = "GET " + caminho + " HTTP/1.1\r\nHost: 127.0.0.1";
    if (!intervalo.isEmpty())
        pedido += "\r\nRange: bytes=" + intervalo;
    s.write(pedido + "\r\nConnection: Close\r\n\r\n");
    QByteArray tudo;
    // Stops when the peer closes or no data comes for 10 s. The readAll after the loop picks up
    // bytes still buffered at the close.
    while (s.waitForReadyRead(10000))
        tudo += s.readAll();
    tudo += s.readAll();
    Resposta r;
    const qsizetype fim = tudo.indexOf("\r\n\r\n");
    r.cabecalho = tudo.left(fim);
    // The body starts four bytes past the start of the "\r\n\r\n" that ends the header.
    r.corpo = tudo.mid(fim + 4);
    // The status line runs up to the first '\r'. "HTTP/1.1 206 Partial Content" splits on spaces
    // into fields, and the second field gives 206.
    const QList<QByteArray> statusLine = r.cabecalho.left(r.cabecalho.indexOf('\r')).split(' ');
    r.estado = statusLine.size() > 1 ? statusLine.at(1).toInt() : 0;
    return r;
}

// True only if a TCP connection completes within 5 s. It shows whether anything still listens on
// the port after a stop.
bool Escuta(quint16 porta)
{
    QTcpSocket s;
    s.connectToHost(QStringLiteral("127.0.0.1"), porta);
    return s.waitForConnected(5000);
}

// Each byte depends on its position: the low 8 bits of i*131 + i/256. A body served from the wrong
// offset or with the wrong length therefore differs from the expected slice. Example: i = 1 gives
// 131, and i = 256 gives 33537 & 0xFF = 1.
QByteArray Bytes(qsizetype n)
{
    QByteArray b(n, '\0');
    for (qsizetype i = 0; i < n; ++i)
        b[i] = char((i * 131 + i / 256) & 0xFF);
    return b;
}

class ServidorNginxTest : public ::testing::Test {
protected:
    // Each test is skipped, with the reason as its message, when MotivoIndisponivel returns a
    // non-empty text.
    void SetUp() override
    {
        if (const QString motivo = ServidorNginx::MotivoIndisponivel(); !motivo.isEmpty())
            GTEST_SKIP() << motivo.toStdString();
    }

    // A fresh temporary folder for each test, served as the root that request paths resolve under.
    TempDir raiz;
};

TEST_F(ServidorNginxTest, ServesRangesAsTheDownloaderAsksThem)
{
    const QByteArray jogo = Bytes(250000);
    raiz.write(QStringLiteral("roms/teste.zip"), jogo);
    // The name has non-ASCII letters and a space. It is requested percent-encoded in the table
    // below.
    raiz.write(QStringLiteral("imgs/Ação Total.gif"), "GIF89a-figura");
    ServidorNginx nginx;
    const quint16 porta = nginx.Iniciar(raiz.path());
    ASSERT_NE(porta, 0) << nginx.Erro().toStdString();
    EXPECT_TRUE(nginx.Ativo());
    EXPECT_EQ(nginx.Url(QStringLiteral("/a")), QStringLiteral("http://127.0.0.1:%1/a").arg(porta));

    // Each row holds a path, the Range value (empty for none), the expected status, the expected
    // Content-Range ("" also when absent) and the expected body.
    struct Caso {
        const char* caminho;
        const char* intervalo;
        int estado;
        const char* contentRange;
        QByteArray corpo;
    } casos[] = {
        {"/roms/teste.zip", "", 200, "", jogo},
        // The last value is the file's total, not its last byte: nginx still answers the rest.
        {"/roms/teste.zip", "100000-250000", 206, "bytes 100000-249999/250000", jogo.mid(100000)},
        {"/roms/teste.zip", "0-250000", 206, "bytes 0-249999/250000", jogo},
        {"/roms/teste.zip", "249999-250000", 206, "bytes 249999-249999/250000", jogo.right(1)},
        {"/roms/teste.zip", "250000-250000", 416, "bytes */250000", ""},
        {"/imgs/A%C3%A7%C3%A3o%20Total.gif", "", 200, "", "GIF89a-figura"},
        {"/roms/falta.zip", "", 404, "", ""},
    };
    for (const Caso& c : casos) {
        const Resposta r = Pedir(porta, c.caminho, c.intervalo);
        EXPECT_EQ(r.estado, c.estado) << c.caminho << " " << c.intervalo;
        EXPECT_EQ(Campo(r.cabecalho, "Content-Range"), QByteArray(c.contentRange)) << c.caminho << " " << c.intervalo;
        // Bodies are compared only for 200 and 206; for 404 and 416 just the status and
        // Content-Range are checked.
        if (c.estado != 404 && c.estado != 416) {
            EXPECT_EQ(r.corpo, c.corpo) << c.caminho << " " << c.intervalo;
        }
    }
}

// After Parar, nothing listens on the port, yet Porta() still returns it. Iniciar with that port
// as its third argument must bind the same number again, under a new pid.
TEST_F(ServidorNginxTest, StopsByItsPidAndStartsAgainOnItsPort)
{
    raiz.write(QStringLiteral("a.txt"), "primeiro");
    ServidorNginx nginx;
    const quint16 porta = nginx.Iniciar(raiz.path());
    ASSERT_NE(porta, 0) << nginx.Erro().toStdString();
    const qint64 pid = nginx.Pid();
    ASSERT_GT(pid, 0);

    EXPECT_TRUE(nginx.Parar()) << nginx.Erro().toStdString();
    EXPECT_FALSE(nginx.Ativo());
    EXPECT_FALSE(Escuta(porta));
    EXPECT_EQ(nginx.Porta(), porta);

    // A transfer cut by a stop resumes from a server on the same address.
    raiz.write(QStringLiteral("a.txt"), "segundo");
    // The middle argument is the one the rate-limited test below sets to 64 * 1024; here it is 0.
    ASSERT_EQ(nginx.Iniciar(raiz.path(), 0, porta), porta) << nginx.Erro().toStdString();
    EXPECT_NE(nginx.Pid(), pid);
    EXPECT_EQ(Pedir(porta, "/a.txt").corpo, "segundo");
}

TEST_F(ServidorNginxTest, StopCutsARateLimitedTransfer)
{
    // At 64 KiB a second, 4 MiB would take about 64 s, so the transfer is still running when Parar
    // is called.
    const QByteArray jogo = Bytes(4 * 1024 * 1024);
    raiz.write(QStringLiteral("grande.zip"), jogo);
    ServidorNginx nginx;
    const quint16 porta = nginx.Iniciar(raiz.path(), 64 * 1024);
    ASSERT_NE(porta, 0) << nginx.Erro().toStdString();

    QTcpSocket s;
    s.connectToHost(QStringLiteral("127.0.0.1"), porta);
    ASSERT_TRUE(s.waitForConnected(10000));
    s.write("GET /grande.zip HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: Close\r\n\r\n");
    // Waits for the first data, which must begin with the 200 status line.
    ASSERT_TRUE(s.waitForReadyRead(10000));
    QByteArray recebido = s.readAll();
    EXPECT_TRUE(recebido.startsWith("HTTP/1.1 200"));

    // A graceful stop would wait a minute for this transfer to end; the helper ends it now.
    ASSERT_TRUE(nginx.Parar()) << nginx.Erro().toStdString();
    // Drains whatever arrives until the server closes or 10 s pass. The socket must then be
    // unconnected, holding less than the whole file.
    while (s.waitForReadyRead(10000))
        recebido += s.readAll();
    EXPECT_EQ(s.state(), QAbstractSocket::UnconnectedState);
    EXPECT_LT(recebido.size(), jogo.size());
}

// Each bad argument list must make the serve script exit with status 1 and print the given text on
// standard error.
TEST_F(ServidorNginxTest, ServeScriptRefusesWhatWouldTouchTheSystem)
{
    struct Caso {
        QStringList argumentos;
        const char* mensagem;
    } casos[] = {
        {{"start", raiz.path(), "--port", "80"}, "ports below 1024 belong to the system's services"},
        {{"start", raiz.file("nada")}, "no such folder"},
        {{"start", raiz.path(), "--rate", "rapido"}, "--rate takes bytes a second"},
        {{"start", raiz.path(), "--state", raiz.file("estado$x")}, "cannot quote"},
    };
    for (const Caso& c : casos) {
        QProcess serve;
        // SERVE expands to the script's path as a string literal.
        serve.start(QStringLiteral(SERVE), c.argumentos);
        ASSERT_TRUE(serve.waitForFinished(60000));
        EXPECT_EQ(serve.exitCode(), 1) << qPrintable(c.argumentos.join(' '));
        EXPECT_TRUE(serve.readAllStandardError().contains(c.mensagem)) << qPrintable(c.argumentos.join(' '));
    }
}

} // namespace
