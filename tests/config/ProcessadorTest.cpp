/*
 * Tests two processor helpers: reading the clock in MHz from the machine view, and the memory
 * ladder that turns a byte count into megabytes and then into an option number.
 */
#include <gtest/gtest.h>

#include <memory>

#include "MachineRegistry.h"
#include "RegistryHive.h"
#include "TempDir.h"
#include "cls_REG.h"
#include "config/mod_Processador.h"

TEST(Processador, LerFrequenciaReadsTheMachineView)
{
    // 733000 in cpufreq gives 733; with no cpufreq file, cpuinfo's 119.4 gives 119, and cpuinfo
    // with no MHz line gives 0.
    const struct {
        QByteArray cpufreq; // empty: no such file
        QByteArray cpuinfo;
        int mhz;
    } casos[] = {{"733000\n", "", 733}, {"", "cpu MHz\t\t: 119.4\n", 119}, {"", "processor\t: 0\n", 0}};
    for (const auto& c : casos) {
        // Each case gets its own folder, so no file carries over from the case before.
        TempDir dir;
        auto maquina = std::make_shared<MachineRegistry>(
            c.cpufreq.isEmpty() ? dir.file("ausente") : dir.write("max", c.cpufreq), dir.write("cpuinfo", c.cpuinfo));
        cls_REG reg(Registry(std::make_shared<RegistryHive>(dir.file("user.reg"), "HKEY_CURRENT_USER"), maquina));
        EXPECT_EQ(LerFrequencia(reg), c.mhz) << c.mhz;
    }
}

TEST(Processador, MemoryLadder)
{
    constexpr quint64 kMb = 1048576;
    // Megabytes round to the nearest whole: 14.5 MB gives 14 but 15.5 MB gives 16, and one byte
    // past 14.5 MB gives 15.
    const struct {
        quint64 bytes;
        qint64 mb;
        int opcao;
    } casos[] = {
        {14 * kMb, 14, 1}, {14 * kMb + kMb / 2, 14, 1}, {14 * kMb + kMb / 2 + 1, 15, 1}, {15 * kMb + kMb / 2, 16, 1},
        {46 * kMb, 46, 1}, {47 * kMb, 47, 2}, {62 * kMb, 62, 2}, {63 * kMb, 63, 3}, {88 * kMb, 88, 3},
        {89 * kMb, 89, 4}, {126 * kMb, 126, 4}, {127 * kMb, 127, 5}, {254 * kMb, 254, 5}, {255 * kMb, 255, 6},
        {310 * kMb, 310, 6}, {311 * kMb, 311, 7}, {398 * kMb, 398, 7}, {399 * kMb, 399, 8}, {466 * kMb, 466, 8},
        {467 * kMb, 467, 9}, {510 * kMb, 510, 9}, {511 * kMb, 511, 0}, {3072 * kMb, 3072, 0},
        {64ull * 1024 * kMb, 65536, 0}, // past 4 GB nothing wraps round
    };
    for (const auto& c : casos) {
        EXPECT_EQ(MegabytesDeMemoria(c.bytes), c.mb) << c.bytes;
        // Option 1 covers everything below 47 MB; options 2 to 9 start at 47, 63, 89, 127, 255,
        // 311, 399 and 467 MB; 511 MB or more gives 0.
        EXPECT_EQ(OpcaoPorMemoria(c.mb), c.opcao) << c.mb;
    }
}
