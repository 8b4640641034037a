#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include "RegistryHive.h"
#include "TempDir.h"

namespace {
const QString kRoot = QStringLiteral("HKEY_CURRENT_USER");
const QString kKey = QStringLiteral("Software\\Roms\\Vartonex");

QByteArray dword(qint32 n)
{
    return QByteArray(reinterpret_cast<const char*>(&n), 4);
}
} // namespace

TEST(RegistryHive, ValuesSurviveTheFileFormat)
{
    struct Case {
        const char* name;
        RegistryValue value;
    };
    const Case cases[] = {
        {"plain", {RegSz, "\\Roms\\"}},
        {"quotes", {RegSz, "say \"hi\" \\\\ twice"}},
        {"latin1 bytes", {RegSz, "Ol\xe1 S\xe3o Jo\xe3o \x80"}},
        {"line breaks", {RegSz, "a\r\nb\tc"}},
        {"empty", {RegSz, ""}},
        {"negative dword", {RegDword, dword(-5)}},
        {"binary", {RegBinary, QByteArray("\x00\xff\x10", 3)}},
        {"other type", {7, QByteArray("a\0b\0\0", 5)}},
    };
    TempDir dir;
    RegistryHive hive(dir.file("user.reg"), kRoot);
    ASSERT_TRUE(hive.createKey(kKey));
    for (const auto& c : cases)
        ASSERT_TRUE(hive.setValue(kKey, QString::fromLatin1(c.name), c.value)) << c.name;
    RegistryHive again(dir.file("user.reg"), kRoot);
    for (const auto& c : cases) {
        auto v = again.queryValue(kKey, QString::fromLatin1(c.name).toUpper());
        ASSERT_TRUE(v.has_value()) << c.name;
        EXPECT_EQ(v->type, c.value.type) << c.name;
        EXPECT_EQ(v->data, c.value.data) << c.name;
    }
}

TEST(RegistryHive, KeysFollowRegistryRules)
{
    TempDir dir;
    RegistryHive hive(dir.file("user.reg"), kRoot);
    EXPECT_FALSE(hive.openKey(kKey, 3));
    EXPECT_FALSE(hive.setValue(kKey, "x", {RegSz, "1"})) << "a value needs its key";
    ASSERT_TRUE(hive.createKey(kKey));
    EXPECT_TRUE(hive.openKey("software\\ROMS", 3)) << "parents are made and names ignore case";
    EXPECT_TRUE(hive.openKey(kKey + "\\", 3));
    EXPECT_FALSE(hive.openKey("\\" + kKey, 3)) << "a key name cannot start with a separator";
    EXPECT_FALSE(hive.deleteKey("Software\\Roms")) << "a key with sub-keys stays";
    EXPECT_TRUE(hive.deleteKey(kKey));
    EXPECT_FALSE(hive.openKey(kKey, 3));
    EXPECT_TRUE(hive.openKey("Software\\Roms", 3));
    EXPECT_FALSE(hive.deleteKey(kKey)) << "already gone";
}

TEST(RegistryHive, ForeignLinesAreSkippedNotFatal)
{
    TempDir dir;
    dir.write("user.reg", "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Other]\r\n\"a\"=\"b\"\r\n"
                          "[HKEY_CURRENT_USER\\Software]\r\n\"good\"=\"yes\"\r\n\"bad\"=dword:zz\r\ngarbage\r\n");
    RegistryHive hive(dir.file("user.reg"), kRoot);
    EXPECT_FALSE(hive.openKey("Other", 3));
    EXPECT_EQ(hive.queryValue("Software", "good")->data, "yes");
    EXPECT_FALSE(hive.queryValue("Software", "bad").has_value());
}

// Two programs writing at once must not lose each other's values, and a reader never sees half a file.
TEST(RegistryHive, ConcurrentWritersLoseNothingAndReadersSeeWholeFiles)
{
    TempDir dir;
    const QString path = dir.file("cfg/user.reg");
    const int count = 40;
    QProcess a, b;
    a.start(QStringLiteral(HIVE_WRITER), {path, "a", QString::number(count)});
    b.start(QStringLiteral(HIVE_WRITER), {path, "b", QString::number(count)});
    int reads = 0;
    while (a.state() != QProcess::NotRunning || b.state() != QProcess::NotRunning) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray text = f.readAll();
            if (!text.isEmpty()) {
                ++reads;
                ASSERT_TRUE(text.startsWith("REGEDIT4\n"));
                ASSERT_TRUE(text.endsWith('\n')) << "a cut file was observed";
                // Every value line is whole: 200 x's then a closing quote.
                for (const QByteArray& line : text.split('\n')) {
                    if (line.startsWith("\"a") || line.startsWith("\"b")) {
                        ASSERT_TRUE(line.endsWith(QByteArray(200, 'x') + '"')) << line.constData();
                    }
                }
            }
        }
        a.waitForFinished(5);
        b.waitForFinished(5);
    }
    ASSERT_EQ(a.exitCode(), 0);
    ASSERT_EQ(b.exitCode(), 0);
    RegistryHive hive(path, kRoot);
    for (int i = 0; i < count; ++i) {
        EXPECT_TRUE(hive.queryValue(kKey, "a" + QString::number(i)).has_value()) << i;
        EXPECT_TRUE(hive.queryValue(kKey, "b" + QString::number(i)).has_value()) << i;
    }
    EXPECT_GT(reads, 0);
}
