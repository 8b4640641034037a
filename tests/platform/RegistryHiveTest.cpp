/*
 * Tests RegistryHive, which keeps one registry root, here HKEY_CURRENT_USER, in a REGEDIT4 text
 * file. Each test writes or builds a hive file in a TempDir and works on it through createKey,
 * openKey, setValue, queryValue and deleteKey. It then checks both what reads back and the exact
 * bytes left in the file. The last two tests run the HIVE_WRITER helper as separate processes: one
 * checks that an unreadable file is left alone, the other that concurrent writers lose nothing.
 */
#include <QDir>
#include <QFile>
#include <QProcess>

#include <sys/types.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "RegistryHive.h"
#include "TempDir.h"

namespace {
const QString kRoot = QStringLiteral("HKEY_CURRENT_USER");
const QString kKey = QStringLiteral("Software\\Roms\\Vartonex");

// Copies the four bytes of n in host byte order, the layout these tests compare REG_DWORD data
// against.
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
    // The cases stress the text escaping: backslashes and quotes, Latin-1 bytes above 0x7f,
    // control characters, an empty string, a negative DWORD, raw binary, and a type number with no
    // named constant.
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
    // A second hive on the same file shows the values came from the file rather than from memory.
    // Querying with upper-cased names shows that value names ignore case.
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

// A header "[...\\Software\\\\]" was read as a key "Software\\", which reads back as "Software" once
// written; two trailing separators are an empty level, in a header as in a call.
TEST(RegistryHive, TwoTrailingSeparatorsNameNoKey)
{
    const QByteArray text = "REGEDIT4\r\n[HKEY_CURRENT_USER\\Software\\\\]\r\n\"a\"=\"1\"\r\n";
    // Both the parser and the API reject the empty level: parse returns no keys, createKey with
    // two separators fails, and the value under that header never shows up under 'Software'.
    EXPECT_TRUE(RegistryHive::parse(text, kRoot).isEmpty());
    TempDir dir;
    dir.write("user.reg", text);
    RegistryHive hive(dir.file("user.reg"), kRoot);
    EXPECT_FALSE(hive.createKey("Software\\\\"));
    EXPECT_FALSE(hive.openKey("Software", 3));
    // A single trailing separator is accepted, just as in openKey(kKey + '\').
    EXPECT_TRUE(hive.createKey("Software\\"));
    EXPECT_FALSE(hive.queryValue("Software", "a").has_value());
}

TEST(RegistryHive, ForeignLinesAreSkippedNotFatal)
{
    TempDir dir;
    dir.write("user.reg", "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Other]\r\n\"a\"=\"b\"\r\n"
                          "[HKEY_CURRENT_USER\\Software]\r\n\"good\"=\"yes\"\r\n\"bad\"=dword:zz\r\ngarbage\r\n");
    RegistryHive hive(dir.file("user.reg"), kRoot);
    // Sections under other roots are ignored, and a value line that fails to parse is dropped on
    // its own, leaving its neighbours readable.
    EXPECT_FALSE(hive.openKey("Other", 3));
    EXPECT_EQ(hive.queryValue("Software", "good")->data, "yes");
    EXPECT_FALSE(hive.queryValue("Software", "bad").has_value());
}

// Hives written by hand or by other tools: every variant reads, and a write keeps every line it had.
TEST(RegistryHive, HandEditedFilesReadAndKeepEveryLine)
{
    struct Case {
        const char* name;
        QByteArray text;
        const char* eol;
        QList<std::pair<QString, RegistryValue>> values; // under kKey
        QStringList absent;                              // names not read under kKey
    };
    const QByteArray key = "[HKEY_CURRENT_USER\\Software\\Roms\\Vartonex]";
    // Each case pairs a file with its line ending. After setValue, the checks below prove that the
    // only line added is the new value. Every other line, including comments, blank padding and
    // unparsable lines, has to come back byte for byte.
    const Case cases[] = {
        {"blanks round the header", "REGEDIT4\r\n\r\n  [ HKEY_CURRENT_USER\\Software\\Roms\\Vartonex ]  \r\n\"RomDir\"=\"\\\\Roms\\\\\"\r\n",
         "\r\n", {{"RomDir", {RegSz, "\\Roms\\"}}}, {}},
        {"blanks round the value", "REGEDIT4\r\n" + key + "\r\n   \"EmuExe\" = \"\\\\zsnesw.exe\"  \r\n\t@ =\"padrao\"\r\n\"n\"= dword:0000000a\r\n",
         "\r\n", {{"EmuExe", {RegSz, "\\zsnesw.exe"}}, {"", {RegSz, "padrao"}}, {"n", {RegDword, dword(10)}}}, {}},
        {"comments", "REGEDIT4\r\n; feito \xe0 m\xe3o\r\n" + key + "\r\n;\"RomDir\"=\"velho\"\r\n\"RomDir\"=\"novo\"\r\n  ; fim\r\n",
         "\r\n", {{"RomDir", {RegSz, "novo"}}}, {}},
        {"CR only", "REGEDIT4\r\r" + key + "\r\"a\"=\"1\"\r\"b\"=\"2\"\r", "\r", {{"a", {RegSz, "1"}}, {"b", {RegSz, "2"}}}, {}},
        {"LF only and no last line end", "REGEDIT4\n" + key + "\n\"a\"=\"1\"\n\"b\"=\"2\"", "\n",
         {{"a", {RegSz, "1"}}, {"b", {RegSz, "2"}}}, {}},
        {"hex over lines", "REGEDIT4\r\n" + key + "\r\n\"bin\"=hex:01,02,\\\r\n  03,04\r\n\"t\"=hex(1):41,00\r\n", "\r\n",
         {{"bin", {RegBinary, QByteArray("\x01\x02\x03\x04", 4)}}, {"t", {RegSz, "A"}}}, {}},
        {"another root", "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Roms\\Vartonex]\r\n\"RomDir\"=\"errado\"\r\n\r\n" + key + "\r\n\"ImgDir\"=\"\\\\Imgs\\\\\"\r\n",
         "\r\n", {{"ImgDir", {RegSz, "\\Imgs\\"}}}, {"RomDir"}},
        {"malformed lines", "REGEDIT4\r\n" + key + "\r\ngarbage\r\n\"bad\"=dword:zz\r\n\"cut\"=\"no end\r\n\"tail\"=\"x\" y\r\n\"good\"=\"yes\"\r\n",
         "\r\n", {{"good", {RegSz, "yes"}}}, {"bad", "cut", "tail"}},
        {"header without its bracket", "REGEDIT4\r\n" + key + "\r\n\"a\"=\"1\"\r\n[HKEY_CURRENT_USER\\Software\\Roms\\Vartonex\r\n\"b\"=\"2\"\r\n",
         "\r\n", {{"a", {RegSz, "1"}}}, {"b"}},
    };
    // One case's fatal failure must not hide the others'.
    const auto run = [&](const Case& c) {
        TempDir dir;
        dir.write("user.reg", c.text);
        RegistryHive hive(dir.file("user.reg"), kRoot);
        // check is its own lambda so that a failed ASSERT_TRUE leaves only check, and the write
        // below still runs.
        const auto check = [&] {
            for (const auto& [name, value] : c.values) {
                const auto v = hive.queryValue(kKey, name);
                ASSERT_TRUE(v.has_value()) << name.toStdString();
                EXPECT_EQ(v->type, value.type) << name.toStdString();
                EXPECT_EQ(v->data, value.data) << name.toStdString();
            }
            for (const QString& name : c.absent)
                EXPECT_FALSE(hive.queryValue(kKey, name).has_value()) << name.toStdString();
        };
        check();

        // Adding a value must keep every value read before it, so check runs again after the
        // write.
        ASSERT_TRUE(hive.setValue(kKey, "novo", {RegSz, "valor"}));
        check();
        EXPECT_EQ(hive.queryValue(kKey, "novo")->data, "valor");
        const QByteArray eol(c.eol);
        // Lines are split on the case's own ending: on '\r' for CR-only files, otherwise on '\n'.
        // A CRLF line keeps its '\r', so that character is compared too.
        QList<QByteArray> before = c.text.split(eol[0] == '\r' && eol.size() == 1 ? '\r' : '\n');
        QList<QByteArray> after = dir.read("user.reg").split(eol[0] == '\r' && eol.size() == 1 ? '\r' : '\n');
        // The LF-only case has no final line end, so its last piece is a real line and stays. The
        // rewritten file must end its last line, so that file's empty last piece is dropped.
        if (before.last().isEmpty())
            before.removeLast();
        ASSERT_TRUE(after.last().isEmpty()) << "the file ends its last line";
        after.removeLast();
        // eol.chopped(1) is the ending minus its splitting character: '\r' for CRLF files and
        // empty otherwise. The new line must therefore use the file's own ending and appear
        // exactly once.
        ASSERT_EQ(after.removeAll(QByteArray("\"novo\"=\"valor\"") + eol.chopped(1)), 1);
        // With the new line removed, what is left has to equal the original lines in the same
        // order.
        EXPECT_EQ(after, before) << dir.read("user.reg").constData();
    };
    // SCOPED_TRACE tags each failure with the case name, since the messages inside run name only
    // values.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        run(c);
    }
}

// A hex line cut short after its "\" is no value; a value added right after it was read back as its
// continuation, so the new value was lost on every read.
TEST(RegistryHive, AValueAddedAfterACutHexLineStaysApart)
{
    // Two layouts: either the cut line ends the file, or a blank line and another key follow it.
    const QByteArray key = "REGEDIT4\r\n[HKEY_CURRENT_USER\\Software\\Roms\\Vartonex]\r\n\"cut\"=hex:01,\\\r\n";
    const QByteArray texts[] = {key, key + "\r\n[HKEY_CURRENT_USER\\Other]\r\n\"o\"=\"1\"\r\n"};
    for (const QByteArray& text : texts) {
        SCOPED_TRACE(text.constData());
        TempDir dir;
        dir.write("user.reg", text);
        RegistryHive hive(dir.file("user.reg"), kRoot);
        ASSERT_TRUE(hive.setValue(kKey, "novo", {RegSz, "valor"}));
        const auto v = hive.queryValue(kKey, "novo");
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(v->data, "valor");
        EXPECT_TRUE(dir.read("user.reg").contains("\r\n\"cut\"=hex:01,\\\r\n")) << "the cut line is kept";
        // A second write must replace the value just added, which shows the hive finds that line
        // again instead of adding another.
        ASSERT_TRUE(hive.setValue(kKey, "novo", {RegSz, "outro"}));
        EXPECT_EQ(hive.queryValue(kKey, "novo")->data, "outro");
    }
}

TEST(RegistryHive, ChangingAValueRewritesOnlyItsLine)
{
    TempDir dir;
    // The file mixes LF endings, padding around "a", a two-line hex value and a second key.
    // Writing 'B' matches "b" regardless of case, collapses its two lines into one and keeps the
    // name as the file spells it. Every other byte stays as it was.
    const QByteArray text = "REGEDIT4\n; mine\n[HKEY_CURRENT_USER\\Software]\n  \"a\" = \"1\"  \n\"b\"=hex:01,\\\n 02\n\n[X]\n\"c\"=\"3\"\n";
    dir.write("user.reg", text);
    RegistryHive hive(dir.file("user.reg"), kRoot);
    ASSERT_TRUE(hive.setValue("Software", "B", {RegBinary, "\x05"}));
    ASSERT_TRUE(hive.setValue("Software", "a", {RegSz, "1"})) << "an equal value leaves its line as written";
    EXPECT_EQ(dir.read("user.reg"), "REGEDIT4\n; mine\n[HKEY_CURRENT_USER\\Software]\n  \"a\" = \"1\"  \n\"b\"=hex:05\n\n[X]\n\"c\"=\"3\"\n");
}

// A hive the program may not read (write-only here) must stay as it is: rewriting it from an empty
// read would lose every value in it.
TEST(RegistryHive, UnreadableFileIsNeverReplaced)
{
    TempDir dir;
    QDir().mkpath(dir.file("cfg"));
    const QString path = dir.file("cfg/user.reg");
    const QByteArray text = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Roms\\Vartonex]\r\n\"RomDir\"=\"\\\\Roms\\\\\"\r\n";
    dir.write("cfg/user.reg", text);
    // Owner write permission only, so reading the file fails while it stays in place.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::WriteOwner));
    // Root reads any file, so the writer then runs as nobody, owning the folder and the file.
    constexpr uid_t kNobody = 65534;
    const bool root = geteuid() == 0;
    if (root) {
        for (const QString& p : {dir.path(), dir.file("cfg"), path})
            ASSERT_EQ(chown(QFile::encodeName(p).constData(), kNobody, kNobody), 0);
    }
    QProcess writer;
    if (root)
        writer.setChildProcessModifier([] {
            if (setgid(kNobody) != 0 || setuid(kNobody) != 0)
                _exit(3);
        });
    writer.start(QStringLiteral(HIVE_WRITER), {path, "x", "1"});
    ASSERT_TRUE(writer.waitForFinished(10000));
    EXPECT_EQ(writer.exitCode(), 1) << "the write is refused";
    // Read permission is restored only to compare bytes. The file must be unchanged, and no other
    // file, hidden ones included, may be left in the folder.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_EQ(dir.read("cfg/user.reg"), text);
    EXPECT_EQ(QDir(dir.file("cfg")).entryList(QDir::Files | QDir::Hidden), QStringList{"user.reg"});
}

// Two programs writing at once must not lose each other's values, and a reader never sees half a file.
TEST(RegistryHive, ConcurrentWritersLoseNothingAndReadersSeeWholeFiles)
{
    TempDir dir;
    const QString path = dir.file("cfg/user.reg");
    // Each helper process writes count values under its own name prefix, both into the same file.
    const int count = 40;
    QProcess a, b;
    a.start(QStringLiteral(HIVE_WRITER), {path, "a", QString::number(count)});
    b.start(QStringLiteral(HIVE_WRITER), {path, "b", QString::number(count)});
    int reads = 0;
    // While either writer runs, the file is read again and again. Every non-empty read must be a
    // whole file: it starts with the header and ends with a line end.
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
        // Waiting 5 ms on each process paces the loop and lets QProcess update its state.
        a.waitForFinished(5);
        b.waitForFinished(5);
    }
    ASSERT_EQ(a.exitCode(), 0);
    ASSERT_EQ(b.exitCode(), 0);
    // A fresh hive reads the final file. All 2 × 40 values have to be there, so no writer
    // overwrote the other's values.
    RegistryHive hive(path, kRoot);
    for (int i = 0; i < count; ++i) {
        EXPECT_TRUE(hive.queryValue(kKey, "a" + QString::number(i)).has_value()) << i;
        EXPECT_TRUE(hive.queryValue(kKey, "b" + QString::number(i)).has_value()) << i;
    }
    // At least one read has to have happened during the writes; otherwise the loop proved nothing.
    EXPECT_GT(reads, 0);
}
