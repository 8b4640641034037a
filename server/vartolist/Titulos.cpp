/*
 * Loads a map from short name to title, either from a '|'-delimited database or from a text file
 * of NAME=Title lines. Ler reads the whole file, picks the encoding, decodes it, and hands the
 * text to LerBanco or LerTexto depending on whether the bytes start with '|'. Both fill m_titulos
 * under keys normalized by cls_DAT::Maiusculas. Titulo applies the same call to its argument, so
 * lookups match whatever case the caller uses.
 */
#include "Titulos.h"

#include <QFile>
#include <QStringDecoder>

#include "Ansi.h"
#include "MotivoSistema.h"
#include "cls_DAT.h"

namespace servidor {

bool Titulos::Ler(const QString& Caminho, Codificacao Qual, QStringList& Erros)
{
    // The map is cleared first so a failed read leaves no titles from an earlier file.
    m_titulos.clear();
    QFile arquivo(Caminho);
    const QString ilegivel = MotivoIlegivel(Caminho, false);
    if (!ilegivel.isEmpty() || !arquivo.open(QIODevice::ReadOnly)) {
        Erros << QStringLiteral("arquivo de títulos \"%1\": %2")
                     .arg(Caminho, ilegivel.isEmpty() ? QStringLiteral("não pode ser lido") : ilegivel);
        return false;
    }
    QByteArray bytes = arquivo.readAll();
    // The format is chosen from the first raw byte, before decoding, so the choice never depends
    // on the encoding.
    const bool banco = bytes.startsWith('|');
    if (Qual == Codificacao::Automatica)
        Qual = banco ? Codificacao::Windows1252 : Codificacao::Utf8;
    QString texto;
    if (Qual == Codificacao::Windows1252) {
        texto = Ansi::Decodificar(bytes);
    } else {
        // Without this step a UTF-8 byte order mark would become part of the first short name.
        if (bytes.startsWith("\xEF\xBB\xBF"))
            bytes.remove(0, 3);
        QStringDecoder utf8(QStringDecoder::Utf8);
        texto = utf8.decode(bytes);
        if (utf8.hasError()) {
            Erros << QStringLiteral("arquivo de títulos \"%1\": não é UTF-8 válido (use --encoding windows-1252)")
                         .arg(Caminho);
            return false;
        }
    }
    if (banco) {
        LerBanco(texto);
        return true;
    }
    return LerTexto(texto, Caminho, Erros);
}

std::optional<QString> Titulos::Titulo(const QString& DOSName) const
{
    const auto t = m_titulos.constFind(cls_DAT::Maiusculas(DOSName));
    if (t == m_titulos.cend())
        return std::nullopt;
    return *t;
}

void Titulos::LerBanco(const QString& Texto)
{
    // Records "|SHORTNAME=Title|" one after another; the first record of a short name wins, as in
    // the programs' own lookups, and a last record without its closing "|" runs to the end.
    qsizetype p = Texto.indexOf(QLatin1Char('|'));
    while (p >= 0) {
        // Example: "|MARIO=Super Mario|" gives the key MARIO and the title "Super Mario". A '|'
        // with no later '=' ends the scan.
        const qsizetype igual = Texto.indexOf(QLatin1Char('='), p + 1);
        if (igual < 0)
            break;
        qsizetype fim = Texto.indexOf(QLatin1Char('|'), igual + 1);
        if (fim < 0)
            fim = Texto.size();
        const QString chave = cls_DAT::Maiusculas(Texto.mid(p + 1, igual - p - 1));
        if (!m_titulos.contains(chave))
            m_titulos.insert(chave, Texto.mid(igual + 1, fim - igual - 1));
        // Searching from just past the closing bar finds the next record's own opening bar.
        p = Texto.indexOf(QLatin1Char('|'), fim + 1);
    }
}

bool Titulos::LerTexto(const QString& Texto, const QString& Caminho, QStringList& Erros)
{
    // Erros may already hold the caller's entries, so success means this call added none. Every
    // faulty line is reported, rather than stopping at the first.
    const qsizetype errosAntes = Erros.size();
    QHash<QString, int> linhaDe;
    const QStringList linhas = Texto.split(QLatin1Char('\n'));
    for (int i = 0; i < linhas.size(); ++i) {
        QString linha = linhas.at(i);
        if (linha.endsWith(QLatin1Char('\r')))
            linha.chop(1);
        if (linha.trimmed().isEmpty() || linha.trimmed().startsWith(QLatin1Char('#')))
            continue;
        const QString onde = QStringLiteral("arquivo de títulos \"%1\", linha %2").arg(Caminho, QString::number(i + 1));
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        if (igual < 0) {
            Erros << onde + QStringLiteral(": falta o \"=\" entre o nome curto e o título");
            continue;
        }
        const QString chave = cls_DAT::Maiusculas(linha.left(igual).trimmed());
        if (linhaDe.contains(chave)) {
            Erros << onde + QStringLiteral(": o nome curto \"%1\" já tem título na linha %2").arg(chave, QString::number(linhaDe.value(chave)));
            continue;
        }
        linhaDe.insert(chave, i + 1);
        m_titulos.insert(chave, linha.mid(igual + 1).trimmed());
    }
    return Erros.size() == errosAntes;
}

} // namespace servidor
