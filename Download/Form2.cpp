#include "Form2.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "Figuras.h"
#include "MessageBoxes.h"
#include "mod_Traducao.h"

namespace fetch {

namespace {

constexpr int kEnter = 13;

// How long the search runs between two passes over pending events.
constexpr qint64 kFatiaMs = 10;


// A button with only a picture is known to a screen reader by its tooltip.
void Dica(QPushButton* b, const QString& texto)
{
    b->setToolTip(texto);
    b->setAccessibleName(texto);
}

QGroupBox* Moldura(const char* nome, QWidget* pai)
{
    auto* g = new QGroupBox(pai);
    g->setObjectName(QLatin1String(nome));
    return g;
}

} // namespace

Form2::Form2(QListWidget& principal, const mod_Traducao& traducao, MessageBoxes& caixas, QWidget* parent)
    : QDialog(parent), m_principal(&principal), m_traducao(traducao), m_caixas(caixas)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Busca"));
    setModal(true);
    setFixedSize(360, 330);

    Frame1 = Moldura("Frame1", this);
    Text1 = new QLineEdit(Frame1);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->installEventFilter(this);
    Command1 = Figuras::BotaoComFigura("Command1", Figuras::Botao::Localizar, Frame1);
    Dica(Command1, QStringLiteral("Localizar"));
    auto* linha1 = new QHBoxLayout(Frame1);
    linha1->setContentsMargins(8, 6, 8, 6);
    linha1->addWidget(Text1, 1);
    linha1->addWidget(Command1);

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->setUniformItemSizes(true);
    List1->installEventFilter(this);
    List2 = new QListWidget(this);
    List2->setObjectName(QStringLiteral("List2"));
    List2->setUniformItemSizes(true);
    List2->hide();

    Frame2 = Moldura("Frame2", this);
    Command2 = Figuras::BotaoComFigura("Command2", Figuras::Botao::Ok, Frame2);
    Dica(Command2, QStringLiteral("Ok"));
    Command2->setEnabled(false);
    Command3 = Figuras::BotaoComFigura("Command3", Figuras::Botao::Fechar, Frame2);
    // Enter belongs to the text box and the results: it starts the search or chooses, it must not
    // also press a button.
    for (QPushButton* b : {Command1, Command2, Command3})
        b->setAutoDefault(false);
    Dica(Command3, QStringLiteral("Fechar"));
    auto* linha2 = new QHBoxLayout(Frame2);
    linha2->setContentsMargins(8, 6, 8, 6);
    linha2->addStretch(1);
    linha2->addWidget(Command2);
    linha2->addWidget(Command3);

    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(8, 8, 8, 8);
    coluna->addWidget(Frame1);
    coluna->addWidget(List1, 1);
    coluna->addWidget(Frame2);

    setTabOrder(Text1, Command1);
    setTabOrder(Command1, List1);
    setTabOrder(List1, Command2);
    setTabOrder(Command2, Command3);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(List1, &QListWidget::itemSelectionChanged, this, [this] { List1_Click(); });
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { List1_DblClick(); });

    Form_Load();
}

QString Form2::Traduz(const QString& texto) const
{
    return m_traducao.Traduz(texto);
}

void Form2::Form_Load()
{
    setWindowTitle(Traduz(QStringLiteral("Busca")));
    Dica(Command1, Traduz(QStringLiteral("Localizar")));
    Dica(Command2, Traduz(QStringLiteral("Ok")));
    Dica(Command3, Traduz(QStringLiteral("Fechar")));
}

bool Form2::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
        if (objeto == Text1 && enter) {
            Text1_KeyDown(kEnter);
            return true;
        }
        // Enter on the result that has the keyboard's focus (the arrows move it) does what Ok does.
        if (objeto == List1 && enter && List1->currentItem()) {
            List1->currentItem()->setSelected(true);
            Command2_Click();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void Form2::Text1_KeyDown(int KeyCode)
{
    if (KeyCode == kEnter)
        IniciarParar();
}

void Form2::Command1_Click()
{
    IniciarParar();
}

void Form2::MostrarParado()
{
    Dica(Command1, Traduz(QStringLiteral("Localizar")));
    Command1->setIcon(Figuras::Icone(Figuras::Botao::Localizar));
    Text1->setEnabled(true);
}

void Form2::IniciarParar()
{
    if (Text1->text().size() < 3) {
        m_caixas.Mostrar(this, Traduz(QStringLiteral("Mínimo de 3 letras.")), MessageBoxes::Botoes::OK,
                         MessageBoxes::Icone::Exclamacao, Traduz(QStringLiteral("Atenção")));
        return;
    }
    if (!Text1->isEnabled()) {
        Interromper = true;
        MostrarParado();
        setWindowTitle(Traduz(QStringLiteral("Busca")));
        return;
    }
    Text1->setEnabled(false);
    Command2->setEnabled(false);
    Dica(Command1, Traduz(QStringLiteral("Parar")));
    Command1->setIcon(Figuras::Icone(Figuras::Botao::Parar));
    Interromper = false;
    const quint64 antes = m_geracao;
    QCoreApplication::processEvents();
    // Stopped, closed or started over in that pass: this search has nothing left to do.
    if (Interromper || m_geracao != antes)
        return;
    Buscar();
}

void Form2::Buscar()
{
    const quint64 estaBusca = ++m_geracao;
    const QString s = Text1->text().toUpper();
    List1->clear();
    List2->clear();
    setWindowTitle(Traduz(QStringLiteral("Seeking...")));

    // A full pass over pending events after every entry would cost more than the matching itself.
    // Events get their pass on a time slice instead: after the first entry (so the caption and the
    // emptied results show at once), then every kFatiaMs. A stop is still seen before the next
    // entry once its click has been handled, the window repaints and the sockets are served.
    QElapsedTimer desdeEventos;
    for (int i = 0;; ++i) {
        // A stop has already restored the window; a newer search (started while this one gave
        // way) owns the results now.
        if (Interromper || m_geracao != estaBusca)
            return;
        const QListWidget* principal = m_principal.data();
        if (!principal || i >= principal->count())
            break;
        if (const QListWidgetItem* entrada = principal->item(i)) {
            const QString texto = entrada->text();
            if (texto.toUpper().contains(s)) {
                List1->addItem(texto);
                List2->addItem(QString::number(i));
            }
        }
        if (!desdeEventos.isValid() || desdeEventos.hasExpired(kFatiaMs)) {
            QCoreApplication::processEvents();
            desdeEventos.start();
        }
    }
    // The keyboard starts at the first result, whatever had the focus before: the arrows go on from
    // there and Enter chooses it. Nothing is chosen until then.
    if (List1->count() > 0)
        List1->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    List1->setFocus();
    MostrarParado();
    setWindowTitle(QString::number(List1->count()) + QLatin1Char(' ') + Traduz(QStringLiteral("resultados")));
}

void Form2::List1_Click()
{
    if (!List1->selectedItems().isEmpty())
        Command2->setEnabled(true);
}

void Form2::List1_DblClick()
{
    if (!List1->selectedItems().isEmpty())
        Command2_Click();
}

void Form2::Command2_Click()
{
    const QList<QListWidgetItem*> escolha = List1->selectedItems();
    QListWidget* principal = m_principal.data();
    if (!escolha.isEmpty() && principal) {
        const QListWidgetItem* indice = List2->item(List1->row(escolha.first()));
        bool ok = false;
        const int idx = indice ? indice->text().toInt(&ok) : -1;
        if (ok && idx >= 0 && idx < principal->count()) {
            // Games picked before stay picked: the search adds this one to the selection, as a
            // CTRL+click would, so several searches can fill one download.
            principal->setCurrentRow(idx, QItemSelectionModel::NoUpdate);
            principal->item(idx)->setSelected(true);
        }
    }
    List1->clear();
    done(QDialog::Accepted);
}

void Form2::Command3_Click()
{
    done(QDialog::Rejected);
}

void Form2::Form_Unload()
{
    Interromper = true;
    List1->clear();
}

void Form2::done(int resultado)
{
    Form_Unload();
    QDialog::done(resultado);
}

} // namespace fetch
