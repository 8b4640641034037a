/*
 * Splits list addresses with plain string searches rather than a URL parser. Everything after the
 * first "@" is cut off as the referer before the host, port or path are looked for. The port and
 * path searches find the host text given by the caller, ignoring case, so they rely on the result
 * of PegaServidorURL. H2T decodes %-escapes one byte at a time through the Ansi code page.
 */
#include "cls_HTTP.h"

#include "Ansi.h"

namespace fetch {

namespace {

QString SemReferencia(const QString& URL)
{
    const qsizetype arroba = URL.indexOf(QLatin1Char('@'));
    return arroba < 0 ? URL : URL.left(arroba);
}

int DigitoHex(QChar c)
{
    // Returns -1 for any character that is not a hex digit, which ends the digit scan in H2T.
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

} // namespace

QString cls_HTTP::PegaServidorURL(const QString& URL)
{
    const QString url = SemReferencia(URL);
    const qsizetype esquema = url.indexOf(QLatin1String("://"));
    if (esquema < 0) {
        // Without a scheme the host runs up to the first "/": "h.com/a" gives "h.com".
        const qsizetype barra = url.indexOf(QLatin1Char('/'));
        return barra < 0 ? url : url.left(barra);
    }
    const qsizetype inicio = esquema + 3;
    // The ":" is looked for before the "/": a ":" later in the path ends the host there.
    qsizetype fim = url.indexOf(QLatin1Char(':'), inicio);
    if (fim < 0)
        fim = url.indexOf(QLatin1Char('/'), inicio);
    return fim < 0 ? url.mid(inicio) : url.mid(inicio, fim - inicio);
}

bool cls_HTTP::Seguro(const QString& URL)
{
    return URL.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

QString cls_HTTP::PegaPortaURL(const QString& URL, const QString& Servidor)
{
    // Both are upper-cased so the host is found whatever its case in the address.
    const QString url = SemReferencia(URL).toUpper();
    const QString servidor = Servidor.toUpper();
    const QString padrao = Seguro(url) ? QStringLiteral("443") : QStringLiteral("80");
    const qsizetype p = url.indexOf(servidor + QLatin1Char(':'));
    if (p < 0)
        return padrao;
    const QString resto = url.mid(p + servidor.size() + 1);
    qsizetype fim = resto.indexOf(QLatin1Char('/'));
    if (fim < 0)
        fim = resto.indexOf(QLatin1Char('\\'));
    const QString texto = fim < 0 ? resto : resto.left(fim);
    bool ok = false;
    const qint32 porta = texto.trimmed().toInt(&ok);
    // Going through the number drops blanks and leading zeros: " 080" gives "80".
    return ok ? QString::number(porta) : padrao;
}

QString cls_HTTP::PegaComandoURL(const QString& URL, const QString& Servidor)
{
    const QString url = SemReferencia(URL);
    const qsizetype p = url.toUpper().indexOf(Servidor.toUpper());
    if (p < 0)
        return QStringLiteral("/");
    const qsizetype barra = url.indexOf(QLatin1Char('/'), p);
    return barra < 0 ? QStringLiteral("/") : url.mid(barra);
}

QString cls_HTTP::PegaReferenciaURL(const QString& URL)
{
    const qsizetype arroba = URL.indexOf(QLatin1Char('@'));
    return arroba < 0 ? QString() : URL.mid(arroba + 1);
}

QString cls_HTTP::PegaURLPura(const QString& URL)
{
    return SemReferencia(URL);
}

QString cls_HTTP::H2T(const QString& STR)
{
    // "%25" is hidden behind a marker first, so a decoded "%" cannot start a new escape; the
    // marker turns back into "%" at the end.
    const QString marca = QStringLiteral("&{25}");
    QString s = STR;
    s.replace(QLatin1String("%25"), marca).replace(QLatin1Char('+'), QLatin1Char(' '));
    // Each round removes at least the first "%", so the loop ends.
    for (qsizetype p = s.indexOf(QLatin1Char('%')); p >= 0; p = s.indexOf(QLatin1Char('%'))) {
        const QString h = s.mid(p + 1, 2);
        // Read as a hexadecimal number: its leading hex digits, 0 when there are none.
        int codigo = 0;
        // Example: "%4G" reads only the 4 and stops at the G; two non-hex characters give byte 0.
        for (const QChar c : h) {
            const int digito = DigitoHex(c);
            if (digito < 0)
                break;
            codigo = codigo * 16 + digito;
        }
        const QString caractere = Ansi::Decodificar(QByteArray(1, char(codigo)));
        // Every occurrence of the same escape is replaced at once, the one found included.
        s.replace(QLatin1Char('%') + h, caractere);
    }
    return s.replace(marca, QStringLiteral("%"));
}

} // namespace fetch
