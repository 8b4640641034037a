/*
 * Decides, one answer at a time, whether a request follows a redirect. Decidir reads the status,
 * takes Location from the raw header and resolves it against the address asked now. It then
 * records the target in m_visitados, which drives both the loop check and the hop count, so
 * Iniciar must run first for each request.
 */
#include "Redirecionamento.h"

#include <QRegularExpression>

#include "LeitorResposta.h"

namespace fetch {

namespace {

// Where the server part of an address ends: the first "/" or "?" after "scheme://", else the end.
qsizetype FimServidor(const QString& url)
{
    // Without "://", the server part starts at the address's first character.
    const qsizetype esquema = url.indexOf(QLatin1String("://"));
    const qsizetype inicio = esquema < 0 ? 0 : esquema + 3;
    for (qsizetype i = inicio; i < url.size(); ++i)
        if (url[i] == QLatin1Char('/') || url[i] == QLatin1Char('?') || url[i] == QLatin1Char('#'))
            return i;
    return url.size();
}

bool Esquema(const QString& url, QLatin1String nome)
{
    return url.startsWith(nome, Qt::CaseInsensitive);
}

} // namespace

void Redirecionamento::Iniciar(const QString& URLPura)
{
    // Replacing the list clears the loop history and sets Saltos to 0.
    m_visitados = {URLPura};
}

bool Redirecionamento::Codigo(int Codigo)
{
    return Codigo == 301 || Codigo == 302 || Codigo == 303 || Codigo == 307 || Codigo == 308;
}

QByteArray Redirecionamento::Localizacao(const QByteArray& Cabecalho)
{
    // Header names ignore letter case; the value is taken from the unchanged header.
    const QByteArray maiusculo = Cabecalho.toUpper();
    // Searching after a CR LF skips the status line and finds the name only at the start of a
    // header line. 11 is the length of this search text, so inicio falls just past the colon.
    const qsizetype p = maiusculo.indexOf("\r\nLOCATION:");
    if (p < 0)
        return {};
    const qsizetype inicio = p + 11;
    qsizetype fim = Cabecalho.indexOf("\r\n", inicio);
    if (fim < 0)
        fim = Cabecalho.size();
    return Cabecalho.mid(inicio, fim - inicio).trimmed();
}

QString Redirecionamento::Resolver(const QString& Base, const QString& Location)
{
    if (Location.isEmpty())
        return Base;
    const qsizetype esquema = Location.indexOf(QLatin1String("://"));
    if (esquema > 0 && Location.left(esquema).indexOf(QLatin1Char('/')) < 0)
        return Location;
    const qsizetype fimServidor = FimServidor(Base);
    if (Location.startsWith(QLatin1String("//"))) {
        const qsizetype fimEsquema = Base.indexOf(QLatin1String("://"));
        return (fimEsquema < 0 ? QStringLiteral("http:") : Base.left(fimEsquema + 1)) + Location;
    }
    const QString servidor = Base.left(fimServidor);
    if (Location.startsWith(QLatin1Char('/')))
        return servidor + Location;
    // The path without its query or fragment.
    QString caminho = Base.mid(fimServidor);
    const qsizetype fimCaminho = caminho.indexOf(QRegularExpression(QStringLiteral("[?#]")));
    if (fimCaminho >= 0)
        caminho.truncate(fimCaminho);
    if (Location.startsWith(QLatin1Char('?')))
        return servidor + (caminho.isEmpty() ? QStringLiteral("/") : caminho) + Location;
    const qsizetype barra = caminho.lastIndexOf(QLatin1Char('/'));
    return servidor + (barra < 0 ? QStringLiteral("/") : caminho.left(barra + 1)) + Location;
}

Redirecionamento::Resultado Redirecionamento::Decidir(const QByteArray& Cabecalho)
{
    // Any other status gives the default Resultado: Nenhuma, with Destino and Motivo empty.
    if (!Codigo(LeitorResposta::Codigo(Cabecalho)))
        return {};
    const QByteArray location = Localizacao(Cabecalho);
    if (location.isEmpty())
        return {Decisao::Recusar, QString(), QStringLiteral("sem Location")};
    // The address goes into a request line: no blank or control byte, and "@" would start a referer.
    for (const char c : location)
        if (uchar(c) <= 0x20 || uchar(c) >= 0x7F || c == '@')
            return {Decisao::Recusar, QString(), QStringLiteral("endereço inválido")};
    const QString destino = Resolver(Atual(), QString::fromLatin1(location));
    if (!Esquema(destino, QLatin1String("http://")) && !Esquema(destino, QLatin1String("https://")))
        return {Decisao::Recusar, destino, QStringLiteral("só http:// e https://")};
    // Resolved addresses are compared exactly, so going back to the first address or to any
    // earlier target is refused.
    if (m_visitados.contains(destino))
        return {Decisao::Recusar, destino, QStringLiteral("laço")};
    // Saltos is 0 after Iniciar, so five redirects are followed and a sixth is refused.
    if (Saltos() >= kMaximo)
        return {Decisao::Recusar, destino, QStringLiteral("mais de %1 redirecionamentos").arg(kMaximo)};
    m_visitados.append(destino);
    return {Decisao::Seguir, destino, QString()};
}

} // namespace fetch
