/*
 * Maps the two predefined key numbers to shared registry views: by default a user hive file whose
 * headers name HKEY_CURRENT_USER plus a machine view, or any two views passed in.
 */
#include "Registry.h"

#include <utility>

#include "MachineRegistry.h"
#include "RegistryHive.h"

Registry::Registry()
    : Registry(std::make_shared<RegistryHive>(RegistryHive::defaultPath(), QStringLiteral("HKEY_CURRENT_USER")),
               std::make_shared<MachineRegistry>())
{
}

Registry::Registry(std::shared_ptr<RegistryView> currentUser, std::shared_ptr<RegistryView> localMachine)
    : m_currentUser(std::move(currentUser)), m_localMachine(std::move(localMachine))
{
}

RegistryView* Registry::root(quint32 predefinedKey) const
{
    switch (predefinedKey) {
    case HKEY_CURRENT_USER:
        return m_currentUser.get();
    case HKEY_LOCAL_MACHINE:
        return m_localMachine.get();
    // Any other predefined key yields null, so callers must check the result before use.
    default:
        return nullptr;
    }
}
