// Checksum rate against zlib in memory, and database lookup cost for 1,000 against 10,000 records.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <ctime>
#include <limits>

#include "Faixa.h"
#include "cls_CRC.h"
#include "cls_DAT.h"

namespace {

using Relogio = std::chrono::steady_clock;

// Wall time and this process's processor time (all its threads), in seconds. Other programs on a shared
// machine stretch the first; the second counts only our own work, the copy out of the page cache included.
struct Tempo {
    // Both start at the largest double so that the first run's figure replaces them through
    // std::min in Medir; a Tempo that is never measured keeps that value.
    double parede = std::numeric_limits<double>::max();
    double processador = std::numeric_limits<double>::max();
    Faixa paredes; // every run's wall time
};

// Reads the processor time used by every thread of this process and turns it into seconds; for
// example, 2 s and 500,000,000 ns give 2.5.
double Processador()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Best of several runs: the fastest run is the least disturbed.
void Medir(Tempo& melhor, int vezes, const std::function<void()>& f)
{
    // The minima are taken against what the Tempo already holds, so calls with vezes = 1 add up
    // across calls; Checksum relies on this to alternate its two sides. The processor reading is
    // taken before the wall clock starts and after it stops, so it brackets the whole run. The
    // best wall time and the best processor time may come from different runs.
    for (int i = 0; i < vezes; ++i) {
        const double c0 = Processador();
        const auto t0 = Relogio::now();
        f();
        const double parede = std::chrono::duration<double>(Relogio::now() - t0).count();
        melhor.parede = std::min(melhor.parede, parede);
        melhor.paredes.Somar(parede);
        melhor.processador = std::min(melhor.processador, Processador() - c0);
    }
}

struct Razao {
    double parede;
    double processador;
    std::string faixa; // of the wall-time ratio
};

// Fills the buffer with a xorshift sequence from a fixed seed, so each call gives the same bytes.
// Only n / 8 whole words are written; the 256 MiB used here is a multiple of 8, so every byte gets
// a value.
QByteArray Dados(qint64 n)
{
    QByteArray b(n, Qt::Uninitialized);
    auto* p = reinterpret_cast<std::uint64_t*>(b.data());
    std::uint64_t x = 88172645463325252ull;
    for (qint64 i = 0; i < n / 8; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        p[i] = x;
    }
    return b;
}

Razao Checksum(const QString& pasta)
{
    // 256 × 1,048,576 = 268,435,456 bytes. This is below 2^32, so the uInt cast passed to zlib's
    // crc32 keeps the full length.
    constexpr qint64 tamanho = 256ll * 1048576;
    const QByteArray dados = Dados(tamanho);
    const QString caminho = pasta + QStringLiteral("/grande.bin");
    {
        QFile f(caminho);
        // If the file cannot be opened or the write is short, both ratios come back as zero with
        // no spread, and main prints those.
        if (!f.open(QIODevice::WriteOnly) || f.write(dados) != tamanho) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(caminho));
            return {0, 0, {}};
        }
    }
    cls_CRC crc;
    qint64 valor = 0;
    uLong memoria = 0;
    crc.CRC2(caminho); // warms the page cache
    // Runs alternate, so a busy moment weighs on both sides alike.
    Tempo arquivo;
    Tempo memoriaT;
    // Nine rounds, each with one file run and then one in-memory run; each Tempo keeps the best of
    // its nine.
    for (int i = 0; i < 9; ++i) {
        Medir(arquivo, 1, [&] { valor = crc.CRC2(caminho).value(); });
        Medir(memoriaT, 1, [&] {
            // crc32(0, Z_NULL, 0) yields zlib's starting value, and the whole buffer is then
            // summed in a single call.
            memoria = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(dados.constData()), uInt(tamanho));
        });
    }
    // mib is 256. Each rate divides it by processor time; for example, 0.2 s of processor time
    // gives 1280 MiB/s.
    const double mib = double(tamanho) / 1048576.0;
    std::printf("checksum of a cached 256 MiB file: %.1f ms wall, %.1f ms processor (%.0f MiB/s), value %lld\n",
                arquivo.parede * 1e3, arquivo.processador * 1e3, mib / arquivo.processador,
                static_cast<long long>(valor));
    std::printf("zlib crc32 in memory, same data:   %.1f ms wall, %.1f ms processor (%.0f MiB/s), crc %08lx\n",
                memoriaT.parede * 1e3, memoriaT.processador * 1e3, mib / memoriaT.processador, memoria);
    QFile::remove(caminho);
    // Both sides handle the same bytes, so memory time over file time equals file rate over memory
    // rate. For example, 0.16 s against 0.2 s gives 0.80, which is exactly the goal main prints.
    // The spread follows FaixaRazao: fastest memory run over slowest file run, up to slowest
    // memory run over fastest file run.
    return {memoriaT.parede / arquivo.parede, memoriaT.processador / arquivo.processador,
            FaixaRazao(memoriaT.paredes, arquivo.paredes)};
}

// Each size gets its own subfolder, for example dat1000/ and dat10000/, so the two databases never
// share files.
Tempo Consultas(const QString& pasta, int registros, int consultas)
{
    const QString sub = pasta + QStringLiteral("/dat%1/").arg(registros);
    QDir().mkpath(sub);
    QStringList dos;
    QStringList nomes;
    {
        // The block ends the writing object's life before a new cls_DAT loads the same folder, so
        // the lookups run on an object that has just called Carregar there.
        cls_DAT dat(sub);
        dat.Carregar();
        for (int i = 0; i < registros; ++i) {
            // Four-digit zero padding gives jogo0000 up to jogo9999 for 10,000 records.
            dos << QStringLiteral("jogo%1").arg(i, 4, 10, QLatin1Char('0'));
            nomes << QStringLiteral("Título do jogo número %1 (Edição especial)").arg(i);
            dat.RegistrarRom(nomes.back(), dos.back());
        }
    }
    cls_DAT dat(sub);
    dat.Carregar();
    // The same number of lookups for either size: names drawn at random, one in eight missing.
    QStringList qDos;
    QStringList qNomes;
    // This is a 32-bit xorshift from a fixed seed, so both sizes draw the same sequence; only the
    // modulo by registros differs.
    std::uint32_t x = 2463534242u;
    for (int i = 0; i < consultas; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        const int k = int(x % std::uint32_t(registros));
        // The top four bits are 0 or 1 in 2 of 16 cases, which makes one lookup in eight a miss.
        // The nada and Sem registro prefixes match no stored name.
        const bool falta = (x >> 28) == 0 || (x >> 28) == 1;
        qDos << (falta ? QStringLiteral("nada%1").arg(k) : dos[k]);
        qNomes << (falta ? QStringLiteral("Sem registro %1").arg(k) : nomes[k]);
    }
    qsizetype total = 0;
    Tempo t;
    // total accumulates over all five runs and is printed, so every lookup result is used.
    Medir(t, 5, [&] {
        for (int i = 0; i < consultas; ++i) {
            bool achou = false;
            // achou adds 0 or 1 to the length of the returned name.
            total += dat.DefineNome(qDos[i], &achou).size() + achou;
            total += dat.DefineDOSName(qNomes[i]).size();
        }
    });
    std::printf("%d lookup pairs over %5d records: %.2f ms wall, %.2f ms processor (checksum %lld)\n", consultas,
                registros, t.parede * 1e3, t.processador * 1e3, static_cast<long long>(total));
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    // All three measurements share one temporary folder; Checksum removes its big file before the
    // database folders are built.
    const Razao crc = Checksum(dir.path());
    const int consultas = 200000;
    // Both sizes get 200,000 lookups, so the ratio compares cost per lookup at ten times the
    // records, against a goal of at most 12.
    const Tempo t1 = Consultas(dir.path(), 1000, consultas);
    const Tempo t10 = Consultas(dir.path(), 10000, consultas);
    std::printf("checksum ratio (file rate / zlib in-memory rate): %.2f by processor time, %.2f by wall time %s "
                "(goal >= 0.80)\n", crc.processador, crc.parede, crc.faixa.c_str());
    std::printf("lookup ratio (10,000 records / 1,000 records):    %.2f by processor time, %.2f by wall time %s "
                "(goal <= 12)\n", t10.processador / t1.processador, t10.parede / t1.parede,
                FaixaRazao(t10.paredes, t1.paredes).c_str());
    return 0;
}
