/*
 * Checks cls_CRC against an independent CRC-32 computed over fixed pseudo-random bytes. A short
 * file gives its plain CRC-32 as a signed 32-bit value. A longer file gives the sum of the running
 * CRC-32 taken at the end of each 1 MiB block. An empty file gives no value, a missing file or
 * empty path throws ErroCRC, and CRC on an open QFile keeps the caller's handle open at its
 * position.
 */
#include <QFile>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "TempDir.h"
#include "cls_CRC.h"

namespace {

// This is the block size; the case lengths fall just below it, on it, and just past it.
constexpr qint64 MiB = 1048576;

// An independent CRC-32 (reflected 0xEDB88320), so the tests do not check zlib against itself.
class CrcReferencia final {
public:
    // Fills each of the 256 entries by shifting the byte through eight rounds, xoring in the
    // polynomial whenever the low bit is 1.
    CrcReferencia()
    {
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            m_tabela[i] = c;
        }
    }
    // Signed CRC-32 of bytes [0, fim).
    qint32 Ate(const QByteArray& dados, qint64 fim) const
    {
        // The register starts at all ones and is inverted at the end; the cast to qint32 turns any
        // result with its top bit set into a negative number.
        std::uint32_t r = 0xFFFFFFFFu;
        for (qint64 i = 0; i < fim; ++i)
            r = m_tabela[(r ^ std::uint8_t(dados[i])) & 0xFF] ^ (r >> 8);
        return qint32(r ^ 0xFFFFFFFFu);
    }

private:
    std::array<std::uint32_t, 256> m_tabela{};
};

// A fixed seed makes every run produce the same bytes, so a failure can be repeated.
QByteArray Pseudoaleatorio(qint64 n)
{
    QByteArray b(n, Qt::Uninitialized);
    std::uint32_t x = 12345;
    for (qint64 i = 0; i < n; ++i) {
        x = x * 1103515245u + 12345u;
        b[i] = char(x >> 23);
    }
    return b;
}

TEST(CrcTest, ShortFilesArePlainSignedCrc32)
{
    struct Caso {
        QByteArray conteudo;
        // texto is the exact decimal text that Texto must give, including the minus sign when
        // there is one.
        qint64 esperado;
        const char* texto;
    };
    const std::vector<Caso> casos = {
        {"123456789", -873187034, "-873187034"},
        {"abc", 891568578, "891568578"},
        {QByteArray(1, '\0'), -771559539, "-771559539"},
    };
    TempDir dir;
    cls_CRC crc;
    for (const Caso& c : casos) {
        const QString caminho = dir.write(QStringLiteral("f.bin"), c.conteudo);
        const auto valor = crc.CRC2(caminho);
        ASSERT_TRUE(valor.has_value()) << c.texto;
        EXPECT_EQ(*valor, c.esperado);
        EXPECT_EQ(cls_CRC::Texto(*valor), QString::fromLatin1(c.texto));
    }
}

// Each block adds the CRC-32 of the file from its start to the block's end; no empty last block.
TEST(CrcTest, LongFilesSumTheRunningCrcAtEveryBlockEnd)
{
    // Every case reads a prefix of this one buffer, which covers the longest length, 3 MiB + 1.
    const QByteArray dados = Pseudoaleatorio(3 * MiB + 1);
    const CrcReferencia ref;
    struct Caso {
        qint64 comprimento;
        // fins holds the block ends. For MiB + 1 they are MiB and MiB + 1, so the expected value
        // is Ate(MiB) + Ate(MiB + 1); exactly MiB has a single end and no empty extra block.
        std::vector<qint64> fins;
    };
    const std::vector<Caso> casos = {
        {MiB - 1, {MiB - 1}},
        {MiB, {MiB}},
        {MiB + 1, {MiB, MiB + 1}},
        {2 * MiB, {MiB, 2 * MiB}},
        {3 * MiB, {MiB, 2 * MiB, 3 * MiB}},
        {3 * MiB + 1, {MiB, 2 * MiB, 3 * MiB, 3 * MiB + 1}},
    };
    TempDir dir;
    cls_CRC crc;
    for (const Caso& c : casos) {
        // The accumulator is 64-bit because adding several signed 32-bit CRCs can go beyond the
        // 32-bit range.
        qint64 esperado = 0;
        for (qint64 fim : c.fins)
            esperado += ref.Ate(dados, fim);
        const QString caminho = dir.write(QStringLiteral("g.bin"), dados.left(c.comprimento));
        const auto valor = crc.CRC2(caminho);
        ASSERT_TRUE(valor.has_value()) << c.comprimento;
        EXPECT_EQ(*valor, esperado) << c.comprimento;
        EXPECT_EQ(cls_CRC::Texto(*valor), QString::number(esperado));
    }
}

TEST(CrcTest, EmptyFileHasNoChecksumAndMissingFileThrows)
{
    TempDir dir;
    cls_CRC crc;
    const QString vazio = dir.write(QStringLiteral("vazio.bin"), QByteArray());
    EXPECT_FALSE(crc.CRC2(vazio).has_value());
    EXPECT_THROW(crc.CRC2(dir.file(QStringLiteral("nada.bin"))), ErroCRC);
    EXPECT_THROW(crc.CRC2(QString()), ErroCRC);

    QFile f(vazio);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // On an already open empty file, CRC throws instead of giving no value, and the handle stays
    // open.
    EXPECT_THROW(crc.CRC(f), ErroCRC);
    EXPECT_TRUE(f.isOpen());
}

TEST(CrcTest, CrcLeavesTheCallersFileOpenAtItsPosition)
{
    TempDir dir;
    const QByteArray dados = Pseudoaleatorio(MiB + 100);
    QFile f(dir.write(QStringLiteral("h.bin"), dados));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Reading 7 bytes first moves the position to 7. The checksum must still cover the whole file,
    // and the position must be 7 again afterwards.
    ASSERT_EQ(f.read(7), dados.left(7));
    cls_CRC crc;
    const CrcReferencia ref;
    // MiB + 100 bytes give two block ends, MiB and the end of the file.
    EXPECT_EQ(crc.CRC(f), qint64(ref.Ate(dados, MiB)) + ref.Ate(dados, dados.size()));
    EXPECT_TRUE(f.isOpen());
    EXPECT_EQ(f.pos(), 7);
    EXPECT_EQ(f.read(5), dados.mid(7, 5));
    // A second run on the same handle gives the same value.
    EXPECT_EQ(crc.CRC(f), crc.CRC2(f.fileName()).value());
}

} // namespace
