/*
 * Tests MenuLink, the menu's listening side, against MenuLinkClient, which a launched program uses
 * to hide or show the menu and to ask whether names are in its list. MenuLink is built from three
 * callbacks: hide, show and a name predicate. It listens with Escutar and hands the client its
 * address through Argumento, a 'number@number' string that LerArgumento parses and whose first
 * part is this process's id. Because client calls block, each exchange runs on another thread
 * through NoOutroFio while this thread pumps Qt events so the server side can answer.
 */
#include <QCoreApplication>
#include <QSet>

#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "MenuLink.h"
#include "MenuLinkClient.h"

namespace {

// The client blocks while it waits; the menu's side answers from this thread's event loop.
template <typename F>
auto NoOutroFio(F f)
{
    // std::launch::async forces a real thread. Under the default policy the task could run lazily
    // inside get(), where nothing would pump events and the exchange would hang.
    auto futuro = std::async(std::launch::async, f);
    // Polling every millisecond lets queued socket events be delivered on this thread while the
    // other thread waits.
    while (futuro.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
        QCoreApplication::processEvents();
    return futuro.get();
}

TEST(MenuLink, Argumento)
{
    struct Caso {
        const char* texto;
        std::optional<std::pair<qint64, quint32>> esperado;
    };
    const std::pair<qint64, quint32> ok{123, 456};
    // Only a positive id, one '@' and a second part that fits in 32 bits are accepted. Outer
    // blanks are trimmed but blanks around '@' are not, so '12@4294967296' (2^32) and '12 @ 34'
    // both fail.
    for (const Caso& c : {Caso{"123@456", ok}, Caso{" 123@456 ", ok}, Caso{"123@", {}}, Caso{"@456", {}},
                          Caso{"0@5", {}}, Caso{"-1@5", {}}, Caso{"12@4294967296", {}}, Caso{"12@34@56", {}},
                          Caso{"abc", {}}, Caso{"", {}}, Caso{"12 @ 34", {}}})
        EXPECT_EQ(MenuLink::LerArgumento(QString::fromUtf8(c.texto)), c.esperado) << c.texto;

    MenuLink link({});
    const auto proprio = MenuLink::LerArgumento(link.Argumento());
    ASSERT_TRUE(proprio.has_value());
    EXPECT_EQ(proprio->first, QCoreApplication::applicationPid());
}

TEST(MenuLink, OcultaMostraEProcura)
{
    int ocultar = 0, mostrar = 0;
    const QSet<QString> lista{QStringLiteral("Ágata"), QStringLiteral("Zelda")};
    MenuLink link({[&] { ++ocultar; }, [&] { ++mostrar; }, [&](const QString& n) { return lista.contains(n); }});
    ASSERT_TRUE(link.Escutar());
    ASSERT_TRUE(link.Escutar()) << "a second call keeps the same socket";

    const QString argumento = link.Argumento();
    const auto respostas = NoOutroFio([argumento] {
        MenuLinkClient cliente(argumento);
        std::vector<QList<bool>> r;
        r.push_back({cliente.Ocultar()});
        // A batch answers with one flag per name, in order; an empty batch gets an empty list
        // back.
        r.push_back(cliente.Contem(QStringList{"Zelda", "Mario", "Ágata"}));
        r.push_back({cliente.Contem(QStringLiteral("Ágata"))});
        r.push_back(cliente.Contem(QStringList{}));
        r.push_back({cliente.Mostrar()});
        return r;
    });
    EXPECT_EQ(respostas[0], QList<bool>{true});
    EXPECT_EQ(respostas[1], (QList<bool>{true, false, true}));
    EXPECT_EQ(respostas[2], QList<bool>{true});
    EXPECT_TRUE(respostas[3].isEmpty());
    EXPECT_EQ(respostas[4], QList<bool>{true});
    // Each callback ran exactly once, so each request reached the menu once.
    EXPECT_EQ(ocultar, 1);
    EXPECT_EQ(mostrar, 1);
}

TEST(MenuLink, ListaGrandeNumaSoTroca)
{
    QStringList nomes;
    // 32767 names make a request far larger than a single socket read. The predicate marks names
    // ending in 7, so index 7 is true, index 8 false, and index 32757 true.
    for (int i = 0; i < 32767; ++i)
        nomes.append(QStringLiteral("Jogo número %1").arg(i));
    MenuLink link({{}, {}, [](const QString& n) { return n.endsWith(QLatin1Char('7')); }});
    ASSERT_TRUE(link.Escutar());
    const QString argumento = link.Argumento();
    const QList<bool> r = NoOutroFio([&] { return MenuLinkClient(argumento).Contem(nomes); });
    ASSERT_EQ(r.size(), nomes.size());
    EXPECT_TRUE(r[7]);
    EXPECT_FALSE(r[8]);
    EXPECT_TRUE(r[32767 - 1 - 9]);
}

TEST(MenuLinkClient, SemMenuNadaAcontece)
{
    // An empty or malformed argument leaves the client inactive. A well-formed one naming a
    // process with no menu makes it active, yet every call still returns false, and a batch
    // returns one false per name.
    for (const QString& argumento : {QString(), QStringLiteral("lixo"), QStringLiteral("999999@1")}) {
        MenuLinkClient cliente(argumento, 500);
        EXPECT_EQ(cliente.Ativo(), argumento.contains(QLatin1Char('@'))) << argumento.toStdString();
        EXPECT_FALSE(cliente.Ocultar());
        EXPECT_FALSE(cliente.Mostrar());
        EXPECT_FALSE(cliente.Contem(QStringLiteral("Zelda")));
        EXPECT_EQ(cliente.Contem(QStringList{"a", "b"}), (QList<bool>{false, false}));
    }
}

} // namespace
