/*
 * Presents a registry tree that can only be read and holds just the processor key. openKey accepts
 * that key and its ancestors, and queryValue answers only "~MHz" under it. The clock comes from
 * the cpufreq maximum in kHz first and falls back to the first "cpu MHz" line of cpuinfo. Every
 * write is refused. The two source paths are fixed at construction, so tests can point them at
 * their own files.
 */
#include "MachineRegistry.h"

#include <QFile>

#include <cmath>
#include <utility>

const QString MachineRegistry::kProcessorKey = QStringLiteral("HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0");

MachineRegistry::MachineRegistry(QString cpufreqMaxPath, QString cpuinfoPath)
    : m_cpufreqMaxPath(std::move(cpufreqMaxPath)), m_cpuinfoPath(std::move(cpuinfoPath))
{
}

int MachineRegistry::processorMhz() const
{
    QFile freq(m_cpufreqMaxPath);
    if (freq.open(QIODevice::ReadOnly)) {
        bool ok = false;
        const qint64 khz = freq.readAll().trimmed().toLongLong(&ok);
        if (ok && khz > 0)
            return static_cast<int>((khz + 500) / 1000);
    }
    QFile info(m_cpuinfoPath);
    if (info.open(QIODevice::ReadOnly)) {
        // The first processor's "cpu MHz" line; on some machines it is the current, not the nominal, clock.
        // Read whole: a kernel file reports a length of 0, so atEnd() is true before the first line.
        for (const QByteArray& line : info.readAll().split('\n')) {
            if (!line.startsWith("cpu MHz"))
                continue;
            const qsizetype colon = line.indexOf(':');
            bool ok = false;
            // A line with no colon, or with the colon first, gives 0 and so no answer.
            const double mhz = colon > 0 ? line.mid(colon + 1).trimmed().toDouble(&ok) : 0;
            if (ok && mhz > 0)
                return static_cast<int>(std::lround(mhz));
            // Only the first "cpu MHz" line is tried; a bad value there ends the search rather
            // than reading the next processor's line.
            break;
        }
    }
    return 0;
}

bool MachineRegistry::openKey(const QString& path, quint32) const
{
    // Opening for query-and-set is allowed; writes are what is refused.
    auto p = normalize(path);
    if (!p)
        return false;
    // An empty normalized path opens; a path that normalize rejects does not.
    if (p->isEmpty())
        return true;
    // A prefix matches only at a key boundary, with letter case ignored: "hardware\description"
    // opens, but "HARDWARE\DESC" does not, because the next character of kProcessorKey must be a
    // backslash.
    return kProcessorKey.startsWith(*p, Qt::CaseInsensitive)
        && (p->size() == kProcessorKey.size() || kProcessorKey.at(p->size()) == QLatin1Char('\\'));
}

bool MachineRegistry::createKey(const QString& path)
{
    // Creating is treated as opening, so only the processor key and its ancestors succeed and
    // nothing new is made.
    return openKey(path, 0);
}

std::optional<RegistryValue> MachineRegistry::queryValue(const QString& path, const QString& name) const
{
    auto p = normalize(path);
    if (!p || p->compare(kProcessorKey, Qt::CaseInsensitive) != 0
        || name.compare(QLatin1String("~MHz"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const qint32 mhz = processorMhz();
    if (mhz <= 0)
        return std::nullopt;
    // The four bytes of mhz are copied in the host's byte order.
    return RegistryValue{RegDword, QByteArray(reinterpret_cast<const char*>(&mhz), 4)};
}

bool MachineRegistry::setValue(const QString&, const QString&, const RegistryValue&)
{
    // Every write is refused, keeping the tree read-only.
    return false;
}

bool MachineRegistry::deleteKey(const QString&)
{
    return false;
}
