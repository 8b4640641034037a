/*
 * Checks that an English language.ini, copied from IDIOMA_EN into the fixture's folder before the
 * windows are built, sets the title, tooltips and status label of Form1 and the texts of the proxy
 * window Form3. The list server is scripted so the status label stays on its connecting text.
 */
#include <QFile>

#include <gtest/gtest.h>

#include "Download/Form1.h"
#include "Download/Form3.h"
#include "FetchFixture.h"
#include "ServidorRoteirizado.h"

// The shipped English example, copied as language.ini, changes what the downloader's windows show.
TEST(IdiomaIngles, JanelasDoDownloader)
{
    FetchFixture x;
    ServidorRoteirizado s; // never answers: the window stays as it starts
    s.Responder(QStringLiteral("/l"), ServidorRoteirizado::Resposta{{}, 40, false, true});
    x.Servidores({s.Url(QStringLiteral("/l"))});
    ASSERT_TRUE(QFile::copy(QStringLiteral(IDIOMA_EN), x.dir.file(QStringLiteral("language.ini"))));

    fetch::Form1 f(x.P);
    ASSERT_TRUE(f.Form_Load());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Vartonex downloader"));
    EXPECT_EQ(f.Command1->toolTip(), QStringLiteral("Download the selected games"));
    EXPECT_EQ(f.Command2->toolTip(), QStringLiteral("Close"));
    EXPECT_EQ(f.Command3->toolTip(), QStringLiteral("Find"));
    EXPECT_EQ(f.Labels->text(), QStringLiteral("Connecting to the search servers... (127.0.0.1)"));

    // Form3 takes the registry and the translation from the same fixture P that Form1 used.
    fetch::Form3 proxy(x.P.Reg, x.P.Traducao);
    EXPECT_EQ(proxy.windowTitle(), QStringLiteral("Proxy settings"));
    EXPECT_EQ(proxy.Check1->text(), QStringLiteral("Use a proxy"));
    EXPECT_EQ(proxy.Label2->text(), QStringLiteral("port :"));
}
