/*
 * Makes Brazilian Portuguese the default locale and installs Qt's qtbase_pt_BR catalogue from Qt's
 * translations folder, parented to the application; a failed load deletes the translator at once.
 */
#include "QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace QtTranslation {

bool Instalar(QCoreApplication& app)
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    auto* tradutor = new QTranslator(&app);
    if (!tradutor->load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete tradutor;
        return false;
    }
    return QCoreApplication::installTranslator(tradutor);
}

} // namespace QtTranslation
