#pragma once

// A menu over a temporary program folder with scripted message boxes and file dialogs.
//   MenuFixture m;                 // fresh folder, settings inside it
//   m.Configurar();                // the values the auto-configuration writes, "AvisoControle" = "2"
//   m.Rom("jogo1.zip"); m.Dat("|JOGO1=Meu Jogo|");
//   menu::Form1 f(m.P); ASSERT_TRUE(f.Form_Load());

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QListWidget>
#include <QThread>

#include <functional>

#include "Ansi.h"
#include "Esperar.h"
#include "Programa.h"
#include "ScriptedFileDialogs.h"
#include "ScriptedMessageBoxes.h"
#include "TempDir.h"
#include "Form1.h"
#include "cls_REG.h"

class MenuFixture {
public:
    TempDir dir; // first: it points the settings into the folder before Programa reads them
    ScriptedMessageBoxes caixas;
    ScriptedFileDialogs dialogos;
    menu::Programa P{caixas, dialogos};

    MenuFixture() { P.PastaPrograma = dir.path(); }

    /// A setting under the program's key.
    void Gravar(const QString& nome, const QString& valor) { cls_REG().Gravar(nome, valor); }
    QString Ler(const QString& nome) { return cls_REG().Texto(nome); }

    /// What the auto-configuration leaves behind; the controller window is not due.
    void Configurar(const QString& avisoControle = QStringLiteral("2"))
    {
        Gravar(QStringLiteral("EmuExe"), QStringLiteral("\\zsnesw.exe"));
        Gravar(QStringLiteral("EmuCFG"), QStringLiteral("\\zsnesw.cfg"));
        Gravar(QStringLiteral("RomDir"), QStringLiteral("\\Roms\\"));
        Gravar(QStringLiteral("SaveDir"), QStringLiteral("\\Saves\\"));
        Gravar(QStringLiteral("ImgDir"), QStringLiteral("\\Imgs\\"));
        Gravar(QStringLiteral("AvisoControle"), avisoControle);
    }
    /// A game file in Roms/.
    QString Rom(const QString& nome, const QByteArray& bytes = QByteArray(512, 'R')) const
    {
        return dir.write(QStringLiteral("Roms/") + nome, bytes);
    }
    /// Appends records to vartonex.dat (text in Windows-1252).
    void Dat(const QString& registros) const
    {
        QFile f(dir.file(QStringLiteral("vartonex.dat")));
        if (f.open(QIODevice::Append))
            f.write(Ansi::Codificar(registros));
    }
    /// Copies a file of tests/fixtures into the program folder (executable bits kept).
    QString Fixture(const QString& origem, const QString& nome) const
    {
        QFile::remove(dir.file(nome));
        QFile::copy(origem, dir.file(nome));
        return dir.file(nome);
    }
};

/// Which of the commands are enabled, in the order Command1..Command6, Check1.
inline QString Estados(const menu::Form1& f)
{
    QString s;
    for (const QWidget* w : {static_cast<const QWidget*>(f.Command1), static_cast<const QWidget*>(f.Command2),
                             static_cast<const QWidget*>(f.Command3), static_cast<const QWidget*>(f.Command4),
                             static_cast<const QWidget*>(f.Command5), static_cast<const QWidget*>(f.Command6),
                             static_cast<const QWidget*>(f.Check1)})
        s += w->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}
