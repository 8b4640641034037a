#pragma once

#include <QString>

#include <functional>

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
};

/// On-screen boxes with Portuguese button captions, each passed through the program's translation.
class ScreenMessageBoxes final : public MessageBoxes {
public:
    explicit ScreenMessageBoxes(std::function<QString(const QString&)> traduz);
    Resposta Mostrar(QWidget* dono, const QString& texto, Botoes botoes, Icone icone, const QString& titulo) override;

private:
    std::function<QString(const QString&)> m_traduz;
};
