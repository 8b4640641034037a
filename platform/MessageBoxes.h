#pragma once

#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>

#include <functional>

class QMessageBox;
class QWidget;

/// The message boxes that programs show: text, buttons, icon, title, and the user's answer.
/// Windows ask this service; tests install a scripted one.
class MessageBoxes {
public:
    enum class Botoes { OK, OKCancelar, SimNao, SimNaoCancelar, RepetirCancelar };
    enum class Icone { Nenhum, Critico, Pergunta, Exclamacao, Informacao };
    enum class Resposta { OK, Cancelar, Sim, Nao, Repetir };

    virtual ~MessageBoxes() = default;
    /// Shows a box; texto and titulo arrive translated. Closing the box counts as its cancelling answer.
    virtual Resposta Mostrar(QWidget* dono, const QString& texto, Botoes botoes, Icone icone, const QString& titulo) = 0;
    /// Closes the boxes still open over dono, as their close box would: a question that events made
    /// moot gets its cancelling answer.
    virtual void Dispensar(QWidget* dono) { (void)dono; }
};

/// On-screen boxes with Portuguese button captions, each passed through the program's translation.
class ScreenMessageBoxes final : public MessageBoxes {
public:
    explicit ScreenMessageBoxes(std::function<QString(const QString&)> traduz);
    Resposta Mostrar(QWidget* dono, const QString& texto, Botoes botoes, Icone icone, const QString& titulo) override;
    void Dispensar(QWidget* dono) override;

private:
    std::function<QString(const QString&)> m_traduz;
    /// The boxes open now, each with its owner; a box inside another's events comes after it.
    QList<QPair<QWidget*, QPointer<QMessageBox>>> m_abertas;
};
