/*
 * Tests exporting the selected game (Command5), importing a package or a plain ROM (Command4) and
 * deleting a game (Command6). MenuFixture's dialogos and caixas record the file dialogs and
 * message boxes the menu opens and return answers queued before each click. Each test then checks
 * several things. These are the dialogs' titles, default extensions and filters, and the recorded
 * messages and icons. They also include the files left in Roms and Imgs, the contents of
 * vartonex.dat, and the selected row with the command-state string from Estados. Packages come
 * either from exporting in one library or straight from MontarPacoteDeArquivos, and are then
 * imported into another.
 */
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "Form1.h"
#include "MenuFixture.h"
#include "NativePath.h"
#include "PacoteArquivos.h"

namespace {

using menu::Form1;
using Resposta = MessageBoxes::Resposta;

// Repeatable filler of n bytes: byte i is (i*13 + semente) cut to a char, so seed 3 starts 3, 16,
// 29; different seeds give different contents of the same length.
QByteArray Bytes(qsizetype n, int semente)
{
    QByteArray b(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i)
        b[i] = char(i * 13 + semente);
    return b;
}

// A GIF of one pixel.
const QByteArray kGif = QByteArray::fromHex("47494638396101000100800000000000ffffff2c00000000010001000002024401003b");

QString Selecionado(const Form1& f)
{
    // Text of the selected row, or an empty string when ListIndex is negative (nothing selected).
    return f.ListIndex() < 0 ? QString() : f.List1->item(f.ListIndex())->text();
}

QStringList Arquivos(const MenuFixture& m, const char* pasta)
{
    // File names only, hidden ones included, so stray leftovers of an import also show up.
    return QDir(m.dir.file(QString::fromLatin1(pasta))).entryList(QDir::Files | QDir::Hidden);
}

void Selecionar(Form1& f, const QString& nome)
{
    f.SelecionarLinha(f.ProcurarLinha(nome));
    // A failed ASSERT inside a void helper returns from this helper only; the calling test goes on
    // and reports it.
    ASSERT_EQ(Selecionado(f), nome);
}

const QString kMario = QStringLiteral("Super Mário World");

// A library holding Super Mário World, registered, with its picture.
struct ComMario {
    MenuFixture m;
    // Kept so an import into another library can be compared with these exact bytes.
    QByteArray rom = Bytes(70000, 3);
    ComMario()
    {
        m.Configurar();
        // Registers the short name SMW under the accented title; the picture file is named by that
        // title.
        m.Dat(QStringLiteral("|SMW=") + kMario + QLatin1Char('|'));
        m.Rom(QStringLiteral("SMW.zip"), rom);
        m.dir.write(QStringLiteral("Imgs/") + kMario + QStringLiteral(".gif"), kGif);
    }
};

} // namespace

TEST(Form1Pacotes, ExportaEImportaEmOutraBibliotecaComOsMesmosBytes)
{
    ComMario a;
    Form1 fa(a.m.P);
    ASSERT_TRUE(fa.Form_Load());
    Selecionar(fa, kMario);
    const QString pacote = a.m.dir.file(kMario + QStringLiteral(".vtx"));
    // The save dialog will return this path when the export asks for one.
    a.m.dialogos.Responder(pacote);
    fa.Command5->click();

    ASSERT_EQ(a.m.caixas.Textos(), QStringList{QStringLiteral("Arquivo salvo.")});
    EXPECT_EQ(a.m.caixas.Caixas().first().icone, MessageBoxes::Icone::Informacao);
    const auto& d = a.m.dialogos.Dialogos().first();
    EXPECT_TRUE(d.salvar);
    EXPECT_EQ(d.titulo, QStringLiteral("Salvar como..."));
    EXPECT_EQ(d.nomeInicial, kMario);
    // A registered game with a picture offers both the package and the plain zip, package first.
    EXPECT_EQ(d.extensaoPadrao, QStringLiteral("vtx;zip"));
    ASSERT_EQ(d.filtros.size(), 2);
    EXPECT_EQ(d.filtros[0].descricao, QStringLiteral("Arquivo Vartonex (*.vtx)"));
    EXPECT_EQ(d.filtros[0].padroes, QStringLiteral("*.vtx"));
    EXPECT_EQ(d.filtros[1].descricao, QStringLiteral("Arquivo ZIP (*.zip)"));
    // The general commands come back; the game's wait for a click in the list.
    EXPECT_EQ(Estados(fa), QStringLiteral("0111001"));

    // A second, empty library imports the package just written.
    MenuFixture b;
    b.Configurar();
    Form1 fb(b.P);
    ASSERT_TRUE(fb.Form_Load());
    b.dialogos.Responder(pacote);
    fb.Command4->click();

    EXPECT_EQ(b.caixas.Textos(), QStringList{QStringLiteral("Jogo adicionado com sucesso.")});
    const auto& abrir = b.dialogos.Dialogos().first();
    EXPECT_EQ(abrir.titulo, QStringLiteral("Adicionar..."));
    ASSERT_EQ(abrir.filtros.size(), 1);
    EXPECT_EQ(abrir.filtros[0].descricao, QStringLiteral("Arquivos suportados"));
    EXPECT_EQ(abrir.filtros[0].padroes, QStringLiteral("*.zip;*.smc;*.vtx"));
    // The ROM arrives under its short name with identical bytes, and the picture under the title.
    EXPECT_EQ(b.dir.read(QStringLiteral("Roms/SMW.zip")), a.rom);
    EXPECT_EQ(b.dir.read(QStringLiteral("Imgs/") + kMario + QStringLiteral(".gif")), kGif);
    EXPECT_EQ(Arquivos(b, "Roms"), QStringList{QStringLiteral("SMW.zip")});
    // The record is written with "á" as the single byte 0xE1, not in UTF-8.
    EXPECT_EQ(b.dir.read(QStringLiteral("vartonex.dat")), "|SMW=Super M\xe1rio World|");
    EXPECT_EQ(Selecionado(fb), kMario);
    // After an import the new game is selected, so every command is on.
    EXPECT_EQ(Estados(fb), QStringLiteral("1111111"));
}

TEST(Form1Pacotes, FiltroDaExportacaoSoOferecePacoteComFiguraERegistro)
{
    struct Caso {
        const char* nome;
        bool registrado;
        bool figura;
        const char* arquivo;
        QString extensoes;
        QStringList descricoes;
    };
    // Only a registered game with a picture offers the package; otherwise just the ROM's own
    // extension is offered, in lower case even for "JOGO.ZIP".
    const Caso casos[] = {
        {"registrado com figura", true, true, "JOGO.zip", "vtx;zip", {"Arquivo Vartonex (*.vtx)", "Arquivo ZIP (*.zip)"}},
        {"registrado sem figura", true, false, "JOGO.smc", "smc", {"Arquivo SMC (*.smc)"}},
        {"com figura mas fora do banco", false, true, "JOGO.ZIP", "zip", {"Arquivo ZIP (*.zip)"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        MenuFixture m;
        m.Configurar();
        // An unregistered game is listed by its file name without the extension, so its title is
        // "JOGO".
        const QString titulo = c.registrado ? QStringLiteral("Jogo Bom") : QStringLiteral("JOGO");
        if (c.registrado)
            m.Dat(QStringLiteral("|JOGO=Jogo Bom|"));
        if (c.figura)
            m.dir.write(QStringLiteral("Imgs/") + titulo + QStringLiteral(".gif"), kGif);
        m.Rom(QString::fromLatin1(c.arquivo));
        Form1 f(m.P);
        ASSERT_TRUE(f.Form_Load());
        Selecionar(f, titulo);
        // An empty answer cancels the dialog: no message, and the states are those left after an
        // export.
        m.dialogos.Responder(QString()); // cancelled
        f.Command5->click();
        ASSERT_EQ(m.dialogos.Dialogos().size(), 1);
        const auto& d = m.dialogos.Dialogos().first();
        EXPECT_EQ(d.extensaoPadrao, c.extensoes);
        QStringList descricoes;
        for (const auto& filtro : d.filtros)
            descricoes.append(filtro.descricao);
        EXPECT_EQ(descricoes, c.descricoes);
        EXPECT_TRUE(m.caixas.Caixas().isEmpty());
        EXPECT_EQ(Estados(f), QStringLiteral("0111001"));
    }
}

TEST(Form1Pacotes, ExportacaoSobreArquivoExistentePergunta)
{
    struct Caso {
        Resposta resposta;
        QByteArray esperado; // empty: the ROM's bytes
    };
    // Only Sim overwrites the existing file; Nao and Cancelar leave "antigo" in place.
    const Caso casos[] = {{Resposta::Nao, "antigo"}, {Resposta::Cancelar, "antigo"}, {Resposta::Sim, QByteArray()}};
    for (const auto& c : casos) {
        SCOPED_TRACE(int(c.resposta));
        ComMario a;
        Form1 f(a.m.P);
        ASSERT_TRUE(f.Form_Load());
        Selecionar(f, kMario);
        // Writing the target first makes the export meet an existing file and ask before replacing
        // it.
        const QString destino = a.m.dir.write(QStringLiteral("copia.zip"), "antigo");
        a.m.dialogos.Responder(destino);
        a.m.caixas.Responder(c.resposta);
        f.Command5->click();

        ASSERT_GE(a.m.caixas.Caixas().size(), 1);
        // The replace question is the first box; any later box is not checked here.
        const auto& pergunta = a.m.caixas.Caixas().first();
        EXPECT_EQ(pergunta.texto, QStringLiteral("Arquivo já existente.\r\n\r\nSubstituir ?"));
        EXPECT_EQ(pergunta.botoes, MessageBoxes::Botoes::SimNaoCancelar);
        EXPECT_EQ(pergunta.titulo, QStringLiteral("Confirmar"));
        // Whatever the extension, a plain copy carries the ROM's bytes unchanged.
        EXPECT_EQ(a.m.dir.read(QStringLiteral("copia.zip")), c.esperado.isEmpty() ? a.rom : c.esperado);
        EXPECT_EQ(Estados(f), QStringLiteral("0111001"));
    }
}

TEST(Form1Pacotes, ImportacaoRecusadaNaoDeixaNadaNaBiblioteca)
{
    ComMario fonte; // builds the package from a real library
    Form1 ff(fonte.m.P);
    ASSERT_TRUE(ff.Form_Load());
    Selecionar(ff, kMario);
    const QString bom = fonte.m.dir.file(QStringLiteral("bom.vtx"));
    fonte.m.dialogos.Responder(bom);
    ff.Command5->click();
    // The exported package bytes, the base from which the broken variants below are made.
    const QByteArray pacote = fonte.m.dir.read(QStringLiteral("bom.vtx"));
    ASSERT_FALSE(pacote.isEmpty());

    QByteArray alterado = pacote;
    // Flips one bit in a byte 100 from the end, so the package no longer matches its check codes
    // and the CRC message is expected.
    alterado[alterado.size() - 100] = char(alterado[alterado.size() - 100] ^ 0x20);
    QByteArray fugitivo = pacote;
    // Rewrites the short name inside the package so the ROM would land two folders above Roms; the
    // import must refuse it.
    fugitivo.replace("NOMEDOS=SMW", "NOMEDOS=..\\..\\SMW");

    struct Caso {
        const char* nome;
        const char* arquivo;
        QByteArray conteudo;
        QString mensagem; // empty: no message
        const char* estados;
    };
    const QString erroLer = QStringLiteral("Erro ao ler arquivo.");
    // Each case gives the file offered, its bytes, the single expected message (none when empty)
    // and the command states afterwards.
    const Caso casos[] = {
        {"rom alterada", "alterado.vtx", alterado,
         QStringLiteral("Houve uma diferença na medição dos códigos CRC.\r\nEssa mudança indica que o arquivo está corrompido."),
         "0111001"},
        {"nome curto sai da pasta", "fugitivo.vtx", fugitivo, erroLer, "0111001"},
        {"magica errada", "magica.vtx", QByteArray(pacote).replace(0, 8, "VARTONIX"), erroLer, "0111001"},
        // Another kind imports nothing and leaves only the list usable.
        {"tipo desconhecido", "jogo.txt", pacote, QString(), "0000000"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        MenuFixture m;
        m.Configurar();
        Form1 f(m.P);
        ASSERT_TRUE(f.Form_Load());
        // The source is placed under "fora/", so nothing starts out inside the library's folders.
        m.dialogos.Responder(m.dir.write(QStringLiteral("fora/") + QString::fromLatin1(c.arquivo), c.conteudo));
        f.Command4->click();
        EXPECT_EQ(m.caixas.Textos(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
        // Any message shown here must use the critical icon.
        for (const auto& caixa : m.caixas.Caixas())
            EXPECT_EQ(caixa.icone, MessageBoxes::Icone::Critico);
        EXPECT_TRUE(Arquivos(m, "Roms").isEmpty()) << Arquivos(m, "Roms").join(',').toStdString();
        EXPECT_TRUE(Arquivos(m, "Imgs").isEmpty()) << Arquivos(m, "Imgs").join(',').toStdString();
        // No file with SMW in its name may appear in the program folder either, as an escaped
        // short name could place one there.
        EXPECT_EQ(QDir(m.dir.path()).entryList({QStringLiteral("*SMW*")}, QDir::Files), QStringList());
        // Nothing is registered: vartonex.dat stays empty.
        EXPECT_TRUE(m.dir.read(QStringLiteral("vartonex.dat")).isEmpty());
        EXPECT_EQ(Estados(f), QString::fromLatin1(c.estados));
        EXPECT_TRUE(f.List1->isEnabled());
    }
}

TEST(Form1Pacotes, JogoRepetidoPerguntaAntesDeSubstituir)
{
    // The package: the same title with another ROM and picture.
    ComMario fonte;
    const QByteArray romNova = Bytes(5000, 77);
    // The source library's ROM and picture are overwritten before the export, so the package
    // differs from what library a holds.
    fonte.m.Rom(QStringLiteral("SMW.zip"), romNova);
    fonte.m.dir.write(QStringLiteral("Imgs/") + kMario + QStringLiteral(".gif"), kGif + "nova");
    Form1 ff(fonte.m.P);
    ASSERT_TRUE(ff.Form_Load());
    Selecionar(ff, kMario);
    const QString pacote = fonte.m.dir.file(QStringLiteral("novo.vtx"));
    fonte.m.dialogos.Responder(pacote);
    ff.Command5->click();
    ASSERT_EQ(fonte.m.caixas.Textos(), QStringList{QStringLiteral("Arquivo salvo.")});

    // Each answer gets a fresh library that still holds the original Mario.
    for (const Resposta r : {Resposta::Nao, Resposta::Cancelar, Resposta::Sim}) {
        SCOPED_TRACE(int(r));
        ComMario a;
        Form1 f(a.m.P);
        ASSERT_TRUE(f.Form_Load());
        // Read before the import, to prove a replacement adds no second record.
        const QByteArray datAntes = a.m.dir.read(QStringLiteral("vartonex.dat"));
        a.m.dialogos.Responder(pacote);
        a.m.caixas.Responder(r);
        f.Command4->click();

        ASSERT_GE(a.m.caixas.Caixas().size(), 1);
        const auto& pergunta = a.m.caixas.Caixas().first();
        EXPECT_EQ(pergunta.texto, QStringLiteral("O jogo a ser adiciona já existe.\r\n\r\nSubstituir ?"));
        EXPECT_EQ(pergunta.icone, MessageBoxes::Icone::Exclamacao);
        EXPECT_EQ(pergunta.titulo, QStringLiteral("Confirmar"));
        const bool sim = r == Resposta::Sim;
        // Only Sim replaces the ROM and the picture; Nao and Cancelar keep both as they were.
        EXPECT_EQ(a.m.dir.read(QStringLiteral("Roms/SMW.zip")), sim ? romNova : a.rom);
        EXPECT_EQ(a.m.dir.read(QStringLiteral("Imgs/") + kMario + QStringLiteral(".gif")), sim ? kGif + "nova" : kGif);
        // A replacement is not registered a second time.
        EXPECT_EQ(a.m.dir.read(QStringLiteral("vartonex.dat")), datAntes);
        // A refused import leaves nothing selected; a replacement selects the game.
        EXPECT_EQ(Selecionado(f), sim ? kMario : QString());
    }
}

TEST(Form1Pacotes, ImportacaoSimplesSubstituiSemPerguntarESelecionaOJogo)
{
    MenuFixture m;
    m.Configurar();
    Form1 f(m.P);
    ASSERT_TRUE(f.Form_Load());
    // A plain .smc from outside; its title becomes the file name without the extension.
    const QString fonte = m.dir.write(QStringLiteral("fora/Mario World.smc"), "primeira versao, mais longa");
    m.dialogos.Responder(fonte);
    f.Command4->click();
    // Shorter second contents: reading back "segunda" alone shows the file is rewritten whole,
    // with no tail of the first version kept.
    m.dir.write(QStringLiteral("fora/Mario World.smc"), "segunda");
    m.dialogos.Responder(fonte);
    f.Command4->click();

    // Plain files replace without asking: two success messages and no question.
    EXPECT_EQ(m.caixas.Textos(), QStringList(2, QStringLiteral("Jogo adicionado com sucesso.")));
    EXPECT_EQ(m.dir.read(QStringLiteral("Roms/Mario World.smc")), "segunda");
    EXPECT_EQ(Arquivos(m, "Roms"), QStringList{QStringLiteral("Mario World.smc")});
    EXPECT_EQ(Selecionado(f), QStringLiteral("Mario World"));
    EXPECT_EQ(Estados(f), QStringLiteral("1111111"));
}

TEST(Form1Pacotes, DeletarPerguntaComOTituloEntreEspacos)
{
    MenuFixture m;
    m.Configurar();
    m.Dat(QStringLiteral("|Z=Zelda|"));
    m.Rom(QStringLiteral("Z.zip"));
    Form1 f(m.P);
    ASSERT_TRUE(f.Form_Load());
    Selecionar(f, QStringLiteral("Zelda"));
    m.caixas.Responder(Resposta::Nao);
    f.Command6->click();

    ASSERT_EQ(m.caixas.Caixas().size(), 1);
    const auto& c = m.caixas.Caixas().first();
    // The title sits between quotes with one blank on each side.
    EXPECT_EQ(c.texto, QStringLiteral("Deletar o jogo ' Zelda ' ?"));
    EXPECT_EQ(c.botoes, MessageBoxes::Botoes::SimNaoCancelar);
    EXPECT_EQ(c.icone, MessageBoxes::Icone::Exclamacao);
    EXPECT_EQ(c.titulo, QStringLiteral("Confirmar deleção"));
    // Answering Nao keeps the ROM, the selection and every command.
    EXPECT_TRUE(QFile::exists(m.dir.file(QStringLiteral("Roms/Z.zip"))));
    EXPECT_EQ(Selecionado(f), QStringLiteral("Zelda"));
    EXPECT_EQ(Estados(f), QStringLiteral("1111111"));
}

TEST(Form1Pacotes, DeletarSelecionaOProximoSenaoONovoUltimo)
{
    struct Caso {
        const char* nome;
        QStringList jogos;
        QString apagar;
        QString depois; // empty: none
    };
    // Deleting a middle row selects the next one; deleting the last selects the new last; deleting
    // the only game leaves no selection.
    const Caso casos[] = {
        {"do meio", {"a", "b", "c"}, "b", "c"},
        {"o ultimo", {"a", "b", "c"}, "c", "b"},
        {"o unico", {"a"}, "a", QString()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        MenuFixture m;
        m.Configurar();
        for (const auto& j : c.jogos)
            m.Rom(j + QStringLiteral(".zip"));
        // A picture for the deleted game, written so the test can show that deleting keeps it.
        m.dir.write(QStringLiteral("Imgs/") + c.apagar + QStringLiteral(".gif"), kGif);
        Form1 f(m.P);
        ASSERT_TRUE(f.Form_Load());
        Selecionar(f, c.apagar);
        m.caixas.Responder(Resposta::Sim);
        f.Command6->click();

        EXPECT_FALSE(QFile::exists(m.dir.file(QStringLiteral("Roms/") + c.apagar + QStringLiteral(".zip"))));
        // Only the ROM goes: the picture stays.
        EXPECT_TRUE(QFile::exists(m.dir.file(QStringLiteral("Imgs/") + c.apagar + QStringLiteral(".gif"))));
        EXPECT_EQ(f.List1->count(), c.jogos.size() - 1);
        EXPECT_EQ(Selecionado(f), c.depois);
        // With no selection left, the game commands go off.
        EXPECT_EQ(Estados(f), c.depois.isEmpty() ? QStringLiteral("0111001") : QStringLiteral("1111111"));
    }
}

// A replacing import whose files differ from the library's only in letter case replaces them: the
// game stays one file, one picture and one row.
TEST(Form1Pacotes, SubstituicaoIgnoraCaixaDasLetras)
{
    struct Caso {
        const char* nome;
        const char* romAntiga;    // in Roms/
        const char* figuraAntiga; // in Imgs/; empty: none
        const char* importar;     // a package (".vtx") or a plain file, from outside
        const char* tituloPacote; // a package's title
        const char* nomeDosPacote;
        QStringList linhas;
    };
    // The cases cover case differences between the old ROM and the package's short name, and
    // between the record's title and the package's title. They also cover an old picture name that
    // differs in case. The last case is a plain file that differs from the old ROM only in case.
    const Caso casos[] = {
        {"pacote sobre rom baixada", "steste.zip", "Super Teste.gif", "s.vtx", "Super Teste", "STESTE",
         {"Super Teste"}},
        {"titulo em outra caixa", "STESTE.zip", "Super Teste.gif", "s.vtx", "SUPER TESTE", "steste", {"Super Teste"}},
        {"figura em outra caixa", "STESTE.zip", "SUPER TESTE.GIF", "s.vtx", "Super Teste", "STESTE", {"Super Teste"}},
        {"arquivo simples", "Mario.SMC", "", "mario.smc", "", "", {"Mario"}},
    };
    const QByteArray romNova = Bytes(4000, 9);
    const QByteArray figuraNova = kGif + "nova";
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        MenuFixture m;
        m.Configurar();
        m.Dat(QStringLiteral("|STESTE=Super Teste|"));
        m.Rom(QString::fromLatin1(c.romAntiga), "antiga");
        // An empty figuraAntiga means no old picture, as in the plain-file case.
        if (*c.figuraAntiga)
            m.dir.write(QStringLiteral("Imgs/") + QString::fromLatin1(c.figuraAntiga), kGif);
        const bool pacote = QString::fromLatin1(c.importar).endsWith(QLatin1String(".vtx"));
        // For a plain file this is what gets imported; for a package it is overwritten just below
        // with the built package bytes.
        QString origem = m.dir.write(QStringLiteral("fora/") + QString::fromLatin1(c.importar), romNova);
        if (pacote) {
            const QString rom = m.dir.write(QStringLiteral("fora/rom.zip"), romNova);
            const QString figura = m.dir.write(QStringLiteral("fora/figura.gif"), figuraNova);
            // Builds the package straight from a title, a short name, a ROM and a picture, without
            // an export.
            const auto bytes = MontarPacoteDeArquivos(QString::fromLatin1(c.tituloPacote),
                                                      QString::fromLatin1(c.nomeDosPacote), rom, figura);
            // The builder yields no value when it cannot make the package, so the test stops
            // there.
            ASSERT_TRUE(bytes.has_value());
            origem = m.dir.write(QStringLiteral("fora/") + QString::fromLatin1(c.importar), *bytes);
        }
        Form1 f(m.P);
        ASSERT_TRUE(f.Form_Load());
        m.dialogos.Responder(origem);
        if (pacote)
            m.caixas.Responder(Resposta::Sim);
        f.Command4->click();

        // last(): in the package case the replace question is recorded before the success message.
        EXPECT_EQ(m.caixas.Textos().last(), QStringLiteral("Jogo adicionado com sucesso."));
        // The old file name, with its own letter case, is kept and now holds the new bytes.
        EXPECT_EQ(Arquivos(m, "Roms"), QStringList{QString::fromLatin1(c.romAntiga)});
        EXPECT_EQ(m.dir.read(QStringLiteral("Roms/") + QString::fromLatin1(c.romAntiga)), romNova);
        if (pacote) {
            EXPECT_EQ(Arquivos(m, "Imgs"), QStringList{QString::fromLatin1(c.figuraAntiga)});
            EXPECT_EQ(m.dir.read(QStringLiteral("Imgs/") + QString::fromLatin1(c.figuraAntiga)), figuraNova);
            // The game's picture resolves to the kept old-case file in Imgs.
            EXPECT_EQ(NativePath(f.ArquivoFigura(f.ProcurarJogo(QStringLiteral("Super Teste")))),
                      m.dir.file(QStringLiteral("Imgs/") + QString::fromLatin1(c.figuraAntiga)));
        }
        EXPECT_EQ(Linhas(f.List1), c.linhas);
        EXPECT_EQ(m.dir.read(QStringLiteral("vartonex.dat")), "|STESTE=Super Teste|")
            << "a replacement registers nothing";
    }
}

// A title may fill a file name: up to 255 bytes with its ".gif" or ".vtx".
TEST(Form1Pacotes, TituloLongoImportaEExporta)
{
    // 240 letters plus ".gif" or ".vtx" make 244 bytes, within the 255 allowed for a file name.
    const QString titulo = QString(240, QLatin1Char('T'));
    MenuFixture m;
    m.Configurar();
    const QString rom = m.dir.write(QStringLiteral("fora/LONGO.zip"), Bytes(3000, 5));
    const QString figura = m.dir.write(QStringLiteral("fora/f.gif"), kGif);
    const auto pacote = MontarPacoteDeArquivos(titulo, QStringLiteral("LONGO"), rom, figura);
    // The builder yields no value when it cannot make the package.
    ASSERT_TRUE(pacote.has_value());
    Form1 f(m.P);
    ASSERT_TRUE(f.Form_Load());
    m.dialogos.Responder(m.dir.write(QStringLiteral("fora/longo.vtx"), *pacote));
    f.Command4->click();
    ASSERT_EQ(m.caixas.Textos(), QStringList{QStringLiteral("Jogo adicionado com sucesso.")});
    EXPECT_EQ(Arquivos(m, "Imgs"), QStringList{titulo + QStringLiteral(".gif")});
    EXPECT_EQ(Selecionado(f), titulo);

    // Clears the recorded messages so the export's message is checked on its own.
    m.caixas.Limpar();
    const QString destino = m.dir.file(QStringLiteral("fora/") + titulo + QStringLiteral(".vtx"));
    m.dialogos.Responder(destino);
    f.Command5->click();
    EXPECT_EQ(m.caixas.Textos(), QStringList{QStringLiteral("Arquivo salvo.")});
    // Exporting the imported game gives back the package byte for byte.
    EXPECT_EQ(m.dir.read(QStringLiteral("fora/") + titulo + QStringLiteral(".vtx")), *pacote);
}
