/*
 * Tests the platform dialogs: how file filters are turned into Qt filter strings, how message
 * boxes show Portuguese captions and map the pressed button back to an answer, where a box is
 * placed relative to its owner, and the language of the file dialog's listing. Mostrar and Abrir
 * block in a modal loop. So each dialog test first queues a timer callback, which finds the active
 * modal widget, records what it shows and closes it. The callbacks capture the test's locals by
 * reference, and those locals are read only after the blocking call returns.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QMessageBox>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include "MessageBoxes.h"
#include "QtTranslation.h"
#include "ScreenFileDialogs.h"
#include "TempDir.h"

namespace {

TEST(ScreenFileDialogs, FiltrosQt)
{
    using F = FileDialogs::Filtro;
    struct Caso {
        QList<F> filtros;
        QStringList esperado;
    };
    // An empty list gives the catch-all filter, and "*.*" becomes "*". Semicolons between patterns
    // become spaces. When the label has no parentheses, the patterns are appended in parentheses,
    // so {"Pacote Vartonex", "*.vtx"} gives "Pacote Vartonex (*.vtx)". An empty label falls back
    // to the pattern, and an empty pattern falls back to "*".
    const QList<Caso> casos{
        {{}, {"Todos os arquivos (*)"}},
        {{F{"Todos os arquivos (*.*)", "*.*"}}, {"Todos os arquivos (*)"}},
        {{F{"Jogos (*.zip;*.smc)", "*.zip;*.smc"}, F{"Pacote Vartonex", "*.vtx"}},
         {"Jogos (*.zip *.smc)", "Pacote Vartonex (*.vtx)"}},
        {{F{"", "*.zip"}}, {"*.zip (*.zip)"}},
        {{F{"Sem padrões", ""}}, {"Sem padrões (*)"}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ScreenFileDialogs::FiltrosQt(c.filtros), c.esperado) << c.esperado.join(',').toStdString();
}

// Shows a real box, notes its button captions and presses the one with the given caption
// (empty: closes the box with Escape).
MessageBoxes::Resposta Pressionar(MessageBoxes& caixas, MessageBoxes::Botoes botoes, const QString& legenda,
                                  QStringList& legendas, QString& titulo)
{
    // A zero-delay timer fires only once Mostrar's modal loop is running, so the active modal
    // widget is the box. A failed ASSERT here leaves only this lambda, not the test.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        titulo = box->windowTitle();
        // Every caption is recorded before any button is clicked, because a click closes the box.
        for (QAbstractButton* b : box->buttons())
            legendas.append(b->text());
        for (QAbstractButton* b : box->buttons())
            if (b->text() == legenda) {
                b->click();
                return;
            }
        // When no caption matches, which includes the empty caption, the box is rejected as Escape
        // would reject it; the cases expect Cancelar for this.
        box->reject();
    });
    return caixas.Mostrar(nullptr, QStringLiteral("linha 1\r\nlinha 2"), botoes, MessageBoxes::Icone::Exclamacao,
                          QStringLiteral("Título"));
}

TEST(ScreenMessageBoxes, BotoesEmPortuguesERespostas)
{
    using B = MessageBoxes::Botoes;
    using R = MessageBoxes::Resposta;
    // The translator renames only "Repetir". The RepetirCancelar cases therefore show that the
    // caption passes through the translator while pressing "Tentar" still answers Repetir.
    ScreenMessageBoxes caixas([](const QString& t) { return t == QLatin1String("Repetir") ? QStringLiteral("Tentar") : t; });
    struct Caso {
        B botoes;
        QString pressionar;
        R esperado;
        QStringList legendas;
    };
    const QList<Caso> casos{
        {B::OK, "OK", R::OK, {"OK"}},
        {B::OKCancelar, "Cancelar", R::Cancelar, {"OK", "Cancelar"}},
        {B::SimNao, "Não", R::Nao, {"Sim", "Não"}},
        {B::SimNaoCancelar, "Sim", R::Sim, {"Sim", "Não", "Cancelar"}},
        {B::SimNaoCancelar, "", R::Cancelar, {"Sim", "Não", "Cancelar"}},
        {B::RepetirCancelar, "Tentar", R::Repetir, {"Tentar", "Cancelar"}},
        {B::RepetirCancelar, "", R::Cancelar, {"Tentar", "Cancelar"}},
    };
    for (const Caso& c : casos) {
        QStringList legendas;
        QString titulo;
        EXPECT_EQ(Pressionar(caixas, c.botoes, c.pressionar, legendas, titulo), c.esperado) << c.pressionar.toStdString();
        // Both lists are sorted, so the check ignores the order in which the box lays out its
        // buttons.
        legendas.sort();
        QStringList esperadas = c.legendas;
        esperadas.sort();
        EXPECT_EQ(legendas, esperadas);
        EXPECT_EQ(titulo, QStringLiteral("Título"));
    }
}

// A box opens centred on its owner's window, or on the screen when the owner is not on it (a window
// still being loaded, before its first show), never in the screen's corner.
TEST(ScreenMessageBoxes, CentradaNoDonoOuNaTela)
{
    ScreenMessageBoxes caixas([](const QString& t) { return t; });
    const QRect tela = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget visivel;
    visivel.resize(300, 200);
    visivel.move(tela.left() + 40, tela.top() + 60);
    visivel.show();
    QWidget carregando; // placed in the middle, as a main window is, but not shown yet
    carregando.resize(300, 200);
    // winId() creates the native window without showing it, so this widget has a position but is
    // not on screen yet.
    carregando.winId();
    carregando.move(tela.center() - QPoint(150, 100));
    QWidget escondida;
    escondida.resize(300, 200);
    // A child owner should centre the box on its top-level window, which is why its expected
    // centre is the one of visivel.
    QWidget* filho = new QWidget(&visivel);
    visivel.setObjectName("visible");
    carregando.setObjectName("loading");
    escondida.setObjectName("hidden");
    filho->setObjectName("child");
    const std::pair<QWidget*, QPoint> casos[] = {
        {nullptr, tela.center()},
        {&visivel, visivel.frameGeometry().center()},
        {filho, visivel.frameGeometry().center()},
        {&carregando, tela.center()},
        {&escondida, tela.center()},
    };
    for (const auto& [dono, centro] : casos) {
        QRect onde;
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            onde = box->frameGeometry();
            box->close();
        });
        caixas.Mostrar(dono, QStringLiteral("Conexão recusada"), MessageBoxes::Botoes::OK, MessageBoxes::Icone::Critico,
                       QStringLiteral("Erro"));
        const QPoint desvio = onde.center() - centro;
        // A small offset from the expected centre is tolerated, since frame sizes differ between
        // platforms.
        EXPECT_LE(desvio.manhattanLength(), 60) << (dono ? dono->objectName().toStdString() : "no owner") << " at "
                                                 << onde.x() << "," << onde.y() << " " << onde.width() << "x"
                                                 << onde.height();
    }
}

// The file list speaks Portuguese whatever the machine's locale (the tests run under C): folders
// are "Pasta" and dates read day/month/year, as each program sets the default locale at start.
TEST(ScreenFileDialogs, ListaDeArquivosEmPortugues)
{
    // Installing the translations makes Qt's own file-model strings, such as the folder type, come
    // out in Portuguese.
    QtTranslation::Instalar(*QCoreApplication::instance());
    TempDir dir;
    QDir().mkpath(dir.file("Jogos"));
    const QString rom = dir.write("mario.smc", QByteArray(2048, 'R'));
    QFile arquivo(rom);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadWrite));
    // A fixed modification time makes the date column predictable: 31 January 2003 at 14:05 must
    // read "31/01/2003 14:05".
    ASSERT_TRUE(arquivo.setFileTime(QDateTime(QDate(2003, 1, 31), QTime(14, 5)), QFileDevice::FileModificationTime));
    arquivo.close();

    QStringList tipos, datas, tamanhos;
    // The timer lives on the heap and repeats every 10 ms. Its own slot stops it and schedules its
    // deletion once the rows have been read.
    auto* espera = new QTimer;
    int vezes = 0;
    QObject::connect(espera, &QTimer::timeout, [&] {
        auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* lista = dialogo ? dialogo->findChild<QTreeView*>(QStringLiteral("treeView")) : nullptr;
        // The folder is read in the background; the answer waits for both rows or gives up.
        const QAbstractItemModel* modelo = lista ? lista->model() : nullptr;
        // The slot keeps waiting while the dialog or its model is absent, or while fewer than two
        // rows are shown. After 500 ticks, about five seconds, it reads whatever rows exist.
        if (!modelo || (modelo->rowCount(lista->rootIndex()) < 2 && ++vezes < 500))
            return;
        // Columns 1, 2 and 3 of the file model are size, type and modification date.
        for (int linha = 0; linha < modelo->rowCount(lista->rootIndex()); ++linha) {
            tamanhos << modelo->index(linha, 1, lista->rootIndex()).data().toString();
            tipos << modelo->index(linha, 2, lista->rootIndex()).data().toString();
            datas << modelo->index(linha, 3, lista->rootIndex()).data().toString();
        }
        espera->stop();
        espera->deleteLater();
        dialogo->reject();
    });
    espera->start(10);
    ScreenFileDialogs dialogos;
    // Rejecting the dialog makes Abrir return an empty list.
    EXPECT_TRUE(dialogos.Abrir(nullptr, dir.path(), "Adicionar...", QString(), {{"Todos", "*.*"}}).isEmpty());
    ASSERT_EQ(tipos.size(), 2);
    // The folder sorts before the file. The 2048-byte file reads "2,00 KiB", with a comma as the
    // decimal mark.
    EXPECT_EQ(tipos[0], "Pasta");
    EXPECT_EQ(tamanhos[1], "2,00 KiB");
    EXPECT_EQ(datas[1], "31/01/2003 14:05");
}

} // namespace
