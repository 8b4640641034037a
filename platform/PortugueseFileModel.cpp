/*
 * Rewrites the display text of the size, type and date columns of a QFileSystemModel source, using
 * the default QLocale and the word "Pasta". Every other role and column, and any other source
 * model, goes straight to the identity proxy.
 */
#include "PortugueseFileModel.h"

#include <QDateTime>
#include <QFileSystemModel>
#include <QLocale>

namespace {
// The file system model's columns.
enum Coluna { Nome = 0, Tamanho = 1, Tipo = 2, Data = 3 };
} // namespace

QVariant PortugueseFileModel::data(const QModelIndex& index, int role) const
{
    const auto* arquivos = qobject_cast<const QFileSystemModel*>(sourceModel());
    // Falls through when the source is not a file system model, so the proxy still works over any
    // model.
    if (role != Qt::DisplayRole || !arquivos || !index.isValid())
        return QIdentityProxyModel::data(index, role);
    const QModelIndex origem = mapToSource(index);
    switch (index.column()) {
    // Folders keep the source's size text, while files get a locale-formatted size: 1536 bytes
    // becomes 1.50 KiB with the locale's decimal separator.
    case Tamanho:
        if (!arquivos->isDir(origem))
            return QLocale().formattedDataSize(arquivos->size(origem));
        break;
    case Tipo:
        if (arquivos->isDir(origem))
            return QStringLiteral("Pasta");
        break;
    case Data: {
        const QDateTime quando = arquivos->lastModified(origem);
        // An invalid modification time falls back to the source's text.
        if (quando.isValid())
            return QLocale().toString(quando, QLocale::ShortFormat);
        break;
    }
    default:
        break;
    }
    return QIdentityProxyModel::data(index, role);
}
