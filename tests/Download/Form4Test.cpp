/*
 * Tests the debug window Form4. Each Adicionar puts the new text above the earlier ones with plain
 * line ends and ignores empty text, and the shown text is kept within the size given to the
 * constructor. While VARTONEX_DEBUG names a file, every text is also appended to it, oldest first,
 * with CRLF kept.
 */
#include <gtest/gtest.h>

#include "Download/Form4.h"
#include "TempDir.h"

namespace {

TEST(FetchForm4, NovoTextoEmCimaEVazioNaoMuda)
{
    fetch::Form4 f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Debug"));
    EXPECT_FALSE(f.isVisible());
    f.Adicionar(QStringLiteral("primeira\r\n"));
    f.Adicionar(QStringLiteral("segunda\r\n"));
    f.Adicionar(QString());
    EXPECT_EQ(f.Text1->toPlainText(), QStringLiteral("segunda\nprimeira\n"));
}

TEST(FetchForm4, TextoLimitadoArquivoCompleto)
{
    TempDir dir;
    const QString arquivo = dir.file(QStringLiteral("trace.log"));
    // Set before the first two windows and unset before the third, whose line must not reach the
    // file.
    qputenv("VARTONEX_DEBUG", arquivo.toUtf8());
    {
        fetch::Form4 f(nullptr, 100);
        for (int i = 0; i < 50; ++i)
            f.Adicionar(QStringLiteral("linha %1\r\n").arg(i, 2, 10, QLatin1Char('0')));
        const QString texto = f.Text1->toPlainText();
        EXPECT_LE(texto.size(), 100);
        EXPECT_TRUE(texto.startsWith(QStringLiteral("linha 49\nlinha 48\n")));
        EXPECT_FALSE(texto.contains(QStringLiteral("linha 00")));
    }
    {
        // A later run appends.
        fetch::Form4 outra;
        outra.Adicionar(QStringLiteral("outra vez\r\n"));
    }
    qunsetenv("VARTONEX_DEBUG");
    {
        fetch::Form4 semArquivo;
        semArquivo.Adicionar(QStringLiteral("fora do arquivo\r\n"));
    }
    // The file has every line, oldest first.
    const QByteArray log = dir.read(QStringLiteral("trace.log"));
    EXPECT_TRUE(log.startsWith("linha 00\r\nlinha 01\r\n"));
    EXPECT_TRUE(log.endsWith("linha 48\r\nlinha 49\r\noutra vez\r\n"));
    // 50 lines from the first window plus one from the second make 51 CRLF.
    EXPECT_EQ(log.count("\r\n"), 51);
}

} // namespace
