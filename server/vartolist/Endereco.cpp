/*
 * Turns operator addresses and file names into the percent-encoded form a game list carries.
 * Normalizar checks an address and encodes only its path with CodificarCaminho, which keeps
 * reserved separators and existing %XX escapes. CodificarNome encodes a whole file name as one
 * segment, and Juntar appends that to a normalized base. Both encoders share NaoReservado and
 * Escapar and work byte by byte, on UTF-8 or on the file system's bytes.
 */
#include "Endereco.h"

#include <QFile>

namespace servidor {

namespace {

bool NaoReservado(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
           || c == '_' || c == '~';
}

bool Hexadecimal(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// The cast to unsigned char matters because bytes above 127 are negative as char; with it, byte
// 0xC3 gives "%C3".
void Escapar(QString& saida, unsigned char c)
{
    saida += QStringLiteral("%%1").arg(uint(c), 2, 16, QLatin1Char('0')).toUpper();
}

// The path, query and fragment of an address: the reserved characters keep their meaning, except "@",
// which the downloader would take for the start of a referer.
QString CodificarCaminho(const QString& caminho)
{
    // Any other byte is escaped, including "@", space and every UTF-8 byte above 127, so "/meus
    // jogos/a@b" becomes "/meus%20jogos/a%40b".
    static const QByteArray kReservados = "/?#[]!$&'()*+,;=:";
    const QByteArray bytes = caminho.toUtf8();
    QString saida;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        // A valid escape is copied as it is, so an already encoded address is not encoded twice:
        // "%20" stays, while a lone "%" becomes "%25". The two digits then pass as unreserved
        // characters.
        if (c == '%' && i + 2 < bytes.size() && Hexadecimal(bytes.at(i + 1)) && Hexadecimal(bytes.at(i + 2)))
            saida += QLatin1Char('%');
        else if (NaoReservado(c) || kReservados.contains(c))
            saida += QLatin1Char(c);
        else
            Escapar(saida, uchar(c));
    }
    return saida;
}

} // namespace

QString Endereco::CodificarNome(const QString& NomeArquivo)
{
    // The name as the file system holds it, so the server finds the file the request names.
    const QByteArray bytes = QFile::encodeName(NomeArquivo);
    QString saida;
    // Unlike in a path, "/" and "%" are escaped too, so the name stays one segment: "Meu Jogo.zip"
    // becomes "Meu%20Jogo.zip".
    for (const char c : bytes) {
        if (NaoReservado(c))
            saida += QLatin1Char(c);
        else
            Escapar(saida, uchar(c));
    }
    return saida;
}

QString Endereco::Normalizar(const QString& Texto, bool PermiteRelativo, QString& Motivo)
{
    Motivo.clear();
    if (Texto.isEmpty()) {
        Motivo = QStringLiteral("está vazio");
        return QString();
    }
    for (const QChar c : Texto) {
        if (c.unicode() < 32 || c.unicode() == 127) {
            Motivo = QStringLiteral("contém um caractere de controle");
            return QString();
        }
    }
    if (Relativo(Texto)) {
        if (!PermiteRelativo) {
            Motivo = QStringLiteral("precisa ser completo (http://servidor/...): o downloader não o completa");
            return QString();
        }
        return CodificarCaminho(Texto);
    }
    const qsizetype esquema = Texto.indexOf(QLatin1String("://"));
    const QString nomeEsquema = Texto.left(esquema).toLower();
    if (esquema < 0 || (nomeEsquema != QLatin1String("http") && nomeEsquema != QLatin1String("https"))) {
        Motivo = PermiteRelativo ? QStringLiteral("deve começar com http://, https:// ou /")
                                 : QStringLiteral("deve começar com http:// ou https://");
        return QString();
    }
    qsizetype barra = Texto.indexOf(QLatin1Char('/'), esquema + 3);
    if (barra < 0)
        barra = Texto.size();
    const QString servidor = Texto.mid(esquema + 3, barra - esquema - 3);
    if (servidor.isEmpty() || servidor.startsWith(QLatin1Char(':'))) {
        Motivo = QStringLiteral("não diz o servidor");
        return QString();
    }
    for (const QChar c : servidor) {
        // No user part: the downloader reads everything after the first "@" as the referer.
        if (c == QLatin1Char('@') || c == QLatin1Char(' ') || c == QLatin1Char('|') || c.unicode() > 127) {
            Motivo = QStringLiteral("tem um caractere que o nome do servidor não pode ter (\"%1\")").arg(c);
            return QString();
        }
    }
    return Texto.left(barra) + CodificarCaminho(Texto.mid(barra));
}

QString Endereco::Juntar(const QString& Base, const QString& NomeArquivo)
{
    const QString separador = Base.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/");
    return Base + separador + CodificarNome(NomeArquivo);
}

bool Endereco::Relativo(const QString& Texto)
{
    return Texto.startsWith(QLatin1Char('/'));
}

} // namespace servidor
