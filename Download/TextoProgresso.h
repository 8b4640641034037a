#pragma once

#include <QString>

namespace fetch {

/// The text beside the progress bar: "3,2 MB de 12,0 MB - 1,4 MB/s", in Portuguese number format.
class TextoProgresso final {
public:
    /// A size with one decimal in the largest unit that keeps it under 1000 (B, KB, MB, GB; steps of
    /// 1024): "512 B", "3,2 MB".
    static QString Tamanho(qint64 Bytes);
    /// Recebidos of Total with the rate. ModeloTotal ("%1 de %2") and ModeloTaxa ("%1 - %2/s") come
    /// translated; a Total of 0 (not known) shows the bytes alone, a negative rate (not measured yet)
    /// leaves the rate out.
    static QString Texto(qint64 Recebidos, qint64 Total, double BytesPorSegundo, const QString& ModeloTotal,
                         const QString& ModeloTaxa);
};

} // namespace fetch
