/*
 * Checks MachineRegistry, a read-only registry view that reports the processor clock. Its
 * constructor takes the path of a cpufreq maximum-frequency file and of a cpuinfo file, so each
 * case writes both into a temporary folder. The test then compares processorMhz and the "~mhz"
 * value under kProcessorKey. The other tests check which keys open, that writes are refused, and
 * that the real /proc/cpuinfo can be read.
 */
#include <QFile>

#include <gtest/gtest.h>

#include "MachineRegistry.h"
#include "TempDir.h"

TEST(MachineRegistry, ProcessorClockSources)
{
    struct Case {
        const char* name;
        QByteArray maxFreq; // empty: file missing
        QByteArray cpuinfo;
        int mhz;
    };
    // The cpufreq file holds kHz and takes precedence over cpuinfo when present. Results are
    // rounded to the nearest MHz: 1999600 kHz gives 2000, and 233.866 MHz gives 234. Unreadable
    // text in both files gives 0.
    const Case cases[] = {
        {"nominal from cpufreq", "2400000\n", "cpu MHz\t\t: 800.000\n", 2400},
        {"cpufreq rounds", "1999600\n", "", 2000},
        {"cpuinfo when cpufreq is missing", "", "processor\t: 0\ncpu MHz\t\t: 233.866\n", 234},
        {"nothing known", "", "processor\t: 0\n", 0},
        {"garbage", "fast", "cpu MHz : many\n", 0},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const QString freq = c.maxFreq.isEmpty() ? dir.file("none") : dir.write("max", c.maxFreq);
        MachineRegistry machine(freq, dir.write("cpuinfo", c.cpuinfo));
        EXPECT_EQ(machine.processorMhz(), c.mhz) << c.name;
        auto v = machine.queryValue(MachineRegistry::kProcessorKey + "\\", "~mhz");
        // A clock of 0 means the value is absent altogether, not a DWORD holding zero.
        EXPECT_EQ(v.has_value(), c.mhz > 0) << c.name;
        if (v) {
            EXPECT_EQ(v->type, quint32(RegDword));
            EXPECT_EQ(v->data.size(), 4);
        }
    }
}

TEST(MachineRegistry, ReadOnlyButOpenableForQueryAndSet)
{
    MachineRegistry machine;
    EXPECT_TRUE(machine.openKey("HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0\\", 3));
    EXPECT_TRUE(machine.openKey("hardware\\description", 3));
    // Key prefixes have to match whole names, so 'Sys' does not open 'System', although case is
    // ignored.
    EXPECT_FALSE(machine.openKey("HARDWARE\\DESCRIPTION\\Sys", 3));
    EXPECT_FALSE(machine.openKey("SOFTWARE", 3));
    EXPECT_FALSE(machine.setValue(MachineRegistry::kProcessorKey, "~MHz", {RegDword, QByteArray(4, '\0')}));
    EXPECT_FALSE(machine.deleteKey(MachineRegistry::kProcessorKey));
}

TEST(MachineRegistry, ReadsTheKernelsProcessorFile)
{
    // /proc files report a length of 0 yet have lines to read.
    QFile info("/proc/cpuinfo");
    if (!info.open(QIODevice::ReadOnly) || !info.readAll().contains("cpu MHz"))
        GTEST_SKIP() << "this kernel shows no clock in /proc/cpuinfo";
    TempDir dir;
    EXPECT_GT(MachineRegistry(dir.file("none"), "/proc/cpuinfo").processorMhz(), 0);
}
