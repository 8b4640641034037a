#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

namespace menu {

/// A file list box: the files of one folder that match a pattern, in name order. The menu keeps it
/// hidden and only reads its entries, so it holds names, not list items.
class CaixaArquivos final : public QWidget {
    Q_OBJECT
public:
    explicit CaixaArquivos(QWidget* parent = nullptr);

    QString Path;    ///< the folder ("\" or "/" separated)
    QString Pattern; ///< patterns separated by ";", letter case ignored ("*.zip;*.smc")

    /// Lists the folder again.
    void Refresh();
    int ListCount() const { return int(m_nomes.size()); }
    /// The file name (without folder) of entry i; empty outside the list.
    QString List(int i) const { return m_nomes.value(i); }

private:
    QStringList m_nomes;
};

} // namespace menu
