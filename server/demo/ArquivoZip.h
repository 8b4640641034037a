#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

/// A zip archive of stored (uncompressed) entries, as the demo games are packed: made-up cartridge
/// images do not compress, and an emulator reads a stored entry as readily as a deflated one.
class ArquivoZip final {
public:
    /// Adds a file; Nome is a plain ASCII name.
    void Adicionar(const QString& Nome, const QByteArray& Dados);
    /// The whole archive: local entries, central directory, end record. All times are 1 January 2000,
    /// so that the same content always gives the same bytes and checksum.
    QByteArray Conteudo() const;

private:
    struct Entrada {
        QByteArray nome;
        QByteArray dados;
        quint32 crc = 0;
    };
    QList<Entrada> m_entradas;
};
