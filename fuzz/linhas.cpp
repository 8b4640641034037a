// The list's text, packed by the list builder and unpacked by the downloader, then every line read: what
// the packer writes always comes back whole, whatever the text.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "ConferenciaLista.h"
#include "Entrada.h"
#include "ListaJogos.h"
#include "PercorrerLista.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    const QByteArray texto = Bytes(dados, tamanho);
    const QByteArray comprimida = ListaJogos::Comprimir(texto);
    const auto deVolta = ListaJogos::Descomprimir(comprimida);
    // An empty list announces nothing to unpack, which reads as a list too short to use.
    if (texto.isEmpty())
        VERIFICAR(!deVolta);
    else
        VERIFICAR(deVolta && *deVolta == texto);

    QString relatorio;
    QStringList problemas;
    servidor::ConferenciaLista::Conferir(comprimida, relatorio, problemas);
    PercorrerLista(texto, QString());
    PercorrerLista(texto, QStringLiteral("http://servidor/pasta"));
    return 0;
}
