#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <array>

namespace menu {

class Programa;

/// The controller keys window: which keyboard keys play each controller button, for both players,
/// over a drawing of the controller.
class Form3 final : public QDialog {
    Q_OBJECT
public:
    explicit Form3(Programa& programa, QWidget* parent = nullptr);

    /// Prepares the window and shows it modally; returns when the user has closed it.
    void ABRIR();
    /// ABRIR's steps before the window appears (tests show the window themselves).
    void Preparar();

    QComboBox* Combo1;
    std::array<QLabel*, 12> Label1;
    QPushButton* Command1;
    QTimer* Timer1;

    void Combo1_Click();
    void Command1_Click();
    void Timer1_Timer();

    /// The keys of one player (0 or 1), in label order, untranslated.
    static const std::array<const char*, 12>& Teclas(int jogador);

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void MostraTeclas();

    Programa& P;
    QPixmap m_figura;
};

} // namespace menu
