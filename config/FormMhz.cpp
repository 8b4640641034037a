/*
 * Builds the modal dialog that asks for the processor clock as one of ten ranges. ABRIR drives it:
 * PreSelecionar translates the texts once through Form_Load and checks the option the machine's
 * memory suggests, then exec waits for Ok. Selecao holds the option index, and any check of an
 * option updates it through Option1_Click. ValorDaOpcao turns the final index into a clock.
 */
#include "FormMhz.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "Programa.h"
#include "mod_Processador.h"

namespace setup {

namespace {
// Captions by option index; index 0, the fastest, is shown last.
const char* const kLegendas[10] = {
    "Mais de 1500 Mhz (1,5 Ghz)",
    "Menos de 120 Mhz",
    "Entre 120 Mhz e 200 Mhz",
    "Entre 200 Mhz e 300 Mhz",
    "Entre 300 Mhz e 400 Mhz",
    "Entre 400 Mhz e 500 Mhz",
    "Entre 500 Mhz e 700 Mhz",
    "Entre 700 Mhz e 900 Mhz",
    "Entre 900 Mhz e 1200 Mhz (1,2 Ghz)",
    "Entre 1200 Mhz (1,2 Ghz) e 1500 Mhz (1,5 Ghz)",
};

QFrame* NovoFrame(const char* nome, QWidget* pai)
{
    auto* f = new QFrame(pai);
    f->setObjectName(QLatin1String(nome));
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}
} // namespace

FormMhz::FormMhz(Programa& programa, QWidget* parent) : QDialog(parent), P(programa)
{
    setObjectName(QStringLiteral("FormMhz"));
    setWindowTitle(QStringLiteral("Processador"));
    setModal(true);

    Frame1 = NovoFrame("Frame1", this);
    Label1 = new QLabel(QStringLiteral("Não foi possível determinar a frequência de seu processador."), Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("Selecione a frequência na lista abaixo. Caso você não souber qual é a "
                                       "frequência clique apenas em 'ok'."),
                        Frame1);
    Label2->setObjectName(QStringLiteral("Label2"));
    for (QLabel* l : {Label1, Label2})
        l->setWordWrap(true);
    auto* l1 = new QVBoxLayout(Frame1);
    l1->addWidget(Label1);
    l1->addWidget(Label2);

    Frame2 = NovoFrame("Frame2", this);
    auto* l2 = new QVBoxLayout(Frame2);
    for (int i = 0; i < 10; ++i) {
        // All ten buttons share the object name "Option1" and are told apart by the "Index"
        // property and their place in the array.
        Option1[i] = new QRadioButton(QString::fromUtf8(kLegendas[i]), Frame2);
        Option1[i]->setObjectName(QStringLiteral("Option1"));
        Option1[i]->setProperty("Index", i);
        // Whatever checks an option (click, arrow keys, pre-selection) counts as its click. Only the
        // checked option is a tab stop: the arrows move within the group, Tab leaves it.
        Option1[i]->setFocusPolicy(Qt::ClickFocus);
        // Radio buttons that share a parent are auto-exclusive, so checking one unchecks the
        // previous one, whose handler then drops its tab stop.
        connect(Option1[i], &QRadioButton::toggled, this, [this, i](bool marcado) {
            Option1[i]->setFocusPolicy(marcado ? Qt::StrongFocus : Qt::ClickFocus);
            if (marcado)
                Option1_Click(i);
        });
    }
    // Options 1 to 9 go in first and option 0 goes last, so the list reads from slowest to
    // fastest.
    for (int i = 1; i < 10; ++i)
        l2->addWidget(Option1[i]);
    l2->addWidget(Option1[0]);

    Frame3 = NovoFrame("Frame3", this);
    Command1 = new QPushButton(QStringLiteral("&Ok"), Frame3);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &FormMhz::Command1_Click);
    auto* l3 = new QHBoxLayout(Frame3);
    l3->addStretch();
    l3->addWidget(Command1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(Frame2);
    layout->addWidget(Frame3);
    setFixedWidth(420);
}

void FormMhz::Form_Load()
{
    // The flag keeps a second ABRIR from translating texts that are already translated.
    if (m_carregado)
        return;
    m_carregado = true;
    setWindowTitle(P.Traduz(windowTitle()));
    Label1->setText(P.Traduz(Label1->text()));
    Label2->setText(P.Traduz(Label2->text()));
    Command1->setText(P.Traduz(Command1->text()));
    for (QRadioButton* o : Option1)
        o->setText(P.Traduz(o->text()));
}

void FormMhz::PreSelecionar()
{
    Form_Load();
    Selecao = 1;
    const qint64 memoria = MegabytesDeMemoria(P.MemoriaTotal());
    // For example, 12 MB is under kMemoriaMinimaMb (15) and triggers the warning; the dialog still
    // opens afterwards.
    if (memoria < kMemoriaMinimaMb)
        // Shown as written, like the rest of this check.
        P.Caixas.Mostrar(parentWidget(),
                         QStringLiteral("Seu computador possui pouca memória RAM. O jogo poderá travar ao iniciar."),
                         MessageBoxes::Botoes::OK, MessageBoxes::Icone::Exclamacao, QStringLiteral("Atenção"));
    // For example, 100 MB falls on the rung that ends at 126 and checks option 4, while anything
    // over 510 MB checks option 0.
    const int indice = OpcaoPorMemoria(memoria);
    Option1[indice]->setChecked(true);
    // The arrow keys move the selection only from the checked option.
    Option1[indice]->setFocus();
    // Selecao is set directly as well, because when the option is still checked from an earlier
    // opening, setChecked emits no toggled and Option1_Click does not run.
    Selecao = qint16(indice);
}

int FormMhz::ABRIR()
{
    PreSelecionar();
    exec();
    QCoreApplication::processEvents();
    // Whichever way the dialog closed, Selecao holds an index from 0 to 9, so the result is one of
    // the ten clocks; index 4, for example, gives 399, which lands in the class whose limit is
    // 400.
    return ValorDaOpcao(Selecao);
}

void FormMhz::Option1_Click(int Index)
{
    Selecao = qint16(Index);
}

void FormMhz::Command1_Click()
{
    accept();
}

} // namespace setup
