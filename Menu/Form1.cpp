/*
 * Builds the menu's main window, loads its settings at start-up and places it on screen. The
 * constructor calls CriarControles, which lays out every control from designer twip coordinates
 * and connects list, button, timer and MenuLink signals to Form1's handlers. Form_Load must run
 * after construction. It reads the program folder, database, translation, registry folders and
 * window position, and repeats until an emulator and its configuration are set or the user gives
 * up. It then translates captions, fills the game list and, on a first run, shows the controller
 * keys window.
 */
#include "Form1.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include "CaixaArquivos.h"
#include "Figuras.h"
#include "Form3.h"
#include "MenuLink.h"
#include "PosicaoJanela.h"
#include "Programa.h"
#include "ScreenPlacement.h"
#include "mod_Arquivos.h"
#include "mod_exe.h"

namespace menu {

namespace {

// Designer coordinates are in twips, fifteen to a pixel here, so a left edge of 6960 twips lands
// at 464 pixels.
constexpr int kTwips = 15;

// Integer division truncates each value on its own, so a 615 by 600 twip button becomes 41 by 40
// pixels.
QRect Twips(int esquerda, int topo, int largura, int altura)
{
    return QRect(esquerda / kTwips, topo / kTwips, largura / kTwips, altura / kTwips);
}

// The square buttons share one column and one size; only the top differs, stepping by 600 twips
// from 240 to 3240. The button is owned by pai, which deletes it.
QPushButton* BotaoQuadrado(QWidget* pai, const char* nome, int topo, Figuras::Botao figura)
{
    auto* b = new QPushButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setGeometry(Twips(6960, topo, 615, 600));
    b->setIcon(QIcon(Figuras::DoBotao(figura)));
    b->setIconSize(QSize(32, 32));
    return b;
}

// Tooltips are kept in their Portuguese source form so that Traduzir can pass them through
// P.Traduz later. kTooltips follows the order Command2 to Command6, which both tooltip loops rely
// on.
const char* const kTooltipCheck1 = "Usar disquete para salvar o jogo";
const char* const kTooltips[] = {"Ler/Gravar salvamento de jogos do disquete", "Baixar jogos da internet",
                                 "Importar jogo de...", "Exportar jogo para...", "Deletar jogo"};

} // namespace

Form1::Form1(Programa& programa, QWidget* parent) : QWidget(parent), P(programa)
{
    CriarControles();
}

Form1::~Form1()
{
    // The list empties itself while it is destroyed, after this window's own members are gone:
    // nothing it signals then may reach this window any more.
    List1->disconnect(this);
    List1->model()->disconnect(this);
    List1->selectionModel()->disconnect(this);
}

void Form1::CriarControles()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Vartonex 2.03"));
    // The frame's width and height plus its margins.
    setFixedSize((120 + 7695 + 120) / kTwips, (3975 + 120) / kTwips);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    Frame1->setGeometry(Twips(120, 0, 7695, 3975));

    List1 = new QListWidget(Frame1);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(Twips(120, 240, 3615, 3570));
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    // With sorting on, every added row is placed by its text. CarregarLista sorts the items
    // beforehand so that each insertion lands at the end.
    List1->setSortingEnabled(true);
    List1->setUniformItemSizes(true);

    Image1 = new QLabel(Frame1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(Twips(3840, 240, 3000, 2595));
    // Any picture is stretched to the 200 by 173 pixel area, whatever its own size.
    Image1->setScaledContents(true);

    Command1 = new QPushButton(QStringLiteral("Jogar"), Frame1);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(Twips(3840, 3000, 3015, 855));
    QFont grande = Command1->font();
    grande.setBold(true);
    // The play button's font is bold and half as large again as the default point size.
    grande.setPointSizeF(grande.pointSizeF() * 1.5);
    Command1->setFont(grande);

    Check1 = BotaoQuadrado(Frame1, "Check1", 240, Figuras::Botao::Disquete);
    Check1->setCheckable(true);
    // On, the toggle must read as on at a glance: a check mark on its picture and a lit face, not
    // only the style's slightly darker pressed grey.
    QIcon disquete = Check1->icon();
    // Only the On state gets the checked pixmap; the Off state keeps the plain floppy set by
    // BotaoQuadrado.
    disquete.addPixmap(Figuras::DisqueteLigado(), QIcon::Normal, QIcon::On);
    Check1->setIcon(disquete);
    connect(Check1, &QPushButton::toggled, this, [this](bool ligado) {
        // A default palette when off brings back the style's own colours. When on, the button face
        // becomes the highlight colour lightened to 170 percent.
        QPalette aceso;
        if (ligado)
            aceso.setColor(QPalette::Button, palette().color(QPalette::Highlight).lighter(170));
        Check1->setPalette(aceso);
    });
    Command2 = BotaoQuadrado(Frame1, "Command2", 840, Figuras::Botao::Salvamentos);
    Command3 = BotaoQuadrado(Frame1, "Command3", 1440, Figuras::Botao::Baixar);
    Command4 = BotaoQuadrado(Frame1, "Command4", 2040, Figuras::Botao::Importar);
    Command5 = BotaoQuadrado(Frame1, "Command5", 2640, Figuras::Botao::Exportar);
    Command6 = BotaoQuadrado(Frame1, "Command6", 3240, Figuras::Botao::Deletar);
    Check1->setToolTip(QString::fromUtf8(kTooltipCheck1));
    QPushButton* comTooltip[] = {Command2, Command3, Command4, Command5, Command6};
    for (int i = 0; i < 5; ++i)
        comTooltip[i]->setToolTip(QString::fromUtf8(kTooltips[i]));

    File1 = new CaixaArquivos(Frame1);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setGeometry(Twips(120, 3600, 1575, 285));
    // Patterns are separated by semicolons, so only .zip and .smc files are listed from the ROM
    // folder.
    File1->Pattern = QStringLiteral("*.zip;*.smc");
    File1->hide();

    Picture1 = new QLabel(Frame1);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPixmap(Figuras::JogoPadrao());
    Picture1->hide();
    // The list starts with the default picture. MostrarPadrao copies it from Picture1 again
    // whenever no game picture applies.
    Image1->setPixmap(Picture1->pixmap());

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Timer1 checks the downloader once a second. The reaping timer below runs twice as often, but
    // only while m_aColher holds processes.
    Timer1->setInterval(1000);
    m_colheita = new QTimer(this);
    m_colheita->setInterval(500);

    setTabOrder(List1, Command1);
    // A click counts even on the game already selected: after an export or an unfinished import
    // that is how the user gets the game's commands back. A selection made by the mouse waits for
    // its click, so one click runs the handler once.
    connect(List1, &QListWidget::itemSelectionChanged, this, [this] {
        // While a mouse button is down, the itemClicked connection below handles the change
        // instead. Keyboard selection has no button held, so it runs here.
        if (QGuiApplication::mouseButtons() == Qt::NoButton)
            List1_Click();
    });
    connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { List1_DblClick(); });
    // Any change to the list's rows or texts marks the case-folded index as stale, so InList1
    // rebuilds it on its next call.
    connect(List1->model(), &QAbstractItemModel::rowsInserted, this, [this] { m_indiceValido = false; });
    connect(List1->model(), &QAbstractItemModel::rowsRemoved, this, [this] { m_indiceValido = false; });
    connect(List1->model(), &QAbstractItemModel::modelReset, this, [this] { m_indiceValido = false; });
    connect(List1->model(), &QAbstractItemModel::dataChanged, this, [this] { m_indiceValido = false; });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(m_colheita, &QTimer::timeout, this, [this] { Colher(); });

    // MenuLink gets three callbacks, in this order: hide the menu, bring it back to the front, and
    // check whether a title is already listed. It is parented to this window, so the window
    // deletes it.
    m_link = new MenuLink({[this] { hide(); },
                           [this] {
                               show();
                               raise();
                               activateWindow();
                           },
                           [this](const QString& nome) { return InList1(nome); }},
                          this);
}

bool Form1::Form_Load()
{
    // Each pass reloads every setting, so a setup program that was run in the last pass is seen.
    // The loop ends only with both EmuExe and EmuCFG set, or by returning false.
    for (;;) {
        // The final separator lets later concatenations, such as PastaPrograma plus "Roms\\", form
        // valid paths.
        if (!P.PastaPrograma.endsWith(QLatin1Char('/')) && !P.PastaPrograma.endsWith(QLatin1Char('\\')))
            P.PastaPrograma += QLatin1Char('/');
        P.DAT().Carregar();
        P.Traducao.DefinirPasta(P.PastaPrograma);
        // The floppy option is on only when the stored value, once trimmed, is exactly "1"; an
        // empty or missing value leaves it off.
        Check1->setChecked(P.Reg.Texto(QStringLiteral("Disquete")).trimmed() == QLatin1String("1"));
        PosicionarJanela();
        LerPastas();

        if (!P.EmuExe.isEmpty() && !P.EmuCFG.isEmpty())
            break;
        const QString setup = P.PastaPrograma + Programa::NomeExecutavel(QStringLiteral("vartosetup"));
        if (!ArquivoExiste(setup)) {
            P.Mensagem(this,
                       {QStringLiteral("Não foi possível configurar o Vartonex, o programa de auto-configuração não foi encontrado."),
                        QStringLiteral("Reinstale o programa.")},
                       MessageBoxes::Botoes::OK, MessageBoxes::Icone::Critico, QStringLiteral("Erro"));
            // Closes and schedules deletion of the controller window, if one exists, before
            // reporting that the menu must end.
            Form_Unload();
            return false;
        }
        const auto resposta = P.Mensagem(this,
                                         {QStringLiteral("O Vartonex não foi configurado."),
                                          QStringLiteral("Clique em 'Sim' para rodar o programa de auto-configuração.")},
                                         MessageBoxes::Botoes::SimNaoCancelar, MessageBoxes::Icone::Informacao,
                                         QStringLiteral("Configuração"));
        // Both No and Cancel end the start-up.
        if (resposta != MessageBoxes::Resposta::Sim) {
            Form_Unload();
            return false;
        }
        Executar(setup, 500, true, 2, P.PastaPrograma);
        QCoreApplication::processEvents();
    }

    Traduzir();
    QCoreApplication::processEvents();
    CarregarLista(false);
    QCoreApplication::processEvents();

    const QString aviso = P.Reg.Texto(QStringLiteral("AvisoControle"));
    // Any value other than "1" or "2", including an empty one, opens the controller window.
    // Writing "1" keeps it from opening at later starts.
    if (aviso != QLatin1String("1") && aviso != QLatin1String("2")) {
        if (!m_form3)
            m_form3 = new Form3(P, this);
        m_form3->ABRIR();
        P.Reg.Gravar(QStringLiteral("AvisoControle"), QStringLiteral("1"));
    }
    return true;
}

void Form1::Traduzir()
{
    Command1->setText(P.Traduz(QStringLiteral("Jogar")));
    Check1->setToolTip(P.Traduz(QString::fromUtf8(kTooltipCheck1)));
    QPushButton* comTooltip[] = {Command2, Command3, Command4, Command5, Command6};
    for (int i = 0; i < 5; ++i)
        comTooltip[i]->setToolTip(P.Traduz(QString::fromUtf8(kTooltips[i])));
}

void Form1::PosicionarJanela()
{
    const QRect area = ScreenPlacement::ScreenArea(*this);
    // With no screen area known, the window keeps its current position.
    if (area.isEmpty())
        return;
    const QSize comMoldura = ScreenPlacement::FramedSize(*this);
    // Learning its frame created the window. A window that exists before the window manager frames
    // it is placed by its inner area, and the frame's edge saved at a play would move it up by the
    // title bar at each start; placed before it exists, its frame goes where it was. Unshown, it is
    // created again when it shows.
    if (!isVisible())
        destroy();
    move(PosicaoJanela::Moldura(P.Reg.Texto(QStringLiteral("pl")), P.Reg.Texto(QStringLiteral("pt")),
                                comMoldura, area));
}

void Form1::LerPastas()
{
    // An empty registry value takes the default, when a default is given. A leading backslash
    // makes the path relative to the program folder: "\\Roms\\" becomes PastaPrograma plus
    // "Roms\\".
    auto pasta = [this](const char* nome, const QString& padrao) {
        QString v = P.Reg.Texto(QString::fromLatin1(nome));
        if (v.isEmpty() && !padrao.isEmpty())
            v = padrao;
        if (v.startsWith(QLatin1Char('\\')))
            v = P.PastaPrograma + v.mid(1);
        return v;
    };
    auto comSeparador = [](QString v) {
        // A folder typed without its final separator still names the folder.
        if (!v.isEmpty() && !v.endsWith(QLatin1Char('\\')) && !v.endsWith(QLatin1Char('/')))
            v += QLatin1Char('\\');
        return v;
    };
    P.RomDir = comSeparador(pasta("RomDir", P.PastaPrograma + QStringLiteral("Roms\\")));
    P.SaveDir = comSeparador(pasta("SaveDir", P.PastaPrograma + QStringLiteral("Saves\\")));
    P.ImgDir = comSeparador(pasta("ImgDir", P.PastaPrograma + QStringLiteral("Imgs\\")));
    // The emulator paths have no default and get no separator. If either one stays empty,
    // Form_Load offers the setup program.
    P.EmuExe = pasta("EmuExe", QString());
    P.EmuCFG = pasta("EmuCFG", QString());
}

} // namespace menu
