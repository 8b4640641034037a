/*
 * Decodes an HTTP response that arrives in pieces, and answers questions about a header. Alimentar
 * buffers the header until its blank line, then chooses plain or chunked decoding from
 * Transfer-Encoding and Content-Length, and returns only body bytes. m_estado carries progress
 * between calls, so pieces must be fed in arrival order; Reiniciar goes back to the start.
 * Terminado and Interrompido report the end of the body from the same state. The static helpers
 * read the status code and the fields of a header held whole.
 */
#include "LeitorResposta.h"

#include <QList>

#include <limits>
#include <optional>

namespace fetch {

namespace {

// The longest chunk-size or trailer line kept before the response is declared invalid.
constexpr qsizetype kLinhaMaxima = 4096;

bool Branco(char c)
{
    return c == ' ' || c == '\t';
}

QByteArrayView SemBrancos(QByteArrayView t)
{
    while (!t.isEmpty() && Branco(t.front()))
        t = t.sliced(1);
    while (!t.isEmpty() && Branco(t.back()))
        t.chop(1);
    return t;
}

// A byte-string number with every blank and tab removed; nothing when it is not one.
std::optional<qint64> Numero(QByteArrayView texto)
{
    QByteArray limpo;
    for (const char c : texto)
        if (!Branco(c))
            limpo += c;
    bool ok = false;
    const qint64 n = limpo.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

// Reads decimal digits (at least one) at t; nothing when there are none or they overflow.
std::optional<qint64> Digitos(QByteArrayView& t)
{
    qsizetype n = 0;
    while (n < t.size() && t[n] >= '0' && t[n] <= '9')
        ++n;
    // A number of more than 19 digits cannot fit a qint64, and toLongLong fails on a 19-digit
    // value above the maximum; both cases end as nothing. The view is advanced past the digits and
    // the blanks after them even then.
    if (n == 0 || n > 19)
        return std::nullopt;
    bool ok = false;
    const qint64 v = t.first(n).toLongLong(&ok);
    t = SemBrancos(t.sliced(n));
    if (!ok)
        return std::nullopt;
    return v;
}

// Takes the character c (after any blanks) off the front of t.
bool Tirar(QByteArrayView& t, char c)
{
    if (t.isEmpty() || t.front() != c)
        return false;
    t = SemBrancos(t.sliced(1));
    return true;
}

} // namespace

bool LeitorResposta::CabecalhoPronto() const
{
    // Ready once the blank line that ends the header has been found and the response has not been
    // declared invalid.
    return m_estado != Estado::Cabecalho && m_estado != Estado::Invalido;
}

// Resets every member, including the buffered header and any partial line, by assigning a
// default-built reader.
void LeitorResposta::Reiniciar()
{
    *this = LeitorResposta();
}

bool LeitorResposta::Interrompido() const
{
    // A chunked body counts as cut short until the zero-size chunk has been reached. A plain body
    // counts as cut short only when Content-Length was given and not yet met; without a length it
    // runs until the connection ends and is never reported as interrupted.
    if (m_fragmentado)
        return m_estado != Estado::Reboque && m_estado != Estado::Fim;
    return m_tamanho >= 0 && m_recebido < m_tamanho;
}

bool LeitorResposta::Terminado() const
{
    if (m_fragmentado)
        return m_estado == Estado::Fim;
    return CabecalhoPronto() && m_tamanho >= 0 && m_recebido >= m_tamanho;
}

QByteArray LeitorResposta::Alimentar(const QByteArray& Pedaco)
{
    // A chunk that is body through and through is handed on as it is, without a copy.
    if (m_estado == Estado::Corpo && (m_tamanho < 0 || m_recebido + Pedaco.size() <= m_tamanho)) {
        m_recebido += Pedaco.size();
        return Pedaco;
    }
    QByteArray saida;
    const char* dados = Pedaco.constData();
    qsizetype n = Pedaco.size();
    if (m_estado == Estado::Cabecalho) {
        // Look for the blank line only where it can end, so a header fed byte by byte costs no more.
        const qsizetype desde = qMax<qsizetype>(0, m_cabecalho.size() - 3);
        m_cabecalho.append(Pedaco);
        const qsizetype fim = m_cabecalho.indexOf("\r\n\r\n", desde);
        if (fim < 0) {
            // The header grew too long without a blank line: the response becomes invalid and
            // nothing more is decoded.
            if (m_cabecalho.size() > kCabecalhoMaximo)
                m_estado = Estado::Invalido;
            return saida;
        }
        const qsizetype corpo = fim + 4;
        // Counts the bytes of this piece that belong to the header. With 100 header bytes before,
        // a 50-byte piece and the marker at 120, the body starts at 124, so the first 24 bytes of
        // the piece are header and the other 26 are body.
        const qsizetype doPedaco = corpo - (m_cabecalho.size() - Pedaco.size());
        m_cabecalho.truncate(corpo);
        if (m_cabecalho.size() > kCabecalhoMaximo) {
            m_estado = Estado::Invalido;
            return saida;
        }
        dados += doPedaco;
        n -= doPedaco;

        // The codings may be listed over several lines; chunked is the last of them.
        for (const QByteArray& codificacao : Valores(m_cabecalho, "Transfer-Encoding", false))
            if (codificacao.toLower().contains("chunked"))
                m_fragmentado = true;
        // Any coding value containing "chunked", in any letter case, selects chunked decoding, and
        // Content-Length is then ignored.
        if (!m_fragmentado)
            m_tamanho = Comprimento(m_cabecalho).value_or(-1);
        m_estado = m_fragmentado ? Estado::TamanhoFragmento : Estado::Corpo;
    }
    if (m_estado == Estado::Corpo)
        Corpo(dados, n, saida);
    else
        Fragmentos(dados, n, saida);
    return saida;
}

void LeitorResposta::Corpo(const char* dados, qsizetype n, QByteArray& saida)
{
    // Bytes past the announced length belong to nothing.
    if (m_tamanho >= 0)
        n = qsizetype(qMin<qint64>(n, m_tamanho - m_recebido));
    if (n <= 0)
        return;
    saida.append(dados, n);
    m_recebido += n;
}

bool LeitorResposta::Linha(const char* dados, qsizetype n, qsizetype& i)
{
    // m_linha carries a partial line across pieces. Only CR LF ends a line, so a bare LF stays
    // part of it. On a complete line the CR LF is dropped, m_linha holds the line and i points
    // just past it.
    while (i < n) {
        const char c = dados[i++];
        m_linha.append(c);
        if (c == '\n' && m_linha.endsWith("\r\n")) {
            m_linha.chop(2);
            return true;
        }
        if (m_linha.size() > kLinhaMaxima) {
            m_estado = Estado::Invalido;
            return false;
        }
    }
    return false;
}

void LeitorResposta::Fragmentos(const char* dados, qsizetype n, QByteArray& saida)
{
    qsizetype i = 0;
    while (i < n) {
        switch (m_estado) {
        case Estado::TamanhoFragmento: {
            if (!Linha(dados, n, i))
                break;
            QByteArray tamanho = m_linha;
            m_linha.clear();
            const qsizetype extensao = tamanho.indexOf(';');
            if (extensao >= 0)
                tamanho.truncate(extensao);
            tamanho = tamanho.trimmed();
            // The size is read as hex after dropping any ";" extension and the blanks around it;
            // "1a;name=x" gives 26 data bytes. At most 15 hex digits keeps the value within a
            // qint64, and a negative value is refused.
            bool ok = !tamanho.isEmpty() && tamanho.size() <= 15;
            const qint64 valor = ok ? tamanho.toLongLong(&ok, 16) : 0;
            if (!ok || valor < 0) {
                m_estado = Estado::Invalido;
                return;
            }
            m_resto = valor;
            // A size of zero ends the data and moves on to the trailer lines.
            m_estado = valor == 0 ? Estado::Reboque : Estado::DadosFragmento;
            break;
        }
        case Estado::DadosFragmento: {
            // Takes what this piece holds of the chunk, at most m_resto, so one chunk may span
            // several pieces.
            const qsizetype parte = qsizetype(qMin<qint64>(n - i, m_resto));
            saida.append(dados + i, parte);
            m_recebido += parte;
            m_resto -= parte;
            i += parte;
            if (m_resto == 0)
                m_estado = Estado::FimFragmento;
            break;
        }
        case Estado::FimFragmento:
            if (!Linha(dados, n, i))
                break;
            // Chunk data must be followed by an empty line; anything else there makes the response
            // invalid.
            if (!m_linha.isEmpty()) {
                m_estado = Estado::Invalido;
                return;
            }
            m_estado = Estado::TamanhoFragmento;
            break;
        case Estado::Reboque:
            if (!Linha(dados, n, i))
                break;
            // Trailer fields are read and dropped until the empty line that ends the response.
            if (m_linha.isEmpty())
                m_estado = Estado::Fim;
            m_linha.clear();
            break;
        // After the end, or once the response is invalid, the rest of the piece is dropped.
        default:
            return;
        }
        if (m_estado == Estado::Invalido)
            return;
    }
}

int LeitorResposta::Codigo(const QByteArray& Dados)
{
    // "HTTP/1.1 206 Partial Content" gives 206, and "HTTP/1.1 200\r\n" gives 200. Missing "HTTP/",
    // no blank after it, or a code that is not a number gives 0. The search ignores letter case
    // and takes the first "HTTP/" found anywhere in the data.
    const QByteArray d = Dados.toUpper();
    const qsizetype versao = d.indexOf("HTTP/");
    if (versao < 0)
        return 0;
    const qsizetype branco = d.indexOf(' ', versao + 5);
    if (branco < 0)
        return 0;
    // The code ends at the next blank, or with the status line when it has no reason text.
    const qsizetype a = branco + 1;
    qsizetype b = a;
    while (b < d.size() && d.at(b) != ' ' && d.at(b) != '\r' && d.at(b) != '\n')
        ++b;
    bool ok = false;
    const int codigo = d.mid(a, b - a).toInt(&ok);
    return ok ? codigo : 0;
}

quint8 LeitorResposta::FirstDataOk(const QByteArray& DATA)
{
    // 200 and 206 give 1; 416 gives 2; no code, 403 and 404 give 0. Any other code gives 2 only
    // when Content-Length is exactly 0, and 0 otherwise.
    switch (Codigo(DATA)) {
    case 0:
        return 0;
    case 200:
    case 206:
        return 1;
    case 403:
    case 404:
        return 0;
    case 416:
        return 2;
    default:
        return Comprimento(DATA) == 0 ? 2 : 0;
    }
}

QList<QByteArray> LeitorResposta::Valores(const QByteArray& Cabecalho, QByteArrayView Nome, bool SoOPrimeiro)
{
    QList<QByteArray> valores;
    // Line by line up to the blank line that ends the header; the status line never names a field,
    // as a name has no "/" or blank.
    for (qsizetype inicio = 0; inicio < Cabecalho.size();) {
        qsizetype fim = Cabecalho.indexOf('\n', inicio);
        if (fim < 0)
            fim = Cabecalho.size();
        QByteArrayView linha = QByteArrayView(Cabecalho).sliced(inicio, fim - inicio);
        inicio = fim + 1;
        if (linha.endsWith('\r'))
            linha.chop(1);
        if (linha.isEmpty())
            break;
        // A line that starts with a blank continues the one before it: it names no field.
        if (linha.size() < Nome.size() || linha.first(Nome.size()).compare(Nome, Qt::CaseInsensitive) != 0)
            continue;
        // The name must be followed by optional blanks and then a colon, so a search for
        // "Content-Length" skips a line "Content-Length-X: 5".
        const QByteArrayView resto = SemBrancos(linha.sliced(Nome.size()));
        if (!resto.startsWith(':'))
            continue;
        // The value is trimmed of the blanks around it; with SoOPrimeiro, only the first matching
        // line counts.
        valores.append(SemBrancos(resto.sliced(1)).toByteArray());
        if (SoOPrimeiro)
            break;
    }
    return valores;
}

std::optional<QByteArray> LeitorResposta::Campo(const QByteArray& Cabecalho, QByteArrayView Nome)
{
    const QList<QByteArray> valores = Valores(Cabecalho, Nome, true);
    if (valores.isEmpty())
        return std::nullopt;
    return valores.first();
}

std::optional<qint64> LeitorResposta::Comprimento(const QByteArray& Dados)
{
    const std::optional<QByteArray> valor = Campo(Dados, "Content-Length");
    if (!valor)
        return std::nullopt;
    const auto n = Numero(*valor);
    if (!n || *n < 0)
        return std::nullopt;
    return n;
}

qint64 LeitorResposta::TamanhoConteudo(const QByteArray& Dados)
{
    // Gives 0 when there is no usable Content-Length, so an absent length and a zero length look
    // alike here.
    return Comprimento(Dados).value_or(0);
}

std::optional<LeitorResposta::Faixa> LeitorResposta::FaixaConteudo(const QByteArray& Cabecalho)
{
    const std::optional<QByteArray> valor = Campo(Cabecalho, "Content-Range");
    if (!valor)
        return std::nullopt;
    QByteArrayView t(*valor);
    if (t.size() < 5 || t.first(5).compare("bytes", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    t = SemBrancos(t.sliced(5));
    Faixa f;
    const auto primeiro = Digitos(t);
    if (!primeiro || !Tirar(t, '-'))
        return std::nullopt;
    const auto ultimo = Digitos(t);
    if (!ultimo || !Tirar(t, '/'))
        return std::nullopt;
    f.Primeiro = *primeiro;
    f.Ultimo = *ultimo;
    if (Tirar(t, '*')) {
        f.Total = -1;
    } else {
        const auto total = Digitos(t);
        if (!total)
            return std::nullopt;
        f.Total = *total;
    }
    // The range is refused when text is left over, when it runs backwards, or when the last byte
    // lies past a known total: "bytes 0-1234/1234" gives nothing.
    if (!t.isEmpty() || f.Ultimo < f.Primeiro || (f.Total >= 0 && f.Ultimo >= f.Total))
        return std::nullopt;
    return f;
}

qint64 LeitorResposta::InicioConteudo(const QByteArray& Dados)
{
    // Gives the one-based position of the first byte: "bytes 500-999/1234" gives 501, and no
    // usable Content-Range gives 1.
    const std::optional<Faixa> f = FaixaConteudo(Dados);
    // A start at the very end of the 64-bit range has no position after it: no range at all.
    return f && f->Primeiro < std::numeric_limits<qint64>::max() ? f->Primeiro + 1 : 1;
}

} // namespace fetch
