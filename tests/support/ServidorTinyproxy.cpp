/*
 * Runs tinyproxy as a child process in the foreground ("-d") with a configuration written into the
 * QTemporaryDir m_estado. Iniciar stops any earlier run, checks the program exists, takes a free
 * port and lets Tentar write the configuration, start the process and poll until the port accepts
 * connections. Parar sends SIGTERM, then SIGKILL if the process has not ended within 5 seconds,
 * and the destructor calls it.
 */
#include "ServidorTinyproxy.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <signal.h>

namespace {

// Binding port 0 on localhost lets the system pick a free port; it is released when servidor goes
// out of scope, which is why Iniciar retries.
quint16 PortaLivre()
{
    QTcpServer servidor;
    return servidor.listen(QHostAddress::LocalHost, 0) ? servidor.serverPort() : 0;
}

bool Aceita(quint16 porta)
{
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, porta);
    // A connection within 500 ms means something listens on the port.
    return s.waitForConnected(500);
}

} // namespace

ServidorTinyproxy::ServidorTinyproxy() = default;

ServidorTinyproxy::~ServidorTinyproxy()
{
    Parar();
}

QString ServidorTinyproxy::Programa()
{
    const QString escolhido = qEnvironmentVariable("VARTONEX_TINYPROXY");
    if (!escolhido.isEmpty())
        return escolhido;
    // The environment override wins, then /usr/bin, then /usr/sbin; empty when none is executable.
    for (const char* caminho : {"/usr/bin/tinyproxy", "/usr/sbin/tinyproxy"})
        if (QFileInfo(QString::fromLatin1(caminho)).isExecutable())
            return QString::fromLatin1(caminho);
    return QString();
}

QString ServidorTinyproxy::MotivoIndisponivel()
{
    const QString programa = Programa();
    // Also rejects a path from VARTONEX_TINYPROXY that is not executable.
    if (programa.isEmpty() || !QFileInfo(programa).isExecutable())
        return QStringLiteral("tinyproxy is not installed in /usr/bin or /usr/sbin (scripts/setup installs it)");
    return QString();
}

quint16 ServidorTinyproxy::Iniciar(const QList<quint16>& PortasConnect)
{
    m_erro.clear();
    // Stopping first lets a second Iniciar restart the proxy on a new port.
    Parar();
    if (!m_estado.isValid()) {
        m_erro = QStringLiteral("no temporary folder for tinyproxy's state");
        return 0;
    }
    if (const QString motivo = MotivoIndisponivel(); !motivo.isEmpty()) {
        m_erro = motivo;
        return 0;
    }
    // A port found free may be taken before tinyproxy binds it: a few tries.
    for (int tentativa = 0; tentativa < 5; ++tentativa) {
        const quint16 porta = PortaLivre();
        if (porta != 0 && Tentar(porta, PortasConnect)) {
            m_porta = porta;
            return porta;
        }
    }
    // After five failed tries m_erro holds the last Tentar's reason, and stays empty when
    // PortaLivre found no port at all.
    return 0;
}

bool ServidorTinyproxy::Tentar(quint16 Porta, const QList<quint16>& PortasConnect)
{
    const QString log = m_estado.filePath(QStringLiteral("tinyproxy.log"));
    // Removed so Log reports only this attempt.
    QFile::remove(log);
    QString conf = QStringLiteral("Port %1\nListen 127.0.0.1\nTimeout 60\nAllow 127.0.0.1\nMaxClients 20\n"
                                  "LogLevel Info\nLogFile \"%2\"\nPidFile \"%3\"\n")
                       .arg(Porta)
                       .arg(log, m_estado.filePath(QStringLiteral("tinyproxy.pid")));
    // Without any ConnectPort line tinyproxy would tunnel to every port; 0 is one nothing listens on.
    if (PortasConnect.isEmpty())
        conf += QStringLiteral("ConnectPort 0\n");
    // One ConnectPort line per port the tunnel may reach, e.g. {443, 8443} gives two lines.
    for (const quint16 p : PortasConnect)
        conf += QStringLiteral("ConnectPort %1\n").arg(p);
    QFile arquivo(m_estado.filePath(QStringLiteral("tinyproxy.conf")));
    // A short write is refused by comparing the byte count with the encoded configuration.
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) || arquivo.write(conf.toUtf8()) != conf.toUtf8().size()) {
        m_erro = QStringLiteral("cannot write %1").arg(arquivo.fileName());
        return false;
    }
    arquivo.close();
    // Merged channels let readAll below return stdout and stderr together.
    m_processo.setProcessChannelMode(QProcess::MergedChannels);
    m_processo.start(Programa(), {QStringLiteral("-d"), QStringLiteral("-c"), arquivo.fileName()});
    if (!m_processo.waitForStarted(10000)) {
        m_erro = QStringLiteral("tinyproxy did not start: %1").arg(m_processo.errorString());
        return false;
    }
    const QDeadlineTimer prazo(10000);
    // Polls every 20 ms for up to 10 seconds; a process that ends meanwhile is reported with its
    // own output and the log.
    while (!prazo.hasExpired()) {
        if (m_processo.state() != QProcess::Running) {
            m_processo.waitForFinished(1000);
            m_erro = QStringLiteral("tinyproxy ended: %1 %2").arg(QString::fromLocal8Bit(m_processo.readAll()), Log());
            return false;
        }
        if (Aceita(Porta))
            return true;
        QThread::msleep(20);
    }
    m_erro = QStringLiteral("tinyproxy does not accept on port %1: %2").arg(Porta).arg(Log());
    // Stopped so the next try starts a new process with a new configuration.
    Parar();
    return false;
}

bool ServidorTinyproxy::Parar()
{
    if (m_processo.state() == QProcess::NotRunning)
        return true;
    const qint64 pid = m_processo.processId();
    if (pid > 0)
        ::kill(pid_t(pid), SIGTERM);
    if (!m_processo.waitForFinished(5000) && pid > 0) {
        ::kill(pid_t(pid), SIGKILL);
        m_processo.waitForFinished(5000);
    }
    return m_processo.state() == QProcess::NotRunning;
}

QString ServidorTinyproxy::Log() const
{
    QFile arquivo(m_estado.filePath(QStringLiteral("tinyproxy.log")));
    // Empty text when the log does not exist.
    return arquivo.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(arquivo.readAll()) : QString();
}
