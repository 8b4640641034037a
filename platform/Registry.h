#pragma once

#include <QString>

#include <memory>

#include "RegistryView.h"

/// The registry trees that the predefined keys name.
class Registry final {
public:
    static constexpr quint32 HKEY_CURRENT_USER = 0x80000001;
    static constexpr quint32 HKEY_LOCAL_MACHINE = 0x80000002;

    /// The user's hive at its default place and the machine view of this computer.
    Registry();
    Registry(std::shared_ptr<RegistryView> currentUser, std::shared_ptr<RegistryView> localMachine);

    /// The tree of a predefined key, or null for one that this computer does not keep.
    RegistryView* root(quint32 predefinedKey) const;

private:
    std::shared_ptr<RegistryView> m_currentUser;
    std::shared_ptr<RegistryView> m_localMachine;
};
