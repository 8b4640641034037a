/*
 * Checks the English language file against the texts that each of the three programs passes to its
 * translation, using the scanner and section checks declared in TextosTraduzidos.h. Fontes gathers
 * one program's sources and Extrair turns them into texts and unfollowable expressions. The first
 * test then requires no failures, more than ten texts, no impossible keys, and no missing or
 * surplus keys in that program's section. A second test checks the file's byte layout, and the
 * last two pin down the scanner and the section checks on small inline inputs.
 */
#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

#include "Ansi.h"
#include "TextosTraduzidos.h"

namespace {

using idioma::Fonte;
using idioma::Rota;

// Where the scanner cannot follow a text into the translation on its own.
const QList<Rota> kRotas = {
    // The message boxes translate their buttons through the program's lambda.
    {"Menu/main.cpp", "texto", "platform/MessageBoxes.cpp", "lista"},
    {"Download/main.cpp", "texto", "platform/MessageBoxes.cpp", "lista"},
    {"config/main.cpp", "t", "platform/MessageBoxes.cpp", "lista"},
    // The socket's own message, which Qt's translation puts in the user's language.
    {"Download/Form1_Sockets.cpp", "s->errorString()", {}, {}},
    // The secure-connection texts are translated where they are written, in ErroTLS.cpp; the socket
    // code only hands the translation over.
    {"Download/Form1_Sockets.cpp", "t", {}, {}},
    {"Download/ErroTLS.cpp", "partes.join(QLatin1Char(' '))", {}, {}},
};

// Pairs a program's source folder with the name of its section in the English file; the first test
// walks every entry.
const struct Programa {
    const char* pasta;
    const char* secao;
} kProgramas[] = {{"Menu", "VARTONEX20"}, {"Download", "VARTONEXDOWNLOADER"}, {"config", "VARTONEXVARTOSETUP"}};

// Reads each .cpp and .h file in the program's folder and in shared and platform, under the source
// root given at build time. The iterator is not recursive, so subfolders are not read. Names take
// the "folder/file" form that Rota::arquivo uses, and a file that fails to open is left out
// without a report.
QList<Fonte> Fontes(const QString& pasta)
{
    QList<Fonte> fontes;
    // The translation module itself passes nothing of its own.
    for (const QString& p : {pasta, QStringLiteral("shared"), QStringLiteral("platform")}) {
        QDirIterator it(QStringLiteral(VARTONEX_FONTES "/") + p, {"*.cpp", "*.h"}, QDir::Files);
        while (it.hasNext()) {
            const QString arquivo = it.next();
            // Matching on the name prefix skips both the module's .cpp and its .h.
            if (it.fileName().startsWith(QLatin1String("mod_Traducao.")))
                continue;
            QFile f(arquivo);
            if (f.open(QIODevice::ReadOnly))
                fontes.append({p + QLatin1Char('/') + it.fileName(), QString::fromUtf8(f.readAll())});
        }
    }
    return fontes;
}

// Returns an empty array when the file cannot be opened, and the callers assert against that. A
// missing file therefore stops the test rather than being checked as if it were an empty file.
QByteArray Ingles()
{
    QFile f(QStringLiteral(IDIOMA_EN));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Puts each entry on its own indented line after a leading break, e.g. {"a", "b"} gives "\n  a\n
// b", so a failure message lists one item per line.
QString Lista(const QStringList& l)
{
    return QLatin1String("\n  ") + l.join(QLatin1String("\n  "));
}

} // namespace

// Every text each program passes to the translation is a key of its section in the English file.
TEST(IdiomaIngles, TraduzCadaTextoDosTresProgramas)
{
    const QByteArray ini = Ingles();
    ASSERT_FALSE(ini.isEmpty()) << IDIOMA_EN;
    for (const Programa& p : kProgramas) {
        // Every program gets the same route table, and each route names the file it applies to.
        const idioma::Resultado r = idioma::Extrair(Fontes(QLatin1String(p.pasta)), kRotas);
        EXPECT_TRUE(r.falhas.isEmpty()) << p.pasta << ": texts reach the translation by a way the scanner cannot follow"
                                        << Lista(r.falhas).toStdString();
        // A wrong source root or a scanner that finds nothing would leave the missing-text check
        // with nothing to report, so this floor catches that case directly.
        EXPECT_GT(r.textos.size(), 10) << p.pasta;
        EXPECT_EQ(idioma::ChavesImpossiveis(r.textos), QStringList())
            << p.pasta << ": no language file can translate these";
        const QStringList faltando = idioma::SemTraducao(r.textos, ini, QLatin1String(p.secao));
        EXPECT_TRUE(faltando.isEmpty())
            << p.pasta << ": missing from [" << p.secao << "]" << Lista(faltando).toStdString();
        const QStringList sobrando = idioma::ChavesSobrando(r.textos, ini, QLatin1String(p.secao));
        EXPECT_TRUE(sobrando.isEmpty()) << p.pasta << ": no text of the program is [" << p.secao << "]"
                                        << Lista(sobrando).toStdString();
    }
}

// The file as the Windows reader expects it: CR LF lines, the three sections once each, nothing else.
TEST(IdiomaIngles, ArquivoComoOLeitorDoWindows)
{
    const QByteArray ini = Ingles();
    ASSERT_FALSE(ini.isEmpty());
    // The counts are equal only if every LF is the end of a CR LF pair, so a bare LF fails here.
    EXPECT_EQ(ini.count('\n'), ini.count("\r\n"));
    EXPECT_TRUE(ini.endsWith("\r\n"));
    // Accented keys are one byte each; UTF-8 would not match what the programs look up.
    EXPECT_FALSE(QString::fromUtf8(ini).contains(QString::fromUtf8("ã"))) << "stored as UTF-8";
    QStringList secoes;
    QSet<QString> chaves; // of the section: a second line of a key is never read
    // Splitting on LF and then trimming also drops each line's CR. Blank lines and lines starting
    // with ';' are not keys.
    for (const QByteArray& bruta : ini.split('\n')) {
        const QByteArray linha = bruta.trimmed();
        if (linha.isEmpty() || linha.startsWith(';'))
            continue;
        // A header clears the key set, so the same key may appear once in each section.
        if (linha.startsWith('[')) {
            secoes.append(QString::fromLatin1(linha));
            chaves.clear();
            continue;
        }
        // Every other line must hold '=' after at least one character.
        EXPECT_GT(linha.indexOf('='), 0) << linha.constData();
        // Keys are decoded with Ansi::Decodificar, then trimmed and case-folded, so "Jogar" and "
        // jogar " count as the same key.
        const QString chave = Ansi::Decodificar(linha.left(linha.indexOf('='))).trimmed().toCaseFolded();
        // The message names the section from the latest header.
        EXPECT_FALSE(chaves.contains(chave)) << secoes.value(secoes.size() - 1).toStdString() << " " << linha.constData();
        chaves.insert(chave);
    }
    // Checks both the order and the count, so a repeated or extra section fails.
    EXPECT_EQ(secoes, QStringList({"[VARTONEX20]", "[VARTONEXDOWNLOADER]", "[VARTONEXVARTOSETUP]"}));
}

// The scanner on small programs: what it must find, and what it must refuse to guess.
TEST(IdiomaIngles, ExtratorSegueOsCaminhosAteATraducao)
{
    // Each case gives a name, one source text, the texts expected from it and how many failures it
    // must report.
    const struct {
        const char* nome;
        const char* fonte;
        QStringList textos;
        int falhas;
    } casos[] = {
        {"literals, wrapped or not, adjacent ones joined",
         "void F() { P.Traduz(QStringLiteral(\"Um\")); Traduz(\"Do\" \"is\");"
         " x->Traduz(QString::fromUtf8(\"Três\")); }",
         {"Um", "Dois", "Três"}, 0},
        {"comments and other calls are not texts",
         "// Traduz(\"nao\")\nvoid F() { Mostrar(\"nao\"); /* Traduz(\"nem\") */ P.Traduz(\"sim\"); }", {"sim"}, 0},
        {"a constant and a table",
         "const char* const kUm = \"Um\";\nconst char* const kT[] = {\"A\", \"B\"};\n"
         "void F(int i) { P.Traduz(QLatin1String(kUm)); P.Traduz(QString::fromUtf8(kT[i])); }",
         {"Um", "A", "B"}, 0},
        {"both sides of a choice, a local variable, a joined constant",
         "const QString C::kMail = QStringLiteral(\"@x\");\n"
         "void F(bool s) { const QString a = s ? QStringLiteral(\"S\") : QStringLiteral(\"N\"); P.Traduz(a);"
         " P.Traduz(QStringLiteral(\"Mail \") + kMail); }",
         {"S", "N", "Mail @x"}, 0},
        {"lines and title through a helper's parameters, and its callers' helpers",
         "R Programa::Mensagem(QWidget* d, const QStringList& linhas, B b, I i, const QString& titulo) const\n"
         "{ return Caixas.Mostrar(d, Traducao.TraduzLinhas(linhas), b, i, Traduz(titulo)); }\n"
         "void Erro(const QString& texto)"
         " { P.Mensagem(this, {texto, QString()}, B::OK, I::X, QStringLiteral(\"Erro\")); }\n"
         "void G() { Erro(QStringLiteral(\"Falhou.\")); P.Mensagem(this, {\"L1\", \"L2\"}, B::OK, I::X, \"T\"); }",
         {"Erro", "Falhou.", "L1", "L2", "T"}, 0},
        {"what a function returns",
         "QString S::Dica() const { switch (m) { case 1: return QStringLiteral(\"D1\"); } return {}; }\n"
         "const std::array<const char*, 2>& Teclas(int j)"
         " { static const std::array<const char*, 2> um{\"Cima\", \"Baixo\"};"
         " return um; }\nvoid F(int i) { P.Traduz(m_s.Dica()); const auto& t = Teclas(1); P.Traduz(t[i]); }",
         {"D1", "Cima", "Baixo"}, 0},
        {"widget texts translated in place",
         "C::C(P& p) : QWidget(nullptr), P(p) { setWindowTitle(QStringLiteral(\"Janela\"));"
         " Label1 = new QLabel(QStringLiteral(\"Rotulo\"), this); for (int i = 0; i < 2; ++i)"
         " Opcao[i] = new QRadioButton(QString::fromUtf8(kOp[i]), this); }\n"
         "const char* const kOp[2] = {\"O1\", \"O2\"};\n"
         "void C::Load() { setWindowTitle(P.Traduz(windowTitle())); Label1->setText(P.Traduz(Label1->text()));"
         " for (QRadioButton* o : Opcao) o->setText(P.Traduz(o->text())); }",
         {"Janela", "Rotulo", "O1", "O2"}, 0},
        {"a text built at run time is refused, its place named",
         "void F(int n) { P.Traduz(QStringLiteral(\"%1 jogos\").arg(n)); P.Traduz(QString::number(n)); }", {}, 2},
        {"an unknown variable is refused", "void F() { P.Traduz(quem); }", {}, 1},
    };
    // Each case is scanned as a lone file X/a.cpp with no routes, so any expression the scanner
    // cannot follow has to appear in falhas.
    for (const auto& c : casos) {
        const idioma::Resultado r = idioma::Extrair({{"X/a.cpp", QString::fromUtf8(c.fonte)}}, {});
        // The result is a set with no order, so both sides are sorted before they are compared.
        QStringList achados(r.textos.begin(), r.textos.end());
        achados.sort();
        QStringList esperados = c.textos;
        esperados.sort();
        EXPECT_EQ(achados, esperados) << c.nome;
        EXPECT_EQ(r.falhas.size(), c.falhas) << c.nome << Lista(r.falhas).toStdString();
        // Each failure must start with the file name and a colon, the "file:line: expression"
        // form.
        for (const QString& f : r.falhas)
            EXPECT_TRUE(f.startsWith(QLatin1String("X/a.cpp:"))) << f.toStdString();
    }
    // A route names where the texts are, or that the expression has none of ours.
    const idioma::Resultado r = idioma::Extrair(
        {{"X/main.cpp",
          "int main() { Caixas c([&p](const QString& t) { return p->Traduz(t); }); P.Traduz(s->erro()); }"},
         {"X/Caixas.cpp", "void M() { lista = {{\"OK\", A::B}, {\"Sim\", A::C}}; }"}},
        {{"X/main.cpp", "t", "X/Caixas.cpp", "lista"}, {"X/main.cpp", "s->erro()", {}, {}}});
    // The lambda's parameter t is followed through the route to the initialisers of lista in
    // X/Caixas.cpp, which gives OK and Sim. The second route accepts s->erro() as carrying no
    // text, so nothing fails.
    EXPECT_EQ(r.textos, QSet<QString>({"OK", "Sim"}));
    EXPECT_TRUE(r.falhas.isEmpty()) << Lista(r.falhas).toStdString();
}

// A text missing from its section, or only in another one, is reported; blanks and case do not matter.
TEST(IdiomaIngles, ConfereAsChavesDaSecao)
{
    // Encoded with Ansi::Codificar like the real file. One key has blanks around it and an
    // accented letter, and Fechar sits only in the second section.
    const QByteArray ini = Ansi::Codificar(QString::fromUtf8("[VARTONEX20]\r\nJogar=Play\r\n  N\u00e3o  =No\r\n"
                                                             "Velho=Old\r\nBarra=|\r\n"
                                                             "[VARTONEXDOWNLOADER]\r\nFechar=Close\r\n"));
    const QSet<QString> textos = {"Jogar", QString::fromUtf8("n\u00e3o"), "Fechar", " Barra ", "Nada"};
    // Jogar matches exactly, "não" matches the padded and capitalised key, and " Barra " matches
    // Barra after trimming. Fechar is only in the other section and Nada is nowhere, so these two
    // are reported, in sorted order.
    EXPECT_EQ(idioma::SemTraducao(textos, ini, "VARTONEX20"), QStringList({"Fechar", "Nada"}));
    // Velho is the only key that no text looks up; Barra counts as used even though its value is
    // "|".
    EXPECT_EQ(idioma::ChavesSobrando(textos, ini, "VARTONEX20"), QStringList({"Velho"}));
    // A section absent from the file translates nothing, so every text is reported.
    EXPECT_EQ(idioma::SemTraducao(textos, ini, "VARTONEXVARTOSETUP").size(), textos.size());
    // A key cannot hold '=', start with '[' or ';', be blank, span lines, or use a character the
    // file's encoding lacks. The euro sign and "Bom" pass, while the CJK character does not.
    EXPECT_EQ(idioma::ChavesImpossiveis({"a=b", "[x]", "; y", " ", "Linha\r\ndupla", QString::fromUtf8("\u20ac ok"),
                                         QString::fromUtf8("\u4e2d"), "Bom"}),
              QStringList({" ", "; y", "Linha\r\ndupla", "[x]", "a=b", QString::fromUtf8("\u4e2d")}));
}
