// vartolist as an operator runs it: exit statuses, messages, and nothing written on a refusal.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <functional>

#include <unistd.h>

#include "ListaJogos.h"
#include "TempDir.h"

namespace {

// Outcome of one vartolist run. estado stays -1 when the process does not finish within 60 s or
// does not exit normally, so any status check fails.
struct Execucao {
    int estado = -1;
    QString saida;
    QString erros;
};

// VARTOLIST expands to the program's path. Standard output and standard error are decoded as UTF-8
// once the process has finished.
Execucao Vartolist(const QStringList& argumentos)
{
    QProcess p;
    p.start(QStringLiteral(VARTOLIST), argumentos);
    Execucao e;
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return e;
    e.estado = p.exitCode();
    e.saida = QString::fromUtf8(p.readAllStandardOutput());
    e.erros = QString::fromUtf8(p.readAllStandardError());
    return e;
}

using Arquivos = QList<std::pair<QString, QByteArray>>;

TEST(Vartolist, RefusesWhatAListOrAFileNameCannotCarry)
{
    struct Caso {
        const char* descricao;
        Arquivos arquivos; // under jogos/ and extra/; a valid game "ok.zip" is always there
        QByteArray titulos;
        QStringList opcoes;
        const char* mensagem;
    } casos[] = {
        {"title with |", {{"jogos/a.zip", "abc"}}, "A=x|y\n", {}, "jogo \"a.zip\": o título \"x|y\" contém \"|\""},
        {"title with =", {{"jogos/a.zip", "abc"}}, "|A=x=y|", {}, "jogo \"a.zip\": o título \"x=y\" contém \"=\""},
        {"title with /", {{"jogos/a.zip", "abc"}}, "A=x/y\n", {}, "jogo \"a.zip\": o título \"x/y\" contém um separador"},
        {"title with \\", {{"jogos/a.zip", "abc"}}, "A=x\\y\n", {}, "o título \"x\\y\" contém um separador"},
        {"title ..", {{"jogos/a.zip", "abc"}}, "A=..\n", {}, "jogo \"a.zip\": o título \"..\" é \".\" ou \"..\""},
        {"empty title", {{"jogos/a.zip", "abc"}}, "A=\n", {}, "jogo \"a.zip\": o título \"\" está vazio"},
        {"title with CR", {{"jogos/a.zip", "abc"}}, "A=x\ry\n", {}, "o título \"x\\ry\" contém um separador de pasta, um "
                                                                  "prefixo de unidade ou um caractere de controle"},
        {"title with LF", {{"jogos/a.zip", "abc"}}, "|A=x\ny|", {}, "o título \"x\\ny\" contém"},
        {"title with NUL", {{"jogos/a.zip", "abc"}}, QByteArray("A=x\0y\n", 6), {}, "o título \"x\\x00y\" contém"},
        {"title outside Windows-1252", {{"jogos/a.zip", "abc"}}, "A=日本\n", {}, "o título \"日本\" tem caracteres que a "
                                                                               "lista (Windows-1252) não representa"},
        {"short name with |", {{"jogos/a|b.zip", "abc"}}, "", {}, "jogo \"a|b.zip\": o nome curto \"a|b\" contém \"|\""},
        {"short name with =", {{"jogos/a=b.zip", "abc"}}, "", {}, "o nome curto \"a=b\" contém \"=\""},
        {"short name with \\", {{"jogos/a\\b.zip", "abc"}}, "", {}, "o nome curto \"a\\b\" contém um separador"},
        {"short name ..", {{"jogos/...zip", "abc"}}, "", {}, "o nome curto \"..\" é \".\" ou \"..\""},
        {"empty short name", {{"jogos/.zip", "abc"}}, "", {}, "jogo \".zip\": o nome curto \"\" está vazio"},
        {"short name with LF", {{"jogos/a\nb.zip", "abc"}}, "", {}, "o nome curto \"a\\nb\" contém"},
        {"short name outside Windows-1252", {{"jogos/日本.zip", "abc"}}, "", {}, "o nome curto \"日本\" tem caracteres"},
        {"same short name in two letter cases", {{"jogos/jogo.zip", "abc"}, {"jogos/JOGO.zip", "abc"}}, "", {},
         "\"JOGO.zip\" e \"jogo.zip\": o mesmo nome curto \"JOGO\""},
        {"same title", {{"jogos/a.zip", "abc"}, {"jogos/b.zip", "abc"}}, "A=Mesmo\nB=mesmo\n", {},
         "\"a.zip\" e \"b.zip\": o mesmo título \"mesmo\""},
        {"empty game", {{"jogos/a.zip", ""}}, "", {}, "jogo \"a.zip\": o arquivo está vazio"},
        {"message with =", {}, "", {"--message", "a=b"}, "mensagem \"a=b\": contém \"=\""},
        {"extra game named ..", {{"extra/...zip", "abc"}}, "", {"--extra", "extra", "--extra-base", "http://srv/x"},
         "jogo extra \"...zip\": o nome \"..\" que o downloader lhe daria é \".\" ou \"..\""},
        {"extra game saved over a game", {{"jogos/jogo.zip", "abc"}, {"extra/Jogo.zip", "abc"}}, "",
         {"--extra", "extra", "--extra-base", "http://srv/x"}, "\"jogo.zip\" e \"Jogo.zip\": o downloader gravaria os dois"},
        {"extra list with a relative base", {{"extra/a.zip", "abc"}}, "", {"--extra", "extra", "--extra-base", "/x"},
         "--extra-base \"/x\": o endereço precisa ser completo"},
        {"base of another scheme", {}, "", {"--base", "ftp://srv/"}, "--base \"ftp://srv/\": o endereço deve começar com"},
        {"base with a user", {}, "", {"--base", "http://eu@srv/"}, "o endereço tem um caractere que o nome do servidor"},
        {"titles that are not UTF-8", {{"jogos/a.zip", "abc"}}, "A=\xE7\n", {}, "não é UTF-8 válido"},
    };
    // Each case starts from a fresh folder holding the valid ok.zip and an old list containing
    // "antiga", so the only fault is the one the row adds.
    for (const Caso& c : casos) {
        TempDir dir;
        dir.write(QStringLiteral("jogos/ok.zip"), "abc");
        dir.write(QStringLiteral("site/lista.dat"), "antiga");
        for (const auto& [nome, conteudo] : c.arquivos)
            dir.write(nome, conteudo);
        QStringList argumentos{QStringLiteral("--games"), dir.file(QStringLiteral("jogos")),
                               QStringLiteral("--output"), dir.file(QStringLiteral("site/lista.dat"))};
        // --titles is passed only when the row has title bytes. The "empty title" row still has
        // bytes ("A=\n").
        if (!c.titulos.isEmpty())
            argumentos << QStringLiteral("--titles") << dir.write(QStringLiteral("titulos"), c.titulos);
        // A default --base is added unless the row gives its own, so the base cases test only
        // their own value.
        if (!c.opcoes.contains(QStringLiteral("--base")))
            argumentos << QStringLiteral("--base") << QStringLiteral("http://srv/jogos");
        // The bare value "extra" becomes the path of the case's extra folder; every other option
        // is passed unchanged.
        for (const QString& o : c.opcoes)
            argumentos << (o == QLatin1String("extra") ? dir.file(o) : o);

        const Execucao e = Vartolist(argumentos);
        EXPECT_EQ(e.estado, 1) << c.descricao;
        EXPECT_TRUE(e.erros.contains(QString::fromUtf8(c.mensagem))) << c.descricao << ":\n" << qPrintable(e.erros);
        EXPECT_TRUE(e.erros.contains(QStringLiteral("nada foi gravado"))) << c.descricao;
        // These lines are the evidence for "nothing written": the old content survives, and no
        // temporary or partial file is left beside it.
        EXPECT_EQ(dir.read(QStringLiteral("site/lista.dat")), "antiga") << c.descricao;
        EXPECT_EQ(QDir(dir.file(QStringLiteral("site"))).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("lista.dat")})
            << c.descricao;
    }
}

// Usage faults exit with 2 and explain themselves on standard error. --help exits with 0 and
// prints on standard output. A games folder that does not exist is an input fault, status 1.
TEST(Vartolist, UsageFaultsAndHelp)
{
    struct Caso {
        QStringList argumentos;
        int estado;
        const char* texto; // in the error output, or in the output for status 0
    } casos[] = {
        {{}, 2, "faltam as opções"},
        {{"--games", "j", "--base", "/j"}, 2, "falta --output"},
        {{"--games", "j", "--base", "/j", "--output", "l", "--bogus", "1"}, 2, "opção desconhecida --bogus"},
        {{"--games", "j", "--base", "/j", "--output", "l", "--base", "/k"}, 2, "--base foi dada duas vezes"},
        {{"--games", "j", "--base", "/j", "--output", "l", "--extra-base", "http://x"}, 2, "--extra-base sem --extra"},
        {{"--games", "j", "--base", "/j", "--output", "l", "--encoding", "latin9"}, 2, "--encoding aceita"},
        {{"--check", "l", "--games", "j"}, 2, "--check não se combina"},
        {{"--games"}, 2, "a opção --games pede um valor"},
        {{"--help"}, 0, "vartolist --check LISTA"},
        {{"--help"}, 0, "títulos ou nomes curtos repetidos"},
        {{"--help"}, 0, "ficam de fora as entradas .zip ou .gif que não são arquivos"},
        {{"--games", "/nada/aqui", "--base", "/j", "--output", "/nada/l"}, 1, "--games \"/nada/aqui\": pasta não encontrada"},
    };
    for (const Caso& c : casos) {
        const Execucao e = Vartolist(c.argumentos);
        EXPECT_EQ(e.estado, c.estado) << qPrintable(c.argumentos.join(' '));
        // Text for status 0 is looked for in standard output, and for any other status in standard
        // error.
        EXPECT_TRUE((c.estado == 0 ? e.saida : e.erros).contains(QString::fromUtf8(c.texto)))
            << qPrintable(c.argumentos.join(' ')) << ":\n" << qPrintable(e.erros);
    }
}

// Every input left out or unreadable is named, with the reason in Portuguese; what is only left out
// lets the list be written, what cannot be read of the games refuses it.
TEST(Vartolist, NamesEveryInputLeftOutOrUnreadable)
{
    // root can read files whatever their permission bits say. The cases marked comoRoot = false
    // rely on a permission being denied, so they are skipped under root.
    const bool root = ::geteuid() == 0; // reads whatever its permissions say
    using Preparo = std::function<void(const TempDir&)>;
    // Builds a setup step that makes nome, inside the case's folder, a symbolic link whose target
    // is alvo. ASSERT_TRUE fails the case if the link cannot be made.
    const auto link = [](const char* alvo, const char* nome) {
        return [=](const TempDir& d) { ASSERT_TRUE(QFile::link(QString::fromUtf8(alvo), d.file(QString::fromUtf8(nome)))); };
    };
    // Builds a setup step that clears every permission bit of the named file or folder.
    const auto semLeitura = [](const char* nome) {
        return [=](const TempDir& d) { ASSERT_TRUE(QFile::setPermissions(d.file(QString::fromUtf8(nome)), {})); };
    };
    // estado 0 means the input is only left out and the list is still written; 1 means a refusal.
    struct Caso {
        const char* descricao;
        Preparo preparo;
        int estado;
        const char* texto; // in the error output
        bool comoRoot = true;
    } casos[] = {
        {"dangling link as a game", link("nada.zip", "jogos/perdido.zip"), 0,
         "aviso: jogo \"perdido.zip\" fica de fora: link quebrado: aponta para"},
        {"folder named as a game", [](const TempDir& d) { QDir().mkpath(d.file("jogos/pasta.ZIP")); }, 0,
         "aviso: jogo \"pasta.ZIP\" fica de fora: é uma pasta, não um arquivo"},
        {"link to itself as a game", link("laco.zip", "jogos/laco.zip"), 0,
         "aviso: jogo \"laco.zip\" fica de fora: links demais em sequência"},
        {"dangling link as an extra game", link("nada.zip", "extra/perdido.zip"), 0,
         "aviso: jogo extra \"perdido.zip\" fica de fora: link quebrado"},
        {"dangling link as a picture", link("nada.gif", "figuras/Perdida.gif"), 0,
         "aviso: figura \"Perdida.gif\" fica de fora: link quebrado"},
        {"folder named as a picture", [](const TempDir& d) { QDir().mkpath(d.file("figuras/Pasta.gif")); }, 0,
         "aviso: figura \"Pasta.gif\" fica de fora: é uma pasta"},
        {"unreadable picture", semLeitura("figuras/ok.gif"), 0,
         "aviso: figura \"ok.gif\" fica de fora: não pode ser lida (permissão negada)", false},
        {"unreadable game", semLeitura("jogos/ok.zip"), 1,
         "jogo \"ok.zip\": não foi possível ler o arquivo (permissão negada)", false},
        {"unreadable games folder", semLeitura("jogos"), 1, "/jogos\": a pasta não pode ser lida (permissão negada)", false},
        {"titles file that is a dangling link", link("nada.txt", "titulos"), 1, "/titulos\": link quebrado: aponta para"},
    };
    // Child processes inherit this, so system error texts such as "permission denied" have a known
    // form in the expected messages. It is unset after the loop.
    qputenv("LC_ALL", "C.UTF-8"); // the system's texts in English: our words stand in
    for (const Caso& c : casos) {
        if (root && !c.comoRoot)
            continue;
        TempDir dir;
        dir.write(QStringLiteral("jogos/ok.zip"), "abc");
        dir.write(QStringLiteral("extra/bom.zip"), "abc");
        dir.write(QStringLiteral("figuras/ok.gif"), "GIF89a");
        QDir().mkpath(dir.file(QStringLiteral("site")));
        // A failed ASSERT inside the lambda only returns from the lambda. This wrapper turns that
        // into a failure of the test.
        ASSERT_NO_FATAL_FAILURE(c.preparo(dir));
        QStringList argumentos{"--games", dir.file("jogos"), "--base", "/jogos", "--pictures", dir.file("figuras"),
                               "--extra", dir.file("extra"), "--extra-base", "http://srv/extra", "--output",
                               dir.file("site/lista.dat")};
        // Only the case that made "titulos" a symbolic link passes a titles file; the others have
        // none.
        if (QFileInfo(dir.file(QStringLiteral("titulos"))).isSymLink())
            argumentos << QStringLiteral("--titles") << dir.file(QStringLiteral("titulos"));
        const Execucao e = Vartolist(argumentos);
        // Restores the owner's permissions on jogos/ right after the run, so the temporary folder
        // can still be removed after the "unreadable games folder" case.
        QFile::setPermissions(dir.file(QStringLiteral("jogos")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_EQ(e.estado, c.estado) << c.descricao << ":\n" << qPrintable(e.erros);
        EXPECT_TRUE(e.erros.contains(QString::fromUtf8(c.texto))) << c.descricao << ":\n" << qPrintable(e.erros);
        // Each case still has other valid inputs. The expected message must come from the named
        // input, never from a refusal of an empty list.
        EXPECT_FALSE(e.erros.contains(QStringLiteral("ficaria vazia"))) << c.descricao;
        // The list exists exactly when the run succeeded: warnings still let it be written, and
        // refusals write nothing.
        EXPECT_EQ(QFile::exists(dir.file(QStringLiteral("site/lista.dat"))), c.estado == 0) << c.descricao;
    }
    qunsetenv("LC_ALL");
}

// First builds a real list with one game and one extra game, then runs --check on the two files
// written and on hand-made lists. The extra list appears beside the output as listaer.dat.
TEST(Vartolist, ChecksAPublishedList)
{
    TempDir dir;
    dir.write(QStringLiteral("jogos/acao.zip"), "123456789");
    dir.write(QStringLiteral("extra/Mega_Teste.zip"), "x");
    const QString titulos = dir.write(QStringLiteral("t.txt"), "ACAO=Ação Total\n");
    const Execucao feita = Vartolist({"--games", dir.file("jogos"), "--base", "/jogos", "--titles", titulos, "--extra",
                                      dir.file("extra"), "--extra-base", "http://srv/extra", "--output",
                                      dir.file("lista.dat")});
    // The rows below read the files this run wrote, so a failed build stops the test.
    ASSERT_EQ(feita.estado, 0) << qPrintable(feita.erros);
    EXPECT_TRUE(feita.saida.contains(QStringLiteral("lista.dat: 1 jogo(s)"))) << qPrintable(feita.saida);

    // The hand-made lists go through ListaJogos::Comprimir, so they get past the "not a compressed
    // list" check and reach the line checks.
    struct Caso {
        const char* descricao;
        QByteArray lista;
        int estado;
        const char* texto; // in the output for status 0, in the error output otherwise
    } casos[] = {
        {"game list", dir.read("lista.dat"), 0, "jogo \"Ação Total\"\n    nome curto acao, 9 bytes, CRC -873187034"},
        {"extra list", dir.read("listaer.dat"), 0, "jogo extra \"*Mega Teste\"\n    arquivo http://srv/extra/Mega_Teste.zip"},
        {"not a list", "qualquer coisa", 1, "não é uma lista comprimida"},
        {"a name that leaves its folder", ListaJogos::Comprimir("0X=TAM|abc|CRC|1|URL|/a.zip|DOS|../x|\r\n"), 1,
         "linha 1: o nome curto (DOS) \"../x\" contém um separador"},
        {"no size", ListaJogos::Comprimir("0X=TAM|abc|CRC|1|URL|/a.zip|DOS|x|\r\n"), 1, "linha 1: o tamanho (TAM)"},
        {"no final CR LF", ListaJogos::Comprimir("0X=TAM|1|CRC|1|URL|/a.zip|DOS|x|"), 1, "depois da última quebra"},
        {"extra entry without referer", ListaJogos::Comprimir("http://srv/a.zip\r\n"), 1, "linha 1: sem \"@\""},
        {"same title in two letter cases",
         ListaJogos::Comprimir("0A\xE7\xE3o=TAM|1|CRC|1|URL|/a.zip|DOS|a|\r\n0A\xC7\xC3O=TAM|1|CRC|1|URL|/b.zip|DOS|b|\r\n"), 1,
         "linha 2: o mesmo título \"AÇÃO\" da linha 1"},
        {"same short name in two letter cases",
         ListaJogos::Comprimir("0Um=TAM|1|CRC|1|URL|/a.zip|DOS|jogo|\r\n9x=\r\n0Dois=TAM|1|CRC|1|URL|/b.zip|DOS|Jogo|\r\n"), 1,
         "linha 3: o mesmo nome curto \"JOGO\" (o banco de jogos não distingue maiúsculas) da linha 1"},
    };
    for (const Caso& c : casos) {
        const Execucao e = Vartolist({QStringLiteral("--check"), dir.write(QStringLiteral("conferir"), c.lista)});
        EXPECT_EQ(e.estado, c.estado) << c.descricao;
        EXPECT_TRUE((c.estado == 0 ? e.saida : e.erros).contains(QString::fromUtf8(c.texto)))
            << c.descricao << ":\n" << qPrintable(e.saida) << qPrintable(e.erros);
    }
}

} // namespace
