/*
 * Tests cls_REG's get, set and delete on HKEY_CURRENT_USER, whose data the tests expect in
 * .config/vartonex/user.reg under the TempDir, and check each result independently through a
 * RegistryHive opened on that file. Every test makes its own TempDir so no value survives between
 * them. They cover key creation, keeping a value's stored type on overwrite, missing data, long
 * texts, key deletion and a machine value read from a file.
 */
#include <gtest/gtest.h>

#include "MachineRegistry.h"
#include "RegistryHive.h"
#include "TempDir.h"
#include "cls_REG.h"

namespace {
// Backslash-separated path; the tests show a leading backslash and any case of the value name
// reach the same key.
const QString kKey = QStringLiteral("Software\\Roms\\Vartonex");
constexpr quint32 HKCU = cls_REG::HKEY_CURRENT_USER;

RegistryHive hiveOf(const TempDir& dir)
{
    return RegistryHive(dir.file(".config/vartonex/user.reg"), QStringLiteral("HKEY_CURRENT_USER"));
}
} // namespace

TEST(Reg, FreshProfileCreatesTheKeyPathAndText)
{
    TempDir dir;
    cls_REG reg;
    ASSERT_TRUE(reg.SetValue(HKCU, kKey, "RomDir", "\\Roms\\"));
    RegistryHive hive = hiveOf(dir);
    // A single SetValue on a fresh profile has to create every intermediate key, not only the last
    // one.
    for (const char* level : {"Software", "Software\\Roms", "Software\\Roms\\Vartonex"})
        EXPECT_TRUE(hive.openKey(level, 3)) << level;
    EXPECT_EQ(hive.queryValue(kKey, "RomDir")->type, quint32(RegSz));
    EXPECT_EQ(reg.GetValue(HKCU, kKey, "RomDir"), QVariant("\\Roms\\"));
    EXPECT_EQ(reg.GetValue(HKCU, "\\" + kKey, "romdir"), QVariant("\\Roms\\")) << "leading \\ and any case";
    EXPECT_TRUE(reg.SetValue(HKCU, "\\" + kKey, "RomDir", "\\Jogos\\"));
    // Texto sees the value rewritten through the path with a leading backslash, so both spellings
    // address the same key.
    EXPECT_EQ(reg.Texto("RomDir"), "\\Jogos\\");
}

TEST(Reg, ValueKeepsItsStoredType)
{
    struct Case {
        const char* name;
        std::optional<RegistryValue> antes;
        QVariant escrito;
        bool ok;
        RegistryValue depois;
        QVariant lido;
    };
    const qint32 um = 1;
    // The 4-byte data a DWORD holding 1 has, in the host's byte order.
    const QByteArray dwordUm(reinterpret_cast<const char*>(&um), 4);
    // Without a prior value any write becomes text; over a DWORD numbers and digit text are
    // converted while words are refused and leave the old data; text is stored one byte per
    // character; binary keeps a number up to a byte as its digit plus a NUL, so 7 reads back as
    // 0x37, the code of '7'; other types are refused.
    const Case cases[] = {
        {"number where nothing exists is text", std::nullopt, 1, true, {RegSz, "1"}, QVariant("1")},
        {"number over a dword stays a dword", RegistryValue{RegDword, QByteArray(4, '\0')}, 1, true, {RegDword, dwordUm}, 1},
        {"text digits over a dword", RegistryValue{RegDword, QByteArray(4, '\0')}, "1", true, {RegDword, dwordUm}, 1},
        {"words cannot become a dword", RegistryValue{RegDword, QByteArray(4, '\0')}, "abc", false, {RegDword, QByteArray(4, '\0')}, 0},
        {"text over text", RegistryValue{RegSz, "old"}, QString::fromUtf8("São Paulo"), true, {RegSz, "S\xe3o Paulo"}, QString::fromUtf8("São Paulo")},
        {"binary keeps the byte as text", RegistryValue{RegBinary, "\x01"}, 7, true, {RegBinary, QByteArray("7\0", 2)}, 0x37},
        {"binary refuses more than a byte", RegistryValue{RegBinary, "\x01"}, 300, false, {RegBinary, "\x01"}, 1},
        {"other types are left alone", RegistryValue{7, "a\0"}, "x", false, {7, "a\0"}, QVariant()},
    };
    for (const auto& c : cases) {
        TempDir dir;
        RegistryHive hive = hiveOf(dir);
        ASSERT_TRUE(hive.createKey(kKey));
        // Cases without a prior value still start from an existing, empty key.
        if (c.antes) {
            ASSERT_TRUE(hive.setValue(kKey, "v", *c.antes));
        }
        cls_REG reg;
        EXPECT_EQ(reg.SetValue(HKCU, kKey, "v", c.escrito), c.ok) << c.name;
        auto stored = hive.queryValue(kKey, "v");
        ASSERT_TRUE(stored.has_value()) << c.name;
        EXPECT_EQ(stored->type, c.depois.type) << c.name;
        EXPECT_EQ(stored->data, c.depois.data) << c.name;
        EXPECT_EQ(reg.GetValue(HKCU, kKey, "v"), c.lido) << c.name;
    }
}

TEST(Reg, MissingThingsReadAsNothing)
{
    TempDir dir;
    cls_REG reg;
    EXPECT_FALSE(reg.GetValue(HKCU, kKey, "RomDir").isValid()) << "missing key";
    reg.SetValue(HKCU, kKey, "Outro", "x");
    EXPECT_FALSE(reg.GetValue(HKCU, kKey, "RomDir").isValid()) << "missing value";
    EXPECT_EQ(reg.Texto("RomDir"), QString());
    // A failed read gives an invalid QVariant, never an empty string, and any computer name makes
    // both reads and writes fail.
    EXPECT_FALSE(reg.GetValue(0x80000003, kKey, "Outro").isValid()) << "a tree this computer lacks";
    EXPECT_FALSE(reg.SetValue(HKCU, kKey, "x", "1", "OUTRO-PC")) << "other computers are not reached";
    EXPECT_FALSE(reg.GetValue(HKCU, kKey, "Outro", "OUTRO-PC").isValid());
}

TEST(Reg, LongTextsReadBackWhole)
{
    TempDir dir;
    cls_REG reg;
    // 300 characters of "ção" plus "\fim"; rewriting with one more character checks that a longer
    // value replaces the stored one whole.
    const QString longo = QString::fromUtf8("ção").repeated(100) + QStringLiteral("\\fim");
    ASSERT_TRUE(reg.SetValue(HKCU, kKey, "Longo", longo));
    EXPECT_EQ(reg.GetValue(HKCU, kKey, "Longo").toString(), longo);
    ASSERT_TRUE(reg.SetValue(HKCU, kKey, "Longo", longo + "!"));
    EXPECT_EQ(reg.GetValue(HKCU, kKey, "Longo").toString(), longo + "!");
}

TEST(Reg, DeletKey)
{
    TempDir dir;
    cls_REG reg;
    EXPECT_FALSE(reg.DeletKey(HKCU, QString())) << "empty name";
    EXPECT_FALSE(reg.DeletKey(HKCU, kKey)) << "missing key";
    reg.SetValue(HKCU, kKey, "v", "1");
    // DeletKey reports success for a key that still has sub-keys, yet the key stays; only the leaf
    // at kKey is removed by the next call, its parent untouched.
    EXPECT_TRUE(reg.DeletKey(HKCU, "Software\\Roms")) << "issued, though a key with sub-keys stays";
    EXPECT_TRUE(hiveOf(dir).openKey("Software\\Roms", 3));
    EXPECT_TRUE(reg.DeletKey(HKCU, kKey));
    EXPECT_FALSE(hiveOf(dir).openKey(kKey, 3));
    EXPECT_TRUE(hiveOf(dir).openKey("Software\\Roms", 3));
}

TEST(Reg, MachineClockReadsAsNumberAndCannotBeWritten)
{
    TempDir dir;
    const QString freq = dir.write("max", "450000\n");
    cls_REG reg(Registry(std::make_shared<RegistryHive>(RegistryHive::defaultPath(), "HKEY_CURRENT_USER"),
                         std::make_shared<MachineRegistry>(freq, dir.file("none"))));
    const QString cpu = QStringLiteral("HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0\\");
    // The file holds 450000 and ~MHz reads as the int 450, so the value is that number divided by
    // 1000.
    const QVariant mhz = reg.GetValue(cls_REG::HKEY_LOCAL_MACHINE, cpu, "~MHz");
    EXPECT_EQ(mhz.typeId(), QMetaType::Int);
    EXPECT_EQ(mhz.toInt(), 450);
    // The machine tree is read-only: the write fails and the value stays 450.
    EXPECT_FALSE(reg.SetValue(cls_REG::HKEY_LOCAL_MACHINE, cpu, "~MHz", 9999));
    EXPECT_EQ(reg.GetValue(cls_REG::HKEY_LOCAL_MACHINE, cpu, "~MHz").toInt(), 450);
}
