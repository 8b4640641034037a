/*
 * Edits the proxy settings held in cls_REG: an on/off flag, an address and a port. The constructor
 * builds the controls and layouts, wires the check box and buttons, then calls Form_Load.
 * Form_Load translates the visible texts, loads the three stored values and sets which fields are
 * usable. Command1_Click checks the fields only when the proxy is on, then stores all three values
 * and accepts; Command2_Click and Esc reject without storing. PortaNumerica is the port test that
 * Command1_Click relies on.
 */
#include "Form3.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "Figuras.h"
#include "cls_REG.h"
#include "mod_Traducao.h"

namespace fetch {

namespace {

// Only space and tab count as blanks here, so any other character, a line break included, makes
// PortaNumerica fail.
bool Branco(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// A button with only a picture is known to a screen reader by its tooltip.
void Dica(QPushButton* b, const QString& texto)
{
    b->setToolTip(texto);
    b->setAccessibleName(texto);
}

} // namespace

// Trims blanks from both ends, then needs at least one character, all of them ASCII digits. " 8080
// " passes; "" and "   " fail, and so do "80 80", "-1" and "80a". There is no upper bound, so
// "99999" passes.
bool PortaNumerica(const QString& texto)
{
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && Branco(texto[inicio]))
        ++inicio;
    while (fim > inicio && Branco(texto[fim - 1]))
        --fim;
    if (inicio == fim)
        return false;
    for (qsizetype i = inicio; i < fim; ++i) {
        if (texto[i] < QLatin1Char('0') || texto[i] > QLatin1Char('9'))
            return false;
    }
    return true;
}

Form3::Form3(cls_REG& reg, const mod_Traducao& traducao, QWidget* parent)
    : QDialog(parent), m_reg(reg), m_traducao(traducao)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Configurações proxy"));
    setModal(true);
    setFixedSize(330, 200);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Check1 = new QCheckBox(QStringLiteral("Ativar proxy"), Frame1);
    Check1->setObjectName(QStringLiteral("Check1"));
    Label1 = new QLabel(QStringLiteral("Endereço :"), Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Text1 = new QLineEdit(Frame1);
    Text1->setObjectName(QStringLiteral("Text1"));
    Label1->setBuddy(Text1);
    Label2 = new QLabel(QStringLiteral("porta :"), Frame1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Text2 = new QLineEdit(Frame1);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setMaximumWidth(80);
    Label2->setBuddy(Text2);
    auto* campos = new QGridLayout(Frame1);
    campos->setContentsMargins(10, 8, 10, 10);
    campos->addWidget(Check1, 0, 0, 1, 2);
    campos->addWidget(Label1, 1, 0);
    campos->addWidget(Text1, 1, 1);
    campos->addWidget(Label2, 2, 0);
    campos->addWidget(Text2, 2, 1, Qt::AlignLeft);
    campos->setColumnStretch(1, 1);

    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Command1 = Figuras::BotaoComFigura("Command1", Figuras::Botao::Aplicar, Frame2);
    Dica(Command1, QStringLiteral("Aplicar"));
    // As the default button, Command1 runs Command1_Click when Enter is pressed in the address or
    // port field.
    Command1->setDefault(true);
    Command2 = Figuras::BotaoComFigura("Command2", Figuras::Botao::Cancelar, Frame2);
    Dica(Command2, QStringLiteral("Cancelar"));
    auto* botoes = new QHBoxLayout(Frame2);
    botoes->setContentsMargins(8, 6, 8, 6);
    botoes->addStretch(1);
    botoes->addWidget(Command1);
    botoes->addWidget(Command2);

    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(8, 8, 8, 8);
    coluna->addWidget(Frame1, 1);
    coluna->addWidget(Frame2);

    setTabOrder(Check1, Text1);
    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Command1);
    setTabOrder(Command1, Command2);

    // Esc reaches QDialog::reject, which is what Command2 does.
    connect(Check1, &QCheckBox::toggled, this, [this] { Check1_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

    Form_Load();
}

QString Form3::Traduz(const QString& texto) const
{
    return m_traducao.Traduz(texto);
}

void Form3::Form_Load()
{
    // The constructor's Portuguese texts are replaced here by their translations; the untranslated
    // strings are what Traduz is given.
    setWindowTitle(Traduz(QStringLiteral("Configurações proxy")));
    Check1->setText(Traduz(QStringLiteral("Ativar proxy")));
    Label1->setText(Traduz(QStringLiteral("Endereço :")));
    Label2->setText(Traduz(QStringLiteral("porta :")));
    Dica(Command1, Traduz(QStringLiteral("Aplicar")));
    Dica(Command2, Traduz(QStringLiteral("Cancelar")));

    // The fields show the stored values as they are, even when the proxy is off.
    Text1->setText(m_reg.Texto(QStringLiteral("ProxyS")));
    Text2->setText(m_reg.Texto(QStringLiteral("ProxyP")));
    {
        // AtualizarCampos runs once below, not once more from the signal.
        const QSignalBlocker bloqueio(Check1);
        // The proxy counts as on when the stored "Proxy" value starts with '1': "1" checks the
        // box, while "0" or an empty value leaves it clear.
        Check1->setChecked(m_reg.Texto(QStringLiteral("Proxy")).startsWith(QLatin1Char('1')));
    }
    AtualizarCampos();
}

void Form3::AtualizarCampos()
{
    const bool ativo = Check1->isChecked();
    // The fields take the palette's Base colour when the proxy is on and its Button colour when it
    // is off, so disabled fields look inert; their labels are disabled along with them.
    const QColor fundo = QApplication::palette().color(QPalette::Active, ativo ? QPalette::Base : QPalette::Button);
    for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Text1), static_cast<QWidget*>(Label2),
                       static_cast<QWidget*>(Text2)})
        w->setEnabled(ativo);
    for (QLineEdit* campo : {Text1, Text2}) {
        QPalette p = campo->palette();
        p.setColor(QPalette::Base, fundo);
        campo->setPalette(p);
    }
}

void Form3::Check1_Click()
{
    AtualizarCampos();
}

void Form3::Command1_Click()
{
    // The port is checked before the address, so with both wrong the focus lands on the port. A
    // failing field gets the focus, nothing is stored and the window stays open.
    if (Check1->isChecked()) {
        if (!PortaNumerica(Text2->text())) {
            Text2->setFocus();
            return;
        }
        if (Text1->text().isEmpty()) {
            Text1->setFocus();
            return;
        }
    }
    // With the proxy off no check runs, and the address and port are still stored as typed, so
    // they reappear the next time the window opens.
    m_reg.Gravar(QStringLiteral("Proxy"), Check1->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    m_reg.Gravar(QStringLiteral("ProxyS"), Text1->text());
    m_reg.Gravar(QStringLiteral("ProxyP"), Text2->text());
    QCoreApplication::processEvents();
    accept();
}

void Form3::Command2_Click()
{
    // Same path as Esc: the window closes with a rejected result and no setting is written.
    reject();
}

} // namespace fetch
