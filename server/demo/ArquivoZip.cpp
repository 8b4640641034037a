/*
 * Writes zip archives of stored entries in memory. Adicionar keeps each entry's Latin-1 name,
 * bytes and CRC-32. Conteudo writes each entry's local header, name and data, and meanwhile builds
 * that entry's central-directory record with the header's offset. It then appends the directory
 * and an end record that gives the entry count, the directory's size and its start.
 */
#include "ArquivoZip.h"

#include <zlib.h>

namespace {

constexpr quint16 kVersao = 10; // stored entries need version 1.0
// DOS date, (year - 1980) << 9 | month << 5 | day: 20 << 9 | 1 << 5 | 1 = 10273, which is 1
// January 2000.
constexpr quint16 kData = (2000 - 1980) << 9 | 1 << 5 | 1;

void U16(QByteArray& b, quint32 v)
{
    b += char(v & 0xFF);
    b += char((v >> 8) & 0xFF);
}

void U32(QByteArray& b, quint32 v)
{
    U16(b, v & 0xFFFF);
    U16(b, v >> 16);
}

// The fields that the local header and the central directory share, from the version needed on.
void Comum(QByteArray& b, quint32 crc, quint32 tamanho, qsizetype nome)
{
    U16(b, kVersao);
    U16(b, 0); // flags
    U16(b, 0); // stored
    U16(b, 0); // time
    U16(b, kData);
    U32(b, crc);
    // Compressed and uncompressed sizes, which are equal for a stored entry.
    U32(b, tamanho);
    U32(b, tamanho);
    U16(b, quint32(nome));
    U16(b, 0); // extra field
}

} // namespace

void ArquivoZip::Adicionar(const QString& Nome, const QByteArray& Dados)
{
    Entrada e;
    e.nome = Nome.toLatin1();
    e.dados = Dados;
    e.crc = quint32(::crc32(::crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(Dados.constData()), uInt(Dados.size())));
    m_entradas.append(e);
}

QByteArray ArquivoZip::Conteudo() const
{
    QByteArray zip, central;
    for (const Entrada& e : m_entradas) {
        // The offset of this local header, which the central record points back to.
        const quint32 posicao = quint32(zip.size());
        U32(zip, 0x04034b50);
        Comum(zip, e.crc, quint32(e.dados.size()), e.nome.size());
        zip += e.nome;
        zip += e.dados;

        U32(central, 0x02014b50);
        U16(central, kVersao); // made by
        Comum(central, e.crc, quint32(e.dados.size()), e.nome.size());
        U16(central, 0); // comment
        U16(central, 0); // disk
        U16(central, 0); // internal attributes
        U32(central, 0); // external attributes
        U32(central, posicao);
        central += e.nome;
    }
    const quint32 inicioCentral = quint32(zip.size());
    zip += central;
    U32(zip, 0x06054b50);
    U16(zip, 0);
    U16(zip, 0);
    U16(zip, quint32(m_entradas.size()));
    U16(zip, quint32(m_entradas.size()));
    U32(zip, quint32(central.size()));
    U32(zip, inicioCentral);
    U16(zip, 0); // comment
    return zip;
}
