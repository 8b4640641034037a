#pragma once

#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

class MessageBoxes;
class mod_Traducao;

namespace fetch {

/// The search window: lists every entry of the main list that contains the typed text, and selects
/// the chosen one in the main list. Built afresh for each use and shown modally.
class Form2 final : public QDialog {
    Q_OBJECT
public:
    /// principal is the list searched and selected in; it must outlive the window.
    Form2(QListWidget& principal, const mod_Traducao& traducao, MessageBoxes& caixas, QWidget* parent = nullptr);

    // Controls, named as their designer names (objectName too).
    QGroupBox* Frame1;
    QLineEdit* Text1;
    QPushButton* Command1; ///< start or stop
    QListWidget* List1;    ///< results, as the main list shows them
    QListWidget* List2;    ///< hidden; the main-list index of each result, in decimal
    QGroupBox* Frame2;
    QPushButton* Command2; ///< select the chosen result and close
    QPushButton* Command3; ///< close

    /// Set to stop a running search.
    bool Interromper = false;

    void Form_Load();
    /// Runs IniciarParar on Enter; other keys are left to the text box.
    void Text1_KeyDown(int KeyCode);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void List1_Click();
    void List1_DblClick();
    void Form_Unload();

    /// Starts a search, or stops the one running.
    void IniciarParar();
    /// The search loop over the main list.
    void Buscar();

    /// Every way of closing the window goes through here, so a running search always stops.
    void done(int resultado) override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QString Traduz(const QString& texto) const;
    void MostrarParado();

    QPointer<QListWidget> m_principal;
    const mod_Traducao& m_traducao;
    MessageBoxes& m_caixas;
    // Tells a search that a newer one started while it was giving way to events.
    quint64 m_geracao = 0;
};

} // namespace fetch
