#include <QMap>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "Instalacao.h"
#include "config/ClasseVelocidade.h"

namespace {

// The controller keys window's tables, label by label (up, right, left, down, SELECT, START, L, R, X,
// Y, A, B), as the scan codes of the keys it names.
const char* const kBotoes[12] = {"Up", "Right", "Left", "Down", "Select", "Start", "L", "R", "X", "Y", "A", "B"};
const int kJogador1[12] = {200 /*Seta cima*/, 205 /*Seta direita*/, 203 /*Seta esquerda*/, 208 /*Seta baixo*/,
                           42 /*Shift e.*/,   29 /*CTRL e.*/,       30 /*A*/,             44 /*Z*/,
                           31 /*S*/,          45 /*X*/,             32 /*D*/,             46 /*C*/};
const int kJogador2[12] = {199 /*Home*/, 209 /*Page Down*/, 211 /*Delete*/, 207 /*End*/,
                           54 /*Shift d.*/, 28 /*ENTER*/,   22 /*U*/,       36 /*J*/,
                           23 /*I*/,      37 /*K*/,         24 /*O*/,       38 /*L*/};

QMap<QString, QString> Valores(const QByteArray& texto)
{
    QMap<QString, QString> v;
    for (const QByteArray& linha : texto.split('\n')) {
        const QString l = QString::fromLatin1(linha).trimmed();
        const qsizetype igual = l.indexOf(" = ");
        if (!l.startsWith(';') && igual > 0)
            v.insert(l.left(igual), l.mid(igual + 3));
    }
    return v;
}

} // namespace

TEST(Pacote, EveryPieceIsTheClassesOwnConfiguration)
{
    const QByteArray pacote = Instalacao::PacoteEnviado();
    ASSERT_EQ(pacote.size(), kTamanhoPacote);
    for (const ClasseVelocidade& c : kClassesVelocidade) {
        const QByteArray gui = pacote.mid(c.InicioGui - 1, c.FimGui - c.InicioGui + 1);
        const QByteArray cfg = pacote.mid(c.InicioCfg - 1, c.FimCfg - c.InicioCfg + 1);
        const QByteArray classe = "speed class " + QByteArray::number(c.Numero) + ".";
        EXPECT_TRUE(gui.startsWith("; Menu preferences") && gui.left(200).contains(classe)) << c.Numero;
        EXPECT_TRUE(cfg.startsWith("; Emulator configuration") && cfg.left(200).contains(classe)) << c.Numero;
        EXPECT_EQ(cfg.contains("(DOS build)"), c.Dos) << c.Numero;

        // Text with CR LF line ends only, so the menu's line updates keep every other byte.
        EXPECT_FALSE(cfg.contains('\0')) << c.Numero;
        EXPECT_EQ(cfg.count("\n"), cfg.count("\r\n")) << c.Numero;
        EXPECT_EQ(cfg.toUpper().count("SAVEDIRECTORY ="), 1) << c.Numero;
        EXPECT_EQ(cfg.toUpper().count("GAMEDIRECTORY ="), 1) << c.Numero;

        const QMap<QString, QString> v = Valores(cfg);
        for (int k = 0; k < 12; ++k) {
            EXPECT_EQ(v.value(QStringLiteral("Player1") + kBotoes[k]).toInt(), kJogador1[k]) << c.Numero << kBotoes[k];
            EXPECT_EQ(v.value(QStringLiteral("Player2") + kBotoes[k]).toInt(), kJogador2[k]) << c.Numero << kBotoes[k];
        }
    }
}
