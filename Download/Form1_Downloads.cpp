// The download queue: for each game its picture on socket 2, then its file on socket 1, one transfer
// at a time. Game data goes to disk as it arrives, at the tracked position, into a temporary file that
// a later run resumes; only a whole file with the list's checksum takes the final name.
#include <QCoreApplication>
#include <QFile>
#include <QItemSelectionModel>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <cstdio>

#include "Download/Destino.h"
#include "Download/ErroGravacao.h"
#include "Download/Form1.h"
#include "Download/Programa.h"
#include "Download/Retomada.h"
#include "Download/TextoProgresso.h"
#include "GravacaoSegura.h"
#include "ListaJogos.h"
#include "NativePath.h"
#include "cls_CRC.h"
#include "cls_DAT.h"
#include "mod_Arquivos.h"

namespace fetch {

namespace {

// No game picture is this large; a server that sends more is not sending one.
constexpr qint64 kFiguraMaxima = 16 * 1024 * 1024;

// Moves a file over another in one step: there is never a moment without either.
bool Renomear(const QString& de, const QString& para)
{
    return std::rename(QFile::encodeName(NativePath(de)).constData(), QFile::encodeName(NativePath(para)).constData()) == 0;
}

} // namespace

void Form1::Command1_Click()
{
    if (m_estado != Estado::ListaPronta || List1->count() == 0)
        return;
    QList<int> selecionados;
    for (const QModelIndex& i : List1->selectionModel()->selectedRows())
        selecionados.append(i.row());
    std::sort(selecionados.begin(), selecionados.end());
    // Record i describes row i: the queue takes each selected row's own record, in list order.
    QVector<RegistroJogo> fila;
    QStringList nomes;
    for (const int i : std::as_const(selecionados)) {
        if (i >= Jogos.size())
            break;
        fila.append(Jogos[i]);
        // The queue keeps its own lines: the list they came from goes with List1.
        fila.last().Desprender();
        nomes.append(List1->item(i)->text());
    }
    if (fila.isEmpty()) {
        P.Mensagem(this, {QStringLiteral("Nenhum item foi selecionado.")}, MessageBoxes::Botoes::OK,
                   MessageBoxes::Icone::Exclamacao, QStringLiteral("Atenção"));
        return;
    }
    // Nothing more comes into the list: an extra list still on its way is given up, its old file kept.
    AbandonarListaExtra();
    ++m_pedidoLista;
    Timer1->stop();
    Jogos = std::move(fila);
    List1->hide();
    List1->clear();
    List2->clear();
    List2->show();
    Progresso[1] = nomes.size() - 1;
    Progresso[0] = -1;
    ComErros = false;
    Definir(Estado::Baixando);
    // A long queue is shown a part at a time, events running between the parts.
    constexpr qsizetype kParte = 2000;
    for (qsizetype p = 0; p < nomes.size(); p += kParte) {
        List2->addItems(nomes.mid(p, kParte));
        QCoreApplication::processEvents();
        if (m_estado != Estado::Baixando || Progresso[0] != -1)
            return; // cancelled meanwhile
    }
    ProximoDownload();
}

bool Form1::ItemVigente(qint64 Item) const
{
    return m_estado == Estado::Baixando && Progresso[0] == Item;
}

void Form1::ProximoDownload()
{
    if (m_estado != Estado::Baixando)
        return;
    ++Progresso[0];
    if (Progresso[0] <= Progresso[1]) {
        const int i = int(Progresso[0]);
        List2->setCurrentRow(i);
        const RegistroJogo& R = Jogos[i];
        Labels->setText(R.Extra ? List2->item(i)->text() : R.Nome());
        if (PegaCampo(R.Linha(), ListaJogos::IMG).isEmpty())
            BaixarJogo(i);
        else
            BaixarImagem(i);
        return;
    }
    FimDaFila();
}

void Form1::FimDaFila()
{
    Definir(Estado::Encerrando);
    // A cancel question still open has nothing left to cancel.
    if (m_perguntando)
        P.Caixas.Dispensar(this);
    if (ComErros)
        P.Mensagem(this, {QStringLiteral("Downloads completados."), QStringLiteral("Mas ocorreram alguns erros.")},
                   MessageBoxes::Botoes::OK, MessageBoxes::Icone::Exclamacao, QStringLiteral("Ok"));
    else
        P.Mensagem(this, {QStringLiteral("Downloads completados.")}, MessageBoxes::Botoes::OK,
                   MessageBoxes::Icone::Informacao, QStringLiteral("Ok"));
    if (!m_fechando)
        close();
}

void Form1::BaixarImagem(int Indice)
{
    Labeli->setText(P.Traduz(QStringLiteral("Baixando imagem...")));
    QCoreApplication::processEvents();
    if (!ItemVigente(Indice))
        return;
    const QString titulo = PegaCampo(Jogos[Indice].Linha(), ListaJogos::Nome);
    if (Destino::ArquivoFigura(titulo).isEmpty()) {
        // A title that would leave the pictures folder names no file: the picture is skipped.
        Adicionar(QStringLiteral("2 - figura recusada: ") + titulo + QStringLiteral("\r\n"));
        BaixarJogo(Indice);
        return;
    }
    CriarSocket(2);
    SocketAtual = 2;
    FecharSocket(2);
    RegistroURL R;
    DefinirURL(PegaCampo(Jogos[Indice].Linha(), ListaJogos::IMG), R);
    Modo[2] = 1;
    Pedir(2, R);
}

void Form1::BaixarJogo(int Indice)
{
    Labeli->setText(P.Traduz(QStringLiteral("Baixando jogo...")));
    QCoreApplication::processEvents();
    if (!ItemVigente(Indice))
        return;
    CriarSocket(1);
    SocketAtual = 1;
    FecharSocket(1);
    const RegistroJogo& J = Jogos[Indice];
    const QString nome = Destino::ArquivoJogo(J.Linha(), J.Extra);
    if (nome.isEmpty()) {
        // A name that would leave the ROM folder (or break the database) refuses the game.
        Adicionar(QStringLiteral("1 - jogo recusado: ") + J.Linha() + QStringLiteral("\r\n"));
        DestruirSocket(1);
        Modo[1] = 0;
        ComErros = true;
        // Later, so a queue of refused games never deepens the stack.
        QTimer::singleShot(0, this, [this, Indice] {
            if (ItemVigente(Indice))
                ProximoDownload();
        });
        return;
    }
    RegistroURL R;
    DefinirURL(J.Extra ? J.Linha() : PegaCampo(J.Linha(), ListaJogos::URL), R);
    Arquivos[1] = P.PastaRoms + nome;
    Arquivos[0] = Arquivos[1] + QStringLiteral(".tmp");
    bool numero = false;
    const qint64 total = J.Extra ? 0 : PegaCampo(J.Linha(), ListaJogos::TAM).trimmed().toLongLong(&numero);
    const Retomada::Pedido pedido = Retomada::Planejar(TamanhoArquivo(Arquivos[0]), numero ? total : 0, J.Extra);
    if (pedido.ApagarTemporario)
        Deletar(Arquivos[0]);
    Progresso[3] = pedido.Posicao;
    Progresso[2] = pedido.Total;
    Modo[1] = 1;
    // A redirect asks the new address for the same range.
    Pedir(1, R, pedido.Faixa);
}

bool Form1::AbrirTemporario(qint64 Posicao)
{
    CriaPastaSubPastas(P.PastaRoms);
    // Unbuffered: every chunk goes straight to the file, and the checksum reads what is there.
    Arquivo[1] = std::make_unique<QFile>(NativePath(Arquivos[0]));
    if (!Arquivo[1]->open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        Arquivo[1].reset();
        return false;
    }
    // An answer that starts before the end of what is held replaces the rest: no old byte may
    // outlive it past the new end.
    if ((Arquivo[1]->size() > Posicao - 1 && !Arquivo[1]->resize(Posicao - 1)) || !Arquivo[1]->seek(Posicao - 1)) {
        FecharArquivo(1);
        return false;
    }
    return true;
}

void Form1::Jogo_DataArrival(const QByteArray& Dados)
{
    LeitorResposta& leitor = m_leitor[1];
    switch (Modo[1]) {
    case 1: {
        const QByteArray corpo = leitor.Alimentar(Dados);
        if (!leitor.CabecalhoPronto() && !leitor.Invalido())
            return; // the rest of the header is still on its way
        if (!leitor.Invalido() && Redirecionar(1, leitor.Cabecalho()))
            return;
        const QByteArray& cabecalho = leitor.Cabecalho();
        const Retomada::Inicio inicio = Retomada::Responder(cabecalho, Progresso[3], Progresso[2]);
        if (leitor.Invalido() || LeitorResposta::FirstDataOk(cabecalho) != 1 || !inicio.Aceita
            || !AbrirTemporario(inicio.Posicao)) {
            // What is held goes on past the server's file: it cannot be continued from there.
            if (LeitorResposta::Codigo(cabecalho) == 416)
                Deletar(Arquivos[0]);
            Modo[1] = 0;
            DestruirSocket(1);
            ItemFalhou(Progresso[0]);
            return;
        }
        Modo[1] = 255;
        Progresso[3] = inicio.Posicao;
        Progresso[2] = inicio.Total;
        m_anunciado = inicio.Anunciado;
        m_velocidade.Reiniciar();
        m_relogio.start();
        m_pintura.invalidate();
        if (!GravarJogo(corpo))
            return;
        break;
    }
    case 255:
        if (!GravarJogo(leitor.Alimentar(Dados)))
            return;
        break;
    default:
        return;
    }
    // All that the answer announced is here (or its framing broke): no need to wait for the close.
    if (leitor.Terminado() || leitor.Invalido())
        Jogo_Close();
}

void Form1::ItemFalhou(qint64 Item)
{
    QCoreApplication::processEvents();
    if (!ItemVigente(Item))
        return;
    ComErros = true;
    ProximoDownload();
}

bool Form1::GravarJogo(const QByteArray& Corpo)
{
    if (Corpo.isEmpty())
        return true;
    int erro = 0;
    const qint64 antes = Arquivo[1] ? Arquivo[1]->pos() : 0;
    const bool gravado = Arquivo[1] && ErroGravacao::Gravar(*Arquivo[1], Corpo, erro);
    if (Arquivo[1])
        Progresso[3] += Arquivo[1]->pos() - antes;
    if (!gravado) {
        Labels->setText(P.Traduz(ErroGravacao::MensagemDeFalha(erro)));
        Adicionar(QStringLiteral("1 - gravação falhou, erro %1 do sistema\r\n").arg(erro));
        const qint64 item = Progresso[0];
        // A full disk fails every game after this one too: the user is told why, once.
        if (ErroGravacao::DiscoCheio(erro) && !m_discoCheio) {
            m_discoCheio = true;
            MensagemErro({ErroGravacao::MensagemDeFalha(erro)});
        }
        if (ItemVigente(item))
            JogoFalhou();
        return false;
    }
    MostrarProgresso(Progresso[3], Progresso[2]);
    return true;
}

void Form1::JogoFalhou()
{
    SocketAtual = 0;
    Modo[1] = 0;
    FecharArquivo(1);
    DestruirSocket(1);
    MostrarProgresso(0, 0);
    ItemFalhou(Progresso[0]);
}

void Form1::Jogo_Close()
{
    const qint64 item = Progresso[0];
    if (Modo[1] != 255) {
        // Closed before any answer was accepted.
        Modo[1] = 0;
        DestruirSocket(1);
        ItemFalhou(item);
        return;
    }
    // A transfer that ends before its announced end is an interruption, never a finished file.
    const LeitorResposta& leitor = m_leitor[1];
    const bool extra = Jogos[item].Extra;
    // An extra-list game has no checksum: only the length its answer announced tells it is whole.
    const bool inteiro = !leitor.Interrompido() && !leitor.Invalido()
                         && (Progresso[2] <= 0 || Progresso[3] - 1 >= Progresso[2])
                         && (!extra || m_anunciado <= 0 || Progresso[3] - 1 == m_anunciado);
    Labels->clear();
    Modo[1] = 0;
    MostrarProgresso(0, 0);
    DestruirSocket(1);
    QCoreApplication::processEvents();
    if (!ItemVigente(item)) {
        FecharArquivo(1); // kept for the next run
        return;
    }
    if (!inteiro || !Arquivo[1]) {
        Adicionar(QStringLiteral("1 - interrompido em %1 de %2 bytes\r\n").arg(Progresso[3] - 1).arg(Progresso[2]));
        FecharArquivo(1); // kept for the next run
        ComErros = true;
        ProximoDownload();
        return;
    }

    const RegistroJogo R = Jogos[item];
    if (!R.Extra) {
        QString soma;
        try {
            soma = cls_CRC::Texto(cls_CRC().CRC(*Arquivo[1]));
        } catch (const ErroCRC&) {
            // An empty or unreadable file has no checksum, so none can match.
        }
        if (soma.isEmpty() || PegaCampo(R.Linha(), ListaJogos::CRC) != soma) {
            FecharArquivo(1);
            Deletar(Arquivos[0]);
            ComErros = true;
            P.Mensagem(this,
                       {QStringLiteral("Houve uma diferença na medição dos códigos CRC."), QString(),
                        QStringLiteral("Essa mudança indica que o arquivo está corrompido."),
                        QStringLiteral("Assim sendo o arquivo será deletado.")},
                       MessageBoxes::Botoes::OK, MessageBoxes::Icone::Critico, QStringLiteral("Erro"));
            if (ItemVigente(item))
                ProximoDownload();
            return;
        }
    }
    FecharArquivo(1);
    if (!Renomear(Arquivos[0], Arquivos[1])) {
        Labels->setText(P.Traduz(QStringLiteral("Erro ao gravar o arquivo.")));
        ComErros = true;
        ProximoDownload();
        return;
    }
    // Where letter case makes no difference this was the same file.
    DeletarOutrasCaixas(Arquivos[1]);
    if (!R.Extra)
        m_bancoDados->RegistrarRom(R.Nome(), PegaCampo(R.Linha(), ListaJogos::DOS));
    QCoreApplication::processEvents();
    if (ItemVigente(item))
        ProximoDownload();
}

void Form1::Jogo_Error(const QString& Description)
{
    if (Modo[1] != 1) {
        JogoFalhou();
        return;
    }
    // No connection to the game's server: the queue stops here, and the window stays to be closed.
    Modo[1] = 0;
    DestruirSocket(1);
    Definir(Estado::FilaParada);
    if (Conectado()) {
        SocketAtual = 0;
        MensagemErro({Description});
        QCoreApplication::processEvents();
    } else {
        MensagemErro({Description, QString(), QStringLiteral("Possível motivo: você não está conectado na internet.")});
    }
}

void Form1::Imagem_DataArrival(const QByteArray& Dados)
{
    LeitorResposta& leitor = m_leitor[2];
    const QByteArray corpo = leitor.Alimentar(Dados);
    if (Modo[2] == 1) {
        if (!leitor.CabecalhoPronto() && !leitor.Invalido())
            return;
        if (!leitor.Invalido() && Redirecionar(2, leitor.Cabecalho()))
            return;
        if (leitor.Invalido() || LeitorResposta::FirstDataOk(leitor.Cabecalho()) != 1) {
            Modo[2] = 0;
            PularImagem();
            return;
        }
        // Beside the old picture until the new one has arrived whole.
        CriaPastaSubPastas(P.PastaImgs);
        m_figura = std::make_unique<GravacaoSegura>(
            P.PastaImgs + Destino::ArquivoFigura(PegaCampo(Jogos[Progresso[0]].Linha(), ListaJogos::Nome)));
        if (!m_figura->Gravar(corpo)) {
            Modo[2] = 0;
            PularImagem();
            return;
        }
        Modo[2] = 255;
    } else if (Modo[2] == 255 && m_figura) {
        if (m_figura->Arquivo().write(corpo) != corpo.size()) {
            Modo[2] = 0;
            PularImagem();
            return;
        }
    } else {
        return;
    }
    if (leitor.Invalido() || m_figura->Arquivo().size() > kFiguraMaxima) {
        Modo[2] = 0;
        PularImagem();
    } else if (leitor.Terminado()) {
        Imagem_Close();
    }
}

void Form1::Imagem_Close()
{
    // An empty answer is no picture either: the old one stays.
    if (Modo[2] == 255 && m_figura && m_figura->Arquivo().size() > 0 && !m_leitor[2].Interrompido() && !m_leitor[2].Invalido()) {
        DestruirSocket(2);
        Modo[2] = 0;
        const QString destino = P.PastaImgs + Destino::ArquivoFigura(PegaCampo(Jogos[Progresso[0]].Linha(), ListaJogos::Nome));
        if (m_figura->Confirmar())
            DeletarOutrasCaixas(destino);
        m_figura.reset();
        BaixarJogo(int(Progresso[0]));
        return;
    }
    Modo[2] = 0;
    PularImagem();
}

void Form1::PularImagem()
{
    m_figura.reset();
    DestruirSocket(2);
    BaixarJogo(int(Progresso[0]));
}

void Form1::MostrarProgresso(qint64 Atual, qint64 Total)
{
    if (Atual == 0 || Total == 0) {
        if (Shape2->isVisible()) {
            Shape1->hide();
            Shape2->hide();
            Label1->hide();
            Label1->clear();
            Labeli->show();
        }
        return;
    }
    const bool cheio = Atual >= Total;
    // A chunk arrives far more often than the eye can follow; the last one is always drawn.
    if (Shape2->isVisible() && !cheio && m_pintura.isValid() && m_pintura.elapsed() < P.Tempos.PinturaMs)
        return;
    m_pintura.start();
    const qint64 feito = qBound<qint64>(0, Atual, Total);
    Shape2->setGeometry(Shape1->x(), Shape1->y(), int(Shape1->width() * feito / Total), Shape1->height());
    if (Shape2->isHidden()) {
        Shape1->show();
        Shape2->show();
        Labeli->hide();
        Labeli->clear();
        Label1->show();
    }
    m_velocidade.Amostra(m_relogio.isValid() ? m_relogio.elapsed() : 0, Atual);
    Label1->setText(TextoProgresso::Texto(Atual - 1, Total, m_velocidade.BytesPorSegundo(),
                                          P.Traduz(QStringLiteral("%1 de %2")), P.Traduz(QStringLiteral("%1 - %2/s"))));
}

} // namespace fetch
