#pragma once

#include <QString>

namespace servidor {

/// Addresses as a game list carries them: paths in URL-safe characters only, so that any file name
/// gives a valid request line, and no "@" before the referer, which the downloader splits at.
class Endereco final {
public:
    /// A file name as one path segment: its bytes on disk, each outside A-Z a-z 0-9 "-._~" as %XX.
    static QString CodificarNome(const QString& NomeArquivo);
    /// An operator's address, http:// or https:// with a server, or a path beginning with "/" (which the
    /// downloader puts after the list's own folder) when PermiteRelativo; characters of its path
    /// outside the URL-safe set percent-encoded ("%" followed by two hexadecimal digits stays an
    /// escape). Empty, with Motivo set, when the address cannot be used.
    static QString Normalizar(const QString& Texto, bool PermiteRelativo, QString& Motivo);
    /// A normalized base and a file name: base, one "/", the encoded name.
    static QString Juntar(const QString& Base, const QString& NomeArquivo);
    /// True for an address that begins with "/", which the downloader resolves against the list's folder.
    static bool Relativo(const QString& Endereco);
};

} // namespace servidor
