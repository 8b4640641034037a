#include "ListaDeArquivos.h"

#include <QDir>

#include "NativePath.h"

namespace menu {

ListaDeArquivos::ListaDeArquivos(const QString& nome, QObject* parent) : QObject(parent)
{
    setObjectName(nome);
}

void ListaDeArquivos::Refresh()
{
    m_arquivos.clear();
    if (Path.isEmpty())
        return;
    QDir dir(NativePath(Path));
    // Name filters ignore letter case unless QDir::CaseSensitive is asked for.
    dir.setNameFilters(Pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts));
    dir.setFilter(QDir::Files);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    m_arquivos = dir.entryList();
}

} // namespace menu
