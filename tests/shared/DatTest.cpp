#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include <vector>

#include "Ansi.h"
#include "TempDir.h"
#include "cls_DAT.h"

namespace {

const QString kArquivo = QStringLiteral("vartonex.dat");

QString L1(const char* s)
{
    return QString::fromLatin1(s);
}

// The lookups as a plain text search, step by step, to hold the index to.
QString NomePorBusca(const QString& buffer, const QString& DOSName, bool& achou)
{
    const qsizetype p = buffer.indexOf(QLatin1Char('|') + cls_DAT::Maiusculas(DOSName) + QLatin1Char('='));
    achou = p >= 0;
    if (!achou)
        return DOSName;
    const qsizetype inicio = p + DOSName.size() + 2;
    const qsizetype fim = buffer.indexOf(QLatin1Char('|'), inicio);
    return fim < 0 ? buffer.mid(inicio) : buffer.mid(inicio, fim - inicio);
}

QString DOSNamePorBusca(const QString& buffer, const QString& Nome)
{
    const qsizetype p = buffer.indexOf(QLatin1Char('=') + Nome + QLatin1Char('|'));
    if (p < 0)
        return Nome;
    const qsizetype inicio = buffer.lastIndexOf(QLatin1Char('|'), p) + 1;
    return buffer.mid(inicio, p - inicio);
}

TEST(DatTest, LookupsOnStoredRecords)
{
    struct Caso {
        const char* arquivo; // Windows-1252 bytes
        QString consulta;
        bool porNome; // DefineDOSName instead of DefineNome
        QString esperado;
        bool achou;
    };
    const QString meuJogo = QStringLiteral("Meu Jogo");
    const std::vector<Caso> casos = {
        {"", L1("jogo1"), false, L1("jogo1"), false},
        {"", meuJogo, true, meuJogo, false},
        {"|JOGO1=Meu Jogo|", L1("jogo1"), false, meuJogo, true},
        {"|JOGO1=Meu Jogo|", L1("Jogo1"), false, meuJogo, true},
        {"|JOGO1=Meu Jogo|", L1("JOGO1"), false, meuJogo, true},
        {"|JOGO1=Meu Jogo|", meuJogo, true, L1("JOGO1"), false},
        {"|JOGO1=Meu Jogo|", L1("meu jogo"), true, L1("meu jogo"), false},
        {"|JOGO1=Meu Jogo|", L1("Meu"), true, L1("Meu"), false},
        {"|JOGO10=Dez|", L1("jogo1"), false, L1("jogo1"), false},
        // First record wins, both ways.
        {"|JOGO1=Primeiro||JOGO1=Segundo|", L1("jogo1"), false, L1("Primeiro"), true},
        {"|A=Mesmo||B=Mesmo|", L1("Mesmo"), true, L1("A"), false},
        // Last record without its closing bar: the title runs to the end.
        {"|A=x||JOGO1=Meu Jogo", L1("jogo1"), false, meuJogo, true},
        {"|A=x||JOGO1=Meu Jogo", meuJogo, true, meuJogo, false},
        // A record another tool stored in lower case is not found by its short name.
        {"|jogo1=Meu Jogo|", L1("jogo1"), false, L1("jogo1"), false},
        {"|jogo1=Meu Jogo|", meuJogo, true, L1("jogo1"), false},
        // Accents: bytes are Windows-1252, the short name is upper-cased with its accents.
        {"|ACAO=A\xE7\xE3o|", L1("acao"), false, QStringLiteral("Ação"), true},
        {"|ACAO=A\xE7\xE3o|", QStringLiteral("Ação"), true, L1("ACAO"), false},
        {"|\xC7\xC3O=T|", QStringLiteral("ção"), false, L1("T"), true},
        {"|X=A\xE7\xE3o|", QStringLiteral("AÇÃO"), true, QStringLiteral("AÇÃO"), false},
    };
    for (const Caso& c : casos) {
        TempDir dir;
        dir.write(kArquivo, c.arquivo);
        cls_DAT dat(dir.path());
        dat.Carregar();
        if (c.porNome) {
            EXPECT_EQ(dat.DefineDOSName(c.consulta), c.esperado) << c.arquivo << " / " << c.consulta.toStdString();
        } else {
            bool achou = !c.achou;
            EXPECT_EQ(dat.DefineNome(c.consulta, &achou), c.esperado) << c.arquivo << " / " << c.consulta.toStdString();
            EXPECT_EQ(achou, c.achou) << c.arquivo << " / " << c.consulta.toStdString();
        }
    }
}

TEST(DatTest, UpperCaseStaysInsideTheCodePage)
{
    const std::vector<std::pair<QString, QString>> casos = {
        {L1("jogo1"), L1("JOGO1")},
        {QStringLiteral("ação"), QStringLiteral("AÇÃO")},
        {QStringLiteral("ÿšžœ"), QStringLiteral("ŸŠŽŒ")},
        {QStringLiteral("ß"), QStringLiteral("ß")}, // no single upper-case letter
        {QStringLiteral("µ"), QStringLiteral("µ")}, // its upper case is Greek, outside the code page
        {L1("a-b_1~"), L1("A-B_1~")},
    };
    for (const auto& [entrada, esperado] : casos) {
        EXPECT_EQ(cls_DAT::Maiusculas(entrada), esperado) << entrada.toStdString();
        EXPECT_EQ(Ansi::Codificar(cls_DAT::Maiusculas(entrada)).size(), Ansi::Codificar(entrada).size());
    }
}

// Every query drawn from the buffer itself must give what the plain search gives.
TEST(DatTest, IndexAgreesWithThePlainSearchOnTrickyFiles)
{
    const std::vector<QByteArray> arquivos = {
        "|A=x||B=y",              // last record open
        "|A=x=y||B=z=|",          // "=" inside titles
        "|A=x|y||B=z||Y=w|",      // "|" inside a title
        "|A=x|B=y|C=z|",          // records sharing one bar
        "|JOGO=1||JOGO=2||jogo=3||Jogo=4|", // duplicates and case variations
        "|abc=Lower||ABC=Upper|", // a lower-case record first
        "A=x|=y||B=|",            // no opening bar, empty title
        "|=|||=z||==|",           // empty names
        "=Z|Q=W|",                // "=" at the very start
        "|\xC7\xC3O=\xE1\x81\xFF||\xE7\xE3o=x|\xA0=\x9F|", // accents, an undefined byte, no-break space
        "||||====",
        "|A=Meu Jogo||B=Meu Jogo 2||C=Meu|",
    };
    for (const QByteArray& bytes : arquivos) {
        TempDir dir;
        dir.write(kArquivo, bytes);
        cls_DAT dat(dir.path());
        dat.Carregar();
        const QString buffer = Ansi::Decodificar(bytes);
        QSet<QString> consultas = {QString(), L1("x"), L1("NADA"), L1("a"), QStringLiteral("ção")};
        for (qsizetype i = 0; i <= buffer.size(); ++i)
            for (qsizetype n = 0; i + n <= buffer.size(); ++n) {
                consultas.insert(buffer.mid(i, n));
                consultas.insert(buffer.mid(i, n).toLower());
            }
        for (const QString& q : consultas) {
            bool achouRef = false;
            bool achou = false;
            const QString esperado = NomePorBusca(buffer, q, achouRef);
            EXPECT_EQ(dat.DefineNome(q, &achou), esperado) << bytes.toStdString() << " / " << q.toStdString();
            EXPECT_EQ(achou, achouRef) << bytes.toStdString() << " / " << q.toStdString();
            EXPECT_EQ(dat.DefineDOSName(q), DOSNamePorBusca(buffer, q)) << bytes.toStdString() << " / " << q.toStdString();
        }
    }
}

TEST(DatTest, RegisteredRecordIsSeenAfterTheNextRead)
{
    TempDir dir;
    cls_DAT dat(dir.path());
    dat.Carregar();
    ASSERT_TRUE(QFile::exists(dir.file(kArquivo)));
    EXPECT_EQ(dir.read(kArquivo), QByteArray());

    dat.RegistrarRom(QStringLiteral("Meu Jogo"), L1("jogo1"));
    EXPECT_EQ(dir.read(kArquivo), QByteArray("|JOGO1=Meu Jogo|"));
    bool achou = true;
    EXPECT_EQ(dat.DefineNome(L1("jogo1"), &achou), L1("jogo1"));
    EXPECT_FALSE(achou);
    // Not re-read yet: the same pair is written again.
    dat.RegistrarRom(QStringLiteral("Meu Jogo"), L1("jogo1"));
    EXPECT_EQ(dir.read(kArquivo), QByteArray("|JOGO1=Meu Jogo||JOGO1=Meu Jogo|"));

    dat.Atualizar();
    EXPECT_EQ(dat.DefineNome(L1("jogo1"), &achou), QStringLiteral("Meu Jogo"));
    EXPECT_TRUE(achou);
    dat.RegistrarRom(QStringLiteral("Meu Jogo"), L1("JOGO1"));
    dat.RegistrarRom(QStringLiteral("Outro"), L1("jogo1"));
    dat.Carregar();
    EXPECT_EQ(dir.read(kArquivo), QByteArray("|JOGO1=Meu Jogo||JOGO1=Meu Jogo||JOGO1=Outro|"));
    EXPECT_EQ(dat.DefineNome(L1("Jogo1")), QStringLiteral("Meu Jogo"));
    EXPECT_EQ(dat.DefineDOSName(L1("Outro")), L1("JOGO1"));
}

TEST(DatTest, AccentedTitleRoundTripsAsWindows1252)
{
    TempDir dir;
    {
        cls_DAT dat(dir.path());
        dat.Carregar();
        dat.RegistrarRom(QStringLiteral("Ação Fantástica – Edição Nº1"), QStringLiteral("açao1"));
    }
    EXPECT_EQ(dir.read(kArquivo), QByteArray("|A\xC7" "AO1=A\xE7\xE3o Fant\xE1stica \x96 Edi\xE7\xE3o N\xBA" "1|"));
    cls_DAT dat(dir.path());
    dat.Carregar();
    EXPECT_EQ(dat.DefineNome(QStringLiteral("AÇAO1")), QStringLiteral("Ação Fantástica – Edição Nº1"));
    EXPECT_EQ(dat.DefineDOSName(QStringLiteral("Ação Fantástica – Edição Nº1")), QStringLiteral("AÇAO1"));

    // A character the code page lacks is stored as "?", and that stored record counts as already there.
    dat.RegistrarRom(QStringLiteral("Ida → Volta"), L1("seta"));
    dat.Atualizar();
    dat.RegistrarRom(QStringLiteral("Ida → Volta"), L1("seta"));
    EXPECT_TRUE(dir.read(kArquivo).endsWith(" N\xBA" "1||SETA=Ida ? Volta|"));
    EXPECT_EQ(dat.DefineNome(L1("seta")), L1("Ida ? Volta"));
}

// The menu and the downloader each hold the file; whatever each has read, records go to the end whole.
TEST(DatTest, TwoObjectsAppendingInTurnLeaveWholeRecords)
{
    TempDir dir;
    dir.write(kArquivo, "|OLD=Antigo|");
    cls_DAT menu(dir.path());
    cls_DAT baixador(dir.path());
    menu.Carregar();
    baixador.Carregar();
    QByteArray esperado("|OLD=Antigo|");
    for (int i = 0; i < 6; ++i) {
        cls_DAT& quem = (i % 2 == 0) ? menu : baixador;
        const QString nome = QStringLiteral("Jogo número %1").arg(i);
        quem.RegistrarRom(nome, QStringLiteral("g%1").arg(i));
        esperado += "|G" + QByteArray::number(i) + "=" + Ansi::Codificar(nome) + "|";
        if (i == 2)
            menu.Atualizar();
    }
    EXPECT_EQ(dir.read(kArquivo), esperado);
    baixador.Atualizar();
    menu.Atualizar();
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(menu.DefineNome(QStringLiteral("G%1").arg(i)), QStringLiteral("Jogo número %1").arg(i));
        EXPECT_EQ(baixador.DefineDOSName(QStringLiteral("Jogo número %1").arg(i)), QStringLiteral("G%1").arg(i));
    }
}

TEST(DatTest, ClosedReadOnlyAndMissingFiles)
{
    TempDir dir;
    {
        // Read-only on a missing file: nothing is created, found or written.
        cls_DAT dat(dir.path());
        dat.Carregar2();
        dat.RegistrarRom(L1("Nome"), L1("dos"));
        dat.Carregar();
        EXPECT_FALSE(QFile::exists(dir.file(kArquivo)));
        EXPECT_EQ(dat.DefineNome(L1("dos")), L1("dos"));
    }
    {
        // Never opened: nothing written either.
        cls_DAT dat(dir.path());
        dat.RegistrarRom(L1("Nome"), L1("dos"));
        EXPECT_FALSE(QFile::exists(dir.file(kArquivo)));
    }
    dir.write(kArquivo, "|DOS=Nome|");
    cls_DAT dat(dir.path());
    dat.Carregar2();
    EXPECT_EQ(dat.DefineNome(L1("dos")), L1("Nome"));
    dat.RegistrarRom(L1("Outro"), L1("x"));
    EXPECT_EQ(dir.read(kArquivo), QByteArray("|DOS=Nome|"));
    // Closing forgets the buffer; Atualizar opens again, now for writing too.
    dat.Fechar();
    EXPECT_EQ(dat.DefineNome(L1("dos")), L1("dos"));
    EXPECT_EQ(dat.DefineDOSName(L1("Nome")), L1("Nome"));
    dat.Atualizar();
    EXPECT_EQ(dat.DefineNome(L1("dos")), L1("Nome"));
    dat.RegistrarRom(L1("Outro"), L1("x"));
    EXPECT_EQ(dir.read(kArquivo), QByteArray("|DOS=Nome||X=Outro|"));
}

} // namespace
