#include <gtest/gtest.h>

#include "Ansi.h"

TEST(Ansi, EveryByteRoundTrips)
{
    ASSERT_TRUE(Ansi::Disponivel());
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = Ansi::Decodificar(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(Ansi::Codificar(text), all);
    // The five bytes the code page leaves undefined keep their own code points.
    for (int b : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        EXPECT_EQ(text.at(b).unicode(), b) << b;
}

TEST(Ansi, KnownCharacters)
{
    struct Case {
        const char* utf8;
        QByteArray ansi;
    };
    const Case cases[] = {
        {"São João", "S\xe3o Jo\xe3o"},
        {"€ “x”", "\x80 \x93x\x94"},
        {"☃ and 日本", "? and ??"},
        {"😀", "?"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Ansi::Codificar(QString::fromUtf8(c.utf8)), c.ansi) << c.utf8;
    // Back: where the code page is Latin-1 and where it is not (0x80 to 0x9F).
    for (const auto& c : {cases[0], cases[1]})
        EXPECT_EQ(Ansi::Decodificar(c.ansi), QString::fromUtf8(c.utf8)) << c.utf8;
}
