#pragma once

#include <QList>
#include <QString>

#include "FileDialogs.h"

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

/// The pairs of a filter text ("description" NUL "patterns" NUL ...); empty text gives
/// "Todos os arquivos (*.*)" with "*.*". A description without its patterns is dropped.
QList<FileDialogs::Filtro> LerFiltro(const QString& Filtro);

/// A chosen name as the dialogs give it back: blanks at both ends and NULs removed.
QString LimparNome(const QString& nome);

/// nome with "." and the first three characters of extensao when its last part has no extension.
QString ComExtensaoPadrao(const QString& nome, const QString& extensao);

} // namespace menu
