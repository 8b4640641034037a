#pragma once

// A site on a real nginx and a downloader session over it, for the end-to-end download tests.
#include <QByteArray>
#include <QList>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

#include "Download/Form1.h"
#include "Download/Form4.h"
#include "FetchFixture.h"
#include "MenuFalso.h"
#include "ServidorNginx.h"
#include "cls_CRC.h"

using fetch::Form1;

/// A site with a game list of these games ("/roms/<dos>.zip", pictures "/img/<dos>.gif" when given).
class Site {
public:
    struct Jogo {
        QString titulo;
        QString dos;
        QByteArray rom;
        QByteArray figura;
    };

    explicit Site(const QList<Jogo>& jogos)
    {
        QString texto;
        for (const Jogo& j : jogos) {
            const QString rom = dir.write(QStringLiteral("site/roms/") + j.dos + QStringLiteral(".zip"), j.rom);
            QString img;
            if (!j.figura.isEmpty()) {
                dir.write(QStringLiteral("site/img/") + j.dos + QStringLiteral(".gif"), j.figura);
                img = QStringLiteral("/img/") + j.dos + QStringLiteral(".gif");
            }
            texto += ListaJogos::LinhaJogo(j.titulo, j.rom.size(), cls_CRC::Texto(*cls_CRC().CRC2(rom)), img,
                                           QStringLiteral("/roms/") + j.dos + QStringLiteral(".zip"), j.dos);
        }
        dir.write(QStringLiteral("site/lista.dat"), ListaJogos::Comprimir(Ansi::Codificar(texto)));
    }
    QString Raiz() const { return dir.file(QStringLiteral("site")); }

private:
    TempDir dir; // the server's own folder, apart from the program folder
};

/// The downloader over nginx: opens the window, downloads every game offered, waits for it to close.
struct Sessao {
    FetchFixture x;
    MenuFalso menu{{}};
    std::unique_ptr<Form1> f;
    int fim = 0;

    explicit Sessao(const ServidorNginx& nginx) : Sessao(nginx.Url(QStringLiteral("/lista.dat"))) {}
    /// With Lista as the one address of "Lista.dat".
    explicit Sessao(const QString& Lista)
    {
        x.P.Argumentos = menu.Argumento();
        x.Servidores({Lista});
    }
    /// The proxy settings on, through 127.0.0.1 at Porta.
    void Proxy(quint16 Porta) const
    {
        x.Gravar(QStringLiteral("Proxy"), QStringLiteral("1"));
        x.Gravar(QStringLiteral("ProxyS"), QStringLiteral("127.0.0.1"));
        x.Gravar(QStringLiteral("ProxyP"), QString::number(Porta));
    }
    /// The debug trace so far.
    QString Trace() const { return f && f->Debug() ? f->Debug()->Text1->toPlainText() : QString(); }
    bool Iniciar()
    {
        f = std::make_unique<Form1>(x.P);
        QObject::connect(f.get(), &Form1::Descarregado, [this] { ++fim; });
        if (!f->Form_Load() || !EsperarAte([&] { return f->ListaPronta; }))
            return false;
        f->List1->selectAll();
        f->Command1->click();
        return true;
    }
    bool Fim() { return EsperarAte([&] { return fim > 0; }, 60000); }
};

#define NGINX_OU_PULAR()                                                                                               \
    if (const QString motivo = ServidorNginx::MotivoIndisponivel(); !motivo.isEmpty())                                \
    GTEST_SKIP() << motivo.toStdString()

