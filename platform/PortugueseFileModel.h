#pragma once

#include <QIdentityProxyModel>

/// The file dialogs' file list in Brazilian Portuguese whatever the machine's locale: folders typed
/// "Pasta", sizes and modification dates in the default locale that each program sets, where the
/// file system model would use the system's (C or English on many machines) and Qt's own
/// translation leaves "Folder" untranslated.
class PortugueseFileModel final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};
