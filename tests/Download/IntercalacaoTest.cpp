// A user and servers acting at random moments: per seed, random answer shapes (splits anywhere, delays,
// early closes, statuses, chunked bodies, lengths that lie, redirects), a random extra list, random user
// actions at random moments (inside boxes and modal windows too) and random time-outs. After each run
// the library, the temporary files and the window are checked against what must always hold.
//
// CTest runs a fixed set of seeds; scripts/monkey runs many more (VARTONEX_MONKEY_SEEDS, _FIRST).
#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QItemSelectionModel>
#include <QTcpSocket>
#include <QTemporaryFile>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "Download/Form1.h"
#include "Download/Form2.h"
#include "Download/Form3.h"
#include "FetchFixture.h"
#include "MenuFalso.h"
#include "ServidorRoteirizado.h"
#include "cls_CRC.h"

namespace {

using fetch::Form1;
using R = ServidorRoteirizado;

// One game as the test created it. Games from the extra list have extra set; Conferir checks their
// files only as a start of the bytes, because that list gives no checksum.
struct JogoTeste {
    QString titulo; ///< as List1 shows it ("*" in front for the extra list)
    QString arquivo; ///< its file name in the ROM folder
    QString caminho; ///< where the server has it
    QByteArray bytes;
    QByteArray figura; ///< empty: no picture
    bool extra = false;
};

// One seeded run. All random choices come from m_rng, seeded with semente, so a seed fixes the
// sequence of numbers drawn. Which choice each number feeds still depends on the order in which
// timers and sockets call in.
class Rodada {
public:
    explicit Rodada(quint32 semente) : m_semente(semente), m_rng(semente) {}

    /// Runs the seed; an empty text when everything held, else what failed and the action log.
    QString Rodar()
    {
        // The servers, lists and partial files must exist before Form1 is built and loads.
        Preparar();
        f = std::make_unique<Form1>(x.P);
        // m_fim counts Descarregado, so m_fim > 0 is the test's sign that the program has ended.
        QObject::connect(f.get(), &Form1::Descarregado, [this] { ++m_fim; });
        x.caixas.AoMostrar([this](const ScriptedMessageBoxes::Registro& caixa) { Caixa(caixa); });
        if (!f->Form_Load())
            return Falha("Form_Load failed");
        f->show();
        m_usuario.setSingleShot(true);
        QObject::connect(&m_usuario, &QTimer::timeout, [this] { Agir(); });
        // The first user action comes after 5 to 60 ms; Agir re-arms the timer each time it runs.
        m_usuario.start(Ate(5, 60));
        m_prazo.start();
        // The user acts until the program ends or until m_duracao (300 to 2500 ms) has passed,
        // with a 20 s cap on the wait.
        EsperarAte([this] { return m_fim > 0 || m_prazo.elapsed() > m_duracao; }, 20000);
        // The user wants to leave: the close box until the program has ended, "Sim" to the question.
        m_saindo = true;
        // Each check closes one thing: the open modal window if any, else the main window. Nothing
        // is closed while a box is open, because Caixa answers boxes itself, with "Sim" once
        // m_saindo is set.
        const bool acabou = EsperarAte(
            [this] {
                if (m_fim == 0 && x.caixas.Abertas() == 0) {
                    if (auto* modal = QApplication::activeModalWidget())
                        static_cast<QDialog*>(modal)->reject();
                    else
                        f->close();
                }
                return m_fim > 0;
            },
            20000);
        m_usuario.stop();
        if (!acabou)
            return Falha("the program never ended");
        // Waits 60 ms with nothing to do, so events already queued still reach the handlers before
        // the checks.
        EsperarAte([] { return false; }, 60); // late events of the closed sockets
        Conferir();
        return m_erros.isEmpty() ? QString() : Falha(m_erros.join(QStringLiteral("\n")));
    }

private:
    // Both ends are included: Ate(5, 60) can return 5 or 60.
    int Ate(int a, int b) { return std::uniform_int_distribution<int>(a, b)(m_rng); }
    // Draws from 1 to 100, so Chance(30) holds for 30 of the 100 values.
    bool Chance(int porCento) { return Ate(1, 100) <= porCento; }
    // Each entry carries the elapsed run time, or 0 before m_prazo is started.
    void Log(const QString& t) { m_log.append(QStringLiteral("%1 ms: ").arg(m_prazo.isValid() ? m_prazo.elapsed() : 0) + t); }
    void Erro(const QString& t) { m_erros.append(t); }
    QString Falha(const QString& t) const
    {
        // The seed comes first so a failure can be rerun alone, followed by the action log, one
        // action per line.
        return QStringLiteral("seed %1: %2\nactions:\n  %3").arg(m_semente).arg(t, m_log.join(QStringLiteral("\n  ")));
    }

    QByteArray Conteudo(int n)
    {
        QByteArray b(n, Qt::Uninitialized);
        for (char& c : b)
            c = char(Ate(0, 255));
        return b;
    }

    /// Bytes cut at random places, each piece its own write.
    R::Resposta Cortada(const QByteArray& tudo)
    {
        // Up to four cut points, each from 1 to size-1; they may repeat. A 1-byte body gets none.
        // The points are sorted ascending before cutting.
        QList<qsizetype> cortes;
        for (int i = Ate(0, 4); i > 0 && tudo.size() > 1; --i)
            cortes.append(Ate(1, int(tudo.size()) - 1));
        std::sort(cortes.begin(), cortes.end());
        R::Resposta r;
        r.pedacos = R::Cortar(tudo, cortes);
        // A pause of 0 to 30 ms between pieces.
        r.intervaloMs = Ate(0, 30);
        return r;
    }

    QByteArray Cabecalho(int status, const QList<QByteArray>& campos)
    {
        // The reason phrase is a fixed "X". Every answer built here ends with Connection: close.
        QByteArray h = "HTTP/1.1 " + QByteArray::number(status) + " X\r\n";
        for (const QByteArray& c : campos)
            h += c + "\r\n";
        return h + "Connection: close\r\n\r\n";
    }

    /// One answer to a request for a file of these bytes, in a shape chosen at random; its bytes are
    /// always the file's own, where they say they are.
    R::Resposta Arquivo(const QByteArray& bytes, const QByteArray& pedido, const QString& redirecionar)
    {
        // Reads the start of the asked range: "Range: bytes=" is 13 characters, so "Range:
        // bytes=150000-400000" gives de = 150000. Without a Range line, de stays 0.
        qint64 de = 0;
        if (const qsizetype p = pedido.indexOf("Range: bytes="); p >= 0)
            de = pedido.mid(p + 13, pedido.indexOf('-', p) - p - 13).toLongLong();
        const QByteArray total = QByteArray::number(bytes.size());
        // Fifteen values: cases 13 and 14 fall to the default, a correct full 200.
        switch (Ate(0, 14)) {
        case 0:
            return R::Http(404, "nada");
        case 1:
            return R::Http(500, "");
        case 2: {
            R::Resposta r;
            // Either the connection stays silent (30%) or it closes with nothing sent.
            r.silencio = Chance(30);
            r.fechar = !r.silencio;
            return r;
        }
        case 3:
            // A redirect only when a target is given; otherwise this case acts as case 4.
            if (!redirecionar.isEmpty())
                return Cortada(Cabecalho(302, {"Location: " + redirecionar.toLatin1(), "Content-Length: 0"}));
            [[fallthrough]];
        case 4: { // the rest from where it was asked
            // A start of 0, or one past the end, gets the whole file.
            if (de <= 0 || de >= bytes.size())
                return Cortada(Cabecalho(200, {"Content-Length: " + total}) + bytes);
            // For a 1000-byte file and de = 400, this gives 206 with "bytes 400-999/1000" and
            // Content-Length 600.
            const QByteArray resto = bytes.mid(de);
            return Cortada(Cabecalho(206, {"Content-Range: bytes " + QByteArray::number(de) + '-'
                                               + QByteArray::number(bytes.size() - 1) + '/' + total,
                                           "Content-Length: " + QByteArray::number(resto.size())})
                           + resto);
        }
        case 5:
            // A chunked body split at one random point between 0 and the size.
            return Cortada(Cabecalho(200, {"Transfer-Encoding: chunked"})
                           + R::Fragmentado(bytes, {qsizetype(Ate(0, int(bytes.size())))}));
        case 6: { // a length that says more than comes: the server closes early
            // n can equal the size, in which case the length tells the truth.
            const int n = Ate(0, int(bytes.size()));
            return Cortada(Cabecalho(200, {"Content-Length: " + total}) + bytes.left(n));
        }
        case 7: // a length that says less than the file
            // All the bytes follow a Content-Length that may be smaller than the file.
            return Cortada(Cabecalho(200, {"Content-Length: " + QByteArray::number(Ate(0, int(bytes.size())))}) + bytes);
        case 8: // no length at all
            return Cortada(Cabecalho(200, {}) + bytes);
        case 9:
            return R::Http(416, {}, {"Content-Range: bytes */" + total});
        case 10: { // the rest, its range spelled as HTTP allows
            if (de <= 0 || de >= bytes.size())
                return Cortada(Cabecalho(200, {"content-length:\t" + total}) + bytes);
            const QByteArray resto = bytes.mid(de);
            // Lower-case and upper-case header names, a tab after the colon, "BYTES", spaces
            // around '-' and '/', and "*" for the total.
            return Cortada(Cabecalho(206, {"content-range:\tBYTES  " + QByteArray::number(de) + " - "
                                               + QByteArray::number(bytes.size() - 1) + " / *",
                                           "CONTENT-LENGTH:" + QByteArray::number(resto.size())})
                           + resto);
        }
        case 11: { // the rest without saying where it starts
            // A 206 with no Content-Range. With de = 0 it carries the whole file.
            const QByteArray resto = bytes.mid(de);
            return Cortada(Cabecalho(206, {"Content-Length: " + QByteArray::number(resto.size())}) + resto);
        }
        case 12: { // from an earlier place than asked
            // A start from 0 to de-1 (0 when de is at most 1), which Content-Range states
            // truthfully. For example, de = 150000 gives a start from 0 to 149999.
            const qint64 antes = Ate(0, int(qMax<qint64>(0, de - 1)));
            const QByteArray resto = bytes.mid(antes);
            return Cortada(Cabecalho(206, {"Content-Range: bytes " + QByteArray::number(antes) + '-'
                                               + QByteArray::number(bytes.size() - 1) + '/' + total})
                           + resto);
        }
        default:
            return Cortada(Cabecalho(200, {"Content-Length: " + total}) + bytes);
        }
    }

    void Preparar()
    {
        // How long the user acts before leaving.
        m_duracao = Ate(300, 2500);
        x.P.Tempos.ListaMs = Ate(150, 3000);
        // The long list time-out is always 100 ms past the short one.
        x.P.Tempos.ListaLongaMs = x.P.Tempos.ListaMs + 100;
        x.P.Argumentos = menu.Argumento();
        QStringList linhas;
        const int nJogos = Ate(1, 4);
        for (int i = 0; i < nJogos; ++i) {
            JogoTeste j;
            j.titulo = QStringLiteral("Jogo %1").arg(i);
            j.arquivo = QStringLiteral("jogo%1.zip").arg(i);
            j.caminho = QStringLiteral("/roms/jogo%1.zip").arg(i);
            j.bytes = Conteudo(Ate(1, 120000));
            // 60% of games get a picture, starting with "GIF89a".
            if (Chance(60))
                j.figura = "GIF89a" + Conteudo(Ate(10, 3000));
            // 40% start with a partial ".tmp" file: a start of the game's bytes, possibly empty.
            if (Chance(40))
                x.dir.write(QStringLiteral("Roms/") + j.arquivo + QStringLiteral(".tmp"), j.bytes.left(Ate(0, int(j.bytes.size()))));
            linhas.append(ListaJogos::LinhaJogo(j.titulo, j.bytes.size(), Soma(j.bytes),
                                                j.figura.isEmpty() ? QString() : QStringLiteral("/img/%1.gif").arg(i), j.caminho,
                                                QStringLiteral("jogo%1").arg(i))
                              .chopped(2));
            m_jogos.append(j);
        }
        // 20% of lists get a welcome line at a random place among the game lines.
        if (Chance(20))
            linhas.insert(Ate(0, int(linhas.size())), QStringLiteral("7Bem-vindo/naos testes="));
        if (Chance(60)) {
            // The extra list: new on the server, and maybe an older one here.
            QString texto;
            for (int i = 0, n = Ate(1, 3); i < n; ++i) {
                JogoTeste j;
                j.extra = true;
                j.titulo = QStringLiteral("*Extra %1").arg(i);
                j.arquivo = QStringLiteral("Extra %1.zip").arg(i);
                j.caminho = QStringLiteral("/extra/Extra_%1.zip").arg(i);
                j.bytes = Conteudo(Ate(1, 60000));
                texto += s.Url(j.caminho) + QStringLiteral("@http://referencia/\r\n");
                if (Chance(30))
                    x.dir.write(QStringLiteral("Roms/") + j.arquivo + QStringLiteral(".tmp"), j.bytes.left(Ate(0, int(j.bytes.size()))));
                m_jogos.append(j);
            }
            m_extraNova = ListaJogos::Comprimir(Ansi::Codificar(texto));
            if (Chance(50)) {
                m_extraVelha = ListaJogos::Comprimir("http://velho/roms/Velho.zip@http://r/\r\n");
                x.dir.write(QStringLiteral("listaer.dat"), m_extraVelha);
            }
            linhas.insert(Ate(0, int(linhas.size())), ListaJogos::LinhaEndereco(2, s.Url(QStringLiteral("/listaer.dat")), Soma(m_extraNova)).chopped(2));
            s.ResponderCom(QStringLiteral("/listaer.dat"), [this](const QByteArray& pedido) {
                // 70% of requests get the list whole; the rest get one of Arquivo's random shapes.
                return Chance(70) ? Cortada(Cabecalho(200, {"Content-Length: " + QByteArray::number(m_extraNova.size())}) + m_extraNova)
                                  : Arquivo(m_extraNova, pedido, QString());
            });
        }
        const QByteArray lista = FetchFixture::Lista(linhas);
        s.ResponderCom(QStringLiteral("/lista.dat"), [this, lista](const QByteArray&) {
            // 80% of requests get the main list whole; the rest, with no Range to read, get
            // Arquivo's shapes.
            return Chance(80) ? Cortada(Cabecalho(200, {"Content-Length: " + QByteArray::number(lista.size())}) + lista)
                              : Arquivo(lista, QByteArray(), QString());
        });
        QStringList servidores;
        // 30% put a failing server first, either a closed port or a path the server does not
        // serve, so the program must reach the list through the second.
        if (Chance(30))
            servidores.append(Chance(50) ? QStringLiteral("http://127.0.0.1:%1/lista.dat").arg(R::PortaFechada())
                                         : s.Url(QStringLiteral("/nada.dat")));
        servidores.append(s.Url(QStringLiteral("/lista.dat")));
        x.Servidores(servidores);
        // Each game is served at its path and at "/r" + its path. Only the direct path may
        // redirect, and only to the "/r" one, which never redirects, so no loop can form.
        for (const JogoTeste& j : std::as_const(m_jogos)) {
            const QString desvio = QStringLiteral("/r") + j.caminho;
            const QByteArray bytes = j.bytes;
            for (const QString& caminho : {j.caminho, desvio})
                s.ResponderCom(caminho, [this, bytes, desvio, caminho](const QByteArray& pedido) {
                    return Arquivo(bytes, pedido, caminho == desvio ? QString() : s.Url(desvio));
                });
            if (!j.figura.isEmpty()) {
                const QByteArray figura = j.figura;
                // The index is the game's place in m_jogos. Main games come first, so it matches
                // the "/img/%1.gif" used in their list lines; extra games have no picture.
                s.ResponderCom(QStringLiteral("/img/%1.gif").arg(&j - m_jogos.constData()),
                               [this, figura](const QByteArray& pedido) { return Arquivo(figura, pedido, QString()); });
            }
        }
    }

    /// A box is up: the user may wait, the program goes on meanwhile, then an answer.
    void Caixa(const ScriptedMessageBoxes::Registro& caixa)
    {
        // The box's index is taken before waiting, because more boxes may open during the wait.
        const qsizetype esta = x.caixas.Caixas().size() - 1;
        Log(QStringLiteral("box: ") + caixa.texto.left(40));
        const int espera = m_saindo ? 0 : Ate(0, 150);
        EsperarAte([] { return false; }, espera);
        // During the wait, the program may have closed this box itself.
        if (x.caixas.Caixas()[esta].dispensada) {
            Log(QStringLiteral("box closed by the program"));
            return;
        }
        // Only Sim/Não/Cancelar boxes get a chosen answer here.
        if (caixa.botoes == MessageBoxes::Botoes::SimNaoCancelar) {
            const MessageBoxes::Resposta r = m_saindo ? MessageBoxes::Resposta::Sim
                                                      : std::array{MessageBoxes::Resposta::Sim, MessageBoxes::Resposta::Nao,
                                                                   MessageBoxes::Resposta::Cancelar}[Ate(0, 2)];
            Log(QStringLiteral("answer %1").arg(int(r)));
            x.caixas.Responder(r);
        }
    }

    /// The user's next move, on whatever is in front of them.
    void Agir()
    {
        // Once the program has ended, the user timer is not re-armed.
        if (m_fim > 0)
            return;
        // The timer is re-armed before any early return, so the user keeps acting after a box or
        // modal window closes.
        m_usuario.start(Ate(5, 80));
        if (m_saindo || x.caixas.Abertas() > 0)
            return; // a box is in front of everything
        if (!f->isVisible())
            Erro(QStringLiteral("the program runs without its window"));
        if (auto* busca = qobject_cast<fetch::Form2*>(QApplication::activeModalWidget()))
            return Buscar(*busca);
        if (auto* proxy = qobject_cast<fetch::Form3*>(QApplication::activeModalWidget()))
            return Proxy(*proxy);
        if (QApplication::activeModalWidget())
            return;
        // Invariant: while the list is ready, each row of List1 has one record in Jogos.
        if (f->EstadoAtual() == Form1::Estado::ListaPronta && f->Jogos.size() != f->List1->count())
            Erro(QStringLiteral("%1 records for %2 rows").arg(f->Jogos.size()).arg(f->List1->count()));
        // Ten outcomes: 0–1 select, 2–3 download, 4 maybe the close button, 5 maybe the close box,
        // 6 search, 7 proxy, 8 maybe a list time-out, 9 nothing.
        switch (Ate(0, 9)) {
        case 0:
        case 1:
            if (f->List1->isEnabled() && f->List1->count() > 0) {
                const int linha = Ate(0, f->List1->count() - 1);
                Log(QStringLiteral("select ") + f->List1->item(linha)->text());
                f->List1->item(linha)->setSelected(true);
            }
            break;
        case 2:
        case 3:
            Log(QStringLiteral("download button"));
            // The queued names are recorded from the selection as it stands when the click comes.
            Fila();
            f->Command1->click();
            break;
        case 4:
            if (Chance(30)) {
                Log(QStringLiteral("close button"));
                f->Command2->click();
            }
            break;
        case 5:
            if (Chance(40)) {
                Log(QStringLiteral("close box"));
                f->close();
            }
            break;
        case 6:
            Log(QStringLiteral("search button"));
            f->Command3->click();
            break;
        case 7:
            Log(QStringLiteral("proxy button"));
            f->Command4->click();
            break;
        case 8:
            if (f->Timer2->isActive() && Chance(50)) {
                Log(QStringLiteral("list time-out"));
                // Acts as if the list time-out fired now: the timer is stopped, then its handler
                // is called directly.
                f->Timer2->stop();
                f->Timer2_Timer();
            }
            break;
        default:
            break;
        }
    }

    /// What the download button queues, by the rows selected now.
    void Fila()
    {
        // A disabled download button queues nothing, so no names are recorded.
        if (!f->Command1->isEnabled())
            return;
        for (const QModelIndex& i : f->List1->selectionModel()->selectedRows())
            m_pedidos.insert(f->List1->item(i.row())->text());
    }

    void Buscar(fetch::Form2& busca)
    {
        // Case 3 leaves the search window alone this time.
        switch (Ate(0, 3)) {
        case 0:
            Log(QStringLiteral("search: type"));
            busca.Text1->setText(Chance(50) ? QStringLiteral("jogo") : QStringLiteral("ext"));
            busca.IniciarParar();
            break;
        case 1:
            if (busca.List1->count() > 0) {
                busca.List1->setCurrentRow(Ate(0, busca.List1->count() - 1));
                Log(QStringLiteral("search: choose ") + busca.List1->currentItem()->text());
                busca.Command2_Click();
            }
            break;
        case 2:
            Log(QStringLiteral("search: close"));
            busca.Command3_Click();
            break;
        default:
            break;
        }
    }

    void Proxy(fetch::Form3& proxy)
    {
        switch (Ate(0, 3)) {
        case 0:
            // The scripted server answers an absolute request line as a proxy would.
            proxy.Check1->setChecked(Chance(50));
            proxy.Text1->setText(QStringLiteral("127.0.0.1"));
            // 20% of the time the port is not a number.
            proxy.Text2->setText(Chance(80) ? QString::number(s.Porta()) : QStringLiteral("x"));
            Log(QStringLiteral("proxy: apply %1").arg(proxy.Check1->isChecked()));
            proxy.Command1_Click();
            break;
        case 1:
            Log(QStringLiteral("proxy: cancel"));
            proxy.Command2_Click();
            break;
        default:
            break;
        }
    }

    // Matches file names in any letter case, as the "vartonex.dat" names come upper-case.
    const JogoTeste* PorArquivo(const QString& nome) const
    {
        for (const JogoTeste& j : m_jogos)
            if (j.arquivo.compare(nome, Qt::CaseInsensitive) == 0)
                return &j;
        return nullptr;
    }

    // Checks what must hold after any run: window hidden, menu shown as often as hidden, timers
    // stopped, files closed, and every file on disk owned and complete or a true start.
    void Conferir()
    {
        if (f->isVisible())
            Erro(QStringLiteral("the window is still shown after the end"));
        if (menu.Mostrado() != menu.Ocultado())
            Erro(QStringLiteral("the menu was hidden %1 times and shown %2").arg(menu.Ocultado()).arg(menu.Mostrado()));
        // Sockets 1 to 3 must be released; socket 0 stays but must be disconnected.
        for (int i = 1; i < 4; ++i)
            if (f->WSock[i])
                Erro(QStringLiteral("socket %1 left").arg(i));
        if (f->WSock[0]->state() != QAbstractSocket::UnconnectedState)
            Erro(QStringLiteral("the list socket is still connected"));
        if (f->Timer1->isActive() || f->Timer2->isActive())
            Erro(QStringLiteral("a timer still runs"));
        for (const auto& arquivo : f->Arquivo)
            if (arquivo)
                Erro(QStringLiteral("a file left open: ") + arquivo->fileName());

        // Every file where it may be, and holding what it must.
        const QString raiz = x.dir.path();
        QDirIterator it(raiz, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString caminho = it.next();
            const QString nome = caminho.mid(raiz.size());
            // listaer.dat may only be the old list or the whole new one, never a partial write.
            if (nome == QLatin1String("Lista.dat") || nome.startsWith(QLatin1String(".config/")))
                continue;
            if (nome == QLatin1String("listaer.dat")) {
                const QByteArray b = x.dir.read(nome);
                if (b != m_extraNova && b != m_extraVelha)
                    Erro(QStringLiteral("listaer.dat is neither the old list nor the whole new one"));
                continue;
            }
            if (nome == QLatin1String("vartonex.dat"))
                continue;
            if (nome.startsWith(QLatin1String("Roms/")) && !nome.mid(5).contains(QLatin1Char('/'))) {
                const QString arquivo = nome.mid(5);
                const bool tmp = arquivo.endsWith(QLatin1String(".tmp"));
                // A ".tmp" file must hold a start of its game. A finished main game must match its
                // bytes exactly, while a finished extra game must be a non-empty start. A finished
                // file must also belong to a queued title.
                const JogoTeste* j = PorArquivo(tmp ? arquivo.chopped(4) : arquivo);
                const QByteArray b = x.dir.read(nome);
                if (!j)
                    Erro(QStringLiteral("a file no game names: ") + nome);
                // An extra-list game has no checksum: a server that announces less than its file is believed.
                else if (tmp || j->extra ? !j->bytes.startsWith(b) || (!tmp && b.isEmpty()) : b != j->bytes)
                    Erro(QStringLiteral("%1 holds %2 bytes that are not %3").arg(nome).arg(b.size()).arg(tmp ? "its start" : "the game"));
                else if (!tmp && !m_pedidos.contains(j->titulo))
                    Erro(QStringLiteral("%1 was never queued").arg(nome));
                continue;
            }
            // A picture must belong to a main game by title and hold a non-empty start of that
            // game's picture.
            if (nome.startsWith(QLatin1String("Imgs/")) && !nome.mid(5).contains(QLatin1Char('/'))) {
                bool dono = false;
                for (const JogoTeste& j : std::as_const(m_jogos))
                    if (!j.extra && nome == QStringLiteral("Imgs/") + j.titulo + QStringLiteral(".gif")) {
                        dono = true;
                        // Nor has a picture: what its answer announced is all there is of it.
                        const QByteArray b = x.dir.read(nome);
                        if (b.isEmpty() || !j.figura.startsWith(b))
                            Erro(QStringLiteral("%1 is not its game's picture").arg(nome));
                    }
                if (!dono)
                    Erro(QStringLiteral("a picture no game names: ") + nome);
                continue;
            }
            Erro(QStringLiteral("a file where none belongs: ") + nome);
        }
        // Every registered game is in the library with its own bytes.
        const QString dat = Ansi::Decodificar(x.dir.read(QStringLiteral("vartonex.dat")));
        // Each record "DOS=Title" must name a game by DOS + ".zip": "BOM=Bom" matches "bom.zip".
        // The record's title and the finished file's bytes must match too.
        for (const QString& registro : dat.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
            const QString dos = registro.section(QLatin1Char('='), 0, 0);
            const JogoTeste* j = PorArquivo(dos + QStringLiteral(".zip"));
            if (!j || registro.section(QLatin1Char('='), 1) != j->titulo || x.dir.read(QStringLiteral("Roms/") + j->arquivo) != j->bytes)
                Erro(QStringLiteral("registered without its file: ") + registro);
        }
        // Nothing was asked for a game nobody queued.
        for (const QString& caminho : s.Caminhos())
            for (const JogoTeste& j : std::as_const(m_jogos))
                if ((caminho == j.caminho || caminho == QStringLiteral("/r") + j.caminho) && !m_pedidos.contains(j.titulo))
                    Erro(QStringLiteral("%1 asked for, never queued").arg(caminho));
    }

    quint32 m_semente;
    std::mt19937 m_rng;
    FetchFixture x;
    // The scripted server answers both as the origin and, when the proxy window points at it, as a
    // proxy.
    R s;
    MenuFalso menu{{}};
    std::unique_ptr<Form1> f;
    QList<JogoTeste> m_jogos;
    QByteArray m_extraNova;
    QByteArray m_extraVelha;
    // Filled by Fila; Conferir accepts finished files and server requests only for these names.
    QSet<QString> m_pedidos; ///< names the download button queued
    QTimer m_usuario;
    QElapsedTimer m_prazo;
    int m_duracao = 0;
    int m_fim = 0;
    // Set once the user starts leaving: boxes get no wait and the answer "Sim", and Agir does
    // nothing.
    bool m_saindo = false;
    QStringList m_log;
    QStringList m_erros;
};

class Intercalacao : public ::testing::TestWithParam<quint32> {};

TEST_P(Intercalacao, NadaSePerdeNemSobra)
{
    const QString falha = Rodada(GetParam()).Rodar();
    EXPECT_TRUE(falha.isEmpty()) << falha.toStdString();
}

// Seeds 1 to 24; the end of Range is excluded.
INSTANTIATE_TEST_SUITE_P(Sementes, Intercalacao, ::testing::Range(quint32(1), quint32(25)));

// scripts/monkey: many more seeds in one run.
TEST(Intercalacao, MuitasSementes)
{
    // Unset or not a number reads as 0, which skips the test.
    const int n = qEnvironmentVariableIntValue("VARTONEX_MONKEY_SEEDS");
    if (n <= 0)
        GTEST_SKIP() << "VARTONEX_MONKEY_SEEDS not set";
    // The first seed is 0 when VARTONEX_MONKEY_FIRST is unset.
    const quint32 primeira = quint32(qEnvironmentVariableIntValue("VARTONEX_MONKEY_FIRST"));
    int falhas = 0;
    for (quint32 i = primeira; i < primeira + quint32(n); ++i) {
        const QString falha = Rodada(i).Rodar();
        if (!falha.isEmpty()) {
            ++falhas;
            // Each failing seed is reported and the run goes on to the next.
            ADD_FAILURE() << falha.toStdString();
        }
    }
    // The summary goes to standard output whether or not any seed failed.
    std::printf("%d seeds from %u, %d failed\n", n, primeira, falhas);
}

} // namespace
