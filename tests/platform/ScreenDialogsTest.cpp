#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include "MessageBoxes.h"
#include "ScreenFileDialogs.h"

namespace {

TEST(ScreenFileDialogs, FiltrosQt)
{
    using F = FileDialogs::Filtro;
    struct Caso {
        QList<F> filtros;
        QStringList esperado;
    };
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
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        titulo = box->windowTitle();
        for (QAbstractButton* b : box->buttons())
            legendas.append(b->text());
        for (QAbstractButton* b : box->buttons())
            if (b->text() == legenda) {
                b->click();
                return;
            }
        box->reject();
    });
    return caixas.Mostrar(nullptr, QStringLiteral("linha 1\r\nlinha 2"), botoes, MessageBoxes::Icone::Exclamacao,
                          QStringLiteral("Título"));
}

TEST(ScreenMessageBoxes, BotoesEmPortuguesERespostas)
{
    using B = MessageBoxes::Botoes;
    using R = MessageBoxes::Resposta;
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
        legendas.sort();
        QStringList esperadas = c.legendas;
        esperadas.sort();
        EXPECT_EQ(legendas, esperadas);
        EXPECT_EQ(titulo, QStringLiteral("Título"));
    }
}

} // namespace
