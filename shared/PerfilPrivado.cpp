/*
 * Finds one INI value in raw file bytes by walking the lines split on LF. A flag records whether
 * the last section header matched, and the first matching key under such a header gives the
 * answer.
 */
#include "PerfilPrivado.h"

#include <QList>

#include "Ansi.h"

namespace {
// Trims file lines: leading blanks and tabs, trailing blanks, tabs and CR, so a CR LF line split
// on LF loses its CR.
QByteArray Aparar(const QByteArray& s)
{
    qsizetype a = 0, b = s.size();
    while (a < b && (s.at(a) == ' ' || s.at(a) == '\t'))
        ++a;
    while (b > a && (s.at(b - 1) == ' ' || s.at(b - 1) == '\t' || s.at(b - 1) == '\r'))
        --b;
    return s.mid(a, b - a);
}

QString Aparar(const QString& s)
{
    qsizetype a = 0, b = s.size();
    while (a < b && (s.at(a) == QLatin1Char(' ') || s.at(a) == QLatin1Char('\t')))
        ++a;
    while (b > a && (s.at(b - 1) == QLatin1Char(' ') || s.at(b - 1) == QLatin1Char('\t')))
        --b;
    return s.mid(a, b - a);
}
} // namespace

QString LerPerfilPrivado(const QByteArray& conteudo, const QString& secao, const QString& chave, int tamanhoBuffer)
{
    // The names asked for are trimmed as the file's are: " Disquete " is the key "Disquete".
    const QString nomeSecao = Aparar(secao);
    const QString nomeChave = Aparar(chave);
    bool naSecao = false;
    for (const QByteArray& bruta : conteudo.split('\n')) {
        const QByteArray linha = Aparar(bruta);
        if (linha.startsWith('[')) {
            const qsizetype fim = linha.indexOf(']');
            // A header without "]" takes the rest of the line as its name: "[Opcoes" names the
            // section "Opcoes".
            const QByteArray nome = Aparar(linha.mid(1, fim < 0 ? -1 : fim - 1));
            // Every header resets the flag, so keys under a non-matching section are skipped until
            // a matching header appears again.
            naSecao = Ansi::Decodificar(nome).compare(nomeSecao, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!naSecao)
            continue;
        const qsizetype igual = linha.indexOf('=');
        // A line without "=" is a key whose value is empty.
        const QByteArray k = Aparar(igual < 0 ? linha : linha.left(igual));
        if (Ansi::Decodificar(k).compare(nomeChave, Qt::CaseInsensitive) != 0)
            continue;
        QByteArray v = igual < 0 ? QByteArray() : Aparar(linha.mid(igual + 1));
        // Quotes go only when both ends carry the same mark: 'x' becomes x, while 'x" stays as it
        // is.
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
            v = v.mid(1, v.size() - 2);
        // With the default 255 at most 254 bytes are kept; 0 or 1 keeps none.
        return Ansi::Decodificar(v.left(qMax(0, tamanhoBuffer - 1)));
    }
    return {};
}
