/*
 * Edits the ordered list of search server addresses kept in "Lista.dat" in the program folder.
 * Form_Load fills List1 from the file through ListaServidores::Ler. Adding, removing and moving
 * then change only List1, and AtualizarBotoes keeps the remove, up and down buttons in step with
 * the selection. Command5_Click writes the whole list through ListaServidores::Gravar and marks
 * the window as applied before accepting; Command6_Click or Esc closes without writing. Through
 * eventFilter, Enter in the address field adds the address instead of applying.
 */
#include "Form5.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "Download/Figuras.h"
#include "Download/ListaServidores.h"
#include "MessageBoxes.h"
#include "mod_Arquivos.h"
#include "mod_Traducao.h"

namespace fetch {

namespace {

// Tooltips of Command1 to Command6, in this order.
const char* const kDicas[] = {"Adicionar", "Remover", "Subir", "Descer", "Aplicar", "Cancelar"};

} // namespace

Form5::Form5(const QString& Pasta, const mod_Traducao& traducao, MessageBoxes& caixas, QWidget* parent)
    : QDialog(parent), m_pasta(Pasta), m_traducao(traducao), m_caixas(caixas)
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Servidores de busca"));
    setModal(true);
    setFixedSize(480, 330);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    List1 = new QListWidget(Frame1);
    List1->setObjectName(QStringLiteral("List1"));
    Text1 = new QLineEdit(Frame1);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setPlaceholderText(QStringLiteral("http://"));
    Command1 = Figuras::BotaoComFigura("Command1", Figuras::Botao::Adicionar, Frame1);
    Command2 = Figuras::BotaoComFigura("Command2", Figuras::Botao::Remover, Frame1);
    Command3 = Figuras::BotaoComFigura("Command3", Figuras::Botao::Subir, Frame1);
    Command4 = Figuras::BotaoComFigura("Command4", Figuras::Botao::Descer, Frame1);
    auto* grade = new QGridLayout(Frame1);
    grade->setContentsMargins(10, 8, 10, 10);
    grade->addWidget(List1, 0, 0, 3, 1);
    grade->addWidget(Command3, 0, 1);
    grade->addWidget(Command4, 1, 1);
    grade->addWidget(Command2, 2, 1, Qt::AlignTop);
    grade->addWidget(Text1, 3, 0);
    grade->addWidget(Command1, 3, 1);
    grade->setColumnStretch(0, 1);

    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Command5 = Figuras::BotaoComFigura("Command5", Figuras::Botao::Aplicar, Frame2);
    Command6 = Figuras::BotaoComFigura("Command6", Figuras::Botao::Cancelar, Frame2);
    auto* botoes = new QHBoxLayout(Frame2);
    botoes->setContentsMargins(8, 6, 8, 6);
    botoes->addStretch(1);
    botoes->addWidget(Command5);
    botoes->addWidget(Command6);

    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(8, 8, 8, 8);
    coluna->addWidget(Frame1, 1);
    coluna->addWidget(Frame2);

    setTabOrder(List1, Text1);
    setTabOrder(Text1, Command1);
    setTabOrder(Command1, Command3);
    setTabOrder(Command3, Command4);
    setTabOrder(Command4, Command2);
    setTabOrder(Command2, Command5);
    setTabOrder(Command5, Command6);

    // Enter in the address field adds it (and only that: see eventFilter); elsewhere Enter applies.
    // Esc reaches reject, as Command6.
    Command5->setDefault(true);
    Text1->installEventFilter(this);
    // Every change of the current row refreshes the buttons, including the change Command1_Click
    // makes after adding.
    connect(List1, &QListWidget::currentRowChanged, this, [this] { AtualizarBotoes(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });

    Form_Load();
}

QString Form5::Traduz(const QString& texto) const
{
    return m_traducao.Traduz(texto);
}

void Form5::Form_Load()
{
    setWindowTitle(Traduz(QStringLiteral("Servidores de busca")));
    // Kept in the same order as kDicas, so comDica[i] gets tooltip kDicas[i]. The translated
    // tooltip also becomes the accessible name of each picture-only button.
    QPushButton* comDica[] = {Command1, Command2, Command3, Command4, Command5, Command6};
    for (int i = 0; i < 6; ++i) {
        comDica[i]->setToolTip(Traduz(QString::fromUtf8(kDicas[i])));
        comDica[i]->setAccessibleName(comDica[i]->toolTip());
    }
    // The file's text goes through ListaServidores::Ler, and each string it returns becomes one
    // row, in the stored order.
    List1->addItems(ListaServidores::Ler(LerArquivo(m_pasta + QStringLiteral("Lista.dat"))));
    // No row starts selected, so remove, up and down begin disabled. AtualizarBotoes runs directly
    // here because a row that stays at -1 emits no currentRowChanged.
    List1->setCurrentRow(-1);
    AtualizarBotoes();
    Text1->setFocus();
}

bool Form5::eventFilter(QObject* objeto, QEvent* evento)
{
    // The line edit passes Enter on after it is handled, and the default button would apply the list.
    if (objeto == Text1 && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            // Returning true ends the key press here, so the dialog's default-button handling
            // never sees it.
            Command1_Click();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void Form5::AtualizarBotoes()
{
    // With three rows: row 0 enables remove and down only, row 1 enables all three, and row 2
    // enables remove and up. No selection (-1) disables all three.
    const int i = List1->currentRow();
    Command2->setEnabled(i >= 0);
    Command3->setEnabled(i > 0);
    Command4->setEnabled(i >= 0 && i < List1->count() - 1);
}

void Form5::Aviso(const QString& texto)
{
    m_caixas.Mostrar(this, Traduz(texto), MessageBoxes::Botoes::OK, MessageBoxes::Icone::Exclamacao,
                     Traduz(QStringLiteral("Atenção")));
}

void Form5::Command1_Click()
{
    const QString endereco = Text1->text();
    QStringList existentes;
    for (int i = 0; i < List1->count(); ++i)
        existentes.append(List1->item(i)->text());
    // ListaServidores::Problema judges the typed text against the addresses already listed and
    // returns an empty text when it may be added. Otherwise that text is translated and shown, and
    // the field keeps its content for editing.
    const QString problema = ListaServidores::Problema(endereco, existentes);
    if (!problema.isEmpty()) {
        Aviso(problema);
        Text1->setFocus();
        return;
    }
    // The address goes in as typed and becomes the current row, which refreshes the buttons
    // through currentRowChanged.
    List1->addItem(endereco);
    List1->setCurrentRow(List1->count() - 1);
    Text1->clear();
    Text1->setFocus();
}

void Form5::Command2_Click()
{
    const int i = List1->currentRow();
    if (i < 0)
        return;
    delete List1->takeItem(i);
    // The selection stays on the same row number, or moves to the new last row: removing row 2 of
    // 3 selects row 1, and removing the only row leaves -1. The buttons are refreshed directly as
    // well, since the row number can stay the same.
    List1->setCurrentRow(qMin(i, List1->count() - 1));
    AtualizarBotoes();
}

void Form5::Mover(int Passo)
{
    const int i = List1->currentRow();
    const int j = i + Passo;
    // Moves that would leave the list are ignored: Passo -1 on row 0 gives j = -1, so nothing
    // happens.
    if (i < 0 || j < 0 || j >= List1->count())
        return;
    // The item is taken out and put back at j, and j is made current so the selection follows the
    // item.
    List1->insertItem(j, List1->takeItem(i));
    List1->setCurrentRow(j);
}

void Form5::Command3_Click()
{
    Mover(-1);
}

void Form5::Command4_Click()
{
    Mover(1);
}

void Form5::Command5_Click()
{
    QStringList enderecos;
    for (int i = 0; i < List1->count(); ++i)
        enderecos.append(List1->item(i)->text());
    // An empty list is refused with a warning, and the window stays open.
    if (enderecos.isEmpty()) {
        Aviso(QStringLiteral("A lista precisa de ao menos um servidor de busca."));
        return;
    }
    // A failed write leaves the window open and Aplicado false.
    if (!ListaServidores::Gravar(m_pasta, enderecos)) {
        Aviso(QStringLiteral("Não foi possível gravar a lista de servidores de busca."));
        return;
    }
    m_aplicado = true;
    accept();
}

void Form5::Command6_Click()
{
    reject();
}

} // namespace fetch
