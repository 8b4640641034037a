#pragma once

#include <QList>
#include <QString>

#include "FileDialogs.h"

/// Records every open and save dialog and answers from a queue (a path, or empty text for Cancel).
/// A dialog with no answer queued fails the test and answers as Cancel.
class ScriptedFileDialogs final : public FileDialogs {
public:
    struct Registro {
        bool salvar; ///< false: open dialog
        QString pastaInicial;
        QString titulo;
        QString extensaoPadrao; ///< save dialog only
        QString nomeInicial;
        QList<Filtro> filtros;
    };

    /// Queues the answer for the next dialog: the chosen path, or empty text to cancel.
    void Responder(const QString& caminho) { m_respostas.append(caminho); }
    const QList<Registro>& Dialogos() const { return m_dialogos; }
    /// Answers queued and not used yet.
    qsizetype Pendentes() const { return m_respostas.size(); }
    void Limpar()
    {
        m_dialogos.clear();
        m_respostas.clear();
    }

    QString Abrir(QWidget* dono, const QString& pastaInicial, const QString& titulo, const QString& nomeInicial,
                  const QList<Filtro>& filtros) override;
    QString Salvar(QWidget* dono, const QString& pastaInicial, const QString& titulo, const QString& extensaoPadrao,
                   const QString& nomeInicial, const QList<Filtro>& filtros) override;

private:
    QString Proxima(const Registro& r);

    QList<Registro> m_dialogos;
    QList<QString> m_respostas;
};
