/*
 * Fake message boxes for tests: Mostrar records each box, runs the AoMostrar action while the box
 * counts as open, then picks its answer, and Dispensar marks the open boxes as closed by the
 * program. Boxes shown from inside the action nest, so m_abertas can hold several indexes at once.
 */
#include "ScriptedMessageBoxes.h"

#include <gtest/gtest.h>

QStringList ScriptedMessageBoxes::Textos() const
{
    QStringList t;
    for (const auto& c : m_caixas)
        t.append(c.texto);
    return t;
}

MessageBoxes::Resposta ScriptedMessageBoxes::Mostrar(QWidget*, const QString& texto, Botoes botoes, Icone icone,
                                                     const QString& titulo)
{
    m_caixas.append({texto, botoes, icone, titulo});
    // An index, not a reference, because a box shown by the action appends to m_caixas and may
    // move its elements.
    const qsizetype esta = m_caixas.size() - 1;
    if (m_aoMostrar) {
        // A copy: the action may show boxes of its own.
        const Registro caixa = m_caixas.last();
        m_abertas.append(esta);
        m_aoMostrar(caixa);
        m_abertas.removeAll(esta);
    }
    // Checked before the queue so a dismissed box leaves its queued answer for the next one; it
    // answers OK for an OK box, Nao for a yes/no question, Cancelar otherwise.
    if (m_caixas[esta].dispensada)
        return botoes == Botoes::OK ? Resposta::OK : botoes == Botoes::SimNao ? Resposta::Nao : Resposta::Cancelar;
    if (!m_respostas.isEmpty())
        return m_respostas.takeFirst();
    // A box with OK alone needs no queued answer.
    if (botoes == Botoes::OK)
        return Resposta::OK;
    ADD_FAILURE() << "unexpected question: " << texto.toStdString();
    return Resposta::Cancelar;
}

void ScriptedMessageBoxes::Dispensar(QWidget*)
{
    // Marks every open box, outer ones of a nesting included, not only the latest.
    for (const qsizetype i : std::as_const(m_abertas))
        m_caixas[i].dispensada = true;
}
