/*
 * Shows a modal window that draws a picture of the controller and lays 12 labels over it, each
 * naming the keyboard key for one controller button. A combo box picks player 1 or 2, and changing
 * it rewrites the labels from that player's key table. Preparar fills the combo and the labels and
 * starts a timer. When the timer fires it stops itself and shows a one-time reminder to note the
 * keys down. Closing or hiding the window stops the timer first.
 */
#include "Form3.h"

#include <QPainter>

#include "Figuras.h"
#include "Programa.h"

namespace menu {

namespace {
// Screen units per pixel in the position table: {2040, 1560} becomes (136, 104). Integer division
// truncates, so 735 becomes 49.
constexpr int kTwips = 15;

// Where each label stands, in twips from the top left of the window's inner area.
constexpr std::array<std::pair<int, int>, 12> kPosicoes{{{2040, 1560},
                                                          {3330, 2460},
                                                          {735, 2460},
                                                          {1965, 3360},
                                                          {3675, 3240},
                                                          {4710, 3240},
                                                          {2445, 720},
                                                          {6510, 720},
                                                          {6870, 1965},
                                                          {6315, 2370},
                                                          {7320, 2580},
                                                          {6780, 3000}}};
} // namespace

// Index 1 gives player 2's keys; any other value, including 0, gives player 1's.
const std::array<const char*, 12>& Form3::Teclas(int jogador)
{
    // Up, right, left, down, SELECT, START, L, R, X, Y, A, B: the assignments of the emulator
    // configuration that the auto-configuration installs.
    static const std::array<const char*, 12> jogador1{"Seta cima", "Seta direita", "Seta esquerda", "Seta baixo",
                                                      "Shift e.",  "CTRL e.",      "A",             "Z",
                                                      "S",         "X",            "D",             "C"};
    static const std::array<const char*, 12> jogador2{"Home",     "Page Down", "Delete", "End", "Shift d.", "ENTER",
                                                      "U",        "J",         "I",      "K",   "O",        "L"};
    return jogador == 1 ? jogador2 : jogador1;
}

Form3::Form3(Programa& programa, QWidget* parent)
    : QDialog(parent), Combo1(new QComboBox(this)), Label1{}, Command1(new QPushButton(QStringLiteral("&Fechar"), this)),
      Timer1(new QTimer(this)), P(programa), m_figura(Figuras::Controle())
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Controle"));
    // The window is exactly the size of the picture, and the close button's position below depends
    // on this size already being set.
    setFixedSize(m_figura.size());
    setModal(true);

    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(8, 8, 130, 24);
    for (size_t i = 0; i < Label1.size(); ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("Label1_%1").arg(i));
        l->move(kPosicoes[i].first / kTwips, kPosicoes[i].second / kTwips);
        l->setStyleSheet(QStringLiteral("QLabel { color: #102060; background: rgba(255, 255, 235, 215);"
                                        " border: 1px solid #7080a0; border-radius: 3px; padding: 0px 2px;"
                                        " font-size: 11px; }"));
        Label1[i] = l;
    }
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(width() - 96, height() - 34, 88, 26);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The reminder appears 100 ms after Preparar starts the timer, once the window is up.
    Timer1->setInterval(100);

    connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { Combo1_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void Form3::Preparar()
{
    Command1->setText(P.Traduz(QStringLiteral("&Fechar")));
    // A window opened a second time starts from the same two entries.
    const QSignalBlocker bloqueio(Combo1);
    // The blocker keeps clear and addItem from calling Combo1_Click for each change; it is called
    // once, explicitly, after the index is set.
    Combo1->clear();
    Combo1->addItem(P.Traduz(QStringLiteral("Jogador 1")));
    Combo1->addItem(P.Traduz(QStringLiteral("Jogador 2")));
    Combo1->setCurrentIndex(0);
    Combo1_Click();
    MostraTeclas();
    setWindowTitle(P.Traduz(QStringLiteral("Controle")));
    Timer1->start();
}

void Form3::ABRIR()
{
    Preparar();
    // Blocks until Command1_Click calls done or the window is closed.
    exec();
}

void Form3::MostraTeclas()
{
    const int indice = Combo1->currentIndex();
    // An empty combo gives -1, and the labels are then left as they are.
    if (indice != 0 && indice != 1)
        return;
    const auto& teclas = Teclas(indice);
    for (size_t i = 0; i < Label1.size(); ++i) {
        Label1[i]->setText(P.Traduz(QString::fromUtf8(teclas[i])));
        // Resizes each label to fit its translated text; only its top-left corner is fixed.
        Label1[i]->adjustSize();
    }
}

void Form3::Combo1_Click()
{
    MostraTeclas();
}

void Form3::Command1_Click()
{
    Timer1->stop();
    done(QDialog::Accepted);
}

void Form3::Timer1_Timer()
{
    // The timer is stopped before the modal message, so it cannot fire again while the message is
    // open.
    Timer1->stop();
    P.Mensagem(this, {QStringLiteral("Guarde os comandos do controle. Se necessário anote-os.")}, MessageBoxes::Botoes::OK,
               MessageBoxes::Icone::Informacao, QStringLiteral("Informação"));
}

void Form3::hideEvent(QHideEvent* event)
{
    // Closed before the reminder came up: it must not appear without its window.
    Timer1->stop();
    QDialog::hideEvent(event);
}

void Form3::paintEvent(QPaintEvent*)
{
    // Only the picture is painted here; the labels and controls are child widgets drawn on top of
    // it.
    QPainter(this).drawPixmap(0, 0, m_figura);
}

} // namespace menu
