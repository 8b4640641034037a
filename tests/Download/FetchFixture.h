#pragma once

// A downloader over a temporary program folder with scripted message boxes and short time-outs.
//   FetchFixture f;
//   f.Servidores({servidor.Url("/lista.dat")});
//   fetch::Form1 janela(f.P); ASSERT_TRUE(janela.Form_Load());
//   ASSERT_TRUE(EsperarAte([&] { return janela.ListaPronta; }));

#include <QTemporaryFile>

#include <ostream>

#include "Ansi.h"
#include "Esperar.h"
#include "Download/Programa.h"
#include "ListaJogos.h"
#include "ScriptedMessageBoxes.h"
#include "TempDir.h"
#include "cls_CRC.h"
#include "cls_REG.h"

/// Bytes that differ from position to position, so a shifted write shows.
inline QByteArray Conteudo(qsizetype n, int semente = 1)
{
    QByteArray b(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i)
        b[i] = char((i * 7 + semente * 13 + i / 251) % 256);
    return b;
}

/// The checksum of these bytes, as a list names it.
inline QString Soma(const QByteArray& bytes)
{
    QTemporaryFile f;
    if (!f.open() || f.write(bytes) != bytes.size() || !f.flush())
        return {};
    return cls_CRC::Texto(cls_CRC().CRC(f));
}

class FetchFixture {
public:
    TempDir dir; // first: it points the settings into the folder before anything reads them
    ScriptedMessageBoxes caixas;
    fetch::Programa P{caixas, Rapido()};

    FetchFixture()
    {
        P.PastaPrograma = dir.path();
        P.Conectado = [this] { return online; };
    }

    bool online = true;

    /// Time-outs short enough for a test that waits for one, long enough never to fire otherwise.
    static fetch::Ajustes Rapido()
    {
        fetch::Ajustes a;
        a.ListaMs = 8000;
        a.ListaLongaMs = 9000;
        a.PaginaMs = 7000;
        return a;
    }

    /// "Lista.dat" with these addresses, each line ended by CR LF unless the last is left open.
    void Servidores(const QStringList& enderecos, bool ultimaFechada = true) const
    {
        QString texto = enderecos.join(QStringLiteral("\r\n"));
        if (ultimaFechada && !enderecos.isEmpty())
            texto += QStringLiteral("\r\n");
        dir.write(QStringLiteral("Lista.dat"), Ansi::Codificar(texto));
    }
    void Gravar(const QString& nome, const QString& valor) const { cls_REG().Gravar(nome, valor); }

    /// The compressed form of these lines (each gets its CR LF).
    static QByteArray Lista(const QStringList& linhas)
    {
        QString texto;
        for (const QString& l : linhas)
            texto += l + QStringLiteral("\r\n");
        return ListaJogos::Comprimir(Ansi::Codificar(texto));
    }
    /// A game line whose file of these bytes is served at "/roms/<dos>.zip" of the list's server.
    static QString Jogo(const QString& titulo, const QString& dos, const QByteArray& conteudo, const QString& img = QString())
    {
        return ListaJogos::LinhaJogo(titulo, conteudo.size(), Soma(conteudo), img, QStringLiteral("/roms/") + dos + QStringLiteral(".zip"), dos)
            .chopped(2);
    }
    /// A game line of the list.
    static QString Jogo(const QString& nome, const QString& dos = QStringLiteral("jogo"))
    {
        return ListaJogos::LinhaJogo(nome, 1000, QStringLiteral("-1"), QString(), QStringLiteral("/roms/") + dos + ".zip", dos)
            .chopped(2);
    }
};

/// Readable failures.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
