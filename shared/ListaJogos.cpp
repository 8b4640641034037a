/*
 * Reads and writes the game list format. The compressed file has a header with the uncompressed
 * size in hex and a '|', followed by a zlib stream. Inside are CRLF-ended lines whose first
 * character is a type digit. Game lines carry a name up to '=' and then KEY|value| fields, which
 * PegaCampo reads and LinhaJogo writes. Other builders make address, message and extra-list lines,
 * and the name checks keep titles from breaking that syntax or naming a bad picture file.
 */
#include "ListaJogos.h"

#include <zlib.h>

#include <limits>
#include <new>

#include "NomeSeguro.h"

namespace {

const QString kCRLF = QStringLiteral("\r\n");

// Any other field number gives an empty key, which PegaCampo answers with an empty value.
QString Chave(int campo)
{
    switch (campo) {
    case ListaJogos::TAM: return QStringLiteral("TAM|");
    case ListaJogos::CRC: return QStringLiteral("CRC|");
    case ListaJogos::IMG: return QStringLiteral("IMG|");
    case ListaJogos::URL: return QStringLiteral("URL|");
    case ListaJogos::DOS: return QStringLiteral("DOS|");
    default: return QString();
    }
}

} // namespace

// Example: "1A|..." gives 26 with Posicao 3. A character that isn't a hex digit counts as 0, and a
// digit that would push past qint32's maximum is skipped. Text without a bar gives 1 with Posicao
// 0.
qint32 ListaJogos::HexParaNumero(const QByteArray& Texto, qint64& Posicao)
{
    const qsizetype barra = Texto.indexOf('|');
    Posicao = barra + 1;
    if (barra < 0)
        return 1;
    qint64 valor = 0;
    for (qsizetype i = 0; i < barra; ++i) {
        const char c = Texto.at(i);
        int digito = 0;
        if (c >= '0' && c <= '9')
            digito = c - '0';
        else if (c >= 'A' && c <= 'F')
            digito = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            digito = c - 'a' + 10;
        const qint64 proximo = valor * 16 + digito;
        if (proximo <= std::numeric_limits<qint32>::max())
            valor = proximo;
    }
    return qint32(valor);
}

std::optional<QByteArray> ListaJogos::Descomprimir(const QByteArray& Dados)
{
    qint64 p = 0;
    const qint64 n = HexParaNumero(Dados, p);
    const qint64 tamanhoEntrada = Dados.size() - p;
    // The announced size is the server's word: never allocate more than the stream could hold.
    if (n <= 0 || tamanhoEntrada <= 0 || n > kTamanhoMaximo || n > tamanhoEntrada * kExpansaoMaxima)
        return std::nullopt;
    // n is at least 1 here, so the buffer is never empty; it is cut afterwards to what zlib
    // actually wrote.
    QByteArray saida(n, ' ');
    uLongf tamanhoSaida = uLongf(n);
    const int r = ::uncompress(reinterpret_cast<Bytef*>(saida.data()), &tamanhoSaida,
                               reinterpret_cast<const Bytef*>(Dados.constData() + p), uLong(tamanhoEntrada));
    // Out of memory is raised as an exception. Any other failure, such as a corrupt stream or
    // output larger than announced, gives no result.
    if (r == Z_MEM_ERROR)
        throw std::bad_alloc();
    if (r != Z_OK)
        return std::nullopt;
    saida.truncate(qsizetype(tamanhoSaida));
    return saida;
}

QByteArray ListaJogos::Comprimir(const QByteArray& Texto)
{
    uLongf tamanho = ::compressBound(uLong(Texto.size()));
    QByteArray fluxo(qsizetype(tamanho), '\0');
    if (::compress2(reinterpret_cast<Bytef*>(fluxo.data()), &tamanho,
                    reinterpret_cast<const Bytef*>(Texto.constData()), uLong(Texto.size()), Z_BEST_COMPRESSION)
        != Z_OK)
        throw std::bad_alloc();
    fluxo.truncate(qsizetype(tamanho));
    // Example: a 300-byte text gets the header "12C|", the upper-case hex that HexParaNumero reads
    // back.
    return QByteArray::number(Texto.size(), 16).toUpper() + '|' + fluxo;
}

QString ListaJogos::PegaCampo(const QString& Linha, int Campo, const QString& Pasta)
{
    if (Campo == Nome) {
        // From position 2 up to the first "=" at or after position 3.
        const qsizetype igual = Linha.indexOf(QLatin1Char('='), 2);
        // Searching from index 2 keeps at least one name character. "0Mario=TAM|..." gives
        // "Mario", with the type digit skipped.
        return igual < 0 ? QString() : Linha.mid(1, igual - 1);
    }
    if (Campo == Tipo)
        return QString::number(TipoLinha(Linha));
    const QString chave = Chave(Campo);
    if (chave.isEmpty())
        return QString();
    const qsizetype inicio = Linha.indexOf(chave);
    if (inicio < 0)
        return QString();
    const qsizetype valor = inicio + chave.size();
    const qsizetype fim = Linha.indexOf(QLatin1Char('|'), valor);
    if (fim < 0)
        return QString();
    QString resultado = Linha.mid(valor, fim - valor);
    // A picture or game address starting with '/' is taken as relative to Pasta, which is
    // prepended unchanged.
    if ((Campo == IMG || Campo == URL) && resultado.startsWith(QLatin1Char('/')))
        resultado.prepend(Pasta);
    return resultado;
}

int ListaJogos::TipoLinha(const QString& Linha)
{
    if (Linha.isEmpty())
        return 0;
    const QChar c = Linha.at(0);
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ? c.unicode() - '0' : 0;
}

QStringList ListaJogos::Linhas(const QString& Texto)
{
    QStringList linhas;
    qsizetype p = 0;
    for (;;) {
        // Only CRLF-terminated lines are returned; any text after the last CRLF is dropped.
        const qsizetype fim = Texto.indexOf(kCRLF, p);
        if (fim < 0)
            break;
        linhas.append(Texto.mid(p, fim - p));
        p = fim + 2;
    }
    return linhas;
}

QString ListaJogos::LinhaJogo(const QString& Titulo, qint64 Tamanho, const QString& Crc, const QString& Img,
                              const QString& Url, const QString& Dos)
{
    return QStringLiteral("0%1=TAM|%2|CRC|%3|IMG|%4|URL|%5|DOS|%6|")
               .arg(Titulo, QString::number(Tamanho), Crc, Img, Url, Dos)
        + kCRLF;
}

QString ListaJogos::LinhaEndereco(int Tipo, const QString& Url, const QString& Crc)
{
    QString linha = QString::number(Tipo) + QLatin1Char('=');
    if (!Crc.isEmpty())
        linha += QStringLiteral("CRC|") + Crc + QLatin1Char('|');
    return linha + QStringLiteral("URL|") + Url + QLatin1Char('|') + kCRLF;
}

QString ListaJogos::LinhaMensagem(int Tipo, const QString& Texto)
{
    QString texto = Texto;
    // CRLF is replaced first, so it becomes a single "/n" rather than a '\r' followed by "/n".
    texto.replace(kCRLF, QStringLiteral("/n")).replace(QLatin1Char('\n'), QStringLiteral("/n"));
    return QString::number(Tipo) + texto + QLatin1Char('=') + kCRLF;
}

bool ListaJogos::TituloNomeiaFigura(const QString& Titulo)
{
    // The longest file name the usual file systems take, counted in the bytes they store.
    constexpr qsizetype kBytesNome = 255;
    if (!NomeSeguro(Titulo))
        return false;
    for (const QChar c : Titulo) {
        const char16_t u = c.unicode();
        // DEL and the C1 control characters are refused, in addition to what NomeSeguro rejects.
        if (u == 0x7F || (u >= 0x80 && u <= 0x9F))
            return false;
    }
    // Example: a 251-byte ASCII title plus ".gif" is exactly 255 bytes and passes.
    return (Titulo + QStringLiteral(".gif")).toUtf8().size() <= kBytesNome;
}

QString ListaJogos::MotivoNomeInvalido(const QString& Nome)
{
    if (Nome.isEmpty())
        return QStringLiteral("está vazio");
    // A '|' would end a field, and an '=' would end the name, when the line is read back.
    if (Nome.contains(QLatin1Char('|')))
        return QStringLiteral("contém \"|\"");
    if (Nome.contains(QLatin1Char('=')))
        return QStringLiteral("contém \"=\"");
    // "E Agora..." is a fine title; only a name that is "." or ".." would name a folder.
    if (Nome == QLatin1String(".") || Nome == QLatin1String(".."))
        return QStringLiteral("é \".\" ou \"..\"");
    if (!NomeSeguro(Nome))
        return QStringLiteral("contém um separador de pasta, um prefixo de unidade ou um caractere de controle");
    return QString();
}

QString ListaJogos::LinhaExtra(const QString& Url, const QString& Referencia)
{
    return Url + QLatin1Char('@') + Referencia + kCRLF;
}

QString ListaJogos::NomeDoArquivo(const QString& Texto)
{
    // With no '/' the index is -1, so the whole text is kept. "jogos/A:B.zip" becomes "A B.zip".
    return LimparNome(Texto.mid(Texto.lastIndexOf(QLatin1Char('/')) + 1));
}

QString ListaJogos::LimparNome(const QString& Texto)
{
    QString nome = Texto;
    for (QChar& c : nome) {
        // Underscore, backslash, slash, colon, angle brackets and bar become spaces, and '?'
        // becomes '.'.
        if (QStringView(u"_\\/:<>|").contains(c))
            c = QLatin1Char(' ');
        else if (c == QLatin1Char('?'))
            c = QLatin1Char('.');
    }
    return nome;
}
