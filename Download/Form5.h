#pragma once

#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QString>

class MessageBoxes;
class mod_Traducao;

namespace fetch {

/// The search servers window: the addresses of "Lista.dat" in order, added, removed and moved by the
/// user; "Aplicar" writes the file whole. Built afresh for each use and shown modally.
class Form5 final : public QDialog {
    Q_OBJECT
public:
    /// Pasta is the program folder (ending in a separator) that holds "Lista.dat".
    Form5(const QString& Pasta, const mod_Traducao& traducao, MessageBoxes& caixas, QWidget* parent = nullptr);

    // Controls, named as their designer names (objectName too).
    QGroupBox* Frame1;
    QListWidget* List1;  ///< the addresses, in the order they are asked
    QLineEdit* Text1;    ///< a new address
    QPushButton* Command1; ///< add the typed address
    QPushButton* Command2; ///< remove the selected address
    QPushButton* Command3; ///< move it up
    QPushButton* Command4; ///< move it down
    QGroupBox* Frame2;
    QPushButton* Command5; ///< default button: writes "Lista.dat" and closes
    QPushButton* Command6; ///< cancel button: closes, nothing changed

    void Form_Load();
    /// Adds the typed address when it may be added, else says why.
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    /// "Lista.dat" was written: the list is to be asked again from the first server.
    bool Aplicado() const { return m_aplicado; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QString Traduz(const QString& texto) const;
    void Aviso(const QString& texto);
    /// Moves the selected address by Passo rows.
    void Mover(int Passo);
    /// The buttons that need a selection follow it.
    void AtualizarBotoes();

    QString m_pasta;
    const mod_Traducao& m_traducao;
    MessageBoxes& m_caixas;
    bool m_aplicado = false;
};

} // namespace fetch
