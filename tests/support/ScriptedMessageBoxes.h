#pragma once

#include <QList>
#include <QString>

#include <functional>

#include "MessageBoxes.h"

/// Records every box and answers from a queue. A box that asks a question with no answer queued
/// fails the test; a box with OK alone answers OK by itself.
class ScriptedMessageBoxes final : public MessageBoxes {
public:
    struct Registro {
        QString texto;
        Botoes botoes;
        Icone icone;
        QString titulo;
        bool dispensada = false; ///< closed by the program, not answered
    };

    /// Queues the answer for the next box that asks a question.
    void Responder(Resposta r) { m_respostas.append(r); }
    const QList<Registro>& Caixas() const { return m_caixas; }
    /// The texts of all boxes shown so far.
    QStringList Textos() const;
    void Limpar() { m_caixas.clear(); m_respostas.clear(); }
    /// Runs acao while each box is up, as a user who acts elsewhere before answering; the answer follows.
    void AoMostrar(std::function<void(const Registro&)> acao) { m_aoMostrar = std::move(acao); }

    Resposta Mostrar(QWidget* dono, const QString& texto, Botoes botoes, Icone icone, const QString& titulo) override;
    /// Marks the boxes up now (inside AoMostrar) as closed by the program: each gives its cancelling
    /// answer and leaves its queued answer for the next box.
    void Dispensar(QWidget* dono) override;
    /// How many boxes are up now.
    int Abertas() const { return int(m_abertas.size()); }

private:
    QList<qsizetype> m_abertas; ///< indexes into m_caixas of the boxes up now
    QList<Registro> m_caixas;
    QList<Resposta> m_respostas;
    std::function<void(const Registro&)> m_aoMostrar;
};
