#pragma once

#include <QString>

class QWidget;

namespace menu {

class Programa;

/// Open dialog. Filtro is pairs "description" NUL "patterns" NUL (empty: all files). Gives the chosen
/// existing file, or empty text.
QString AbrirArquivo(Programa& programa, QWidget* Dono, const QString& PastaInicial, const QString& Legenda,
                     const QString& NomeInicial, const QString& Filtro, quint8 Opcoes = 4);

/// Save dialog; ExtensaoPadrao (first three characters, no dot) is appended to a name typed without one.
QString SalvarArquivo(Programa& programa, QWidget* Dono, const QString& PastaInicial, const QString& Legenda,
                      const QString& ExtensaoPadrao, const QString& NomeInicial, const QString& Filtro,
                      quint8 Opcoes = 4);

} // namespace menu
