/*
 * Tests the menu's file dialog helpers against answers scripted with the fixture's dialogos
 * member, which also records each dialog it was asked to show. LerFiltro turns NUL-separated
 * description and pattern pairs into filters. AbrirArquivo returns only a file that exists, and
 * SalvarArquivo appends a default extension when the chosen name has none.
 */
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "mod_CommonDialog.h"

namespace {

using F = FileDialogs::Filtro;

TEST(CommonDialog, LerFiltro)
{
    const QChar nul(0);
    struct Caso {
        QString texto;
        QList<F> esperado;
    };
    // Pairs are split on NUL, and a trailing NUL is optional. Input with no complete pair,
    // including an empty string, falls back to one all-files filter.
    const QList<Caso> casos{
        {QString(), {F{"Todos os arquivos (*.*)", "*.*"}}},
        {QStringLiteral("Jogos (*.zip;*.smc)") + nul + "*.zip;*.smc" + nul,
         {F{"Jogos (*.zip;*.smc)", "*.zip;*.smc"}}},
        {QStringLiteral("Pacote") + nul + "*.vtx" + nul + "Todos" + nul + "*.*" + nul + nul,
         {F{"Pacote", "*.vtx"}, F{"Todos", "*.*"}}},
        {QStringLiteral("Sem NUL final") + nul + "*.zip", {F{"Sem NUL final", "*.zip"}}},
        {QStringLiteral("Só descrição"), {F{"Todos os arquivos (*.*)", "*.*"}}},
    };
    for (const Caso& c : casos)
        EXPECT_TRUE(menu::LerFiltro(c.texto) == c.esperado) << c.texto.toStdString();
}

TEST(CommonDialog, AbrirSoArquivoQueExiste)
{
    MenuFixture m;
    const QString existe = m.dir.write(QStringLiteral("jogo.vtx"), "x");
    struct Caso {
        QString resposta;
        QString esperado;
    };
    // The answer is trimmed of blanks and trailing NULs first. An empty answer, a name that does
    // not exist and a folder all give an empty result.
    for (const Caso& c : {Caso{existe, existe}, Caso{QStringLiteral("  ") + existe + QChar(0) + QChar(0), existe},
                          Caso{QString(), QString()}, Caso{m.dir.file(QStringLiteral("digitado.vtx")), QString()},
                          Caso{m.dir.path(), QString()}}) {
        m.dialogos.Responder(c.resposta);
        EXPECT_EQ(menu::AbrirArquivo(m.P, nullptr, m.dir.path(), QStringLiteral("Importar"), QString(), QString()),
                  c.esperado)
            << c.resposta.toStdString();
    }
    // The first recorded dialog shows how the call was set up: opened for reading, with the given
    // title and starting folder and a single filter.
    const auto& r = m.dialogos.Dialogos().first();
    EXPECT_FALSE(r.salvar);
    EXPECT_EQ(r.titulo, QStringLiteral("Importar"));
    EXPECT_EQ(r.pastaInicial, m.dir.path());
    EXPECT_EQ(r.filtros.size(), 1);
}

TEST(CommonDialog, SalvarComExtensaoPadrao)
{
    MenuFixture m;
    struct Caso {
        const char* resposta;
        const char* extensao;
        const char* esperado;
    };
    // The extension is added only when the last part of the name has none, so a dot in a folder
    // name does not count with either separator. Only three letters are used (smcx gives .smc),
    // and an empty extension or empty answer adds nothing.
    for (const Caso& c : {Caso{"/j/jogo", "vtx", "/j/jogo.vtx"}, Caso{"/j/jogo.zip", "vtx", "/j/jogo.zip"},
                          Caso{"/j/jogo", "smcx", "/j/jogo.smc"}, Caso{"/j.d/jogo", "vtx", "/j.d/jogo.vtx"},
                          Caso{"C:\\j.d\\jogo", "vtx", "C:\\j.d\\jogo.vtx"}, Caso{"/j/jogo", "", "/j/jogo"},
                          Caso{"", "vtx", ""}}) {
        m.dialogos.Responder(QString::fromUtf8(c.resposta));
        EXPECT_EQ(menu::SalvarArquivo(m.P, nullptr, QString(), QStringLiteral("Exportar"), QString::fromUtf8(c.extensao),
                                      QStringLiteral("Meu Jogo"), QString()),
                  QString::fromUtf8(c.esperado))
            << c.resposta;
    }
    const auto& r = m.dialogos.Dialogos().first();
    EXPECT_TRUE(r.salvar);
    EXPECT_EQ(r.nomeInicial, QStringLiteral("Meu Jogo"));
    EXPECT_EQ(r.extensaoPadrao, QStringLiteral("vtx"));
}

} // namespace
