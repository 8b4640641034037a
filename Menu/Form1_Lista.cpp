// The library: the list of games, the selected game's picture and the command states.
#include <QCoreApplication>
#include <QImageReader>

#include <algorithm>

#include "CaixaArquivos.h"
#include "Form1.h"
#include "ListaJogos.h"
#include "OrdemPortuguesa.h"
#include "Programa.h"
#include "mod_Arquivos.h"
#include "mod_Salvamentos.h"
#include "NativePath.h"
#include "mod_exe.h"

namespace menu {

namespace {
const char* const kExtensoesFigura[] = {".gif", ".bmp", ".jpg"};

// The picture named after a title, by extension in that order; the title's letter case does not
// matter, as it does not where names ignore it. Empty when there is none, and for a title that cannot
// name a file right in ImgDir ("../x", "a/b", "C:\x", control characters), whatever the database holds.
QString FiguraDoTitulo(const QString& ImgDir, const QString& titulo)
{
    if (!ListaJogos::TituloNomeiaFigura(titulo))
        return {};
    for (const char* ext : kExtensoesFigura) {
        const QString caminho = CaminhoExistente(ImgDir + titulo + QString::fromLatin1(ext));
        if (ArquivoExiste(caminho))
            return caminho;
    }
    return {};
}

void Habilitar(QWidget* w, bool sim)
{
    if (w->isEnabled() != sim)
        w->setEnabled(sim);
}
} // namespace

void Form1::Desativar(bool Total)
{
    for (QWidget* w : {static_cast<QWidget*>(Command1), static_cast<QWidget*>(Command2), static_cast<QWidget*>(Command3),
                       static_cast<QWidget*>(Command4), static_cast<QWidget*>(Command5), static_cast<QWidget*>(Command6),
                       static_cast<QWidget*>(Check1)})
        Habilitar(w, false);
    if (Total) {
        Habilitar(List1, false);
        Image1->hide();
    }
    QCoreApplication::processEvents();
}

void Form1::Ativar(bool& NemTudo)
{
    if (ListIndex() < 0)
        NemTudo = true;
    if (!NemTudo) {
        Habilitar(Command1, true);
        Habilitar(Command5, true);
        Habilitar(Command6, true);
    }
    for (QWidget* w : {static_cast<QWidget*>(Command2), static_cast<QWidget*>(Command3), static_cast<QWidget*>(Command4),
                       static_cast<QWidget*>(Check1), static_cast<QWidget*>(List1)})
        Habilitar(w, true);
    if (Image1->isHidden())
        Image1->show();
    List1->setFocus();
    QCoreApplication::processEvents();
}

int Form1::ListIndex() const
{
    const QList<QListWidgetItem*> selecionados = List1->selectedItems();
    return selecionados.isEmpty() ? -1 : List1->row(selecionados.first());
}

void Form1::SelecionarLinha(int i)
{
    if (i < 0 || i >= List1->count()) {
        List1->clearSelection();
        List1->setCurrentRow(-1);
        return;
    }
    List1->setCurrentRow(i, QItemSelectionModel::ClearAndSelect);
}

int Form1::ProcurarLinha(const QString& texto) const
{
    for (int i = 0; i < List1->count(); ++i)
        if (List1->item(i)->text().compare(texto, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void Form1::IndexarList1() const
{
    if (m_indiceValido)
        return;
    m_indice.clear();
    m_indice.reserve(List1->count());
    for (int i = 0; i < List1->count(); ++i)
        m_indice.insert(List1->item(i)->text().toCaseFolded());
    m_indiceValido = true;
}

bool Form1::InList1(const QString& Entrada) const
{
    IndexarList1();
    return m_indice.contains(Entrada.toCaseFolded());
}

void Form1::MostrarPadrao()
{
    Image1->setPixmap(Picture1->pixmap());
}

void Form1::CarregarLista(bool NaoSelecionar)
{
    Desativar(true);
    SelecionarLinha(-1);
    List1->clear();
    setWindowTitle(P.Traduz(QStringLiteral("Carregando...")));
    QCoreApplication::processEvents();

    // The floppy is a drive, not a folder of ours: making it would count an ejected disk as present.
    for (const QString& pasta : {P.RomDir, P.SaveDir, P.ImgDir})
        if (!NoDisquete(pasta) && !PastaExiste(pasta))
            CriaPastaSubPastas(pasta);

    File1->Path = P.RomDir;
    File1->Refresh();
    // Also with no game: the database was released for the downloader, and the next import
    // registers its title in it.
    P.DAT().Atualizar();

    if (File1->ListCount() == 0) {
        // Entries of files that are gone would be found by ProcurarJogo.
        Jogos.clear();
        UltimoJogo = -1;
        setWindowTitle(P.Traducao.Titulo());
        MostrarPadrao();
        Ativar(true);
        return;
    }

    const int total = File1->ListCount();
    Jogos.resize(total);
    UltimoJogo = total - 1;
    std::vector<ItemOrdenado*> itens;
    itens.reserve(size_t(total));
    for (int i = 0; i <= UltimoJogo; ++i) {
        const QString f = File1->List(i);
        const qsizetype ponto = f.lastIndexOf(QLatin1Char('.'));
        const QString base = ponto < 0 ? f : f.left(ponto);
        ItemJogo& jogo = Jogos[i];
        jogo.Registrado = false;
        jogo.Nome = P.DAT().DefineNome(base, &jogo.Registrado);
        jogo.NomeDOS = jogo.Registrado ? P.DAT().DefineDOSName(jogo.Nome) : QString();
        jogo.Caminho = P.RomDir + f;
        jogo.CaminhoCurto = PegaNomeCurto(jogo.Caminho);
        if (i % 10 == 0)
            QCoreApplication::processEvents();
        itens.push_back(new ItemOrdenado(jogo.Nome));
    }
    // Inserting in order keeps each sorted insertion at the end of the list.
    std::stable_sort(itens.begin(), itens.end(), [](const ItemOrdenado* a, const ItemOrdenado* b) { return *a < *b; });
    for (ItemOrdenado* item : itens)
        List1->addItem(item);

    if (!NaoSelecionar) {
        const QString ultimo = P.Reg.Texto(QStringLiteral("LRom"));
        if (ultimo.isEmpty()) {
            Ativar(true);
        } else {
            SelecionarLinha(ProcurarLinha(ultimo));
            Ativar(false);
        }
    } else {
        Ativar(true);
    }
    MostrarFigura();
    setWindowTitle(P.Traducao.Titulo());
}

QString Form1::ArquivoFigura(int Indice) const
{
    if (Indice < 0 || Indice >= Jogos.size())
        return {};
    return FiguraDoTitulo(P.ImgDir, Jogos[Indice].Nome);
}

void Form1::MostrarFigura()
{
    const int linha = ListIndex();
    const QString caminho = linha < 0 ? QString() : FiguraDoTitulo(P.ImgDir, List1->item(linha)->text());
    if (caminho.isEmpty()) {
        MostrarPadrao();
        return;
    }
    // A file that is no picture leaves the one shown.
    const QImage figura = QImageReader(NativePath(caminho)).read();
    if (!figura.isNull())
        Image1->setPixmap(QPixmap::fromImage(figura));
}

int Form1::ProcurarJogo(const QString& Nome) const
{
    for (int i = 0; i <= UltimoJogo && i < Jogos.size(); ++i)
        if (Jogos[i].Nome.compare(Nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace menu
