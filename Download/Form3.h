#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class cls_REG;
class mod_Traducao;

namespace fetch {

/// Whether a port text counts as a number: a whole decimal number, blanks around it allowed.
bool PortaNumerica(const QString& texto);

/// The proxy settings window: proxy on or off, its address and port, stored in the settings
/// "Proxy", "ProxyS" and "ProxyP". Built afresh for each use and shown modally.
class Form3 final : public QDialog {
    Q_OBJECT
public:
    Form3(cls_REG& reg, const mod_Traducao& traducao, QWidget* parent = nullptr);

    // Controls, named as their designer names (objectName too).
    QGroupBox* Frame1;
    QCheckBox* Check1; ///< proxy on
    QLabel* Label1;
    QLineEdit* Text1; ///< address
    QLabel* Label2;
    QLineEdit* Text2; ///< port
    QGroupBox* Frame2;
    QPushButton* Command1; ///< default button: checks, stores and closes
    QPushButton* Command2; ///< cancel button: closes without storing

    void Form_Load();
    /// The address and port fields follow the check box.
    void AtualizarCampos();
    void Check1_Click();
    void Command1_Click();
    void Command2_Click();

private:
    QString Traduz(const QString& texto) const;

    cls_REG& m_reg;
    const mod_Traducao& m_traducao;
};

} // namespace fetch
