#pragma once

#include <QString>
#include <QStringList>

#include "Ansi.h"
#include "Download/RegistroJogo.h"
#include "Download/RegistroURL.h"
#include "Download/Requisicao.h"
#include "Entrada.h"
#include "ListaJogos.h"

/// Every line of an unpacked list read as the downloader reads it: the game list's fields (addresses
/// under the list server's folder Pasta) and the requests they lead to, and the extra list's names.
inline void PercorrerLista(const QByteArray& bytes, const QString& pasta)
{
    const QString texto = Ansi::Decodificar(bytes);
    const QStringList linhas = ListaJogos::Linhas(texto);
    // The downloader keeps each game as its place in the bytes and reads it from there: line by line,
    // the same text as the whole list decoded at once, under either list's reading.
    qsizetype n = 0;
    fetch::CadaLinha(bytes, [&](qsizetype inicio, qsizetype tamanho) {
        VERIFICAR(n < linhas.size());
        for (const bool extra : {false, true}) {
            fetch::RegistroJogo jogo{bytes, inicio, tamanho, extra};
            VERIFICAR(jogo.Linha() == linhas[n]);
            const QString titulo = jogo.Titulo();
            jogo.Desprender();
            VERIFICAR(jogo.Linha() == linhas[n] && jogo.Titulo() == titulo);
            VERIFICAR(fetch::ItemJogo(jogo).text() == titulo);
        }
        ++n;
        return true;
    });
    VERIFICAR(n == linhas.size());
    // Every line is handed out whole and nothing but the text after the last CR LF is left over.
    const qsizetype fim = texto.lastIndexOf(QStringLiteral("\r\n"));
    VERIFICAR(linhas.isEmpty() == (fim < 0));
    if (fim >= 0)
        VERIFICAR(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n") == texto.left(fim + 2));
    for (const QString& l : linhas) {
        const int tipo = ListaJogos::TipoLinha(l);
        VERIFICAR(tipo >= 0 && tipo <= 9);
        const QString nome = ListaJogos::PegaCampo(l, ListaJogos::Nome, pasta);
        ListaJogos::MotivoNomeInvalido(nome);
        ListaJogos::MotivoNomeInvalido(ListaJogos::PegaCampo(l, ListaJogos::DOS, pasta));
        ListaJogos::PegaCampo(l, ListaJogos::TAM, pasta);
        ListaJogos::PegaCampo(l, ListaJogos::CRC, pasta);
        ListaJogos::PegaCampo(l, ListaJogos::Tipo, pasta);
        for (const int campo : {int(ListaJogos::IMG), int(ListaJogos::URL)}) {
            fetch::RegistroURL r;
            fetch::DefinirURL(ListaJogos::PegaCampo(l, campo, pasta), r, {});
            fetch::Requisicao::Bytes(fetch::Requisicao::Texto(r, fetch::Requisicao::LinhaFaixa(1, 2)));
        }
        // The extra list: address "@" referer; the game's name comes from the address.
        const QByteArray bruta = Ansi::Codificar(l);
        const QString arquivo = fetch::RegistroJogo{bruta, 0, bruta.size(), true}.Nome();
        // A cleaned name has no folder separator left to climb out of the game folder with.
        for (const QChar c : QStringView(u"_\\/:<>|?"))
            VERIFICAR(!arquivo.contains(c));
        ListaJogos::MotivoNomeInvalido(arquivo);
    }
}
