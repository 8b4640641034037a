#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QListWidget>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <QVector>
#include <QWidget>

#include <array>
#include <memory>
#include <utility>

#include "Download/LeitorResposta.h"
#include "Download/Redirecionamento.h"
#include "Download/RegistroJogo.h"
#include "Download/RegistroURL.h"
#include "Download/Velocidade.h"

class MenuLinkClient;
class QDialog;
class QFile;
class QTcpSocket;
class cls_DAT;
class GravacaoSegura;

namespace fetch {

class Form2;
class Form3;
class Form4;
class Form5;
class Programa;
class VisorPagina;

/// The downloader's main window. Handlers live in files by feature: start-up, layout and closing
/// (Form1.cpp), the socket array and the routing of its events (Form1_Sockets.cpp), the server list
/// and the game list on sockets 0 and 3 (Form1_Lista.cpp), the download queue on sockets 1 and 2
/// (Form1_Downloads.cpp).
///
/// Each transfer owns its socket index and everything kept under that index (Modo, Arquivo, its
/// answer reader, where it is connected): no transfer reads or changes another's. The window has one
/// state, from which every command's enabled state follows. Wherever events may run (a pause, a box, a
/// modal window) the work that let them run checks afterwards, by its request number, that it is
/// still the current one.
class Form1 final : public QWidget {
    Q_OBJECT
public:
    /// What the window is doing; AtualizarComandos derives every command from it.
    enum class Estado {
        Iniciando,       ///< before the first list request: close and proxy
        CarregandoLista, ///< a server is asked for the list, or its answer is read: close and proxy
        ListaPronta,     ///< the list is shown: select, download, search, proxy, close
        SemLista,        ///< no server gave the list: proxy (and the list asked again) and close
        Baixando,        ///< the queue runs: only close, which asks first
        FilaParada,      ///< the queue stopped on a connection failure: only close
        Encerrando,      ///< the final message or the shutdown: nothing more starts
    };

    /// Where users ask for the games they miss; ends the "Nenhum jogo encontrado." hint.
    static const QString kContato;
    /// A list answer longer than this cannot hold a list the program would unpack.
    static const qsizetype kListaMaxima;

    explicit Form1(Programa& programa, QWidget* parent = nullptr);
    ~Form1() override;

    /// The start-up; false when the downloader must end at once (its window then is closed).
    bool Form_Load();
    /// The window is closing, by any means: shows the menu again and shuts down.
    void Form_Unload();
    /// Shuts the downloader down: transfers stop, the menu comes back, every window closes.
    void Encerrar();

    // Controls, named as their designer names (objectName too).
    QFrame* Frame1;
    QLabel* Labels; ///< status line
    QLabel* Labeli; ///< information line, in the place of the progress bar
    QFrame* Shape1; ///< progress bar frame
    QFrame* Shape2; ///< progress bar fill
    QLabel* Label1; ///< under the bar while it is shown: bytes received of the total, and the rate
    VisorPagina* Navegador;
    QFrame* Frame2;
    QListWidget* List1; ///< games offered
    QListWidget* List2; ///< download queue, in the place of List1
    QListWidget* List3; ///< hidden: the server addresses of "Lista.dat"
    QPushButton* Command1; ///< download the selected games
    QPushButton* Command2; ///< close
    QPushButton* Command3; ///< search window
    QPushButton* Command4; ///< proxy window
    QPushButton* Command5; ///< search servers window
    QTimer* Timer1;        ///< reloads the page panel
    QTimer* Timer2;        ///< list request time-out
    /// The transfers: 0 the game list, 1 a game file, 2 a picture, 3 the extra list. Socket 0 always
    /// exists; the others only during their transfer. A QSslSocket while it carries an https:// address.
    std::array<QTcpSocket*, 4> WSock{};
    /// Each socket's pending request, sent once it is connected.
    std::array<QString, 4> Tag;

    /// Each transfer's state: 0 idle, 1 waiting for an answer, 2 the same from the last server (list
    /// only), 255 receiving the body.
    std::array<quint8, 4> Modo{};
    /// The file each transfer writes: 1 the game's temporary file, 3 the extra list's.
    std::array<std::unique_ptr<QFile>, 4> Arquivo;
    bool ListaPronta = false;
    QByteArray Buffer;  ///< the list answer's body as it arrives
    RegistroURL Info;   ///< the current list server
    /// Record i describes List1 item i, and List2 item i once the queue is built.
    QVector<RegistroJogo> Jogos;
    int SocketAtual = 0;
    DadosProxy Proxy; ///< address and port; empty address: no proxy

    /// What the window is doing now.
    Estado EstadoAtual() const { return m_estado; }

    // The download queue.
    /// 0: List2 index of the current item (-1 before the first); 1: index of the last item; 2: total
    /// size of the current game file (0: not known); 3: next write position in its temporary file,
    /// counting from 1.
    std::array<qint64, 4> Progresso{-1, -1, 0, 1};
    /// 0: the game file's temporary path (1 with ".tmp"); 1: its final path.
    std::array<QString, 2> Arquivos;
    bool ComErros = false; ///< at least one item of the queue failed

    /// "Vartonex downloader".
    QString Titulo() const;
    void DefinirURL(const QString& URL, RegistroURL& Registro) const { fetch::DefinirURL(URL, Registro, Proxy); }
    bool ProxyAtivo() const { return fetch::ProxyAtivo(Proxy); }
    /// Appends to the debug trace; the debug window is made by the first line.
    void Adicionar(const QString& Texto);
    /// The debug window, once a line was traced.
    Form4* Debug() const { return m_form4; }
    /// True while the menu is linked: it is asked which games it holds.
    bool MenuLigado() const;

    // Server list and game list (Form1_Lista.cpp).
    /// Reads "Lista.dat" into List3; on a missing or empty file reports it and closes the window.
    bool CarregarServidores();
    /// Asks the next server of List3 for the game list.
    void ConectarProximoServidor();
    /// The unpacked list; empty when it cannot be unpacked.
    QByteArray Descomprimir(const QByteArray& Dados);
    /// Field Campo of a list line; addresses that begin with "/" are taken from the list server's folder.
    QString PegaCampo(const QString& Linha, int Campo) const;
    /// Unpacks Buffer and fills List1.
    void ProcessarLista();
    void BaixarListaExtra(const QString& URL);
    void CarregarListaExtra();
    void AtualizarTela();
    bool Conectado() const;

    // The downloads (Form1_Downloads.cpp).
    /// Queues the selected games and starts the first.
    void Command1_Click();
    /// Starts the next item of the queue, or ends the queue with its message and closes the window.
    void ProximoDownload();
    /// Asks for the picture of queue item Indice; a title that cannot be a file name skips it.
    void BaixarImagem(int Indice);
    /// Asks for the game file of queue item Indice, resuming its temporary file.
    void BaixarJogo(int Indice);
    /// The Content-Length of an answer's header; 0 when absent.
    static qint64 TamanhoConteudo(const QByteArray& Dados) { return LeitorResposta::TamanhoConteudo(Dados); }
    /// The first position that the answer's Content-Range fills; 1 when absent.
    static qint64 InicioConteudo(const QByteArray& Dados) { return LeitorResposta::InicioConteudo(Dados); }
    /// The bar at Atual of Total, with its text; either 0 hides it and brings back the information line.
    void MostrarProgresso(qint64 Atual, qint64 Total);
    /// True from the start of the queue until it ends or stops.
    bool Baixando() const { return m_estado == Estado::Baixando; }

    // Socket events, by index (Form1_Sockets.cpp).
    void WSock_Connect(int Index);
    void WSock_DataArrival(int Index);
    void WSock_Close(int Index);
    void WSock_Error(int Index, int Number, const QString& Description);

    /// "Fechar"; while downloads run ("Cancelar") it asks first.
    void Command2_Click();
    /// The search window, modal.
    void Command3_Click();
    /// The proxy window, modal; then the list from the next server (the first when none is left),
    /// through the proxy if it is on.
    void Command4_Click();
    /// The servers window, modal; once applied, the list from the first server of the new list.
    void Command5_Click();
    void List1_DblClick();
    void Timer1_Timer();
    void Timer2_Timer();

signals:
    /// The window was closed: the downloader ends.
    void Descarregado();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CriarControles();
    void LerPastas();
    void MostrarMenu();
    /// Moves to a new state and sets every command as that state allows.
    void Definir(Estado e);
    /// List1, the buttons and the close button's tooltip, as the state allows.
    void AtualizarComandos();
    /// Runs a modal window: the list time-out waits meanwhile, and goes on with the time it had left
    /// if the same request is still waiting afterwards.
    void Modal(QDialog& janela);
    /// The close button or the close box while the queue runs: asks, outside any close event.
    void PerguntarCancelamento();
    /// The queue has ended: a question it made moot is closed, the final message, the window closes.
    void FimDaFila();

    // The socket array (Form1_Sockets.cpp).
    /// Makes socket Index anew, its events routed by index; Seguro: one that can carry TLS.
    void CriarSocket(int Index, bool Seguro = false);
    /// Closes socket Index and lets it go.
    void DestruirSocket(int Index);
    /// Closes socket Index without raising its close event.
    void FecharSocket(int Index);
    /// Socket Index's request for R (range line Faixa; ComReferencia false: never a referer), sent once
    /// connected; a new request as far as redirects go.
    void Pedir(int Index, const RegistroURL& R, const QString& Faixa = QString(), bool ComReferencia = true);
    /// Connects socket Index, made anew, to R's server and port: with TLS for an https:// address,
    /// through a tunnel when that goes through the proxy.
    void Conectar(int Index, const RegistroURL& R);
    void Desconectado(int Index, QTcpSocket* socket);
    /// The socket is connected (and secure, for https://): the request goes out.
    void ConexaoPronta(int Index);
    /// The proxy's answer to the tunnel request: TLS starts inside it, or the answer is refused.
    void RespostaTunel(int Index, const QByteArray& Dados);
    /// Passes a connection's data to the handler of socket Index.
    void Despachar(int Index, const QByteArray& Dados);
    /// When the answer Cabecalho on socket Index redirects, asks the new address on the same socket
    /// and in the same state, and is true. False: the answer is to be judged as it is.
    bool Redirecionar(int Index, const QByteArray& Cabecalho);
    /// Closes the file of transfer Index; what it holds stays.
    void FecharArquivo(int Index);

    // Sockets 0 and 3 (Form1_Lista.cpp).
    void Lista_DataArrival(const QByteArray& Dados);
    void Lista_Close();
    void Lista_Error(const QString& Description);
    void ListaExtra_DataArrival(const QByteArray& Dados);
    void ListaExtra_Close();
    void ListaExtra_Error();
    /// Gives the extra list up: its transfer ends, its partial file goes, the old "listaer.dat" stays,
    /// and a pass that loads it into the list stops.
    void AbandonarListaExtra();
    /// The list can be had from no server: the window waits for the proxy or servers button, or the close.
    void ListaFalhou();
    /// Reads "Lista.dat" into List3 again, after the servers window wrote it.
    void RecarregarServidores();
    /// The list request number still is Pedido, and nothing closed the window.
    bool PedidoVigente(quint64 Pedido) const;
    /// The queue is still at item Item.
    bool ItemVigente(qint64 Item) const;
    /// Adds waiting games (each with its name) to List1 and Jogos, after one exchange with the menu
    /// for all their names: games the menu holds are left out.
    void DespacharJogos(QVector<std::pair<RegistroJogo, QString>>& Pendentes);
    void MensagemErro(const QStringList& Linhas);
    /// The list cannot be had from the last server: the error box, with SemConexao when offline.
    void FalhaFinal(const QString& Texto, const QString& SemConexao, bool Online);

    // Sockets 1 and 2 (Form1_Downloads.cpp).
    void Jogo_DataArrival(const QByteArray& Dados);
    void Jogo_Close();
    void Jogo_Error(const QString& Description);
    /// Writes body bytes at Progresso(3); false when the disk refused them (the item has failed then).
    bool GravarJogo(const QByteArray& Corpo);
    /// The game item has failed: ComErros, and on to the next item unless the queue moved on meanwhile.
    void ItemFalhou(qint64 Item);
    /// The game transfer cannot go on: its temporary file stays for a later run; next item.
    void JogoFalhou();
    /// The temporary game file, open for writing at Posicao with nothing kept after it.
    bool AbrirTemporario(qint64 Posicao);
    void Imagem_DataArrival(const QByteArray& Dados);
    void Imagem_Close();
    /// The picture is given up (the old one stays); on to the game file.
    void PularImagem();
    /// Asks whether the running downloads are to be abandoned.
    bool ConfirmarCancelamento();

    Programa& P;
    std::unique_ptr<MenuLinkClient> m_menu;
    bool m_mostrarMenu = false; ///< the menu was hidden and must be shown again
    std::unique_ptr<cls_DAT> m_bancoDados; ///< BancoDados, loaded by Form_Load for the downloads
    std::array<LeitorResposta, 4> m_leitor;
    /// Where each socket is connected now: the request's address, or where a redirect sent it.
    std::array<RegistroURL, 4> m_destino;
    std::array<QString, 4> m_faixa;           ///< each request's range line, sent again after a redirect
    std::array<bool, 4> m_comReferencia{};    ///< each request may carry a referer
    std::array<Redirecionamento, 4> m_redirecionamento;
    /// What a socket's data is: the proxy's answer to the tunnel request, or the server's answer;
    /// TunelRecusado is the proxy's refusal, judged as a refused answer and never as a redirect.
    enum class Fase { Resposta, Tunel, TunelRecusado };
    std::array<Fase, 4> m_fase{};
    std::array<QString, 4> m_erroTLS; ///< why the certificate was refused, for the error event
    std::array<quint64, 4> m_geracao{}; ///< grows with every connection a socket makes
    std::unique_ptr<GravacaoSegura> m_figura; ///< the picture being received, put in place once whole
    Estado m_estado = Estado::Iniciando;
    quint64 m_pedidoLista = 0; ///< grows with every list request, and when the window shuts down
    quint64 m_pedidoExtra = 0; ///< grows with every extra-list transfer or load, and when one is given up
    int m_intervaloLista = 0;  ///< Timer2's interval, which a pause for a modal window shortens once
    bool m_perguntando = false; ///< the cancel question is open
    bool m_encerrado = false;   ///< Encerrar has run
    qint64 m_anunciado = 0;     ///< the game file's whole size as its answer announced it; 0: not said
    bool m_discoCheio = false;  ///< the user was told the disk is full
    QElapsedTimer m_relogio; ///< since the game transfer's answer began, for its rate
    QElapsedTimer m_pintura; ///< since the bar was last drawn
    Velocidade m_velocidade;
    bool m_jogosDeixados = false;       ///< the list had more games than MaximoJogos
    QPointer<Form2> m_form2; ///< the search window while it is open
    QPointer<Form3> m_form3; ///< the proxy window while it is open
    QPointer<Form5> m_form5; ///< the servers window while it is open
    Form4* m_form4 = nullptr;
    bool m_fechando = false; ///< the window has accepted its close
    bool m_descarregado = false;
};

} // namespace fetch
