#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace menu {

/// A file list box without a window: the files of one folder that match a pattern such as
/// "*.zip;*.smc", letter case ignored as the Windows list did, sorted by name, hidden files left out.
class ListaDeArquivos final : public QObject {
    Q_OBJECT
public:
    explicit ListaDeArquivos(const QString& nome, QObject* parent = nullptr);

    QString Path;    ///< the folder, "\" or "/" as separator
    QString Pattern; ///< patterns separated by ";"

    /// Reads the folder again; a missing folder lists nothing.
    void Refresh();
    int ListCount() const { return static_cast<int>(m_arquivos.size()); }
    /// The file name (without folder) of entry i.
    QString List(int i) const { return m_arquivos.value(i); }
    const QStringList& Arquivos() const { return m_arquivos; }

private:
    QStringList m_arquivos;
};

} // namespace menu
