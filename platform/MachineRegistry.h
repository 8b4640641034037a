#pragma once

#include <QString>

#include "RegistryView.h"

/// The read-only machine tree. It holds the one value the programs read: the first processor's
/// nominal clock, "~MHz" under "HARDWARE\DESCRIPTION\System\CentralProcessor\0", as a number.
class MachineRegistry final : public RegistryView {
public:
    /// The sources are the kernel's files; tests pass files of their own.
    explicit MachineRegistry(QString cpufreqMaxPath = QStringLiteral("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"),
                             QString cpuinfoPath = QStringLiteral("/proc/cpuinfo"));

    /// The nominal MHz, or 0 when neither source tells it.
    int processorMhz() const;

    bool openKey(const QString& path, quint32 access) const override;
    bool createKey(const QString& path) override;
    std::optional<RegistryValue> queryValue(const QString& path, const QString& name) const override;
    bool setValue(const QString& path, const QString& name, const RegistryValue& value) override;
    bool deleteKey(const QString& path) override;

    static const QString kProcessorKey;

private:
    QString m_cpufreqMaxPath;
    QString m_cpuinfoPath;
};
