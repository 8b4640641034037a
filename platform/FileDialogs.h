#pragma once

#include <QList>
#include <QString>

class QWidget;

/// The open and save dialogs. Windows ask this service; tests install a scripted one.
class FileDialogs {
public:
    /// One filter entry: a description and its patterns separated by ";" ("*.zip;*.smc").
    struct Filtro {
        QString descricao;
        QString padroes;
        bool operator==(const Filtro&) const = default;
    };
    virtual ~FileDialogs() = default;
    /// The chosen path, or empty text when cancelled.
    virtual QString Abrir(QWidget* dono, const QString& pastaInicial, const QString& titulo,
                          const QString& nomeInicial, const QList<Filtro>& filtros) = 0;
    /// The chosen path (need not exist), or empty text when cancelled. extensaoPadrao has no dot.
    virtual QString Salvar(QWidget* dono, const QString& pastaInicial, const QString& titulo,
                           const QString& extensaoPadrao, const QString& nomeInicial,
                           const QList<Filtro>& filtros) = 0;
};
