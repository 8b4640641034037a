/*
 * Tests the proxy settings dialog Form3 and the port check fetch::PortaNumerica, with a settings
 * store in a temporary folder and the downloader's translation. Form3 fills its box and fields
 * from the stored "Proxy", "ProxyS" and "ProxyP" when built. The labels and fields are enabled
 * only while the box is checked. On Command1 it checks the port and then the server before writing
 * all three values, but only when the proxy is on. Command2 and Esc close without writing. Field
 * backgrounds switch between the palette's Base and Button colors to show whether a field is in
 * use.
 */
#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <functional>

#include "Ansi.h"
#include "Download/Form3.h"
#include "TempDir.h"
#include "cls_REG.h"
#include "mod_Traducao.h"

namespace {

using fetch::Form3;

// Settings in a temporary folder and the downloader's translation.
struct Proxy {
    TempDir dir;
    cls_REG reg;
    mod_Traducao traducao{mod_Traducao::Programa::Downloader};

    // Writes under the names Form3 reads, so a test sets what the dialog finds when it opens.
    void Gravar(const QString& proxy, const QString& servidor, const QString& porta)
    {
        reg.Gravar(QStringLiteral("Proxy"), proxy);
        reg.Gravar(QStringLiteral("ProxyS"), servidor);
        reg.Gravar(QStringLiteral("ProxyP"), porta);
    }
    /// "Proxy", "ProxyS" and "ProxyP" as stored; a missing value reads "<none>".
    QStringList Gravados()
    {
        QStringList v;
        for (const char* nome : {"Proxy", "ProxyS", "ProxyP"}) {
            // An invalid QVariant means the name was never written, which lets the tests tell "not
            // stored" apart from an empty text.
            const QVariant valor = reg.GetValue(cls_REG::HKEY_CURRENT_USER, cls_REG::kChave, QLatin1String(nome));
            v.append(valor.isValid() ? valor.toString() : QStringLiteral("<none>"));
        }
        return v;
    }
};

QColor Fundo(const QLineEdit* campo)
{
    // Reads the field's own palette, which Form3 changes to show whether the field is in use.
    return campo->palette().color(QPalette::Base);
}

QColor DoSistema(QPalette::ColorRole papel)
{
    // The Active group of the application palette is what the expected colors are taken from.
    return QApplication::palette().color(QPalette::Active, papel);
}

// Which of Label1, Text1, Label2, Text2 are enabled.
QString Ativos(const Form3& f)
{
    QString s;
    // Gives, for example, "1111" when all four are enabled and "0000" when none are, so one
    // comparison covers them all.
    for (const QWidget* w : {static_cast<const QWidget*>(f.Label1), static_cast<const QWidget*>(f.Text1),
                             static_cast<const QWidget*>(f.Label2), static_cast<const QWidget*>(f.Text2)})
        s += w->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

void Tecla(QWidget* alvo, int tecla)
{
    // Sends only the press, synchronously.
    QKeyEvent aperta(QEvent::KeyPress, tecla, Qt::NoModifier);
    QApplication::sendEvent(alvo, &aperta);
}

TEST(Form3, PortaNumerica)
{
    // Surrounding blanks and leading zeros pass. A sign, a decimal or thousands mark, an exponent,
    // a hex prefix, an inner space or a digit outside 0 to 9 fails, and so does an empty or blank
    // text.
    const QList<std::pair<QString, bool>> casos{
        {"8080", true},   {"0", true},      {" 3128 ", true}, {"\t80\t", true}, {"000443", true},
        {"", false},      {"   ", false},   {"80a", false},   {"abc", false},   {"8 0", false},
        {"+80", false},   {"-80", false},   {"80.0", false},  {"80,0", false},  {"1e3", false},
        {"&H50", false},  {"\u0663", false}, // an Arabic-Indic digit
        {"99999999999999999999", true}, // the text is stored as typed; no conversion to overflow
    };
    for (const auto& [texto, numero] : casos)
        EXPECT_EQ(fetch::PortaNumerica(texto), numero) << texto.toStdString();
}

TEST(Form3, SemConfiguracaoAbreDesativado)
{
    Proxy p;
    Form3 f(p.reg, p.traducao);
    EXPECT_FALSE(f.Check1->isChecked());
    EXPECT_TRUE(f.Text1->text().isEmpty());
    EXPECT_TRUE(f.Text2->text().isEmpty());
    EXPECT_EQ(Ativos(f), QStringLiteral("0000"));
    EXPECT_EQ(Fundo(f.Text1), DoSistema(QPalette::Button));
    EXPECT_EQ(Fundo(f.Text2), DoSistema(QPalette::Button));
    // Makes sure Button and Base differ here, or the background checks could not tell a field in
    // use from one that is not.
    EXPECT_NE(DoSistema(QPalette::Button), DoSistema(QPalette::Base));
}

TEST(Form3, CaixaLigaEDesligaOsCampos)
{
    Proxy p;
    Form3 f(p.reg, p.traducao);
    f.show();
    // Clicking the box enables all four widgets and gives the fields the Base background.
    f.Check1->click();
    EXPECT_EQ(Ativos(f), QStringLiteral("1111"));
    EXPECT_EQ(Fundo(f.Text1), DoSistema(QPalette::Base));
    EXPECT_EQ(Fundo(f.Text2), DoSistema(QPalette::Base));
    f.Text1->setText(QStringLiteral("proxy.escola"));
    f.Text2->setText(QStringLiteral("3128"));
    // Unchecking disables them again and keeps the typed texts.
    f.Check1->click();
    EXPECT_EQ(Ativos(f), QStringLiteral("0000"));
    EXPECT_EQ(Fundo(f.Text1), DoSistema(QPalette::Button));
    EXPECT_EQ(f.Text1->text(), QStringLiteral("proxy.escola"));
    EXPECT_EQ(f.Text2->text(), QStringLiteral("3128"));
}

TEST(Form3, LeOQueEstaGravado)
{
    // The box is checked when the stored value begins with "1".
    const QList<std::pair<QString, bool>> casos{{"1", true},  {"10", true}, {"1 ", true}, {"0", false},
                                                {"", false},  {" 1", false}, {"sim", false}};
    for (const auto& [proxy, marcado] : casos) {
        Proxy p;
        p.Gravar(proxy, QStringLiteral("proxy.escola"), QStringLiteral(" 3128"));
        Form3 f(p.reg, p.traducao);
        EXPECT_EQ(f.Check1->isChecked(), marcado) << proxy.toStdString();
        EXPECT_EQ(Ativos(f), marcado ? QStringLiteral("1111") : QStringLiteral("0000")) << proxy.toStdString();
        EXPECT_EQ(f.Text1->text(), QStringLiteral("proxy.escola"));
        // The port keeps its leading space, because the fields show the stored texts as they are.
        EXPECT_EQ(f.Text2->text(), QStringLiteral(" 3128"));
    }
}

TEST(Form3, AplicarConfereSoComProxyLigado)
{
    struct Caso {
        bool ligado;
        QString servidor;
        QString porta;
        const char* foco; ///< the field that takes the focus, or nullptr when the values are stored
    };
    // When the port and the server both fail, the focus goes to the port. A server of one space is
    // accepted. With the box off, even "abc" is written unchecked.
    const QList<Caso> casos{
        {true, "proxy.escola", "abc", "Text2"},
        {true, "proxy.escola", "", "Text2"},
        {true, "proxy.escola", "80.5", "Text2"},
        {true, "", "3128", "Text1"},
        {true, "", "abc", "Text2"}, // the port is tested first
        {true, "proxy.escola", " 3128 ", nullptr},
        {true, " ", "8080", nullptr},
        {false, "", "abc", nullptr},
        {false, "proxy.escola", "", nullptr},
    };
    for (const Caso& c : casos) {
        const std::string nome = c.servidor.toStdString() + "|" + c.porta.toStdString();
        Proxy p;
        Form3 f(p.reg, p.traducao);
        f.show();
        // The window is made active so that the focus Form3 sets shows in focusWidget.
        QApplication::setActiveWindow(&f);
        f.Check1->setChecked(c.ligado);
        f.Text1->setText(c.servidor);
        f.Text2->setText(c.porta);
        // Focus starts on Check1, so focus on Text1 or Text2 afterwards can only come from
        // Command1's check.
        f.Check1->setFocus();
        f.Command1->click();
        if (c.foco) {
            EXPECT_TRUE(f.isVisible()) << nome;
            ASSERT_NE(f.focusWidget(), nullptr) << nome;
            EXPECT_EQ(f.focusWidget()->objectName(), QLatin1String(c.foco)) << nome;
            EXPECT_EQ(p.Gravados(), QStringList({"<none>", "<none>", "<none>"})) << nome;
        } else {
            EXPECT_FALSE(f.isVisible()) << nome;
            EXPECT_EQ(f.result(), QDialog::Accepted) << nome;
            // The values are stored as typed: " 3128 " keeps its spaces, and the box is written as
            // "1" or "0".
            EXPECT_EQ(p.Gravados(), QStringList({c.ligado ? "1" : "0", c.servidor, c.porta})) << nome;
        }
    }
}

TEST(Form3, CancelarNaoGravaEnterAplica)
{
    struct Caso {
        const char* como;
        std::function<void(Form3&)> acao;
        QStringList gravados;
    };
    const QList<Caso> casos{
        {"Command2", [](Form3& f) { f.Command2->click(); }, {"0", "antigo", "80"}},
        {"Esc", [](Form3& f) { Tecla(f.Text2, Qt::Key_Escape); }, {"0", "antigo", "80"}},
        {"Enter", [](Form3& f) { Tecla(f.Text2, Qt::Key_Return); }, {"1", "novo", "3128"}},
    };
    for (const Caso& c : casos) {
        Proxy p;
        // The stored values differ from those typed next, so the test can tell a write from no
        // write.
        p.Gravar(QStringLiteral("0"), QStringLiteral("antigo"), QStringLiteral("80"));
        Form3 f(p.reg, p.traducao);
        f.show();
        f.Check1->setChecked(true);
        f.Text1->setText(QStringLiteral("novo"));
        f.Text2->setText(QStringLiteral("3128"));
        c.acao(f);
        EXPECT_FALSE(f.isVisible()) << c.como;
        EXPECT_EQ(p.Gravados(), c.gravados) << c.como;
    }
}

TEST(Form3, Traducao)
{
    Proxy p;
    p.dir.write(QStringLiteral("language.ini"),
                Ansi::Codificar(QStringLiteral("[VARTONEXDOWNLOADER]\r\nConfigurações proxy=Proxy settings\r\n"
                                               "Ativar proxy=Use a proxy\r\nEndereço :=Address:\r\nporta :=|port: |\r\n"
                                               "Aplicar=Apply\r\nCancelar=Cancel\r\n")));
    p.traducao.DefinirPasta(p.dir.path());
    Form3 f(p.reg, p.traducao);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Proxy settings"));
    EXPECT_EQ(f.Check1->text(), QStringLiteral("Use a proxy"));
    EXPECT_EQ(f.Label1->text(), QStringLiteral("Address:"));
    EXPECT_EQ(f.Label2->text(), QStringLiteral("port: "));
    EXPECT_EQ(f.Command1->toolTip(), QStringLiteral("Apply"));
    EXPECT_EQ(f.Command2->toolTip(), QStringLiteral("Cancel"));
    // A screen reader names each picture button by its tooltip.
    EXPECT_EQ(f.Command1->accessibleName(), QStringLiteral("Apply"));
    EXPECT_EQ(f.Command2->accessibleName(), QStringLiteral("Cancel"));
}

} // namespace
