#pragma once

#include <QString>

#include <optional>
#include <stdexcept>

class QFile;

/// A read error or a missing file while computing a checksum.
class ErroCRC final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The file checksum: the running CRC-32 taken at the end of every 1 MiB block, each read as a signed
/// 32-bit number, summed in 64 bits. Stored and compared as its decimal text.
class cls_CRC final {
public:
    /// Checksum of a file the caller opened for reading; reads by absolute position and leaves the
    /// file open at its position. Throws ErroCRC on a read error or an empty file (it has no checksum).
    qint64 CRC(QFile& Filenr);
    /// Checksum of a path; nothing for an empty file; throws ErroCRC when the file is missing or unreadable.
    std::optional<qint64> CRC2(const QString& FileName);
    /// The decimal text used wherever a checksum is stored or compared.
    static QString Texto(qint64 valor);
};
