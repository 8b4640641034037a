#pragma once

#include <QString>

namespace fetch {

/// The names under which downloads are saved. They come from a server's list, so each is checked:
/// a name that could leave its folder (a separator, "." or "..", a drive prefix, a control character,
/// empty) gives no file name at all.
class Destino final {
public:
    /// The game file's name in the ROM folder for a queue record's line: the short name with ".zip"
    /// (main list), or the cleaned file name of the address (extra list). Empty when the game must be
    /// refused, also when its names would break the database's "|SHORT=Title|" record or the name with
    /// ".tmp" (written first) would pass 255 bytes of UTF-8.
    static QString ArquivoJogo(const QString& Linha, bool Extra);
    /// Whether a main-list game may be offered at all: its title (field 0) must name its picture file
    /// in the pictures folder (no separator, not "." or "..", no drive prefix, no control character,
    /// not empty, title + ".gif" within 255 bytes of UTF-8). A line without "=" has an empty title.
    static bool TituloAceito(const QString& Titulo);
    /// The picture's name in the pictures folder, the title with ".gif"; empty when the title cannot
    /// be a file name there (TituloAceito).
    static QString ArquivoFigura(const QString& Titulo);
};

} // namespace fetch
