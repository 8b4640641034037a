/*
 * Builds the text of a GET request from a RegistroURL. The two templates are joined once at
 * start-up. Texto copies one and swaps each placeholder for a value passed through SemControles,
 * with the line from LinhaFaixa or LinhaFaixaAberta appended to the host value. Bytes then encodes
 * the finished text for the socket.
 */
#include "Requisicao.h"

#include <QStringList>

#include "Ansi.h"
#include "RegistroURL.h"

namespace fetch {

namespace {

const QString kEndereco = QStringLiteral("[ENDEREÇO]");
const QString kHost = QStringLiteral("[HOST]");
const QString kReferencia = QStringLiteral("[REFERÊNCIA]");

// Each line gets CR LF; the templates' final empty string adds the blank line that ends the
// header.
QString Linhas(const QStringList& linhas)
{
    QString texto;
    for (const QString& l : linhas)
        texto += l + QStringLiteral("\r\n");
    return texto;
}

const QString kAccept = QStringLiteral(
    "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, application/x-shockwave-flash, "
    "application/vnd.ms-powerpoint, application/vnd.ms-excel, application/msword, */*");

} // namespace

const QString Requisicao::kModelo = Linhas({QStringLiteral("GET [ENDEREÇO] HTTP/1.1"), kAccept,
                                            QStringLiteral("Accept-Language: pt-br"),
                                            QStringLiteral("Content-Type: application/x-www-form-urlencoded"),
                                            QStringLiteral("User-Agent: Mozilla/4.0 (compatible; MSIE 5.5; Windows 98)"),
                                            QStringLiteral("Host: [HOST]"), QStringLiteral("Connection: Close"),
                                            QString()});

const QString Requisicao::kModeloReferencia = Linhas({QStringLiteral("GET [ENDEREÇO] HTTP/1.1"),
                                                      QStringLiteral("Referer: [REFERÊNCIA]"), kAccept,
                                                      QStringLiteral("Accept-Language: pt-br"),
                                                      QStringLiteral("Content-Type: application/x-www-form-urlencoded"),
                                                      QStringLiteral("User-Agent: Mozilla/4.0 (compatible; MSIE 5.5; Windows 98)"),
                                                      QStringLiteral("Host: [HOST]"), QStringLiteral("Connection: Close"),
                                                      QString()});

QString Requisicao::Texto(const RegistroURL& R, const QString& Faixa, bool ComReferencia)
{
    // An empty referer falls back to the plain template even when ComReferencia is set.
    const bool referencia = ComReferencia && !R.Referencia.isEmpty();
    const QString& modelo = referencia ? kModeloReferencia : kModelo;
    // Faixa begins with CR LF, so host "h" with "\r\nRange: bytes=100-" yields "Host: h" followed
    // by a Range line of its own.
    const std::pair<const QString*, QString> trocas[] = {
        {&kEndereco, SemControles(R.Comando)}, {&kHost, SemControles(R.Host) + Faixa},
        {&kReferencia, SemControles(R.Referencia)}};
    QString texto;
    qsizetype p = 0;
    // A "[" that starts no marker is copied as it is, and the scan resumes right after it.
    for (qsizetype abre; (abre = modelo.indexOf(QLatin1Char('['), p)) >= 0;) {
        texto += QStringView(modelo).mid(p, abre - p);
        p = abre + 1;
        bool trocou = false;
        for (const auto& [marca, valor] : trocas) {
            if (QStringView(modelo).mid(abre).startsWith(*marca)) {
                texto += valor;
                p = abre + marca->size();
                trocou = true;
                break;
            }
        }
        if (!trocou)
            texto += QLatin1Char('[');
    }
    // Copies the template's tail after the last placeholder, including the blank line.
    texto += QStringView(modelo).mid(p);
    return texto;
}

QString Requisicao::LinhaFaixa(qint64 Primeiro, qint64 Total)
{
    // For example, LinhaFaixa(100, 500) gives CR LF followed by "Range: bytes=100-500".
    return QStringLiteral("\r\nRange: bytes=%1-%2").arg(Primeiro).arg(Total);
}

QString Requisicao::LinhaFaixaAberta(qint64 Primeiro)
{
    return QStringLiteral("\r\nRange: bytes=%1-").arg(Primeiro);
}

// A CR or LF in an address from a list would end the request line and let the list write headers of
// its own; control characters go out percent-encoded instead.
QString Requisicao::SemControles(const QString& valor)
{
    QString limpo;
    limpo.reserve(valor.size());
    for (const QChar c : valor) {
        // For example, CR (0x0D) becomes "%0D": two hex digits, zero-padded and upper-cased.
        // Characters from 0x80 up pass unchanged.
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            limpo += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else
            limpo += c;
    }
    return limpo;
}

QByteArray Requisicao::Bytes(const QString& Texto)
{
    // The same Windows-1252 encoding as the list files, one byte per character.
    return Ansi::Codificar(Texto);
}

} // namespace fetch
