/*
 * Checks OnlineState::Avaliar, which decides from a list of interfaces whether the machine counts
 * as online. Each Interface takes three flags, which the cases read as up, loopback and
 * has-an-address. One interface that is up, not loopback and addressed is enough.
 */
#include <gtest/gtest.h>

#include "OnlineState.h"

namespace {

using I = OnlineState::Interface;

TEST(OnlineState, AvaliarNeedsAnActiveNonLoopbackInterfaceWithAnAddress)
{
    struct Caso {
        const char* nome;
        QList<I> interfaces;
        bool online;
    } casos[] = {
        {"no interface", {}, false},
        {"loopback only", {I{true, true, true}}, false},
        {"up without an address", {I{true, false, false}}, false},
        {"down with an address", {I{false, false, true}}, false},
        {"up with an address", {I{true, false, true}}, true},
        {"one good among others", {I{true, true, true}, I{false, false, true}, I{true, false, true}}, true},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(OnlineState::Avaliar(c.interfaces), c.online) << c.nome;
}

} // namespace
