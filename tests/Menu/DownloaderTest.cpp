#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "Form1.h"
#include "MenuFixture.h"
#include "MenuLink.h"
#include "ProcessRunner.h"

namespace {

using menu::Form1;

QStringList Log(const MenuFixture& m)
{
    return QString::fromUtf8(m.dir.read(QStringLiteral("vartofetch.log"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList Linhas(const QListWidget* l)
{
    QStringList t;
    for (int i = 0; i < l->count(); ++i)
        t.append(l->item(i)->text());
    return t;
}

struct Caso {
    const char* modo; // how the stand-in downloader ends
    bool mostrou;
};

void PrintTo(const Caso& c, std::ostream* os)
{
    *os << c.modo;
}

class Downloader : public ::testing::TestWithParam<Caso> {};

TEST_P(Downloader, EsconderBaixarEVoltar)
{
    MenuFixture m;
    m.Configurar();
    m.Dat(QStringLiteral("|AGATA=Ágata||ZELDA=Zelda|"));
    m.Rom(QStringLiteral("agata.zip"));
    m.Rom(QStringLiteral("zelda.zip"));
    m.Gravar(QStringLiteral("LRom"), QStringLiteral("Zelda"));
    m.Fixture(QStringLiteral(FAKE_VARTOFETCH), QStringLiteral("vartofetch"));
    qputenv("VARTONEX_FAKE_FETCH", GetParam().modo);

    Form1 f(m.P);
    ASSERT_TRUE(f.Form_Load());
    f.show();
    f.Command3_Click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("..."));
    EXPECT_EQ(f.ListIndex(), -1);
    EXPECT_EQ(f.Command3->isEnabled() || f.Command1->isEnabled() || f.Check1->isEnabled(), false)
        << "every command stays off while the downloader runs";
    EXPECT_TRUE(f.Timer1->isActive());

    // The menu reappears (shown by the downloader or by itself) and reloads.
    ASSERT_TRUE(EsperarAte([&] { return f.isVisible() && !f.Timer1->isActive(); }));
    qunsetenv("VARTONEX_FAKE_FETCH");
    EXPECT_TRUE(EsperarAte([&] { return !ProcessRunner::EmExecucao(f.Downloader()); }));

    const QStringList log = Log(m);
    ASSERT_TRUE(log.contains(QStringLiteral("fim"))) << log.join('|').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("pasta=") + m.dir.path().chopped(1)));
    const QStringList args = log.filter(QRegularExpression(QStringLiteral("^arg=")));
    ASSERT_EQ(args.size(), 1) << "one argument: the two numbers joined by @";
    const auto numeros = MenuLink::LerArgumento(args.first().mid(4));
    ASSERT_TRUE(numeros.has_value());
    EXPECT_EQ(numeros->first, QCoreApplication::applicationPid());
    EXPECT_TRUE(log.contains(QStringLiteral("ocultar=1")));
    EXPECT_TRUE(log.contains(QStringLiteral("contem=100"))) << "ÁGATA yes, Agata no, the new game not yet";
    EXPECT_EQ(log.contains(QStringLiteral("mostrar=1")), GetParam().mostrou);

    EXPECT_EQ(Linhas(f.List1), (QStringList{"Ágata", "Jogo Novo", "Zelda"}));
    EXPECT_EQ(f.List1->currentItem() ? f.List1->currentItem()->text() : QString(), QStringLiteral("Zelda"));
    EXPECT_TRUE(f.Command1->isEnabled());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Vartonex 2.03"));
}

INSTANTIATE_TEST_SUITE_P(Casos, Downloader, ::testing::Values(Caso{"mostrar", true}, Caso{"morrer", false}),
                         [](const auto& info) { return std::string(info.param.modo); });

TEST(DownloaderAusente, SoAMensagem)
{
    MenuFixture m;
    m.Configurar();
    m.Rom(QStringLiteral("a.zip"));
    Form1 f(m.P);
    ASSERT_TRUE(f.Form_Load());
    f.show();
    f.SelecionarLinha(0);
    f.Command3_Click();
    ASSERT_EQ(m.caixas.Caixas().size(), 1);
    EXPECT_EQ(m.caixas.Caixas().first().texto, QStringLiteral("O programa de download não foi encontrado."));
    EXPECT_EQ(m.caixas.Caixas().first().icone, MessageBoxes::Icone::Critico);
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.Command1->isEnabled());
    EXPECT_FALSE(f.Timer1->isActive());
}

} // namespace
