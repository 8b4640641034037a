// The compressed list as a server sends it: the announced size, the zlib stream, then every line as the
// downloader and vartolist --check read them.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "ConferenciaLista.h"
#include "Entrada.h"
#include "ListaJogos.h"
#include "PercorrerLista.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    const QByteArray lista = Bytes(dados, tamanho);
    qint64 barra = 0;
    const qint64 anunciado = ListaJogos::HexParaNumero(lista, barra);
    VERIFICAR(barra >= 0 && barra <= lista.size());
    VERIFICAR(anunciado >= 0);

    QString relatorio;
    QStringList problemas;
    const bool boa = servidor::ConferenciaLista::Conferir(lista, relatorio, problemas);
    VERIFICAR(boa == problemas.isEmpty());

    const auto texto = ListaJogos::Descomprimir(lista);
    if (!texto)
        return 0;
    // Never more than the list announced, than the cap, or than zlib can expand the stream to.
    VERIFICAR(texto->size() <= anunciado);
    VERIFICAR(texto->size() <= ListaJogos::kTamanhoMaximo);
    VERIFICAR(texto->size() <= (lista.size() - barra) * ListaJogos::kExpansaoMaxima);
    PercorrerLista(*texto, QStringLiteral("http://servidor:8080/listas"));
    return 0;
}
