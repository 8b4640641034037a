#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace fetch {

/// "Lista.dat", the search servers' addresses: read as any editor writes it, written as the
/// program ships it, and the rules an address typed by the user must follow.
class ListaServidores final {
public:
    /// The addresses of the file's bytes, in order: each line ends in CR LF or LF, empty lines
    /// included; text after the last line end is no line.
    static QStringList Ler(const QByteArray& Bytes);
    /// The file's bytes for these addresses: Windows-1252, each line ended by CR LF.
    static QByteArray Texto(const QStringList& Enderecos);
    /// Writes "Lista.dat" in Pasta whole (a temporary file, then a rename); false when it could not.
    static bool Gravar(const QString& Pasta, const QStringList& Enderecos);
    /// Why Endereco cannot be added after Existentes, as a text for the user (not yet translated);
    /// empty when it can: http:// or https:// in any case, a host, an optional "@" and referer,
    /// Windows-1252 only, no blank nor control character, not one of Existentes (letter case ignored).
    static QString Problema(const QString& Endereco, const QStringList& Existentes);
};

} // namespace fetch
