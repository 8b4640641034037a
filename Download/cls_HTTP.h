#pragma once

#include <QString>

namespace fetch {

/// Splits an address as the lists give it into server, port, path, referer and bare address. Every text
/// after the first "@" of an address is the referer; searches that say "upper case" ignore letter case.
/// Pure functions: a malformed address gives the documented fallback ("80", "/", empty), never an error.
class cls_HTTP final {
public:
    /// Host part of the address.
    static QString PegaServidorURL(const QString& URL);
    /// Port as decimal text; when the address names none or names one that is not a 32-bit number,
    /// "443" for an https:// address and "80" for any other.
    static QString PegaPortaURL(const QString& URL, const QString& Servidor);
    /// The address begins with "https://", in any letter case: its connection is made with TLS.
    static bool Seguro(const QString& URL);
    /// Path from the first "/" after the host; "/" when there is none.
    static QString PegaComandoURL(const QString& URL, const QString& Servidor);
    /// Text after the first "@"; empty without one.
    static QString PegaReferenciaURL(const QString& URL);
    /// Text before the first "@"; the whole address without one.
    static QString PegaURLPura(const QString& URL);
    /// The text with its %-escapes decoded ("+" is a blank, "%25" a "%"); escapes name Windows-1252 bytes.
    static QString H2T(const QString& STR);
};

} // namespace fetch
