#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace servidor {

/// What an operator sees of a list already published (vartolist --check): its entries one by one,
/// and what the downloader would refuse or skip in them.
class ConferenciaLista final {
public:
    /// Describes the compressed list Dados, a game list or an extra list, into Relatorio and its faults
    /// into Problemas; false when it cannot be decompressed or has faults.
    static bool Conferir(const QByteArray& Dados, QString& Relatorio, QStringList& Problemas);

private:
    static void ConferirJogos(const QStringList& Linhas, QString& Relatorio, QStringList& Problemas);
    static void ConferirExtra(const QStringList& Linhas, QString& Relatorio, QStringList& Problemas);
};

} // namespace servidor
