#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

/// A private nginx on 127.0.0.1 over a test's folder, started and stopped through server/serve: its
/// own configuration, pid file, logs and temporary folders in a folder of this object, never the
/// system's service. nginx answers Range requests (206) as any web server on the Internet would.
///
///     if (const QString motivo = ServidorNginx::MotivoIndisponivel(); !motivo.isEmpty())
///         GTEST_SKIP() << motivo.toStdString();
///     ServidorNginx nginx;
///     ASSERT_NE(nginx.Iniciar(pasta), 0) << nginx.Erro().toStdString();
///     ... nginx.Url("/lista.dat") ...
///     nginx.Parar();                                    // or let the destructor stop it
///     nginx.Iniciar(pasta, 0, nginx.Porta());           // again on the same port
class ServidorNginx final {
public:
    /// What server/serve is asked for beyond the folder.
    struct Opcoes {
        qint64 BytesPorSegundo = 0; ///< > 0 limits every transfer to that rate
        quint16 Porta = 0;          ///< 0 takes any free port
        QString Certificado;        ///< with Chave: https on the port, with this certificate (PEM)
        QString Chave;
        bool Redirecionamentos = false; ///< the redirecting paths of server/nginx.conf.in
        QString DestinoHttps;       ///< where /para-https/ redirects ("https://localhost:<port>")
    };

    ServidorNginx();
    /// Stops the server if it still runs.
    ~ServidorNginx();
    ServidorNginx(const ServidorNginx&) = delete;
    ServidorNginx& operator=(const ServidorNginx&) = delete;

    /// Why nginx cannot run on this machine (not installed, or it does not start at all); empty when it can.
    static QString MotivoIndisponivel();

    /// Serves Raiz. BytesPorSegundo > 0 limits every transfer to that rate; Porta 0 takes any free
    /// port. The port, or 0 with the reason in Erro().
    quint16 Iniciar(const QString& Raiz, qint64 BytesPorSegundo = 0, quint16 Porta = 0);
    /// The same with every option.
    quint16 Iniciar(const QString& Raiz, const Opcoes& Opcoes);
    /// Stops it by its pid and waits until it is gone, open transfers cut; true when nothing of it runs.
    bool Parar();
    /// True while its master process runs.
    bool Ativo() const;
    /// The port of the last start (kept after Parar, for a restart on the same port).
    quint16 Porta() const { return m_porta; }
    /// "http://127.0.0.1:<port>" followed by Caminho; "https://localhost:<port>" with a certificate.
    QString Url(const QString& Caminho = QString()) const;
    /// The access log so far: one line per request, with its request line, status and Range value.
    QString LogAcesso() const;
    /// The master's process id; 0 before the first start.
    qint64 Pid() const { return m_pid; }
    /// What went wrong in the last Iniciar or Parar: server/serve's message and nginx's own.
    const QString& Erro() const { return m_erro; }

private:
    bool Serve(const QStringList& Argumentos, QString& Saida);

    QTemporaryDir m_estado;
    quint16 m_porta = 0;
    bool m_https = false;
    qint64 m_pid = 0;
    QString m_erro;
};
