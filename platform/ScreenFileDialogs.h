#pragma once

#include "FileDialogs.h"

/// The open and save dialogs on screen: Qt's own QFileDialog, in Portuguese whatever the desktop.
class ScreenFileDialogs final : public FileDialogs {
public:
    QString Abrir(QWidget* dono, const QString& pastaInicial, const QString& titulo, const QString& nomeInicial,
                  const QList<Filtro>& filtros) override;
    QString Salvar(QWidget* dono, const QString& pastaInicial, const QString& titulo, const QString& extensaoPadrao,
                   const QString& nomeInicial, const QList<Filtro>& filtros) override;

    /// QFileDialog's filter list: "description (patterns)" per entry, patterns blank-separated,
    /// "*.*" read as every file (Windows' meaning). A description that already ends in
    /// "(...)" is shown as written and not repeated.
    static QStringList FiltrosQt(const QList<Filtro>& filtros);
};
