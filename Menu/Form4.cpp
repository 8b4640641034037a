/*
 * Manages emulator save files in two folders, the floppy's and the program's saves folder. Each
 * folder is read by a hidden CaixaArquivos, and its files are shown in a list under the game
 * title, with the file name kept in each row. The side and row picked are tracked in m_selecao,
 * and MostrarSelecao turns that into which delete icon shows and which way the copy button points.
 * Copying and deleting act on m_arquivo in the folders held in m_pastas, then refresh the affected
 * list. m_ocupado makes Selecionar ignore the selection signals raised by the dialog's own list
 * changes.
 */
#include "Form4.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QVBoxLayout>

#include "CaixaArquivos.h"
#include "Floppy.h"
#include "Programa.h"
#include "mod_Arquivos.h"
#include "mod_Salvamentos.h"

namespace menu {

namespace {

using Lado = SelecaoSalvamentos::Lado;

// Shown untranslated by the constructor and translated by Form_Load, and restored after a copy.
const char* const kTitulo = "Salvamentos dos jogos";

// A red cross on a light square: the delete icon of both sides.
QPixmap FiguraExcluir()
{
    QPixmap figura(20, 20);
    figura.fill(Qt::transparent);
    QPainter p(&figura);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    p.setBrush(QColor(0xf4, 0xf4, 0xf4));
    // The half-pixel offset puts the 1-pixel border on whole pixels.
    p.drawRoundedRect(QRectF(0.5, 0.5, 19, 19), 3, 3);
    p.setPen(QPen(QColor(0xc0, 0x10, 0x10), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(6, 6), QPointF(14, 14));
    p.drawLine(QPointF(14, 6), QPointF(6, 14));
    return figura;
}

// A green arrow pointing to one side: the copy button's direction.
QPixmap FiguraSeta(bool direita)
{
    QPixmap figura(32, 32);
    figura.fill(Qt::transparent);
    QPainter p(&figura);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath seta;
    seta.moveTo(2, 12);
    seta.lineTo(17, 12);
    seta.lineTo(17, 4);
    seta.lineTo(30, 16);
    seta.lineTo(17, 28);
    seta.lineTo(17, 20);
    seta.lineTo(2, 20);
    // The arrow is drawn pointing right. For the left arrow, the translate and scale map x to 32 -
    // x, so the tip at 30 ends up at 2.
    seta.closeSubpath();
    if (!direita) {
        p.translate(32, 0);
        p.scale(-1, 1);
    }
    p.setPen(QPen(QColor(0x10, 0x50, 0x10), 1.5));
    p.setBrush(QColor(0x30, 0xa0, 0x30));
    p.drawPath(seta);
    return figura;
}

QLabel* NovaImagem(const char* nome, const QPixmap& figura, QWidget* pai)
{
    auto* imagem = new QLabel(pai);
    imagem->setObjectName(QLatin1String(nome));
    imagem->setPixmap(figura);
    imagem->setFixedSize(figura.size());
    QSizePolicy politica = imagem->sizePolicy();
    // Hiding the icon keeps its space in the layout, so the list above it does not change size.
    politica.setRetainSizeWhenHidden(true);
    imagem->setSizePolicy(politica);
    return imagem;
}

QListWidget* NovaLista(const char* nome, QWidget* pai)
{
    auto* lista = new QListWidget(pai);
    lista->setObjectName(QLatin1String(nome));
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
    lista->setMinimumSize(220, 200);
    return lista;
}

} // namespace

Form4::Form4(Programa& programa, QWidget* parent, const DiskSpace* espaco)
    : QDialog(parent), P(programa), m_espaco(espaco ? *espaco : m_sistema)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QLatin1String(kTitulo));

    Frame1 = new QGroupBox(QStringLiteral(" Disquete "), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    List1 = NovaLista("List1", Frame1);
    Image1 = NovaImagem("Image1", FiguraExcluir(), Frame1);
    Image1->setToolTip(QStringLiteral("Excluir"));
    Image1->setCursor(Qt::PointingHandCursor);
    File1 = new CaixaArquivos(this);
    File1->setObjectName(QStringLiteral("File1"));
    File1->hide();

    // These two labels stay hidden. They only hold the arrow pictures that MostrarSelecao copies
    // into Command1's icon.
    Image3 = NovaImagem("Image3", FiguraSeta(false), this);
    Image4 = NovaImagem("Image4", FiguraSeta(true), this);
    Image3->hide();
    Image4->hide();
    Command1 = new QPushButton(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setFixedSize(48, 48);
    Command1->setIconSize(QSize(32, 32));
    // Keeps the copy button's space when it is hidden, so the two frames do not move as the
    // selection changes.
    QSizePolicy politica = Command1->sizePolicy();
    politica.setRetainSizeWhenHidden(true);
    Command1->setSizePolicy(politica);
    Command1->hide();

    Frame2 = new QGroupBox(QStringLiteral(" Computador "), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    List2 = NovaLista("List2", Frame2);
    Image2 = NovaImagem("Image2", FiguraExcluir(), Frame2);
    Image2->setToolTip(QStringLiteral("Excluir"));
    Image2->setCursor(Qt::PointingHandCursor);
    File2 = new CaixaArquivos(this);
    File2->setObjectName(QStringLiteral("File2"));
    File2->hide();

    Command2 = new QPushButton(QStringLiteral("&Fechar"), this);
    Command2->setObjectName(QStringLiteral("Command2"));

    const QString padrao = PadraoSalvamentos();
    File1->Pattern = padrao;
    File2->Pattern = padrao;

    // Each frame stacks its list above a row where a stretch pushes the delete icon to the right.
    for (auto [frame, lista, imagem] : {std::tuple{Frame1, List1, Image1}, std::tuple{Frame2, List2, Image2}}) {
        auto* coluna = new QVBoxLayout(frame);
        coluna->addWidget(lista);
        auto* linha = new QHBoxLayout;
        linha->addStretch();
        linha->addWidget(imagem);
        coluna->addLayout(linha);
    }
    auto* lados = new QHBoxLayout;
    lados->addWidget(Frame1, 1);
    lados->addWidget(Command1, 0, Qt::AlignVCenter);
    lados->addWidget(Frame2, 1);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(Command2);
    auto* tudo = new QVBoxLayout(this);
    tudo->addLayout(lados);
    tudo->addLayout(rodape);

    connect(List1, &QListWidget::itemSelectionChanged, this, &Form4::List1_Click);
    connect(List2, &QListWidget::itemSelectionChanged, this, &Form4::List2_Click);
    connect(Command1, &QPushButton::clicked, this, &Form4::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form4::Command2_Click);
    Image1->installEventFilter(this);
    Image2->installEventFilter(this);

    Form_Load();
}

Form4::~Form4() = default;

void Form4::Form_Load()
{
    setWindowTitle(P.Traduz(QLatin1String(kTitulo)));
    Frame1->setTitle(P.Traduz(QStringLiteral(" Disquete ")));
    Frame2->setTitle(P.Traduz(QStringLiteral(" Computador ")));
    Command2->setText(P.Traduz(QStringLiteral("&Fechar")));
    Image1->setToolTip(P.Traduz(QStringLiteral("Excluir")));
    Image2->setToolTip(P.Traduz(QStringLiteral("Excluir")));

    // m_pastas[0] is the floppy and m_pastas[1] the saves folder; Command1_Click and Excluir index
    // them in this order.
    m_pastas[0] = Floppy::Pasta();
    m_selecao.Limpar();
    m_pastas[1] = P.SaveDir;
    File1->Path = m_pastas[0];
    File2->Path = m_pastas[1];
    AtualizaComputador();
    AtualizaDisquete();
}

void Form4::AtualizaComputador()
{
    Atualiza(File2, List2);
}

void Form4::AtualizaDisquete()
{
    Atualiza(File1, List1);
}

// Rebuilding a list also drops the current selection and m_arquivo, so no action can point at a
// row that no longer exists.
void Form4::Atualiza(CaixaArquivos* arquivos, QListWidget* lista)
{
    // Set before clear, so the selection signals raised by clearing do not reach Selecionar.
    m_ocupado = true;
    arquivos->Refresh();
    lista->clear();
    lista->setEnabled(false);
    m_selecao.Limpar();
    m_arquivo.clear();
    MostrarSelecao();
    for (int i = 0; i < arquivos->ListCount(); ++i) {
        const QString arquivo = arquivos->List(i);
        // Each line keeps its own file: two games may share a title, and the title alone would
        // lead back to the first one's save.
        auto* item = new QListWidgetItem(NomeDoSalvamento(P.DAT(), arquivo), lista);
        item->setData(Qt::UserRole, arquivo);
    }
    lista->setEnabled(true);
    m_ocupado = false;
}

void Form4::List1_Click()
{
    Selecionar(Lado::Disquete);
}

void Form4::List2_Click()
{
    Selecionar(Lado::Computador);
}

// Returns if a list change is already in progress, if this list has no current row, or if that row
// is not selected; the last case covers the signal raised by a deselection.
void Form4::Selecionar(Lado lado)
{
    if (m_ocupado)
        return;
    QListWidget* esta = lado == Lado::Disquete ? List1 : List2;
    QListWidget* outra = lado == Lado::Disquete ? List2 : List1;
    const int i = esta->currentRow();
    if (i < 0 || !esta->item(i)->isSelected())
        return;
    m_ocupado = true;
    // Picking a row while the other list has a selection clears both lists. The row is then
    // selected again below, with m_ocupado keeping these calls from re-entering.
    if (!outra->selectedItems().isEmpty()) {
        esta->clearSelection();
        outra->clearSelection();
    }
    m_selecao.Selecionar(lado);
    MostrarSelecao();
    esta->setCurrentRow(i);
    esta->item(i)->setSelected(true);
    // The file name comes from the row's stored data, not from its displayed title.
    m_arquivo = esta->item(i)->data(Qt::UserRole).toString();
    m_ocupado = false;
}

void Form4::MostrarSelecao()
{
    Image1->setVisible(m_selecao.ExcluirVisivel(Lado::Disquete));
    Image2->setVisible(m_selecao.ExcluirVisivel(Lado::Computador));
    if (!m_selecao.CopiarVisivel()) {
        Command1->hide();
        return;
    }
    // Points toward the computer when ParaOComputador is true, and toward the floppy otherwise.
    Command1->setIcon(QIcon((m_selecao.ParaOComputador() ? Image4 : Image3)->pixmap()));
    Command1->setToolTip(P.Traduz(m_selecao.DicaCopiar()));
    Command1->show();
}

void Form4::Command1_Click()
{
    const Lado de = m_selecao.lado();
    if (de == Lado::Nenhum || m_arquivo.isEmpty())
        return;
    const Lado para = m_selecao.Destino();
    const QString& pastaDe = m_pastas[de == Lado::Disquete ? 0 : 1];
    const QString& pastaPara = m_pastas[para == Lado::Disquete ? 0 : 1];
    // With the floppy as saves folder both sides are one folder: replacing the save with itself would
    // delete it.
    if (MesmaPasta(pastaDe, pastaPara))
        return;
    const QString origem = pastaDe + m_arquivo;
    const QString destino = pastaPara + m_arquivo;

    // The save's size is checked against the free space on the destination before anything is
    // written.
    if (EspacoLivre(m_espaco, destino) < TamanhoArquivo(origem)) {
        P.Mensagem(this, {QStringLiteral("Não há espaço livre suficiente em disco para completar a operação.")},
                   MessageBoxes::Botoes::OK, MessageBoxes::Icone::Exclamacao, QStringLiteral("Disco cheio"));
        return;
    }
    // A file of the same name in the destination asks before replacing it; any answer other than
    // Sim cancels the copy.
    if (!ArquivosComONome(pastaPara, m_arquivo).isEmpty()) {
        const QString onde = de == Lado::Computador
                                 ? QStringLiteral("O salvamento selecionado já se encontra no Disquete (A:).")
                                 : QStringLiteral("O salvamento selecionado já se encontra no Computador.");
        if (P.Mensagem(this, {onde, QStringLiteral("Você deseja substituí-lo ?")},
                       MessageBoxes::Botoes::SimNaoCancelar, MessageBoxes::Icone::Pergunta,
                       QStringLiteral("Salvamento já existente")) != MessageBoxes::Resposta::Sim)
            return;
    }

    // Both selections are cleared under the guard and the controls hidden, so nothing can be
    // clicked while the copy runs.
    m_ocupado = true;
    List1->clearSelection();
    List2->clearSelection();
    m_ocupado = false;
    m_selecao.Limpar();
    MostrarSelecao();
    setWindowTitle(P.Traduz(QStringLiteral("Copiando...")));
    // Repaints now so the "Copiando..." title shows before the copy blocks the event loop.
    repaint();

    // The old save is replaced only once the copy is whole; a failed copy leaves it.
    CopiarSalvamento(origem, destino);

    // Only the destination list changes, so only that side is reloaded.
    if (para == Lado::Computador)
        AtualizaComputador();
    else
        AtualizaDisquete();
    setWindowTitle(P.Traduz(QLatin1String(kTitulo)));
}

void Form4::Image1_Click()
{
    Excluir(Lado::Disquete);
}

void Form4::Image2_Click()
{
    Excluir(Lado::Computador);
}

void Form4::Excluir(Lado lado)
{
    // Acts only when the current selection is on the clicked icon's side.
    if (m_selecao.lado() != lado || m_arquivo.isEmpty())
        return;
    const QListWidget* lista = lado == Lado::Disquete ? List1 : List2;
    // The question uses the row's displayed title, or an empty string if there is no current item.
    const QString texto = lista->currentItem() ? lista->currentItem()->text() : QString();
    const QString onde = lado == Lado::Disquete ? QStringLiteral("' que está no Disquete (A:) ?")
                                                : QStringLiteral("' que está no Computador ?");
    const QString pergunta = P.Traduz(QStringLiteral("Deletar o salvamento do jogo '")) + texto + P.Traduz(onde);
    if (P.Caixas.Mostrar(this, pergunta, MessageBoxes::Botoes::SimNaoCancelar, MessageBoxes::Icone::Pergunta,
                         P.Traduz(QStringLiteral("Confirmar deleção"))) != MessageBoxes::Resposta::Sim)
        return;
    Deletar(m_pastas[lado == Lado::Disquete ? 0 : 1] + m_arquivo);
    // One folder on both sides (the floppy as saves folder): both lists show it.
    const bool ambos = MesmaPasta(m_pastas[0], m_pastas[1]);
    if (lado == Lado::Disquete || ambos)
        AtualizaDisquete();
    if (lado == Lado::Computador || ambos)
        AtualizaComputador();
}

void Form4::Command2_Click()
{
    accept();
}

// A mouse release on either delete icon counts as its click and is consumed. Every other event
// goes to QDialog.
bool Form4::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::MouseButtonRelease && (objeto == Image1 || objeto == Image2)) {
        if (objeto == Image1)
            Image1_Click();
        else
            Image2_Click();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace menu
