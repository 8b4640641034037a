#pragma once

#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QString>
#include <QTemporaryDir>

/// A certificate authority of the test's own and server certificates it signs, made with openssl in a
/// temporary folder (no shell: each openssl call gets its arguments as they are).
///
///     CertificadosTeste c;
///     ASSERT_TRUE(c.Criar()) << c.Erro().toStdString();
///     ConfiancaTeste confianca(c);            // the downloader trusts the authority until it goes
///     opcoes.Certificado = c.Certificado(CertificadosTeste::Tipo::Valido); ...
class CertificadosTeste final {
public:
    enum class Tipo {
        Valido,      ///< for localhost, signed by the authority
        OutroHost,   ///< for outro.invalid, signed by the authority
        Expirado,    ///< for localhost, signed by the authority, ended yesterday
        AutoAssinado ///< for localhost, signed by itself
    };

    /// Why openssl cannot run here; empty when it can.
    static QString MotivoIndisponivel();
    /// Makes the authority and one certificate of every kind.
    bool Criar();
    /// The certificate's file (PEM).
    QString Certificado(Tipo t) const;
    /// Its key's file (PEM).
    QString Chave(Tipo t) const;
    /// The authority's certificate.
    QList<QSslCertificate> Autoridade() const;
    const QString& Erro() const { return m_erro; }

private:
    bool OpenSsl(const QStringList& Argumentos);
    QString Arquivo(const QString& Nome) const { return m_pasta.filePath(Nome); }

    QTemporaryDir m_pasta;
    QString m_erro;
};

/// While it lives, new sockets trust the test's authority besides the system's; then as before.
class ConfiancaTeste final {
public:
    explicit ConfiancaTeste(const CertificadosTeste& Certificados);
    ~ConfiancaTeste();
    ConfiancaTeste(const ConfiancaTeste&) = delete;
    ConfiancaTeste& operator=(const ConfiancaTeste&) = delete;

private:
    QSslConfiguration m_anterior;
};
