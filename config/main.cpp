/*
 * Starts the auto-configuration. It sets up the application and refuses to run without ANSI text
 * support. It then fills a Programa from the executable's folder, name and arguments and hands it
 * to Form1, whose Form_Load does all the work before main returns 0.
 */
#include <QApplication>
#include <QFileInfo>

#include "Ansi.h"
#include "Form1.h"
#include "IconePrograma.h"
#include "MessageBoxes.h"
#include "ProgramFolder.h"
#include "Programa.h"
#include "QtTranslation.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vartosetup"));
    QtTranslation::Instalar(app);
    // The menu's icon, on the window and its message boxes.
    QApplication::setWindowIcon(IconePrograma());

    setup::Programa* programa = nullptr;
    // The message boxes translate through programa once it exists; before that, such as for the
    // ANSI error, texts are shown untranslated.
    ScreenMessageBoxes caixas([&programa](const QString& t) { return programa ? programa->Traduz(t) : t; });
    if (!Ansi::Disponivel()) {
        caixas.Mostrar(nullptr, Ansi::MensagemIndisponivel(), MessageBoxes::Botoes::OK, MessageBoxes::Icone::Critico,
                       QStringLiteral("Erro"));
        return 1;
    }
    setup::Programa p(caixas);
    programa = &p;
    p.PastaPrograma = ProgramFolder::Resolver(QCoreApplication::applicationDirPath());
    p.NomePrograma = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    // The arguments after the program name are joined by blanks, so only a sole "-fast" matches
    // the text Configurar checks for.
    p.Argumentos = QCoreApplication::arguments().mid(1).join(QLatin1Char(' '));

    // The procedure runs from the window's load and the program ends with it.
    setup::Form1 form(p);
    // There is no app.exec(): the procedure drives its own events and the dialog's modal loop, so
    // main returns as soon as Form_Load does.
    form.Form_Load();
    return 0;
}
