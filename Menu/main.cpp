#include <QApplication>

#include "Ansi.h"
#include "Form1.h"
#include "IconePrograma.h"
#include "ProgramFolder.h"
#include "Programa.h"
#include "QtTranslation.h"
#include "ScreenFileDialogs.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vartonex"));
    QtTranslation::Instalar(app);
    // The desktop matches the windows to the menu entry and its icon by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(VARTONEX_APP_ID));
    QApplication::setWindowIcon(IconePrograma());
    // Hiding the window for the downloader must not end the menu; closing it does.
    QApplication::setQuitOnLastWindowClosed(false);

    menu::Programa* programa = nullptr;
    ScreenMessageBoxes caixas([&programa](const QString& texto) { return programa ? programa->Traduz(texto) : texto; });
    if (!Ansi::Disponivel()) {
        caixas.Mostrar(nullptr, Ansi::MensagemIndisponivel(), MessageBoxes::Botoes::OK, MessageBoxes::Icone::Critico,
                       QStringLiteral("Erro"));
        return 1;
    }
    ScreenFileDialogs dialogos;
    menu::Programa p(caixas, dialogos);
    programa = &p;
    p.PastaPrograma = ProgramFolder::Resolver(QCoreApplication::applicationDirPath());

    menu::Form1 janela(p);
    QObject::connect(&janela, &menu::Form1::Descarregado, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    if (!janela.Form_Load())
        return 0;
    janela.show();
    return app.exec();
}
