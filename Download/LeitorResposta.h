#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>

namespace fetch {

/// Reads one HTTP answer from chunks split anywhere: collects the header up to its blank line, then
/// hands out the body's bytes, decoding Transfer-Encoding: chunked. No header byte is ever handed out
/// as body. Also the header helpers that decide what to do with an answer.
class LeitorResposta final {
public:
    /// A header that has not ended within this many bytes is refused.
    static constexpr qsizetype kCabecalhoMaximo = 64 * 1024;

    /// Feeds the next chunk; the body bytes that it completes.
    QByteArray Alimentar(const QByteArray& Pedaco);
    /// The header has arrived whole.
    bool CabecalhoPronto() const;
    /// The answer cannot be read: no blank line within kCabecalhoMaximo bytes, or a chunked body that
    /// breaks its framing. Nothing more is handed out.
    bool Invalido() const { return m_estado == Estado::Invalido; }
    /// The header, status line included, up to and including its blank line.
    const QByteArray& Cabecalho() const { return m_cabecalho; }
    /// The body comes in chunks.
    bool Fragmentado() const { return m_fragmentado; }
    /// Body bytes handed out so far.
    qint64 CorpoRecebido() const { return m_recebido; }
    /// The answer announced where it ends (a length, or chunks) and has not got there.
    bool Interrompido() const;
    /// The answer announced where it ends and has got there: nothing more belongs to it.
    bool Terminado() const;
    /// Ready for a new answer.
    void Reiniciar();

    /// Classifies an answer by its header: 1 accepted (200, 206), 2 nothing to send (416, or another
    /// status with "Content-Length: 0"), 0 refused.
    static quint8 FirstDataOk(const QByteArray& DATA);
    /// The status code of the answer's status line; 0 when there is none.
    static int Codigo(const QByteArray& Dados);
    /// The value of the first header field named Nome (any letter case, blanks or tabs allowed before
    /// the colon), without the blanks and tabs around it. Only a line of the header that starts with the
    /// name counts, never text inside another field's value; nothing when no line names it.
    static std::optional<QByteArray> Campo(const QByteArray& Cabecalho, QByteArrayView Nome);
    /// The Content-Length value; 0 when it is absent or not a number.
    static qint64 TamanhoConteudo(const QByteArray& Dados);
    /// The Content-Length value when it is there and a number (0 included).
    static std::optional<qint64> Comprimento(const QByteArray& Dados);

    /// The bytes of the file that a 206 answer carries, as Content-Range states them (zero-based).
    struct Faixa {
        qint64 Primeiro = 0;
        qint64 Ultimo = 0;
        qint64 Total = -1; ///< the whole file's size; -1 for "*"
    };
    /// The "bytes first-last/total" (or "/*") of Content-Range, in any letter case and with any blanks
    /// or tabs between its parts; nothing when absent, another unit, or not a range (last before first,
    /// past the total, "*/total").
    static std::optional<Faixa> FaixaConteudo(const QByteArray& Cabecalho);
    /// The first position (counting from 1) that a Content-Range fills; 1 when absent or unreadable.
    static qint64 InicioConteudo(const QByteArray& Dados);

private:
    enum class Estado { Cabecalho, Corpo, TamanhoFragmento, DadosFragmento, FimFragmento, Reboque, Fim, Invalido };

    /// The values of the header fields named Nome, as Campo reads them; only the first when SoOPrimeiro.
    static QList<QByteArray> Valores(const QByteArray& Cabecalho, QByteArrayView Nome, bool SoOPrimeiro);
    void Corpo(const char* dados, qsizetype n, QByteArray& saida);
    void Fragmentos(const char* dados, qsizetype n, QByteArray& saida);
    /// Takes bytes into m_linha up to a CR LF; true when the line is whole.
    bool Linha(const char* dados, qsizetype n, qsizetype& i);

    Estado m_estado = Estado::Cabecalho;
    QByteArray m_cabecalho;
    QByteArray m_linha;
    bool m_fragmentado = false;
    qint64 m_tamanho = -1; ///< Content-Length, -1 when unknown
    qint64 m_resto = 0;    ///< bytes left in the current chunk
    qint64 m_recebido = 0;
};

} // namespace fetch
