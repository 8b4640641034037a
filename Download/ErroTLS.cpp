#include "ErroTLS.h"

#include <QStringList>

#include <algorithm>

namespace fetch {

namespace {

const char* const kPrefixo = "Conexão segura recusada:";

QString Traduzir(const ErroTLS::Tradutor& traduz, const QString& texto)
{
    return traduz ? traduz(texto) : texto;
}

// The text of one failed check, and its rank: the host comes first, then time, then trust.
std::pair<int, QString> Texto(const QSslError& erro)
{
    switch (erro.error()) {
    case QSslError::HostNameMismatch:
        return {0, QStringLiteral("o certificado não é do servidor %1.")};
    case QSslError::CertificateExpired:
        return {1, QStringLiteral("o certificado do servidor expirou.")};
    case QSslError::CertificateNotYetValid:
        return {1, QStringLiteral("o certificado do servidor ainda não é válido.")};
    case QSslError::CertificateRevoked:
        return {2, QStringLiteral("o certificado do servidor foi revogado.")};
    case QSslError::SelfSignedCertificate:
    case QSslError::SelfSignedCertificateInChain:
    case QSslError::UnableToGetIssuerCertificate:
    case QSslError::UnableToGetLocalIssuerCertificate:
    case QSslError::UnableToVerifyFirstCertificate:
    case QSslError::CertificateUntrusted:
    case QSslError::InvalidCaCertificate:
        return {3, QStringLiteral("o certificado do servidor não é de uma autoridade confiável.")};
    default:
        return {4, QString()};
    }
}

} // namespace

QString ErroTLS::Descricao(const QList<QSslError>& Erros, const QString& Host, const Tradutor& Traduz)
{
    QList<std::pair<int, QString>> textos;
    for (const QSslError& e : Erros) {
        auto [ordem, texto] = Texto(e);
        if (texto.isEmpty())
            texto = Traduzir(Traduz, QStringLiteral("o certificado do servidor é inválido (%1).")).arg(e.errorString());
        else if (e.error() == QSslError::HostNameMismatch)
            texto = Traduzir(Traduz, texto).arg(Host);
        else
            texto = Traduzir(Traduz, texto);
        const std::pair<int, QString> item{ordem, texto};
        if (!textos.contains(item))
            textos.append(item);
    }
    std::stable_sort(textos.begin(), textos.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList partes{Traduzir(Traduz, QString::fromUtf8(kPrefixo))};
    for (const auto& t : std::as_const(textos))
        partes.append(t.second);
    if (textos.isEmpty())
        partes.append(Traduzir(Traduz, QStringLiteral("o certificado do servidor é inválido.")));
    return partes.join(QLatin1Char(' '));
}

QString ErroTLS::Falha(const QString& Texto, const Tradutor& Traduz)
{
    return Traduzir(Traduz, QString::fromUtf8(kPrefixo)) + QLatin1Char(' ') + Texto;
}

QString ErroTLS::Sucesso(const QString& Host, const QString& Protocolo, const QString& Cifra)
{
    return QStringLiteral("TLS com %1: certificado aceito, %2, %3").arg(Host, Protocolo, Cifra);
}

} // namespace fetch
