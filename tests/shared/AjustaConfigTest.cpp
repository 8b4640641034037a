/*
 * Tests the Emulador functions that set the save and game folder lines in an emulator's
 * configuration. AjustarTexto edits the text in memory and reports whether anything changed.
 * ValorPasta turns a folder into the bytes the emulator reads, and CaminhoUtilizavel says whether
 * that value keeps every character. AjustaConfig applies all this to a file on disk, creating it
 * when missing or empty and leaving it untouched when nothing changes.
 */
#include <sys/stat.h>

#include <ostream>

#include <QByteArray>

#include <gtest/gtest.h>

#include "AjustaConfig.h"
#include "TempDir.h"

namespace {

// antes is the input text, depois the expected output, and mudou the change flag AjustarTexto must
// report.
struct CasoTexto {
    const char* nome;
    QByteArray antes;
    QByteArray depois;
    bool mudou;
};

// gtest prints a parameter with this, so a failure shows the case name rather than raw bytes.
void PrintTo(const CasoTexto& c, std::ostream* os)
{
    *os << c.nome;
}

// Complete lines as AjustarTexto must leave them, separator included.
const QByteArray kSave = "SaveDirectory = C:\\Novo";
const QByteArray kGame = "GameDirectory = C:\\Roms";

class AjustarTexto : public ::testing::TestWithParam<CasoTexto> {};

TEST_P(AjustarTexto, LinhasDePastas)
{
    const CasoTexto& c = GetParam();
    // Starts opposite to the expected value, so the test fails if AjustarTexto never sets the
    // flag.
    bool mudou = !c.mudou;
    EXPECT_EQ(Emulador::AjustarTexto(c.antes, kSave, kGame, mudou), c.depois);
    EXPECT_EQ(mudou, c.mudou);
}

// Lines match the "Name = " prefix without regard to case, and every matching line is replaced. A
// missing line is appended with CR LF, and a last line without a break keeps having none. Text
// that only contains the prefix, or lacks the spaces around "=", is not a match. The last argument
// names each instance after nome.
INSTANTIATE_TEST_SUITE_P(
    Casos, AjustarTexto,
    ::testing::Values(
        CasoTexto{"saves_muda_ultima_linha_sem_quebra_fica",
                  "A=1\r\nSaveDirectory = C:\\Velho\r\nGameDirectory = C:\\Roms",
                  "A=1\r\nSaveDirectory = C:\\Novo\r\nGameDirectory = C:\\Roms", true},
        CasoTexto{"iguais_exceto_caixa_nao_mudam",
                  "savedirectory = c:\\NOVO\r\nGAMEDIRECTORY = c:\\roms\r\n",
                  "savedirectory = c:\\NOVO\r\nGAMEDIRECTORY = c:\\roms\r\n", false},
        CasoTexto{"sem_linhas_acrescenta_as_duas", "A=1\r\nB=2",
                  "A=1\r\nB=2\r\nSaveDirectory = C:\\Novo\r\n\r\nGameDirectory = C:\\Roms\r\n", true},
        CasoTexto{"duas_linhas_iguais_trocadas",
                  "SaveDirectory = C:\\X\r\nA=1\r\nSaveDirectory = C:\\X\r\nGameDirectory = C:\\Roms\r\n",
                  "SaveDirectory = C:\\Novo\r\nA=1\r\nSaveDirectory = C:\\Novo\r\nGameDirectory = C:\\Roms\r\n", true},
        CasoTexto{"vale_a_ultima_ocorrencia",
                  "SaveDirectory = C:\\Novo\r\nSaveDirectory = C:\\Y\r\nGameDirectory = C:\\Roms\r\n",
                  "SaveDirectory = C:\\Novo\r\nSaveDirectory = C:\\Novo\r\nGameDirectory = C:\\Roms\r\n", true},
        CasoTexto{"sem_espaco_antes_do_igual_nao_e_a_linha", "SaveDirectory=C:\\Novo\r\nGameDirectory = C:\\Roms",
                  "SaveDirectory=C:\\Novo\r\nGameDirectory = C:\\Roms\r\nSaveDirectory = C:\\Novo\r\n", true},
        CasoTexto{"linha_mais_longa_com_o_mesmo_comeco_fica",
                  "Backup = SaveDirectory = C:\\X2\r\nSaveDirectory = C:\\X\r\nGameDirectory = C:\\Roms",
                  "Backup = SaveDirectory = C:\\X2\r\nSaveDirectory = C:\\Novo\r\nGameDirectory = C:\\Roms", true}),
    [](const auto& info) { return std::string(info.param.nome); });

// The trailing separator, '/' or '\\', is removed, except that "/" stays "/". Nativa keeps UTF-8
// bytes. Windows puts paths from "/" under Z: with backslashes, leaves drive paths as they are,
// and writes Windows-1252. A character the code page lacks becomes '?', which makes
// CaminhoUtilizavel false.
TEST(ValorPasta, SemOSeparadorFinalNaFormaDoEmulador)
{
    using Emulador::Forma;
    const struct {
        const char* pasta;
        Forma forma;
        QByteArray valor;
        bool utilizavel;
    } casos[] = {
        {"A:\\", Forma::Nativa, "A:", true},
        {"/home/joão/Saves\\", Forma::Nativa, "/home/jo\xc3\xa3o/Saves", true},
        {"/", Forma::Nativa, "/", true},
        {"/home/Ωmega/", Forma::Nativa, "/home/\xce\xa9mega", true},
        // What a Windows program run by wine reads: drive Z:, "\\", Windows-1252.
        {"A:\\", Forma::Windows, "A:", true},
        {"/home/joão/Área de Trabalho/Saves\\", Forma::Windows, "Z:\\home\\jo\xe3o\\\xc1rea de Trabalho\\Saves", true},
        {"/media/floppy0/", Forma::Windows, "Z:\\media\\floppy0", true},
        {"/", Forma::Windows, "Z:", true},
        {"/home/Ação €/", Forma::Windows, "Z:\\home\\A\xe7\xe3o \x80", true},
        {"/home/Ωmega/", Forma::Windows, "Z:\\home\\?mega", false},
        {"/home/日本/", Forma::Windows, "Z:\\home\\??", false},
        {"/home/\xf0\x9f\x8e\xae/", Forma::Windows, "Z:\\home\\?", false},
    };
    for (const auto& c : casos) {
        const QString pasta = QString::fromUtf8(c.pasta);
        EXPECT_EQ(Emulador::ValorPasta(pasta, c.forma), c.valor) << c.pasta;
        EXPECT_EQ(Emulador::CaminhoUtilizavel(pasta, c.forma), c.utilizavel) << c.pasta;
    }
}

// Returns 0 when stat fails. Comparing inodes tells a file edited in place from one replaced by a
// new file.
ino_t Inode(const QString& caminho)
{
    struct stat st {};
    return ::stat(caminho.toLocal8Bit().constData(), &st) == 0 ? st.st_ino : 0;
}

// A missing file and an empty file both end with the same content: CR LF, then both lines, each
// value without its trailing backslash. dir.path() is joined directly to "Saves".
TEST(AjustaConfigArquivo, CriaQuandoFaltaOuVazio)
{
    TempDir dir;
    const QByteArray esperado = "\r\nSaveDirectory = " + dir.path().toUtf8() + "Saves\r\nGameDirectory = " +
                                dir.path().toUtf8() + "Roms\r\n";
    for (const bool vazio : {false, true}) {
        if (vazio)
            dir.write(QStringLiteral("zsnesw.cfg"), {});
        else
            QFile::remove(dir.file(QStringLiteral("zsnesw.cfg")));
        EXPECT_TRUE(AjustaConfig(dir.file(QStringLiteral("zsnesw.cfg")), dir.path() + QStringLiteral("Saves\\"),
                                 dir.path() + QStringLiteral("Roms\\")));
        EXPECT_EQ(dir.read(QStringLiteral("zsnesw.cfg")), esperado) << "vazio=" << vazio;
    }
}

// All 256 byte values, a lone CR and a NUL must survive. The GameDirectory value already equals
// the requested one after its trailing '/' is removed, so only the SaveDirectory value changes.
TEST(AjustaConfigArquivo, OutrosBytesSobrevivem)
{
    TempDir dir;
    QByteArray binario;
    for (int b = 0; b < 256; ++b)
        binario.append(char(b));
    const QByteArray meio = QByteArrayLiteral("\r\n\x00\xff\rGameDirectory = /r\n\x01");
    const QByteArray antes = binario + "\r\nSaveDirectory = /velho" + meio;
    const QString cfg = dir.write(QStringLiteral("zsnes.cfg"), antes);
    ASSERT_TRUE(AjustaConfig(cfg, QStringLiteral("/novo/"), QStringLiteral("/r\n\x01/")));
    EXPECT_EQ(dir.read(QStringLiteral("zsnes.cfg")),
              binario + "\r\nSaveDirectory = /novo" + meio);
}

// Values equal apart from letter case leave the same inode, so the file is not rewritten. A real
// change gives a new inode, while the GameDirectory line keeps "/R".
TEST(AjustaConfigArquivo, ReescritoSoQuandoMuda)
{
    TempDir dir;
    const QString cfg = dir.write(QStringLiteral("zsnesw.cfg"), "x\r\nSaveDirectory = /S\r\nGameDirectory = /R\r\n");
    const ino_t antes = Inode(cfg);
    ASSERT_TRUE(AjustaConfig(cfg, QStringLiteral("/s/"), QStringLiteral("/r/")));
    EXPECT_EQ(Inode(cfg), antes);
    ASSERT_TRUE(AjustaConfig(cfg, QStringLiteral("/novo/"), QStringLiteral("/r/")));
    EXPECT_NE(Inode(cfg), antes);
    EXPECT_EQ(dir.read(QStringLiteral("zsnesw.cfg")), "x\r\nSaveDirectory = /novo\r\nGameDirectory = /R\r\n");
}

} // namespace
