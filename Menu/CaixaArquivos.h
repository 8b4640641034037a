#pragma once

#include <QListWidget>
#include <QString>

namespace menu {

/// A file list box: the files of one folder that match a pattern, in name order.
class CaixaArquivos final : public QListWidget {
    Q_OBJECT
public:
    explicit CaixaArquivos(QWidget* parent = nullptr);

    QString Path;    ///< the folder ("\" or "/" separated)
    QString Pattern; ///< patterns separated by ";", letter case ignored ("*.zip;*.smc")

    /// Lists the folder again.
    void Refresh();
    int ListCount() const { return count(); }
    /// The file name (without folder) of entry i.
    QString List(int i) const;
};

} // namespace menu
