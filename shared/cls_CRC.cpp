#include "cls_CRC.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <zlib.h>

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
    QByteArray bloco(qMin(comprimento, kBloco), Qt::Uninitialized);
    uLong registro = crc32(0L, Z_NULL, 0);
    qint64 soma = 0;
    // Every full block, then the rest; a length that is an exact multiple of a block has no rest.
    for (qint64 posicao = 0; posicao < comprimento; posicao += kBloco) {
        const qint64 n = qMin(kBloco, comprimento - posicao);
        if (!Filenr.seek(posicao) || Filenr.read(bloco.data(), n) != n)
            throw ErroCRC("erro de leitura");
        registro = crc32(registro, reinterpret_cast<const Bytef*>(bloco.constData()), uInt(n));
        // The register is never reset: each block adds the CRC-32 of the file up to its end.
        soma += qint32(quint32(registro));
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
