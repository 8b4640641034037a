/*
 * Splits the online test in two: Conectado gathers facts about each interface from
 * QNetworkInterface, and Avaliar decides over them. Avaliar can therefore be tested with lists
 * built by hand.
 */
#include "OnlineState.h"

#include <QNetworkInterface>

bool OnlineState::Avaliar(const QList<Interface>& interfaces)
{
    for (const Interface& i : interfaces)
        if (i.ativa && !i.loopback && i.temEndereco)
            return true;
    return false;
}

bool OnlineState::Conectado()
{
    QList<Interface> lista;
    for (const QNetworkInterface& n : QNetworkInterface::allInterfaces()) {
        const auto flags = n.flags();
        Interface i;
        i.ativa = flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning);
        // Loopback is taken from either the flag or the type, so an interface marked in only one
        // of the two ways is still excluded.
        i.loopback = flags.testFlag(QNetworkInterface::IsLoopBack) || n.type() == QNetworkInterface::Loopback;
        for (const QNetworkAddressEntry& e : n.addressEntries())
            if (!e.ip().isNull() && !e.ip().isLoopback())
                i.temEndereco = true;
        lista.append(i);
    }
    return Avaliar(lista);
}
