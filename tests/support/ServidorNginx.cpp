/*
 * Runs a test nginx through the server/serve program named by VARTONEX_SERVE, keeping its state in
 * the QTemporaryDir m_estado. Iniciar turns Opcoes into arguments, runs "serve start", takes the
 * port from the last output line and the master's pid from nginx.pid; Parar runs "serve stop" and
 * checks through Ativo that the pid is gone. Url and LogAcesso use the port, the https flag and
 * the state folder of the last start.
 */
#include "ServidorNginx.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {

// VARTONEX_NGINX, when set, replaces the default path.
QString Nginx()
{
    const QString escolhido = qEnvironmentVariable("VARTONEX_NGINX");
    return escolhido.isEmpty() ? QStringLiteral("/usr/sbin/nginx") : escolhido;
}

} // namespace

ServidorNginx::ServidorNginx() = default;

ServidorNginx::~ServidorNginx()
{
    // m_pid stays 0 until an Iniciar succeeds, so an object never started runs no serve stop.
    if (m_pid != 0)
        Parar();
}

QString ServidorNginx::MotivoIndisponivel()
{
    const QString nginx = Nginx();
    if (!QFileInfo(nginx).isExecutable())
        return QStringLiteral("nginx is not installed at %1 (scripts/setup installs nginx-light)").arg(nginx);
    QProcess versao;
    versao.start(nginx, {QStringLiteral("-v")});
    // Running "-v" within 10 seconds with exit code 0 shows the binary can start, beyond being
    // executable.
    if (!versao.waitForFinished(10000) || versao.exitStatus() != QProcess::NormalExit || versao.exitCode() != 0)
        return QStringLiteral("%1 -v does not run: %2").arg(nginx, QString::fromLocal8Bit(versao.readAllStandardError()));
    return QString();
}

bool ServidorNginx::Serve(const QStringList& Argumentos, QString& Saida)
{
    QProcess serve;
    serve.start(QStringLiteral(VARTONEX_SERVE), Argumentos);
    // On the 60-second timeout the process is killed and then reaped with a second wait before
    // reporting.
    if (!serve.waitForFinished(60000)) {
        serve.kill();
        serve.waitForFinished();
        m_erro = QStringLiteral("server/serve %1 did not finish").arg(Argumentos.join(QLatin1Char(' ')));
        return false;
    }
    Saida = QString::fromLocal8Bit(serve.readAllStandardOutput()).trimmed();
    // m_erro is overwritten with stderr even on success, so a later message can append it.
    m_erro = QString::fromLocal8Bit(serve.readAllStandardError()).trimmed();
    return serve.exitStatus() == QProcess::NormalExit && serve.exitCode() == 0;
}

quint16 ServidorNginx::Iniciar(const QString& Raiz, qint64 BytesPorSegundo, quint16 Porta)
{
    Opcoes opcoes;
    opcoes.BytesPorSegundo = BytesPorSegundo;
    opcoes.Porta = Porta;
    return Iniciar(Raiz, opcoes);
}

quint16 ServidorNginx::Iniciar(const QString& Raiz, const Opcoes& Opcoes)
{
    const qint64 BytesPorSegundo = Opcoes.BytesPorSegundo;
    const quint16 Porta = Opcoes.Porta;
    m_erro.clear();
    if (!m_estado.isValid()) {
        m_erro = QStringLiteral("no temporary folder for nginx's state");
        return 0;
    }
    QStringList argumentos{QStringLiteral("start"), Raiz, QStringLiteral("--state"), m_estado.path(),
                           QStringLiteral("--port"), QString::number(Porta)};
    if (BytesPorSegundo > 0)
        argumentos << QStringLiteral("--rate") << QString::number(BytesPorSegundo);
    // The flag is kept for Url, which must then give https and a host name.
    m_https = !Opcoes.Certificado.isEmpty();
    if (m_https)
        argumentos << QStringLiteral("--tls") << Opcoes.Certificado << Opcoes.Chave;
    if (Opcoes.Redirecionamentos)
        argumentos << QStringLiteral("--redirects");
    if (!Opcoes.DestinoHttps.isEmpty())
        argumentos << QStringLiteral("--https-target") << Opcoes.DestinoHttps;
    QString saida;
    if (!Serve(argumentos, saida))
        return 0;
    bool ok = false;
    // The port is the last output line, so "starting\n8080" gives 8080; it must be a number from 1
    // to 65535 and the pid file must be readable.
    const uint porta = saida.section(QLatin1Char('\n'), -1).toUInt(&ok);
    QFile pid(m_estado.filePath(QStringLiteral("nginx.pid")));
    if (!ok || porta == 0 || porta > 65535 || !pid.open(QIODevice::ReadOnly)) {
        // m_erro here still holds serve's stderr from Serve.
        m_erro = QStringLiteral("server/serve printed no port: %1 %2").arg(saida, m_erro);
        return 0;
    }
    m_pid = pid.readAll().trimmed().toLongLong();
    m_porta = quint16(porta);
    return m_porta;
}

bool ServidorNginx::Parar()
{
    QString saida;
    const bool ok = Serve({QStringLiteral("stop"), QStringLiteral("--state"), m_estado.path()}, saida);
    // True only when serve stop succeeds and Ativo no longer finds the process.
    return ok && !Ativo();
}

bool ServidorNginx::Ativo() const
{
    if (m_pid <= 0)
        return false;
    // A zombie is gone: where the init process does not reap, a stopped nginx stays one.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(m_pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray linha = stat.readAll();
    const qsizetype fim = linha.lastIndexOf(')');
    // The command name in parentheses may itself hold ')', so the last one is taken; the state
    // letter sits two bytes later, as in "1234 (nginx) Z ...", where Z makes it count as gone.
    return fim >= 0 && fim + 2 < linha.size() && linha.at(fim + 2) != 'Z';
}

QString ServidorNginx::Url(const QString& Caminho) const
{
    // A certificate names a host, not an address.
    return (m_https ? QStringLiteral("https://localhost:%1%2") : QStringLiteral("http://127.0.0.1:%1%2")).arg(m_porta).arg(Caminho);
}

QString ServidorNginx::LogAcesso() const
{
    // Empty text until nginx has written the log.
    QFile log(m_estado.filePath(QStringLiteral("logs/access.log")));
    return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString();
}
