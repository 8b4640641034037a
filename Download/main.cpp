#include <QApplication>

#include "Ansi.h"
#include "Download/Form1.h"
#include "Download/Programa.h"
#include "IconePrograma.h"
#include "MessageBoxes.h"
#include "ProgramFolder.h"
#include "QtTranslation.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vartofetch"));
    QtTranslation::Instalar(app);
    // The menu's icon, on the main window and every dialog and message box.
    QApplication::setWindowIcon(IconePrograma());
    // The debug window is never shown; the program ends with its main window.
    QApplication::setQuitOnLastWindowClosed(false);

    fetch::Programa* programa = nullptr;
    ScreenMessageBoxes caixas([&programa](const QString& texto) { return programa ? programa->Traduz(texto) : texto; });
    if (!Ansi::Disponivel()) {
        caixas.Mostrar(nullptr, Ansi::MensagemIndisponivel(), MessageBoxes::Botoes::OK, MessageBoxes::Icone::Critico,
                       QStringLiteral("Erro"));
        return 1;
    }
    fetch::Programa p(caixas);
    programa = &p;
    p.PastaPrograma = ProgramFolder::Resolver(QCoreApplication::applicationDirPath());
    p.Argumentos = QCoreApplication::arguments().mid(1).join(QLatin1Char(' '));

    fetch::Form1 janela(p);
    QObject::connect(&janela, &fetch::Form1::Descarregado, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    if (!janela.Form_Load())
        return 0;
    janela.show();
    return app.exec();
}
