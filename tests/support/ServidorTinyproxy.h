#pragma once

#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

/// A private tinyproxy on 127.0.0.1, started by the test as a child process in the foreground with
/// its own configuration, log and pid file in a folder of this object, and stopped by its pid; never
/// the system's service. It logs every request line it forwards (absolute for http://, CONNECT for
/// a tunnel), which is how a test sees that a request went through it.
///
///     if (const QString motivo = ServidorTinyproxy::MotivoIndisponivel(); !motivo.isEmpty())
///         GTEST_SKIP() << motivo.toStdString();
///     ServidorTinyproxy proxy;
///     ASSERT_NE(proxy.Iniciar(), 0) << proxy.Erro().toStdString();
///     ... proxy.Porta() ... proxy.Log() ...
class ServidorTinyproxy final {
public:
    ServidorTinyproxy();
    /// Stops the proxy if it still runs.
    ~ServidorTinyproxy();
    ServidorTinyproxy(const ServidorTinyproxy&) = delete;
    ServidorTinyproxy& operator=(const ServidorTinyproxy&) = delete;

    /// The tinyproxy program: /usr/bin/tinyproxy or /usr/sbin/tinyproxy (or $VARTONEX_TINYPROXY).
    static QString Programa();
    /// Why tinyproxy cannot run on this machine (not installed); empty when it can.
    static QString MotivoIndisponivel();

    /// Starts it on a free loopback port; PortasConnect are the ports a CONNECT tunnel may reach (none:
    /// no tunnel at all). The port, or 0 with the reason in Erro().
    quint16 Iniciar(const QList<quint16>& PortasConnect = {});
    /// Stops it by its pid and waits until it is gone; true when it no longer runs.
    bool Parar();
    quint16 Porta() const { return m_porta; }
    /// Its log so far.
    QString Log() const;
    const QString& Erro() const { return m_erro; }

private:
    bool Tentar(quint16 Porta, const QList<quint16>& PortasConnect);

    QTemporaryDir m_estado;
    QProcess m_processo;
    quint16 m_porta = 0;
    QString m_erro;
};
