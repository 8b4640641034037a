#include "CaixaArquivos.h"

#include <QDir>

#include "NativePath.h"

namespace menu {

CaixaArquivos::CaixaArquivos(QWidget* parent) : QListWidget(parent), Pattern(QStringLiteral("*.*")) {}

void CaixaArquivos::Refresh()
{
    clear();
    if (Path.isEmpty())
        return;
    QDir dir(NativePath(Path));
    // No QDir::CaseSensitive: ".ZIP" is a game file too, as it is where names ignore case.
    dir.setNameFilters(Pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts));
    dir.setFilter(QDir::Files);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    addItems(dir.entryList());
}

QString CaixaArquivos::List(int i) const
{
    const QListWidgetItem* it = item(i);
    return it ? it->text() : QString();
}

} // namespace menu
