#pragma once

#include <QList>

/// Whether the machine is online, standing in for the system's connection-state query: online when a
/// network interface other than loopback is up and running and has an address.
class OnlineState final {
public:
    /// What the decision needs of one interface.
    struct Interface {
        bool ativa = false;    ///< up and running
        bool loopback = false;
        bool temEndereco = false;
    };

    /// This machine's answer.
    static bool Conectado();
    /// The decision over a list of interfaces.
    static bool Avaliar(const QList<Interface>& interfaces);
};
