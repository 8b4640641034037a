#pragma once

#include <QObject>
#include <QStringList>

#include <memory>

#include "Download/Form1.h"
#include "FetchFixture.h"
#include "MenuFalso.h"
#include "ServidorRoteirizado.h"

/// A downloader window over a scripted server, with a stand-in menu; fim counts the window's ends.
struct JanelaRoteirizada {
    FetchFixture x;
    ServidorRoteirizado s;
    MenuFalso menu{{}};
    std::unique_ptr<fetch::Form1> f;
    int fim = 0;

    JanelaRoteirizada() { x.P.Argumentos = menu.Argumento(); }

    /// The game list at "/lista.dat", the only server.
    void Lista(const QStringList& linhas)
    {
        s.Responder(QStringLiteral("/lista.dat"), ServidorRoteirizado::Http(200, FetchFixture::Lista(linhas)));
        x.Servidores({s.Url(QStringLiteral("/lista.dat"))});
    }
    /// Makes the window and starts it.
    bool Iniciar()
    {
        f = std::make_unique<fetch::Form1>(x.P);
        QObject::connect(f.get(), &fetch::Form1::Descarregado, [this] { ++fim; });
        return f->Form_Load();
    }
    /// Selects these rows (all when none given) and presses the download button.
    void Baixar(QList<int> linhas = {})
    {
        if (linhas.isEmpty())
            for (int i = 0; i < f->List1->count(); ++i)
                linhas.append(i);
        for (int i : linhas)
            f->List1->item(i)->setSelected(true);
        f->Command1->click();
    }
};
