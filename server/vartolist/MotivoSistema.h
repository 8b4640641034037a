#pragma once

#include <QString>

namespace servidor {

/// Why the system refused, in Portuguese: the C library's own text when it speaks the user's
/// language (a Portuguese locale whose messages are installed), else our words for the usual causes.
QString MotivoSistema(int erro);

/// Why this path cannot be read as a file (pasta false) or listed as a folder (pasta true); empty
/// when it can. A dangling link, a loop of links, the other kind of entry and a refused open each
/// have their own words.
QString MotivoIlegivel(const QString& caminho, bool pasta);

} // namespace servidor
