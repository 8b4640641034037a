#include "NomeSeguro.h"

bool NomeSeguro(const QString& Nome)
{
    if (Nome.isEmpty() || Nome == QLatin1String(".") || Nome == QLatin1String(".."))
        return false;
    // A drive prefix ("C:") turns a name into a path of its own on Windows.
    if (Nome.size() >= 2 && Nome.at(1) == QLatin1Char(':') && Nome.at(0).isLetter() && Nome.at(0).unicode() < 128)
        return false;
    for (const QChar c : Nome) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('/') || c.unicode() < 32)
            return false;
    }
    return true;
}
