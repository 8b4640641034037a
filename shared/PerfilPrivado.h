#pragma once

#include <QByteArray>
#include <QString>

/// Reads one value of an INI file as the Windows private-profile call does: section and key names
/// compared without letter case, blanks around keys (in the file and as asked for) and values trimmed,
/// the first matching key wins, one pair of enclosing quotes removed, the value cut to
/// tamanhoBuffer - 1 characters.
/// Content is Windows-1252. A missing file, section or key gives empty text.
QString LerPerfilPrivado(const QByteArray& conteudo, const QString& secao, const QString& chave,
                         int tamanhoBuffer = 255);
