/*
 * Builds a throwaway certificate authority and server certificates for the download tests by
 * running openssl in a temporary folder, one process per step, with the arguments passed as a
 * list. Criar makes the authority first. Then, for each signed kind, it writes an extension file,
 * makes a request and has it signed. Last it makes a self-signed certificate. Certificado and
 * Chave only compute file names in that folder. ConfiancaTeste adds the authority to Qt's default
 * SSL configuration while it lives, and puts the saved configuration back when destroyed.
 */
#include "CertificadosTeste.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

// Gives each kind its file stem. Certificado, Chave and the .ext and .csr names in Criar all use
// it, so they refer to the same files.
const char* Nome(CertificadosTeste::Tipo t)
{
    switch (t) {
    case CertificadosTeste::Tipo::Valido:
        return "valido";
    case CertificadosTeste::Tipo::OutroHost:
        return "outro";
    case CertificadosTeste::Tipo::Expirado:
        return "expirado";
    case CertificadosTeste::Tipo::AutoAssinado:
        return "proprio";
    }
    // Reached only for values outside the enum.
    return "";
}

// Small keys that openssl makes at once.
const QStringList kChave{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                         QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};

} // namespace

QString CertificadosTeste::MotivoIndisponivel()
{
    // findExecutable searches PATH. An empty answer means the tests can run; otherwise callers can
    // skip with this reason.
    return QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty()
               ? QStringLiteral("openssl is not installed (scripts/setup installs it)")
               : QString();
}

bool CertificadosTeste::OpenSsl(const QStringList& Argumentos)
{
    QProcess p;
    // Merging the channels puts openssl's error text and its normal output into one stream for
    // m_erro.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("openssl"), Argumentos);
    // Gives up after 60 seconds. A process that never started, crashed or exited nonzero is a
    // failure, reported with the full argument line and its output.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        m_erro = QStringLiteral("openssl %1: %2").arg(Argumentos.join(QLatin1Char(' ')), QString::fromLocal8Bit(p.readAll()));
        return false;
    }
    return true;
}

bool CertificadosTeste::Criar()
{
    // QTemporaryDir may fail to create its folder, and then every path below would be invalid.
    if (!m_pasta.isValid()) {
        m_erro = QStringLiteral("no temporary folder");
        return false;
    }
    // The authority comes first because every signed certificate below needs ca.crt and ca.key.
    // CA:TRUE and keyCertSign are what allow it to sign.
    if (!OpenSsl(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + kChave
                 + QStringList{QStringLiteral("-keyout"), Arquivo(QStringLiteral("ca.key")), QStringLiteral("-out"),
                               Arquivo(QStringLiteral("ca.crt")), QStringLiteral("-days"), QStringLiteral("2"),
                               QStringLiteral("-subj"), QStringLiteral("/CN=Autoridade de teste do Vartonex"),
                               QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"),
                               QStringLiteral("-addext"), QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")}))
        return false;
    struct Pedido {
        Tipo tipo;
        const char* host;
        const char* dias;
    } pedidos[] = {{Tipo::Valido, "localhost", "2"}, {Tipo::OutroHost, "outro.invalid", "2"}, {Tipo::Expirado, "localhost", "-1"}};
    // Each signed certificate gets its own serial, 1 to 3, so no two share issuer and serial.
    int serie = 1;
    for (const Pedido& p : pedidos) {
        const QString nome = QString::fromLatin1(Nome(p.tipo));
        const QString extensoes = Arquivo(nome + QStringLiteral(".ext"));
        QFile ext(extensoes);
        // subjectAltName carries the host that TLS name checks read. serverAuth together with
        // CA:FALSE marks a server certificate that cannot sign others.
        const QByteArray texto = QByteArray("subjectAltName=DNS:") + p.host
                                 + "\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n";
        if (!ext.open(QIODevice::WriteOnly) || ext.write(texto) != texto.size()) {
            m_erro = QStringLiteral("cannot write %1").arg(extensoes);
            return false;
        }
        ext.close();
        // This takes two steps: first a key and a signing request with the host as CN, then the
        // authority signs the request using the extension file.
        if (!OpenSsl(QStringList{QStringLiteral("req")} + kChave
                     + QStringList{QStringLiteral("-keyout"), Chave(p.tipo), QStringLiteral("-out"), Arquivo(nome + QStringLiteral(".csr")),
                                   QStringLiteral("-subj"), QStringLiteral("/CN=") + QString::fromLatin1(p.host)})
            || !OpenSsl({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), Arquivo(nome + QStringLiteral(".csr")),
                         QStringLiteral("-CA"), Arquivo(QStringLiteral("ca.crt")), QStringLiteral("-CAkey"),
                         Arquivo(QStringLiteral("ca.key")), QStringLiteral("-set_serial"), QString::number(serie++),
                         QStringLiteral("-days"), QString::fromLatin1(p.dias), QStringLiteral("-extfile"), extensoes,
                         QStringLiteral("-out"), Certificado(p.tipo)}))
            return false;
    }
    // This one signs itself with its own key, outside the authority, so trusting the authority
    // does not cover it.
    return OpenSsl(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + kChave
                   + QStringList{QStringLiteral("-keyout"), Chave(Tipo::AutoAssinado), QStringLiteral("-out"),
                                 Certificado(Tipo::AutoAssinado), QStringLiteral("-days"), QStringLiteral("2"),
                                 QStringLiteral("-subj"), QStringLiteral("/CN=localhost"), QStringLiteral("-addext"),
                                 QStringLiteral("subjectAltName=DNS:localhost")});
}

QString CertificadosTeste::Certificado(Tipo t) const
{
    return Arquivo(QString::fromLatin1(Nome(t)) + QStringLiteral(".crt"));
}

QString CertificadosTeste::Chave(Tipo t) const
{
    return Arquivo(QString::fromLatin1(Nome(t)) + QStringLiteral(".key"));
}

QList<QSslCertificate> CertificadosTeste::Autoridade() const
{
    // fromPath reads the PEM file; a missing file gives an empty list.
    return QSslCertificate::fromPath(Arquivo(QStringLiteral("ca.crt")));
}

ConfiancaTeste::ConfiancaTeste(const CertificadosTeste& Certificados)
    : m_anterior(QSslConfiguration::defaultConfiguration())
{
    // Adds to a copy of the saved configuration, so the CAs already trusted stay trusted alongside
    // the test authority.
    QSslConfiguration c = m_anterior;
    c.addCaCertificates(Certificados.Autoridade());
    QSslConfiguration::setDefaultConfiguration(c);
}

ConfiancaTeste::~ConfiancaTeste()
{
    // Restores exactly the default that was in place at construction. Copying is deleted, so this
    // restore runs once.
    QSslConfiguration::setDefaultConfiguration(m_anterior);
}
