/*
 * Builds the texts shown for a TLS outcome. Descricao maps each failed certificate check to a rank
 * and a translated sentence, keeps each distinct pair once, and sorts by rank. It then joins the
 * sentences after the translated prefix. An empty Tradutor is replaced by one that returns its
 * text unchanged, so every text still comes out in Portuguese.
 */
#include "ErroTLS.h"

#include <QStringList>

#include <algorithm>

namespace fetch {

namespace {

QString Prefixo(const ErroTLS::Tradutor& Traduz)
{
    return Traduz(QStringLiteral("Conexão segura recusada:"));
}

// The text of one failed check, and its rank: the host comes first, then time, then trust.
std::pair<int, QString> TextoDoErroTLS(const QSslError& erro, const QString& Host, const ErroTLS::Tradutor& Traduz)
{
    // The rank orders the sentences: 0 for the host, 1 for the validity period, 2 for revocation,
    // 3 for trust and 4 for anything else.
    switch (erro.error()) {
    case QSslError::HostNameMismatch:
        return {0, Traduz(QStringLiteral("o certificado não é do servidor %1.")).arg(Host)};
    case QSslError::CertificateExpired:
        return {1, Traduz(QStringLiteral("o certificado do servidor expirou."))};
    case QSslError::CertificateNotYetValid:
        return {1, Traduz(QStringLiteral("o certificado do servidor ainda não é válido."))};
    case QSslError::CertificateRevoked:
        return {2, Traduz(QStringLiteral("o certificado do servidor foi revogado."))};
    case QSslError::SelfSignedCertificate:
    case QSslError::SelfSignedCertificateInChain:
    case QSslError::UnableToGetIssuerCertificate:
    case QSslError::UnableToGetLocalIssuerCertificate:
    case QSslError::UnableToVerifyFirstCertificate:
    case QSslError::CertificateUntrusted:
    case QSslError::InvalidCaCertificate:
        // Every chain or issuer failure gives the same pair, so several of them still produce one
        // sentence.
        return {3, Traduz(QStringLiteral("o certificado do servidor não é de uma autoridade confiável."))};
    default:
        // Qt's own errorString is included here, so two different unlisted errors stay as two
        // sentences.
        return {4, Traduz(QStringLiteral("o certificado do servidor é inválido (%1).")).arg(erro.errorString())};
    }
}

ErroTLS::Tradutor OuIdentidade(ErroTLS::Tradutor Traduz)
{
    if (!Traduz)
        Traduz = [](const QString& t) { return t; };
    return Traduz;
}

} // namespace

QString ErroTLS::Descricao(const QList<QSslError>& Erros, const QString& Host, const Tradutor& Traducao)
{
    const ErroTLS::Tradutor Traduz = OuIdentidade(Traducao);
    QList<std::pair<int, QString>> textos;
    for (const QSslError& e : Erros) {
        const std::pair<int, QString> item = TextoDoErroTLS(e, Host, Traduz);
        // Duplicates are found by comparing both rank and text.
        if (!textos.contains(item))
            textos.append(item);
    }
    // std::sort compares the rank first and the text second. Errors [CertificateExpired,
    // HostNameMismatch] therefore come out with the host sentence first.
    std::sort(textos.begin(), textos.end());
    QStringList partes{Prefixo(Traduz)};
    for (const auto& t : std::as_const(textos)) {
        // The first reason follows the colon; each later one starts a sentence of its own.
        QString texto = t.second;
        // The prefix already fills partes[0], so only the second and later reasons get a capital
        // letter. An example result is "Conexão segura recusada: o certificado não é do servidor
        // h. O certificado do servidor expirou."
        if (partes.size() > 1 && !texto.isEmpty())
            texto[0] = texto.at(0).toUpper();
        partes.append(texto);
    }
    // An empty error list still yields a complete sentence after the prefix.
    if (textos.isEmpty())
        partes.append(Traduz(QStringLiteral("o certificado do servidor é inválido.")));
    return partes.join(QLatin1Char(' '));
}

QString ErroTLS::Falha(const QString& Motivo, const Tradutor& Traducao)
{
    return Prefixo(OuIdentidade(Traducao)) + QLatin1Char(' ') + Motivo;
}

QString ErroTLS::Sucesso(const QString& Host, const QString& Protocolo, const QString& Cifra)
{
    // This text is never passed through a translator.
    return QStringLiteral("TLS com %1: certificado aceito, %2, %3").arg(Host, Protocolo, Cifra);
}

} // namespace fetch
