#include "CaixaArquivos.h"

#include <QDirIterator>

#include <algorithm>

#include "NativePath.h"

namespace menu {

CaixaArquivos::CaixaArquivos(QWidget* parent) : QWidget(parent), Pattern(QStringLiteral("*.*")) {}

void CaixaArquivos::Refresh()
{
    m_nomes.clear();
    if (Path.isEmpty())
        return;
    // No QDir::CaseSensitive: ".ZIP" is a game file too, as it is where names ignore case.
    QDirIterator it(NativePath(Path), Pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts), QDir::Files);
    while (it.hasNext()) {
        it.next();
        m_nomes.append(it.fileName());
    }
    std::sort(m_nomes.begin(), m_nomes.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
}

} // namespace menu
