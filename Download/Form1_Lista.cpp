// The server list, the game list on socket 0 and the extra list on socket 3.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <new>

#include "Ansi.h"
#include "Download/Destino.h"
#include "Download/Form1.h"
#include "Download/ListaServidores.h"
#include "Download/Programa.h"
#include "Download/VisorPagina.h"
#include "ListaJogos.h"
#include "MenuLinkClient.h"
#include "NativePath.h"
#include "cls_CRC.h"
#include "mod_Arquivos.h"

namespace fetch {

namespace {

// Names asked of the menu in one exchange at the most.
constexpr qsizetype kLote = 2000;

const char* const kErroListaExtra = "Erro ao carregar arquivo 'listaer.dat'.";
// Where the user can name another server when none gave the list.
const char* const kConfiraServidores = "Confira os servidores de busca no botão Servidores.";

/// Lets pending events run between lines, at a rate that keeps the window responsive without
/// making a long list pay for it on every line.
class Pausa final {
public:
    Pausa() { m_relogio.start(); }
    /// True when the events are due.
    bool Devida() const { return m_relogio.elapsed() >= 20; }
    void operator()()
    {
        QCoreApplication::processEvents();
        m_relogio.restart();
    }

private:
    QElapsedTimer m_relogio;
};

bool MesmaSoma(const QString& texto, const QString& arquivo)
{
    bool ok = false;
    const qint64 esperada = texto.trimmed().toLongLong(&ok);
    if (!ok)
        return false;
    try {
        const auto soma = cls_CRC().CRC2(arquivo);
        return soma && *soma == esperada;
    } catch (const ErroCRC&) {
        return false;
    }
}

/// The bytes are a compressed list that unpacks to something.
bool Desempacota(const QByteArray& dados)
{
    try {
        return !ListaJogos::Descomprimir(dados).value_or(QByteArray()).isEmpty();
    } catch (const std::bad_alloc&) {
        return false;
    }
}

} // namespace

bool Form1::CarregarServidores()
{
    RecarregarServidores();
    if (List3->count() > 0)
        return true;
    P.Mensagem(this,
               {QStringLiteral("Não foi encontrada a lista padrão de servidores de busca. Favor reinstalar o programa.")},
               MessageBoxes::Botoes::OK, MessageBoxes::Icone::Exclamacao, QStringLiteral("Erro"));
    Encerrar();
    return false;
}

void Form1::RecarregarServidores()
{
    const QString arquivo = P.PastaPrograma + QStringLiteral("Lista.dat");
    List3->clear();
    if (ArquivoExiste(arquivo))
        List3->addItems(ListaServidores::Ler(LerArquivo(arquivo)));
    List3->setCurrentRow(-1);
}

bool Form1::PedidoVigente(quint64 Pedido) const
{
    return Pedido == m_pedidoLista && m_estado != Estado::Encerrando;
}

void Form1::ConectarProximoServidor()
{
    if (m_estado == Estado::Encerrando)
        return;
    // A new request: whatever an older one was doing (its answer, its list being read, its extra list)
    // is given up, and its time-out with it.
    const quint64 pedido = ++m_pedidoLista;
    Timer2->stop();
    AbandonarListaExtra();
    FecharSocket(0);
    Modo[0] = 0;
    QCoreApplication::processEvents();
    if (!PedidoVigente(pedido))
        return; // another request, or the close, came meanwhile
    if (P.Reg.Texto(QStringLiteral("Proxy")) == QLatin1String("1"))
        Proxy = {P.Reg.Texto(QStringLiteral("ProxyS")), P.Reg.Texto(QStringLiteral("ProxyP"))};
    else
        Proxy = {};

    const int i = List3->currentRow();
    const int n = List3->count();
    if (i >= n - 1) {
        Labels->clear();
        Timer2->stop();
        // A list still shown stays usable; without one the window waits for the proxy button or the close.
        const bool semLista = m_estado != Estado::ListaPronta;
        if (semLista)
            ListaFalhou();
        P.Mensagem(this, {QStringLiteral("Erro na requisição de dados.")}, MessageBoxes::Botoes::OK,
                   MessageBoxes::Icone::Critico, QStringLiteral("Erro"));
        if (semLista && PedidoVigente(pedido))
            Labels->setText(P.Traduz(QString::fromUtf8(kConfiraServidores)));
        return;
    }
    ListaPronta = false;
    List1->clear();
    Jogos.clear();
    List3->setCurrentRow(i + 1);
    DefinirURL(List3->item(i + 1)->text(), Info);
    Modo[0] = i == n - 2 ? 2 : 1;
    Labels->setText(P.Traduz(QStringLiteral("Conectando aos servidores de busca...")) + QStringLiteral(" (") + Info.Host
                    + QLatin1Char(')'));
    Definir(Estado::CarregandoLista);
    // Redirects never move Info: addresses in the list are read against the address it was asked from.
    Pedir(0, Info, QString(), false);
    SocketAtual = 0;
    Timer2->start(m_intervaloLista);
}

void Form1::ListaFalhou()
{
    Timer2->stop();
    FecharSocket(0);
    Buffer.clear();
    ListaPronta = false;
    Definir(Estado::SemLista);
}

void Form1::Lista_DataArrival(const QByteArray& Dados)
{
    LeitorResposta& leitor = m_leitor[0];
    switch (Modo[0]) {
    case 1:
    case 2: {
        QByteArray corpo = leitor.Alimentar(Dados);
        if (!leitor.CabecalhoPronto() && !leitor.Invalido())
            return; // the rest of the header is still on its way
        if (!leitor.Invalido() && Redirecionar(0, leitor.Cabecalho()))
            return;
        if (leitor.Invalido() || LeitorResposta::FirstDataOk(leitor.Cabecalho()) != 1
            || LeitorResposta::TamanhoConteudo(leitor.Cabecalho()) > kListaMaxima) {
            ConectarProximoServidor();
            return;
        }
        Modo[0] = 255;
        Buffer = std::move(corpo);
        break;
    }
    case 255: {
        Labels->setText(P.Traduz(QStringLiteral("Recebendo dados...")));
        const QByteArray corpo = leitor.Alimentar(Dados);
        // No list the program would unpack is this long: it is never held past that.
        if (Buffer.size() + corpo.size() > kListaMaxima) {
            Buffer.clear();
            ConectarProximoServidor();
            return;
        }
        Buffer += corpo;
        break;
    }
    default:
        return;
    }
    // A broken chunked body is no list.
    if (Buffer.size() > kListaMaxima || leitor.Invalido()) {
        Buffer.clear();
        ConectarProximoServidor();
    } else if (leitor.Terminado()) {
        // All that the answer announced is here: a server that keeps the connection open must not
        // keep the list waiting.
        FecharSocket(0);
        Lista_Close();
    } else {
        // A body that stops coming is waited on no longer than a server that never answers.
        Timer2->start(P.Tempos.ListaMs);
    }
}

void Form1::Lista_Close()
{
    if (Modo[0] != 255) {
        // Closed without an answer: nothing is coming from this server, so on at once.
        if (Modo[0] == 1 || Modo[0] == 2)
            ConectarProximoServidor();
        return;
    }
    Timer2->stop();
    Modo[0] = 0;
    Labels->setText(P.Traduz(QStringLiteral("Carregando dados...")));
    const quint64 pedido = m_pedidoLista;
    QCoreApplication::processEvents();
    if (PedidoVigente(pedido))
        ProcessarLista();
}

void Form1::MensagemErro(const QStringList& Linhas)
{
    P.Mensagem(this, Linhas, MessageBoxes::Botoes::OK, MessageBoxes::Icone::Critico, QStringLiteral("Erro"));
}

void Form1::FalhaFinal(const QString& Texto, const QString& SemConexao, bool Online)
{
    ListaFalhou();
    const quint64 pedido = m_pedidoLista;
    if (Online) {
        SocketAtual = 0;
        MensagemErro({Texto});
    } else {
        Modo[0] = 0;
        MensagemErro({Texto, QString(), SemConexao});
    }
    if (PedidoVigente(pedido))
        Labels->setText(P.Traduz(QString::fromUtf8(kConfiraServidores)));
}

void Form1::Lista_Error(const QString& Description)
{
    // Whatever comes next, this request is over: its time-out must not report it again.
    Timer2->stop();
    switch (Modo[0]) {
    case 1:
        ConectarProximoServidor();
        break;
    case 2:
    case 255:
        FalhaFinal(Description, QStringLiteral("Talvez você não está conectado na internet."), Conectado());
        break;
    default:
        MensagemErro({Description});
        break;
    }
}

void Form1::Timer2_Timer()
{
    Timer2->stop();
    // A pause for a modal window may have shortened it once.
    Timer2->setInterval(m_intervaloLista);
    const quint64 pedido = m_pedidoLista;
    FecharSocket(0);
    QCoreApplication::processEvents();
    if (!PedidoVigente(pedido))
        return;
    const QString aviso = QStringLiteral("O servidor de busca não respondeu a tempo.");
    // A body that stopped coming moves on as a server that never answered does.
    const bool ultimo = List3->currentRow() >= List3->count() - 1;
    if (Modo[0] == 1 || (Modo[0] == 255 && !ultimo)) {
        Buffer.clear();
        ConectarProximoServidor();
    } else if (Modo[0] == 2 || Modo[0] == 255) {
        Labels->setText(P.Traduz(aviso));
        // The next try waits longer: online, the server was slow rather than out of reach.
        const bool online = Conectado();
        if (online) {
            m_intervaloLista = P.Tempos.ListaLongaMs;
            Timer2->setInterval(m_intervaloLista);
        }
        FalhaFinal(aviso, QStringLiteral("Possível motivo: você não está conectado na internet."), online);
    }
}

QByteArray Form1::Descomprimir(const QByteArray& Dados)
{
    try {
        return ListaJogos::Descomprimir(Dados).value_or(QByteArray());
    } catch (const std::bad_alloc&) {
        // Error 7 is the out-of-memory error's number.
        P.Caixas.Mostrar(this,
                         P.Traducao.TraduzLinhas({QStringLiteral("Ocorreu o seguinte erro ao processar a lista de jogos:"),
                                                  QString(), QStringLiteral("Memória insuficiente.")}),
                         MessageBoxes::Botoes::OK, MessageBoxes::Icone::Critico,
                         P.Traduz(QStringLiteral("Erro")) + QStringLiteral(" 7"));
        Encerrar();
        return {};
    }
}

QString Form1::PegaCampo(const QString& Linha, int Campo) const
{
    return ListaJogos::PegaCampo(Linha, Campo, Info.Pasta);
}

void Form1::ProcessarLista()
{
    const quint64 pedido = m_pedidoLista;
    ListaPronta = false;
    m_jogosDeixados = false;
    List1->hide();
    const QByteArray lista = Descomprimir(std::exchange(Buffer, QByteArray()));
    if (!PedidoVigente(pedido))
        return;
    if (lista.size() < 2) {
        ConectarProximoServidor();
        return;
    }
    // Events run between lines: a newer request (the proxy window) or the close makes this list stale.
    Pausa pausa;
    QVector<std::pair<RegistroJogo, QString>> jogos;
    bool parou = false;
    CadaLinha(lista, [&](qsizetype inicio, qsizetype tamanho) {
        const QString L = Ansi::Decodificar(QByteArrayView(lista).sliced(inicio, tamanho));
        const int tipo = ListaJogos::TipoLinha(L);
        if (tipo == 0) {
            QString nome = PegaCampo(L, ListaJogos::Nome);
            if (Destino::TituloAceito(nome)) {
                // The game keeps its place in the list, not a copy of its line.
                jogos.append({RegistroJogo{lista, inicio, tamanho, false}, std::move(nome)});
                if (jogos.size() >= kLote)
                    DespacharJogos(jogos);
            } else {
                // A title that cannot name its picture file names no game here either.
                Adicionar(QStringLiteral("0 - jogo recusado: ") + nome.left(80) + QStringLiteral("\r\n"));
            }
        } else {
            // Games go into the list in the order of the lines, whatever comes between them.
            DespacharJogos(jogos);
        }
        switch (tipo) {
        case 1:
            Navegador->Navegar(PegaCampo(L, ListaJogos::URL));
            Timer1->start();
            pausa();
            break;
        case 2: {
            const QString extra = P.PastaPrograma + QStringLiteral("listaer.dat");
            if (!ArquivoExiste(extra) || !MesmaSoma(PegaCampo(L, ListaJogos::CRC), extra))
                BaixarListaExtra(PegaCampo(L, ListaJogos::URL));
            else
                CarregarListaExtra();
            break;
        }
        case 7:
        case 8:
        case 9: {
            QString texto = PegaCampo(L, ListaJogos::Nome);
            texto.replace(QStringLiteral("/n"), QStringLiteral("\r\n"));
            P.Caixas.Mostrar(this, texto, MessageBoxes::Botoes::OK, MessageBoxes::Icone::Informacao,
                             P.Traduz(QStringLiteral("Info")));
            break;
        }
        default:
            break;
        }
        if (pausa.Devida()) {
            DespacharJogos(jogos);
            pausa();
        }
        if (!PedidoVigente(pedido)) {
            parou = true;
            return false;
        }
        return true;
    });
    if (parou)
        return;
    DespacharJogos(jogos);
    ListaPronta = true;
    Definir(Estado::ListaPronta);
    AtualizarTela();
}

void Form1::DespacharJogos(QVector<std::pair<RegistroJogo, QString>>& Pendentes)
{
    if (Pendentes.isEmpty())
        return;
    QStringList nomes;
    nomes.reserve(Pendentes.size());
    for (const auto& jogo : std::as_const(Pendentes))
        nomes.append(jogo.second);
    // One exchange with the menu for all of them.
    const QList<bool> noMenu = MenuLigado() ? m_menu->Contem(nomes) : QList<bool>(nomes.size(), false);
    for (qsizetype i = 0; i < Pendentes.size(); ++i) {
        if (noMenu.value(i))
            continue;
        if (List1->count() >= P.Tempos.MaximoJogos) {
            m_jogosDeixados = true;
            continue;
        }
        List1->addItem(new ItemJogo(Pendentes[i].first));
        Jogos.append(std::move(Pendentes[i].first));
    }
    Pendentes.clear();
}

void Form1::AtualizarTela()
{
    if (!ListaPronta)
        return;
    AtualizarComandos();
    List1->show();
    if (List1->count() > 0) {
        Labels->setText(P.Traduz(QStringLiteral("Segure CTRL ou SHIFT para múltipla seleção.")));
    } else {
        Labels->setText(P.Traduz(QStringLiteral("Nenhum jogo encontrado.")));
        Labeli->setText(P.Traduz(QStringLiteral("Não encontrou o jogo que procura ? Mande um pedido para ") + kContato));
    }
    if (m_jogosDeixados)
        Labels->setText(P.Traduz(QStringLiteral("A lista tem mais jogos do que o programa mostra: só os primeiros %1 estão aqui."))
                            .arg(P.Tempos.MaximoJogos));
    List1->setFocus();
}

void Form1::BaixarListaExtra(const QString& URL)
{
    AbandonarListaExtra();
    ++m_pedidoExtra;
    Labeli->setText(P.Traduz(QStringLiteral("Atualizando lista extra...")));
    CriarSocket(3);
    SocketAtual = 3;
    FecharSocket(3);
    RegistroURL R;
    DefinirURL(URL, R);
    Modo[3] = 1;
    Pedir(3, R);
}

void Form1::ListaExtra_DataArrival(const QByteArray& Dados)
{
    LeitorResposta& leitor = m_leitor[3];
    QByteArray corpo = leitor.Alimentar(Dados);
    if (Modo[3] == 1) {
        if (!leitor.CabecalhoPronto() && !leitor.Invalido())
            return;
        if (!leitor.Invalido() && Redirecionar(3, leitor.Cabecalho()))
            return;
        if (leitor.Invalido() || LeitorResposta::FirstDataOk(leitor.Cabecalho()) != 1) {
            Modo[3] = 0;
            DestruirSocket(3);
            Labeli->clear();
            return;
        }
        // The new list goes beside the old one until it has arrived whole.
        Arquivo[3] = std::make_unique<QFile>(NativePath(P.PastaPrograma + QStringLiteral("listaer.dat.tmp")));
        if (!Arquivo[3]->open(QIODevice::ReadWrite | QIODevice::Truncate)) {
            ListaExtra_Error();
            Labeli->setText(P.Traduz(QString::fromUtf8(kErroListaExtra)));
            return;
        }
        Modo[3] = 255;
    } else if (Modo[3] != 255 || !Arquivo[3]) {
        return;
    }
    if (Arquivo[3]->size() + corpo.size() > kListaMaxima || leitor.Invalido() || Arquivo[3]->write(corpo) != corpo.size()) {
        ListaExtra_Error();
        Labeli->setText(P.Traduz(QString::fromUtf8(kErroListaExtra)));
    } else if (leitor.Terminado()) {
        ListaExtra_Close();
    }
}

void Form1::ListaExtra_Close()
{
    if (Modo[3] != 255) {
        // Closed before any answer: nothing is coming.
        Modo[3] = 0;
        DestruirSocket(3);
        Labeli->clear();
        return;
    }
    const bool inteira = !m_leitor[3].Interrompido() && !m_leitor[3].Invalido();
    DestruirSocket(3);
    SocketAtual = 0;
    Modo[3] = 0;
    const QString temporario = Arquivo[3] ? Arquivo[3]->fileName() : QString();
    const bool gravada = Arquivo[3] && Arquivo[3]->flush();
    FecharArquivo(3);
    const QString extra = NativePath(P.PastaPrograma + QStringLiteral("listaer.dat"));
    // Only a list that unpacks takes the old one's place: an answer that lied about its end does not.
    if (inteira && gravada && Desempacota(LerArquivo(temporario)) && (!QFile::exists(extra) || QFile::remove(extra)) && QFile::rename(temporario, extra)) {
        CarregarListaExtra();
    } else {
        QFile::remove(temporario);
        Labeli->setText(P.Traduz(QString::fromUtf8(kErroListaExtra)));
    }
    AtualizarTela();
}

void Form1::ListaExtra_Error()
{
    SocketAtual = 0;
    Modo[3] = 0;
    if (Arquivo[3]) {
        const QString temporario = Arquivo[3]->fileName();
        FecharArquivo(3);
        QFile::remove(temporario);
    }
    DestruirSocket(3);
}

void Form1::AbandonarListaExtra()
{
    ++m_pedidoExtra;
    if (!WSock[3] && !Arquivo[3])
        return;
    Adicionar(QStringLiteral("3 - lista extra abandonada\r\n"));
    ListaExtra_Error();
    if (Labeli->text() == P.Traduz(QStringLiteral("Atualizando lista extra...")))
        Labeli->clear();
}

void Form1::CarregarListaExtra()
{
    // Only into a list that is being shown; a download or a new request gives this pass up.
    const quint64 pedido = ++m_pedidoExtra;
    const auto vigente = [this, pedido] {
        return pedido == m_pedidoExtra && (m_estado == Estado::CarregandoLista || m_estado == Estado::ListaPronta);
    };
    if (!vigente())
        return;
    const QString arquivo = P.PastaPrograma + QStringLiteral("listaer.dat");
    const auto erro = [this] { Labeli->setText(P.Traduz(QString::fromUtf8(kErroListaExtra))); };
    if (!ArquivoExiste(arquivo))
        return erro();
    const QByteArray dados = LerArquivo(arquivo);
    QCoreApplication::processEvents();
    if (!vigente())
        return;
    if (dados.isEmpty())
        return erro();
    const QByteArray lista = Descomprimir(dados);
    QCoreApplication::processEvents();
    if (!vigente())
        return;
    if (lista.isEmpty())
        return erro();

    Pausa pausa;
    QVector<std::pair<RegistroJogo, QString>> jogos;
    bool parou = false;
    CadaLinha(lista, [&](qsizetype inicio, qsizetype tamanho) {
        const QByteArrayView L = QByteArrayView(lista).sliced(inicio, tamanho);
        if (L.contains('@')) {
            RegistroJogo jogo{lista, inicio, tamanho, true};
            QString nome = jogo.Nome();
            jogos.append({std::move(jogo), std::move(nome)});
            if (jogos.size() >= kLote)
                DespacharJogos(jogos);
        }
        if (pausa.Devida()) {
            DespacharJogos(jogos);
            pausa();
            if (!vigente()) {
                parou = true;
                return false;
            }
        }
        return true;
    });
    if (parou)
        return;
    DespacharJogos(jogos);
    Labeli->setText(P.Traduz(QStringLiteral("Os jogos com início * não foram testados e não é garantido seu funcionamento.")));
}

} // namespace fetch
