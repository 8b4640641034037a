#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QStandardPaths>
#include <QTranslator>

#include "Form1.h"
#include "MessageBoxes.h"
#include "Programa.h"

namespace {

// The program's own folder, or the per-user copy of it when an installed, read-only folder holds the program.
QString PastaDoPrograma()
{
    const QString pasta = QCoreApplication::applicationDirPath();
    if (QFileInfo(pasta).isWritable())
        return pasta + QLatin1Char('/');
    const QString usuario = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/vartonex/");
    QDir().mkpath(usuario);
    return usuario;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTranslator qt;
    if (qt.load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qt);

    setup::Programa* programa = nullptr;
    ScreenMessageBoxes caixas([&programa](const QString& t) { return programa ? programa->Traduz(t) : t; });
    setup::Programa p(caixas);
    programa = &p;
    p.PastaPrograma = PastaDoPrograma();
    p.NomePrograma = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    p.Argumentos = QCoreApplication::arguments().mid(1).join(QLatin1Char(' '));

    // The procedure runs from the window's load and the program ends with it.
    setup::Form1 form(p);
    form.Form_Load();
    return 0;
}
