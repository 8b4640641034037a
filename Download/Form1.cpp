#include "Form1.h"

#include <QCloseEvent>
#include <QDialog>
#include <QCoreApplication>
#include <QFile>
#include <QTcpSocket>
#include <QTimer>

#include "Download/Figuras.h"
#include "Download/Form2.h"
#include "Download/Form3.h"
#include "Download/Form4.h"
#include "Download/Form5.h"
#include "Download/Programa.h"
#include "Download/VisorPagina.h"
#include "GravacaoSegura.h"
#include "ListaJogos.h"
#include "MenuLinkClient.h"
#include "ScreenPlacement.h"
#include "cls_DAT.h"
#include "mod_Arquivos.h"

namespace fetch {

namespace {

constexpr int kTwips = 15;

QRect Twips(int esquerda, int topo, int largura, int altura)
{
    return QRect(esquerda / kTwips, topo / kTwips, largura / kTwips, altura / kTwips);
}

QPushButton* BotaoIcone(QWidget* pai, const char* nome, int topo, Figuras::Botao figura)
{
    auto* b = new QPushButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setGeometry(Twips(6360, topo, 615, 600));
    b->setIcon(Figuras::Icone(figura));
    b->setIconSize(QSize(32, 32));
    // Enter presses the focused button, as a double click on a game leaves the focus on the download.
    b->setAutoDefault(true);
    return b;
}

QListWidget* Lista(QWidget* pai, const char* nome)
{
    auto* l = new QListWidget(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setGeometry(Twips(120, 240, 6135, 3375));
    l->setUniformItemSizes(true);
    return l;
}

// Tooltips of Command1 to Command4, in this order.
const char* const kDicas[] = {"Baixar os jogos selecionados", "Fechar", "Localizar", "Proxy", "Servidores"};

// The page files that ship beside the program; other sizes mean they are not ours.
constexpr qint64 kTamanhoHtm = 778;
constexpr qint64 kTamanhoGif = 5274;

} // namespace

const QString Form1::kContato = QStringLiteral("pedidos@vartonex.example");
const qsizetype Form1::kListaMaxima = ListaJogos::kTamanhoMaximo + ListaJogos::kTamanhoMaximo / 1000 + 1024;

Form1::Form1(Programa& programa, QWidget* parent) : QWidget(parent), P(programa)
{
    CriarControles();
    CriarSocket(0);
}

Form1::~Form1()
{
    for (int i = 0; i < int(WSock.size()); ++i)
        DestruirSocket(i);
}

void Form1::CriarControles()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Vartonex downloader"));
    setFixedSize(7335 / kTwips, 7845 / kTwips);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    Frame1->setGeometry(Twips(120, 60, 7095, 1215));
    Labels = new QLabel(Frame1);
    Labels->setObjectName(QStringLiteral("Labels"));
    Labels->setGeometry(Twips(120, 120, 6855, 300));
    Labeli = new QLabel(Frame1);
    // Two lines: the longer notices wrap.
    Labeli->setObjectName(QStringLiteral("Labeli"));
    Labeli->setGeometry(Twips(120, 480, 6855, 630));
    Labeli->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Labeli->setWordWrap(true);
    Shape1 = new QFrame(Frame1);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(Twips(120, 570, 6855, 255));
    Shape1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Shape1->hide();
    Shape2 = new QFrame(Frame1);
    Shape2->setObjectName(QStringLiteral("Shape2"));
    Shape2->setGeometry(Twips(120, 570, 0, 255));
    Shape2->setAutoFillBackground(true);
    QPalette preenchimento = Shape2->palette();
    preenchimento.setColor(QPalette::Window, QColor(30, 100, 200));
    Shape2->setPalette(preenchimento);
    Shape2->hide();
    Label1 = new QLabel(Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(Twips(120, 855, 6855, 270));
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->hide();

    Navegador = new VisorPagina(this);
    Navegador->setObjectName(QStringLiteral("Navegador"));
    Navegador->setGeometry(Twips(120, 1350, 7095, 2535));

    Frame2 = new QFrame(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    Frame2->setGeometry(Twips(120, 3960, 7095, 3765));
    List1 = Lista(Frame2, "List1");
    List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    List1->setEnabled(false);
    List2 = Lista(Frame2, "List2");
    List2->setEnabled(false);
    List2->hide();
    List3 = Lista(Frame2, "List3");
    List3->hide();

    Command1 = BotaoIcone(Frame2, "Command1", 240, Figuras::Botao::Baixar);
    Command3 = BotaoIcone(Frame2, "Command3", 900, Figuras::Botao::Localizar);
    Command4 = BotaoIcone(Frame2, "Command4", 1560, Figuras::Botao::Proxy);
    Command5 = BotaoIcone(Frame2, "Command5", 2220, Figuras::Botao::Servidores);
    Command2 = BotaoIcone(Frame2, "Command2", 3015, Figuras::Botao::Fechar);
    Command1->setEnabled(false);
    Command3->setEnabled(false);
    QPushButton* comDica[] = {Command1, Command2, Command3, Command4, Command5};
    for (int i = 0; i < 5; ++i) {
        comDica[i]->setToolTip(QString::fromUtf8(kDicas[i]));
        comDica[i]->setAccessibleName(comDica[i]->toolTip());
    }

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(P.Tempos.PaginaMs);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(P.Tempos.ListaMs);
    m_intervaloLista = P.Tempos.ListaMs;

    setTabOrder(List1, Command1);
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { List1_DblClick(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2_Timer(); });
}

QString Form1::Titulo() const
{
    return P.Traducao.Titulo();
}

bool Form1::MenuLigado() const
{
    return m_menu && m_menu->Ativo();
}

bool Form1::Form_Load()
{
    // The menu's link stands in for its two window handles.
    m_menu = std::make_unique<MenuLinkClient>(P.Argumentos, P.Tempos.EsperaMenuMs);
    if (m_menu->Ativo()) {
        m_mostrarMenu = true;
        m_menu->Ocultar();
    }
    if (!P.PastaPrograma.endsWith(QLatin1Char('/')) && !P.PastaPrograma.endsWith(QLatin1Char('\\')))
        P.PastaPrograma += QLatin1Char('/');
    LerPastas();
    // A picture transfer killed midway left its temporary file here.
    GravacaoSegura::RemoverSobras(P.PastaImgs);
    P.Traducao.DefinirPasta(P.PastaPrograma);

    const QString pagina = P.PastaPrograma + QStringLiteral("vartonex.htm");
    if (TamanhoArquivo(P.PastaPrograma + QStringLiteral("vartonex.gif")) == kTamanhoGif
        && TamanhoArquivo(pagina) == kTamanhoHtm)
        Navegador->Navegar(pagina);
    else
        Navegador->Navegar(QStringLiteral("about:blank"));

    QPushButton* comDica[] = {Command1, Command2, Command3, Command4, Command5};
    for (int i = 0; i < 5; ++i) {
        comDica[i]->setToolTip(P.Traduz(QString::fromUtf8(kDicas[i])));
        comDica[i]->setAccessibleName(comDica[i]->toolTip());
    }
    setWindowTitle(Titulo());
    // As the menu's window: in the middle of the screen, not where the window manager drops it.
    ScreenPlacement::Centre(*this);
    QCoreApplication::processEvents();

    m_bancoDados = std::make_unique<cls_DAT>(P.PastaPrograma);
    m_bancoDados->Carregar();
    if (!CarregarServidores())
        return false;
    QCoreApplication::processEvents();
    if (m_estado == Estado::Encerrando)
        return false;
    ConectarProximoServidor();
    return true;
}

void Form1::LerPastas()
{
    auto pasta = [this](const char* nome, const char* padrao) {
        QString v = P.Reg.Texto(QString::fromLatin1(nome));
        if (v.isEmpty())
            return P.PastaPrograma + QString::fromLatin1(padrao);
        if (v.startsWith(QLatin1Char('\\')))
            v = P.PastaPrograma + v.mid(1);
        // A folder typed without its final separator still names the folder.
        if (!v.endsWith(QLatin1Char('\\')) && !v.endsWith(QLatin1Char('/')))
            v += QLatin1Char('\\');
        return v;
    };
    P.PastaRoms = pasta("RomDir", "Roms\\");
    P.PastaImgs = pasta("ImgDir", "Imgs\\");
}

void Form1::Adicionar(const QString& Texto)
{
    if (!m_form4)
        m_form4 = new Form4(this);
    m_form4->Adicionar(Texto);
}

bool Form1::Conectado() const
{
    return P.Conectado && P.Conectado();
}

void Form1::MostrarMenu()
{
    if (!m_mostrarMenu)
        return;
    m_mostrarMenu = false;
    m_menu->Mostrar();
}

void Form1::Form_Unload()
{
    MostrarMenu();
    Encerrar();
}

void Form1::Encerrar()
{
    if (m_encerrado)
        return;
    m_encerrado = true;
    Definir(Estado::Encerrando);
    // Whatever is waiting for events to run finds its request stale and stops.
    ++m_pedidoLista;
    Timer1->stop();
    Timer2->stop();
    AbandonarListaExtra();
    // Every transfer stops; a partial game file stays for a later resumption.
    for (int i = 0; i < int(WSock.size()); ++i) {
        FecharSocket(i);
        if (i != 0)
            DestruirSocket(i);
        Modo[i] = 0;
    }
    FecharArquivo(1);
    m_figura.reset();
    // A question still open has nothing left to decide.
    P.Caixas.Dispensar(this);
    QCoreApplication::processEvents();
    MostrarMenu();
    if (!m_fechando)
        close();
    // A search or proxy window may be open over a list failure that ends the program.
    if (m_form2)
        m_form2->reject();
    if (m_form3)
        m_form3->reject();
    if (m_form5)
        m_form5->reject();
    if (m_form4)
        m_form4->close();
}

void Form1::closeEvent(QCloseEvent* event)
{
    if (m_estado == Estado::Baixando) {
        // The close box asks as the close button does, but not from inside this event: the queue may
        // end while the question is open, and its end closes the window itself.
        event->ignore();
        QTimer::singleShot(0, this, [this] { PerguntarCancelamento(); });
        return;
    }
    m_fechando = true;
    event->accept();
    Form_Unload();
    if (!m_descarregado) {
        m_descarregado = true;
        emit Descarregado();
    }
}

void Form1::Definir(Estado e)
{
    m_estado = e;
    AtualizarComandos();
}

void Form1::AtualizarComandos()
{
    const bool pronta = m_estado == Estado::ListaPronta && List1->count() > 0;
    const bool lista = m_estado == Estado::Iniciando || m_estado == Estado::CarregandoLista
                       || m_estado == Estado::ListaPronta || m_estado == Estado::SemLista;
    List1->setEnabled(pronta);
    Command1->setEnabled(pronta);
    Command3->setEnabled(pronta);
    Command4->setEnabled(lista);
    Command5->setEnabled(lista);
    Command2->setEnabled(m_estado != Estado::Encerrando);
    Command2->setToolTip(P.Traduz(m_estado == Estado::Baixando ? QStringLiteral("Cancelar") : QStringLiteral("Fechar")));
    Command2->setAccessibleName(Command2->toolTip());
}

void Form1::Command2_Click()
{
    if (m_estado == Estado::Baixando)
        PerguntarCancelamento();
    else
        Encerrar();
}

void Form1::PerguntarCancelamento()
{
    if (m_estado != Estado::Baixando || m_perguntando)
        return;
    m_perguntando = true;
    const bool sim = ConfirmarCancelamento();
    m_perguntando = false;
    // The queue may have ended, or stopped, while the question was open: then nothing is cancelled.
    if (sim && m_estado == Estado::Baixando)
        Encerrar();
}

bool Form1::ConfirmarCancelamento()
{
    return P.Mensagem(this, {QStringLiteral("Deseja cancelar os downloads ?")}, MessageBoxes::Botoes::SimNaoCancelar,
                      MessageBoxes::Icone::Pergunta, QStringLiteral("Atenção"))
           == MessageBoxes::Resposta::Sim;
}

void Form1::Modal(QDialog& janela)
{
    const quint64 pedido = m_pedidoLista;
    const int restante = Timer2->isActive() ? Timer2->remainingTime() : -1;
    // The user may take any time to fill the window in: the server is not kept to it.
    Timer2->stop();
    janela.exec();
    if (restante >= 0 && PedidoVigente(pedido) && Modo[0] != 0 && !Timer2->isActive())
        Timer2->start(qMax(restante, 1));
}

void Form1::Command3_Click()
{
    if (m_estado != Estado::ListaPronta)
        return;
    // A new window each time: its results are not meant to outlive it.
    Form2 busca(*List1, P.Traducao, P.Caixas, this);
    m_form2 = &busca;
    Modal(busca);
}

void Form1::Command4_Click()
{
    if (!Command4->isEnabled())
        return;
    {
        Form3 proxy(P.Reg, P.Traducao, this);
        m_form3 = &proxy;
        Modal(proxy);
    }
    QCoreApplication::processEvents();
    if (!Command4->isEnabled())
        return; // closed, or downloading, meanwhile
    // The list again, from the server after the one last used, with the proxy settings read anew;
    // after the last server from the first again, so the proxy can always be tried.
    if (List3->currentRow() >= List3->count() - 1)
        List3->setCurrentRow(-1);
    ConectarProximoServidor();
}

void Form1::Command5_Click()
{
    if (!Command5->isEnabled())
        return;
    bool aplicado = false;
    {
        Form5 servidores(P.PastaPrograma, P.Traducao, P.Caixas, this);
        m_form5 = &servidores;
        Modal(servidores);
        aplicado = servidores.Aplicado();
    }
    QCoreApplication::processEvents();
    if (!aplicado || !Command5->isEnabled())
        return; // cancelled, or closed or downloading meanwhile: nothing changes
    RecarregarServidores();
    ConectarProximoServidor();
}

void Form1::List1_DblClick()
{
    Command1->setFocus();
}

void Form1::Timer1_Timer()
{
    Navegador->Recarregar();
}

} // namespace fetch
