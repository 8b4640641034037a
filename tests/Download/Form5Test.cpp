/*
 * Tests ListaServidores, which turns the servers file's bytes into lines and back and judges a new
 * address, and the servers window Form5 opened by Form1's Command5. Form5 runs as a modal window,
 * so QuandoAbrir is armed before the click that opens it, and its action runs inside that window's
 * loop. The end-to-end test uses FetchFixture's folder and message boxes with a
 * ServidorRoteirizado that answers scripted paths and records the requests.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

#include <gtest/gtest.h>

#include "Download/Form1.h"
#include "Download/Form5.h"
#include "Download/ListaServidores.h"
#include "FetchFixture.h"
#include "ServidorRoteirizado.h"

namespace {

using fetch::Form1;
using fetch::Form5;
using fetch::ListaServidores;
using R = ServidorRoteirizado;

QString Texto(const char* utf8)
{
    // Decodes UTF-8, so accented literals become the intended QStrings.
    return QString::fromUtf8(utf8);
}

TEST(ListaServidores, LinhasComCRLFOuLF)
{
    const struct {
        QByteArray bytes;
        QStringList linhas;
    } casos[] = {
        {"http://a/l\r\nhttp://b/l\r\n", {"http://a/l", "http://b/l"}},
        {"http://a/l\nhttp://b/l\n", {"http://a/l", "http://b/l"}},
        {"http://a/l\r\n\nhttp://b/l\n", {"http://a/l", "", "http://b/l"}},
        {"http://a/l\nsem fim", {"http://a/l"}},
        {"sem fim", {}},
        {"\r\n", {""}},
        {"http://s\xe3o/l\n", {Texto("http://são/l")}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ListaServidores::Ler(c.bytes), c.linhas) << c.bytes.toStdString();
    // Texto writes each line in Latin-1 followed by CRLF, the reverse of Ler.
    EXPECT_EQ(ListaServidores::Texto({Texto("http://são/l"), "https://b/l@http://r/"}),
              QByteArray("http://s\xe3o/l\r\nhttps://b/l@http://r/\r\n"));
}

TEST(ListaServidores, EnderecoAceitoOuPorQue)
{
    const QStringList existentes{"http://um.example/lista.dat"};
    const struct {
        QString endereco;
        const char* problema; // empty: accepted
    } casos[] = {
        {"http://dois.example/lista.dat", ""},
        {"HTTPS://dois.example:8443/l@http://ref.example/", ""},
        {Texto("http://ação.example/l"), ""},
        {"", "Digite o endereço do servidor de busca."},
        {"ftp://dois.example/l", "O endereço deve começar com http:// ou https://."},
        {"dois.example/l", "O endereço deve começar com http:// ou https://."},
        {"http:///l", "Falta o nome do servidor no endereço."},
        {"http://:80/l", "Falta o nome do servidor no endereço."},
        {"https://", "Falta o nome do servidor no endereço."},
        {"http://dois .example/l", "O endereço não pode ter espaços nem caracteres de controle."},
        {"http://dois.example/l\t", "O endereço não pode ter espaços nem caracteres de controle."},
        {"http://dois.example/l\r\nX: y", "O endereço não pode ter espaços nem caracteres de controle."},
        {Texto("http://dois.example/l\u0081"), "O endereço não pode ter espaços nem caracteres de controle."},
        {Texto("http://δ.example/l"), "O endereço tem letras que a lista de servidores não guarda."},
        {"HTTP://UM.EXAMPLE/LISTA.DAT", "Este servidor já está na lista."},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ListaServidores::Problema(c.endereco, existentes), Texto(c.problema)) << c.endereco.toStdString();
}

/// Runs acao on the servers window as soon as it is open.
void QuandoAbrir(std::function<void(Form5&)> acao)
{
    // Command5's click does not return until the window closes, so this timer checks every 10 ms
    // for a Form5 as the active modal widget. It runs acao once and then frees itself with
    // deleteLater, since it has no parent.
    auto* vigia = new QTimer;
    QObject::connect(vigia, &QTimer::timeout, vigia, [vigia, acao] {
        if (auto* j = qobject_cast<Form5*>(QApplication::activeModalWidget())) {
            vigia->deleteLater();
            acao(*j);
        }
    });
    vigia->start(10);
}

// The servers window adds, refuses, reorders and removes; "Aplicar" writes the file whole and the list
// is asked again from the first server; "Cancelar" changes nothing.
TEST(FetchForm5, EditaGravaEPedeDoPrimeiro)
{
    FetchFixture x;
    R s;
    s.Responder(QStringLiteral("/nova"), R::Http(200, FetchFixture::Lista({FetchFixture::Jogo(QStringLiteral("Bola"), "b")})));
    // A file as any Linux editor writes it: LF line ends. Its one server never answers.
    x.dir.write(QStringLiteral("Lista.dat"), "http://127.0.0.1:" + QByteArray::number(R::PortaFechada()) + "/velha\n");
    Form1 f(x.P);
    ASSERT_TRUE(f.Form_Load());
    ASSERT_EQ(f.List3->count(), 1);
    // Waits for Form1 to give up on that server. The boxes from the failure are then cleared, so
    // later checks see only the servers window's own.
    ASSERT_TRUE(EsperarAte([&] { return f.EstadoAtual() == Form1::Estado::SemLista; }));
    x.caixas.Limpar();
    EXPECT_TRUE(f.Command5->isEnabled());
    EXPECT_EQ(f.Command5->toolTip(), QStringLiteral("Servidores"));

    const QByteArray antes = x.dir.read(QStringLiteral("Lista.dat"));
    QuandoAbrir([&](Form5& j) {
        EXPECT_EQ(j.windowTitle(), QStringLiteral("Servidores de busca"));
        j.Text1->setText(QStringLiteral("http://outra.invalid/l"));
        j.Command1_Click();
        j.Command6_Click();
    });
    f.Command5->click();
    // The file is unchanged byte for byte, LF kept, and no request reaches the scripted server.
    EXPECT_EQ(x.dir.read(QStringLiteral("Lista.dat")), antes) << "cancelled: nothing written";
    EXPECT_EQ(s.Pedidos().size(), 0);

    QuandoAbrir([&](Form5& j) {
        j.Text1->setText(QStringLiteral("ftp://x/l"));
        j.Command1_Click();
        EXPECT_EQ(j.List1->count(), 1) << "refused";
        j.Text1->setText(s.Url(QStringLiteral("/nova")));
        j.Command1_Click();
        // Enter in the field adds the address, and does not apply the list.
        j.Text1->setText(QStringLiteral("http://terceira.invalid/l@http://r/"));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(j.Text1, &enter);
        EXPECT_TRUE(j.isVisible());
        ASSERT_EQ(j.List1->count(), 3);
        // The new server first; the third goes up and down again, then is removed.
        j.List1->setCurrentRow(1);
        j.Command3_Click();
        j.List1->setCurrentRow(2);
        j.Command3_Click();
        j.Command4_Click();
        EXPECT_EQ(j.List1->currentRow(), 2);
        j.Command2_Click();
        j.Command5_Click();
    });
    f.Command5->click();
    // The refused ftp address shows exactly one box, with this text.
    EXPECT_EQ(x.caixas.Textos(), QStringList{Texto("O endereço deve começar com http:// ou https://.")});
    EXPECT_EQ(x.dir.read(QStringLiteral("Lista.dat")),
              (s.Url(QStringLiteral("/nova")) + QStringLiteral("\r\n")).toLatin1() + antes.trimmed() + "\r\n");
    ASSERT_TRUE(EsperarAte([&] { return f.ListaPronta; }));
    // Only /nova is asked, and it answers, so its one game "Bola" is listed.
    EXPECT_EQ(s.Caminhos(), QStringList{"/nova"});
    EXPECT_EQ(Linhas(f.List1), QStringList{QStringLiteral("Bola")});
    EXPECT_EQ(f.List3->count(), 2);
}

} // namespace
