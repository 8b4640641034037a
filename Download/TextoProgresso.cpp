/*
 * Builds the text shown beside the progress bar. Tamanho scales a byte count through B up to TB
 * with one decimal, in Brazilian Portuguese number format. Texto fills the translated templates
 * with the received size, the total size and the rate.
 */
#include "TextoProgresso.h"

#include <QLocale>

#include <iterator>

namespace fetch {

QString TextoProgresso::Tamanho(qint64 Bytes)
{
    static const char* const kUnidades[] = {"B", "KB", "MB", "GB", "TB"};
    if (Bytes < 1000)
        return QStringLiteral("%1 B").arg(qMax<qint64>(Bytes, 0));
    QLocale local(QLocale::Portuguese, QLocale::Brazil);
    local.setNumberOptions(QLocale::OmitGroupSeparator);
    double valor = double(Bytes);
    int unidade = 0;
    // Rounded to one decimal, the value must still be under 1000 in its unit.
    while (unidade + 1 < int(std::size(kUnidades)) && valor >= 999.95) {
        valor /= 1024.0;
        ++unidade;
    }
    return local.toString(valor, 'f', 1) + QLatin1Char(' ') + QLatin1String(kUnidades[unidade]);
}

QString TextoProgresso::Texto(qint64 Recebidos, qint64 Total, double BytesPorSegundo, const QString& ModeloTotal,
                              const QString& ModeloTaxa)
{
    QString texto = Total > 0 ? ModeloTotal.arg(Tamanho(Recebidos), Tamanho(Total)) : Tamanho(Recebidos);
    if (BytesPorSegundo >= 0)
        texto = ModeloTaxa.arg(texto, Tamanho(qint64(BytesPorSegundo + 0.5)));
    return texto;
}

} // namespace fetch
