#pragma once

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// What every harness shares: the input as bytes, choices drawn from it, and the check that turns a
// broken promise into a finding (abort() is what libFuzzer keeps an input for).

#define VERIFICAR(condicao)                                                                             \
    do {                                                                                                \
        if (!(condicao)) {                                                                              \
            std::fprintf(stderr, "%s:%d: broken: %s\n", __FILE__, __LINE__, #condicao);                 \
            std::abort();                                                                               \
        }                                                                                               \
    } while (0)

/// The input, copied: QByteArray::fromRawData would let a harness read past it unnoticed.
inline QByteArray Bytes(const uint8_t* dados, size_t tamanho)
{
    return QByteArray(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
}

/// The input cut at its first NUL bytes into at most n parts; missing parts are empty.
inline QList<QByteArray> Partes(const QByteArray& dados, int n)
{
    QList<QByteArray> partes;
    qsizetype p = 0;
    while (partes.size() < n - 1) {
        const qsizetype nul = dados.indexOf('\0', p);
        if (nul < 0)
            break;
        partes.append(dados.mid(p, nul - p));
        p = nul + 1;
    }
    partes.append(dados.mid(p));
    while (partes.size() < n)
        partes.append(QByteArray());
    return partes;
}

/// Choices that depend on the whole input, the same on every run of it.
class Sorteio final {
public:
    explicit Sorteio(const QByteArray& dados)
    {
        for (const char c : dados)
            m_estado = (m_estado ^ uint8_t(c)) * 1099511628211ULL;
    }
    /// A number from 0 to n - 1 (n > 0).
    uint64_t Ate(uint64_t n)
    {
        m_estado = m_estado * 6364136223846793005ULL + 1442695040888963407ULL;
        return (m_estado >> 33) % n;
    }

private:
    uint64_t m_estado = 14695981039346656037ULL;
};

/// A temporary folder in memory where there is one: the settings store syncs every write it commits,
/// which on a disk would make each run wait for it.
inline QString ModeloPastaTemporaria()
{
    const QFileInfo memoria(QStringLiteral("/dev/shm"));
    const QString base = memoria.isDir() && memoria.isWritable() ? memoria.filePath() : QDir::tempPath();
    return base + QStringLiteral("/vartonex-fuzz-XXXXXX");
}
