#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

/// The game list that search servers publish and the downloader reads: a compressed form
/// (uncompressed size in hexadecimal, "|", a zlib stream) around CR LF lines whose first character is
/// the line's type and whose fields follow an "=" as "KEY|value|". Text is Windows-1252, one character
/// per byte, positions counting from 1. The list builder writes with these functions and the
/// downloader reads with them, so the two can never drift apart.
class ListaJogos final {
public:
    /// Field numbers of PegaCampo.
    enum Campo : int { Nome = 0, TAM = 1, CRC = 2, IMG = 3, URL = 4, DOS = 5, Tipo = 6 };

    /// Largest uncompressed size accepted, whatever a list announces.
    static constexpr qint64 kTamanhoMaximo = 256LL * 1024 * 1024;
    /// zlib never expands a stream by more than this factor.
    static constexpr qint64 kExpansaoMaxima = 1032;

    /// The number in hexadecimal before the first "|"; Posicao receives that "|"'s position (0 when
    /// there is none, and then the result is 1). Other characters add nothing; a step that would leave
    /// the signed 32-bit range is skipped.
    static qint32 HexParaNumero(const QByteArray& Texto, qint64& Posicao);
    /// The uncompressed list, or nothing when the announced size is implausible (above the cap or more
    /// than zlib could expand the stream to) or zlib refuses the stream. Throws std::bad_alloc only
    /// when memory for a plausible size is missing.
    static std::optional<QByteArray> Descomprimir(const QByteArray& Dados);
    /// The compressed form of a list: upper-case hexadecimal size, "|", the zlib stream.
    static QByteArray Comprimir(const QByteArray& Texto);

    /// Field Campo of a line: 0 the text from position 2 to the first "=" at or after position 3; 1 to 5
    /// the value after its key up to the next "|" (empty when either is missing); 6 the type digit.
    /// Addresses (fields 3 and 4) that begin with "/" get Pasta in front.
    static QString PegaCampo(const QString& Linha, int Campo, const QString& Pasta = QString());
    /// The type of a line: its first character when that is a digit, else 0.
    static int TipoLinha(const QString& Linha);
    /// The CR LF-terminated lines of a text, without their CR LF; text after the last CR LF is ignored.
    static QStringList Linhas(const QString& Texto);

    /// A game line, CR LF included: "0" + title + "=TAM|..|CRC|..|IMG|..|URL|..|DOS|..|".
    static QString LinhaJogo(const QString& Titulo, qint64 Tamanho, const QString& Crc, const QString& Img,
                             const QString& Url, const QString& Dos);
    /// A line that carries only an address (type 1 page, type 2 extra list with its checksum).
    static QString LinhaEndereco(int Tipo, const QString& Url, const QString& Crc = QString());
    /// An information line (types 7 to 9); line breaks become "/n".
    static QString LinhaMensagem(int Tipo, const QString& Texto);
    /// Whether a main-list title can name its picture file (title + ".gif") in the pictures folder:
    /// not empty, not "." or "..", no "/" or "\", no drive prefix, no control character (C0, DEL, C1),
    /// and title + ".gif" within 255 bytes of UTF-8. The downloader offers no game and the menu opens
    /// no picture whose title fails it.
    static bool TituloNomeiaFigura(const QString& Titulo);
    /// Why a title or short name cannot be carried by a line or become a file name; empty when it can.
    static QString MotivoNomeInvalido(const QString& Nome);

    /// An extra-list line, CR LF included: the address, "@", the referer.
    static QString LinhaExtra(const QString& Url, const QString& Referencia);
    /// The name an extra-list game is shown and saved under: the text after the last "/" of its
    /// address, cleaned by LimparNome.
    static QString NomeDoArquivo(const QString& Texto);
    /// "_", "\", "/", ":", "<", ">" and "|" become blanks, "?" becomes ".".
    static QString LimparNome(const QString& Texto);
};
