/*
 * Fake file dialogs for tests: Abrir and Salvar each pack their arguments into a Registro and pass
 * it to Proxima, which records it and answers with the next queued path.
 */
#include "ScriptedFileDialogs.h"

#include <gtest/gtest.h>

// The dialog is recorded before answering, so Dialogos lists even one that fails the test; that
// failure is non-fatal and the empty answer makes the caller see Cancel.
QString ScriptedFileDialogs::Proxima(const Registro& r)
{
    m_dialogos.append(r);
    if (!m_respostas.isEmpty())
        return m_respostas.takeFirst();
    ADD_FAILURE() << "unexpected " << (r.salvar ? "save" : "open") << " dialog: " << r.titulo.toStdString();
    return {};
}

QString ScriptedFileDialogs::Abrir(QWidget*, const QString& pastaInicial, const QString& titulo,
                                   const QString& nomeInicial, const QList<Filtro>& filtros)
{
    // An open dialog has no default extension, hence the empty text.
    return Proxima({false, pastaInicial, titulo, QString(), nomeInicial, filtros});
}

QString ScriptedFileDialogs::Salvar(QWidget*, const QString& pastaInicial, const QString& titulo,
                                    const QString& extensaoPadrao, const QString& nomeInicial,
                                    const QList<Filtro>& filtros)
{
    return Proxima({true, pastaInicial, titulo, extensaoPadrao, nomeInicial, filtros});
}
