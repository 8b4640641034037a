#pragma once

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <array>

namespace setup {

class Programa;

/// Asks for the processor's clock when the machine does not tell it: ten ranges, one pre-selected by
/// the amount of memory. The answer is read from Selecao after the window has closed.
class FormMhz final : public QDialog {
    Q_OBJECT
public:
    explicit FormMhz(Programa& programa, QWidget* parent = nullptr);

    /// Pre-selects, shows the dialog modally and returns the chosen range's clock (99 ... 1599).
    int ABRIR();
    /// Translates the texts; runs once, before anything is selected.
    void Form_Load();
    /// Selects the option that the machine's memory suggests, warning when memory is very low.
    void PreSelecionar();
    void Option1_Click(int Index);
    void Command1_Click();

    QFrame* Frame1;
    QLabel* Label1;
    QLabel* Label2;
    QFrame* Frame2;
    std::array<QRadioButton*, 10> Option1{}; ///< index 0 is the fastest range and stands at the bottom
    QFrame* Frame3;
    QPushButton* Command1;

    qint16 Selecao = 0; ///< index of the selected option; kept after the window closes

private:
    Programa& P;
    bool m_carregado = false;
};

} // namespace setup
