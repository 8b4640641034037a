#include "cls_CRC.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <zlib.h>

#include <cerrno>
#include <future>

#include <unistd.h>

#include "NativePath.h"

namespace {

constexpr qint64 kBloco = 1048576;

// Puts the caller's file back where it was, whether the checksum ends normally or throws.
class PosicaoGuardada final {
public:
    explicit PosicaoGuardada(QFile& f) : m_f(f), m_pos(f.pos()) {}
    ~PosicaoGuardada() { m_f.seek(m_pos); }
    PosicaoGuardada(const PosicaoGuardada&) = delete;
    PosicaoGuardada& operator=(const PosicaoGuardada&) = delete;

private:
    QFile& m_f;
    qint64 m_pos;
};

} // namespace

qint64 cls_CRC::CRC(QFile& Filenr)
{
    if (!Filenr.isOpen() || !Filenr.isReadable())
        throw ErroCRC("arquivo não aberto para leitura");
    const qint64 comprimento = Filenr.size();
    if (comprimento <= 0)
        throw ErroCRC("arquivo vazio");
    PosicaoGuardada guarda(Filenr);
    const int fd = Filenr.handle();
    // Reads one block at an absolute position; through the descriptor when there is one, so a reader
    // thread never touches the caller's file position.
    const auto ler = [&](qint64 posicao, QByteArray& bloco) {
        const qint64 n = qMin(kBloco, comprimento - posicao);
        bloco.resize(n);
        qint64 lidos = 0;
        if (fd >= 0) {
            while (lidos < n) {
                const ssize_t r = ::pread(fd, bloco.data() + lidos, size_t(n - lidos), off_t(posicao + lidos));
                if (r < 0 && errno == EINTR)
                    continue;
                if (r <= 0)
                    break;
                lidos += r;
            }
        } else if (Filenr.seek(posicao)) {
            lidos = Filenr.read(bloco.data(), n);
        }
        return lidos == n;
    };

    uLong registro = crc32(0L, Z_NULL, 0);
    qint64 soma = 0;
    QByteArray atual, proximo;
    if (!ler(0, atual))
        throw ErroCRC("erro de leitura");
    // Every full block, then the rest; a length that is an exact multiple of a block has no rest.
    // The next block is read while the current one is summed, so the copy out of the page cache
    // overlaps the CRC work.
    for (qint64 posicao = 0; posicao < comprimento; posicao += kBloco) {
        const qint64 seguinte = posicao + kBloco;
        std::future<bool> leitura;
        if (seguinte < comprimento)
            leitura = std::async(fd >= 0 ? std::launch::async : std::launch::deferred,
                                 [&, seguinte] { return ler(seguinte, proximo); });
        registro = crc32(registro, reinterpret_cast<const Bytef*>(atual.constData()), uInt(atual.size()));
        // The register is never reset: each block adds the CRC-32 of the file up to its end.
        soma += qint32(quint32(registro));
        if (leitura.valid()) {
            if (!leitura.get())
                throw ErroCRC("erro de leitura");
            atual.swap(proximo);
        }
    }
    return soma;
}

std::optional<qint64> cls_CRC::CRC2(const QString& FileName)
{
    const QFileInfo info(NativePath(FileName));
    if (!info.exists())
        throw ErroCRC("arquivo não encontrado");
    if (info.isFile() && info.size() == 0)
        return std::nullopt;
    QFile f(info.filePath());
    if (!f.open(QIODevice::ReadOnly))
        throw ErroCRC("arquivo não pode ser aberto");
    return CRC(f);
}

QString cls_CRC::Texto(qint64 valor)
{
    return QString::number(valor);
}
