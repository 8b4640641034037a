/*
 * Checks a published, compressed list. Conferir decompresses it, decodes the text and splits it
 * into lines through ListaJogos. It tells a game list from an extra list by the first character of
 * the first line, then hands the lines to ConferirJogos or ConferirExtra. Those append a readable
 * description of each entry to Relatorio and a "linha N: ..." message for each fault to Problemas.
 * The result is true only when Problemas is empty at the end, so entries the caller had already
 * put in it also make the result false.
 */
#include "ConferenciaLista.h"

#include <QHash>
#include <QRegularExpression>

#include "Ansi.h"
#include "ListaJogos.h"
#include "cls_DAT.h"

namespace servidor {

namespace {

// Accepts only digits, with one leading minus allowed when comSinal is set: "-12" passes as
// signed, while "+3" and the empty string always fail.
bool Numero(const QString& texto, bool comSinal)
{
    static const QRegularExpression kNatural(QStringLiteral("^[0-9]+$"));
    static const QRegularExpression kInteiro(QStringLiteral("^-?[0-9]+$"));
    return (comSinal ? kInteiro : kNatural).match(texto).hasMatch();
}

// Lines are counted from 1 in messages: index 0 gives "linha 1: ".
QString Linha(int i)
{
    return QStringLiteral("linha %1: ").arg(i + 1);
}

} // namespace

bool ConferenciaLista::Conferir(const QByteArray& Dados, QString& Relatorio, QStringList& Problemas)
{
    // An empty result means the bytes could not be decompressed; nothing further is checked.
    const auto bytes = ListaJogos::Descomprimir(Dados);
    if (!bytes) {
        Problemas << QStringLiteral("não é uma lista comprimida que o downloader leia (tamanho em hexadecimal, \"|\", "
                                    "fluxo zlib)");
        return false;
    }
    const QString texto = Ansi::Decodificar(*bytes);
    const QStringList linhas = ListaJogos::Linhas(texto);
    if (!texto.endsWith(QLatin1String("\r\n")))
        Problemas << QStringLiteral("o texto depois da última quebra de linha (CR LF) é ignorado pelo downloader");
    // Game-list lines begin with their type digit; extra-list lines with an address.
    const bool extra = !linhas.isEmpty() && !linhas.first().isEmpty() && !linhas.first().at(0).isDigit();
    if (extra)
        ConferirExtra(linhas, Relatorio, Problemas);
    else
        ConferirJogos(linhas, Relatorio, Problemas);
    return Problemas.isEmpty();
}

void ConferenciaLista::ConferirJogos(const QStringList& Linhas, QString& Relatorio, QStringList& Problemas)
{
    int jogos = 0;
    // As the builder refuses them: the menu's database and the picture's file name ignore letter case.
    QHash<QString, int> titulos, nomesCurtos;
    const auto repetido = [&Problemas](QHash<QString, int>& vistos, const QString& chave, int i, const QString& oque) {
        const auto anterior = vistos.constFind(chave);
        if (anterior == vistos.cend())
            vistos.insert(chave, i);
        else
            Problemas << Linha(i) + QStringLiteral("%1 da linha %2").arg(oque).arg(*anterior + 1);
    };
    for (int i = 0; i < Linhas.size(); ++i) {
        const QString& l = Linhas.at(i);
        const auto campo = [&l](int c) { return ListaJogos::PegaCampo(l, c); };
        // The line type chooses the check: 0 is a game, 1 a page, 2 an extra list, and 7 to 9 are
        // messages. Any other type is only noted in the report.
        switch (ListaJogos::TipoLinha(l)) {
        case 0: {
            ++jogos;
            const QString nome = campo(ListaJogos::Nome), dos = campo(ListaJogos::DOS);
            const QString imagem = campo(ListaJogos::IMG);
            Relatorio += QStringLiteral("jogo \"%1\"\n    nome curto %2, %3 bytes, CRC %4\n    arquivo %5\n    figura %6\n")
                             .arg(nome, dos, campo(ListaJogos::TAM), campo(ListaJogos::CRC), campo(ListaJogos::URL),
                                  imagem.isEmpty() ? QStringLiteral("(nenhuma)") : imagem);
            QString motivo = ListaJogos::MotivoNomeInvalido(nome);
            if (!motivo.isEmpty())
                Problemas << Linha(i) + QStringLiteral("o título \"%1\" %2").arg(nome, motivo);
            motivo = ListaJogos::MotivoNomeInvalido(dos);
            if (!motivo.isEmpty())
                Problemas << Linha(i) + QStringLiteral("o nome curto (DOS) \"%1\" %2").arg(dos, motivo);
            // Titles are compared case-folded, and short names after cls_DAT::Maiusculas.
            repetido(titulos, nome.toCaseFolded(), i, QStringLiteral("o mesmo título \"%1\"").arg(nome));
            repetido(nomesCurtos, cls_DAT::Maiusculas(dos), i,
                     QStringLiteral("o mesmo nome curto \"%1\" (o banco de jogos não distingue maiúsculas)")
                         .arg(cls_DAT::Maiusculas(dos)));
            // The size must be a plain natural number, while a CRC may be negative.
            if (!Numero(campo(ListaJogos::TAM), false))
                Problemas << Linha(i) + QStringLiteral("o tamanho (TAM) não é um número");
            if (!Numero(campo(ListaJogos::CRC), true))
                Problemas << Linha(i) + QStringLiteral("o CRC não é um número");
            if (campo(ListaJogos::URL).isEmpty())
                Problemas << Linha(i) + QStringLiteral("falta o endereço do arquivo (URL)");
            break;
        }
        case 1:
            Relatorio += QStringLiteral("página %1\n").arg(campo(ListaJogos::URL));
            if (campo(ListaJogos::URL).isEmpty())
                Problemas << Linha(i) + QStringLiteral("página sem endereço (URL)");
            break;
        case 2:
            Relatorio += QStringLiteral("lista extra %1, CRC %2\n").arg(campo(ListaJogos::URL), campo(ListaJogos::CRC));
            if (campo(ListaJogos::URL).isEmpty())
                Problemas << Linha(i) + QStringLiteral("lista extra sem endereço (URL)");
            if (!Numero(campo(ListaJogos::CRC), true))
                Problemas << Linha(i) + QStringLiteral("o CRC da lista extra não é um número");
            break;
        case 7:
        case 8:
        case 9:
            Relatorio += QStringLiteral("mensagem (tipo %1) \"%2\"\n").arg(l.at(0)).arg(campo(ListaJogos::Nome));
            if (campo(ListaJogos::Nome).isEmpty())
                Problemas << Linha(i) + QStringLiteral("mensagem vazia (ou sem o \"=\" que a termina)");
            break;
        default:
            // Ignored types go to the report but not to Problemas, so they do not make the result
            // false.
            Relatorio += Linha(i) + QStringLiteral("tipo %1, que o downloader ignora\n").arg(l.at(0));
            break;
        }
    }
    Relatorio += QStringLiteral("%1 jogo(s) em %2 linha(s)\n").arg(jogos).arg(Linhas.size());
}

void ConferenciaLista::ConferirExtra(const QStringList& Linhas, QString& Relatorio, QStringList& Problemas)
{
    int jogos = 0;
    for (int i = 0; i < Linhas.size(); ++i) {
        const QString& l = Linhas.at(i);
        // An extra-list line is the file's address, then "@", then the reference. A line without
        // "@" is a problem and is not counted as a game.
        const qsizetype arroba = l.indexOf(QLatin1Char('@'));
        if (arroba < 0) {
            Problemas << Linha(i) + QStringLiteral("sem \"@\" e a referência: o downloader a ignora");
            continue;
        }
        ++jogos;
        const QString endereco = l.left(arroba);
        // The extension after the last "." is cut before NomeDoArquivo: "a/b/Jardim_Secreto.zip"
        // passes "a/b/Jardim_Secreto".
        const qsizetype ponto = endereco.lastIndexOf(QLatin1Char('.'));
        const QString nome = ListaJogos::NomeDoArquivo(ponto < 0 ? endereco : endereco.left(ponto));
        // The "*" marks the game as coming from the extra list, as the demo page describes.
        Relatorio += QStringLiteral("jogo extra \"*%1\"\n    arquivo %2\n    referência %3\n")
                         .arg(nome, endereco, l.mid(arroba + 1));
        const QString motivo = ListaJogos::MotivoNomeInvalido(nome);
        if (!motivo.isEmpty())
            Problemas << Linha(i) + QStringLiteral("o nome \"%1\" %2").arg(nome, motivo);
    }
    Relatorio += QStringLiteral("lista extra: %1 jogo(s) em %2 linha(s)\n").arg(jogos).arg(Linhas.size());
}

} // namespace servidor
