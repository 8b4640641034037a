/*
 * Reads and writes the search servers' list file and checks an address typed for it. Texto writes
 * the same CR LF line format that Ler reads, Gravar sends Texto's bytes through GravacaoSegura,
 * and Problema vets each address before it joins the list.
 */
#include "ListaServidores.h"

#include <QRegularExpression>

#include "Ansi.h"
#include "GravacaoSegura.h"

namespace fetch {

QStringList ListaServidores::Ler(const QByteArray& Bytes)
{
    const QString texto = Ansi::Decodificar(Bytes);
    QStringList linhas;
    qsizetype p = 0;
    // Each pass takes the text from p up to the next LF, so text after the last LF never becomes a
    // line. For example, "a\r\nb\n\nc" gives "a", "b" and "", and "c" is dropped.
    for (qsizetype fim = texto.indexOf(QLatin1Char('\n')); fim >= 0; fim = texto.indexOf(QLatin1Char('\n'), p)) {
        // The CR is cut only when it lies inside this line (fim > p), so an empty LF-only line
        // stays empty.
        const qsizetype ate = fim > p && texto.at(fim - 1) == QLatin1Char('\r') ? fim - 1 : fim;
        linhas.append(texto.mid(p, ate - p));
        p = fim + 1;
    }
    return linhas;
}

QByteArray ListaServidores::Texto(const QStringList& Enderecos)
{
    QByteArray bytes;
    for (const QString& e : Enderecos)
        bytes += Ansi::Codificar(e) + "\r\n";
    return bytes;
}

bool ListaServidores::Gravar(const QString& Pasta, const QStringList& Enderecos)
{
    GravacaoSegura arquivo(Pasta + QStringLiteral("Lista.dat"));
    return arquivo.Gravar(Texto(Enderecos)) && arquivo.Confirmar();
}

QString ListaServidores::Problema(const QString& Endereco, const QStringList& Existentes)
{
    if (Endereco.isEmpty())
        return QStringLiteral("Digite o endereço do servidor de busca.");
    for (const QChar c : Endereco)
        if (c.isSpace() || c.category() == QChar::Other_Control)
            return QStringLiteral("O endereço não pode ter espaços nem caracteres de controle.");
    // A round trip through Windows-1252 changes any character that code page cannot hold.
    if (Ansi::Decodificar(Ansi::Codificar(Endereco)) != Endereco)
        return QStringLiteral("O endereço tem letras que a lista de servidores não guarda.");
    qsizetype host = 0;
    for (const char* esquema : {"http://", "https://"})
        if (Endereco.startsWith(QLatin1String(esquema), Qt::CaseInsensitive))
            host = qsizetype(qstrlen(esquema));
    if (host == 0)
        return QStringLiteral("O endereço deve começar com http:// ou https://.");
    const QString resto = Endereco.mid(host);
    const qsizetype fim = resto.indexOf(QRegularExpression(QStringLiteral("[/:@]")));
    if (resto.left(fim < 0 ? resto.size() : fim).isEmpty())
        return QStringLiteral("Falta o nome do servidor no endereço.");
    for (const QString& e : Existentes)
        if (e.compare(Endereco, Qt::CaseInsensitive) == 0)
            return QStringLiteral("Este servidor já está na lista.");
    return QString();
}

} // namespace fetch
