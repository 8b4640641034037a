// An HTTP answer as a server (or whatever answers on its port) sends it, read in several splits: the
// header collector, the chunked decoder and the header helpers that decide what to do with it.
#include <QByteArray>
#include <QList>

#include <limits>

#include "Download/LeitorResposta.h"
#include "Download/Redirecionamento.h"
#include "Download/Retomada.h"
#include "Download/Tunel.h"
#include "Entrada.h"

using fetch::LeitorResposta;
using fetch::Redirecionamento;

namespace {

struct Leitura {
    QByteArray corpo;
    QByteArray cabecalho;
    bool pronto = false;
    bool invalido = false;
    bool fragmentado = false;
    bool interrompido = false;
    bool terminado = false;
    qint64 recebido = 0;

    bool operator==(const Leitura&) const = default;
};

Leitura Ler(LeitorResposta& leitor, const QList<QByteArray>& pedacos)
{
    Leitura r;
    for (const QByteArray& p : pedacos)
        r.corpo += leitor.Alimentar(p);
    r.cabecalho = leitor.Cabecalho();
    r.pronto = leitor.CabecalhoPronto();
    r.invalido = leitor.Invalido();
    r.fragmentado = leitor.Fragmentado();
    r.interrompido = leitor.Interrompido();
    r.terminado = leitor.Terminado();
    r.recebido = leitor.CorpoRecebido();
    return r;
}

QList<QByteArray> Cortes(const QByteArray& dados, Sorteio& sorteio, qsizetype maior)
{
    QList<QByteArray> pedacos;
    for (qsizetype p = 0; p < dados.size();) {
        const qsizetype n = qsizetype(1 + sorteio.Ate(uint64_t(maior)));
        pedacos.append(dados.mid(p, n));
        p += n;
    }
    return pedacos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    const QByteArray resposta = Bytes(dados, tamanho);
    Sorteio sorteio(resposta);

    LeitorResposta leitor;
    const Leitura inteira = Ler(leitor, {resposta});
    // Where the answer is cut makes no difference: a byte at a time, small pieces, and after a restart.
    QList<QByteArray> bytes;
    for (const char c : resposta)
        bytes.append(QByteArray(1, c));
    LeitorResposta outro;
    VERIFICAR(Ler(outro, bytes) == inteira);
    outro.Reiniciar();
    VERIFICAR(Ler(outro, Cortes(resposta, sorteio, 7)) == inteira);
    outro.Reiniciar();
    VERIFICAR(Ler(outro, Cortes(resposta, sorteio, 300)) == inteira);

    VERIFICAR(inteira.recebido == inteira.corpo.size());
    VERIFICAR(!(inteira.interrompido && inteira.terminado));
    const qsizetype fim = resposta.indexOf("\r\n\r\n");
    if (fim >= 0 && fim + 4 <= LeitorResposta::kCabecalhoMaximo) {
        // The header is exactly the bytes up to its blank line, and none of them is body.
        VERIFICAR(inteira.pronto || inteira.invalido);
        VERIFICAR(inteira.cabecalho == resposta.left(fim + 4));
        const QByteArray resto = resposta.mid(fim + 4);
        VERIFICAR(inteira.corpo.size() <= resto.size());
        if (!inteira.fragmentado) {
            VERIFICAR(inteira.pronto);
            VERIFICAR(inteira.corpo == resto.left(inteira.corpo.size()));
            // All of the rest, unless a length ends the body sooner.
            if (inteira.terminado)
                VERIFICAR(inteira.corpo.size() == LeitorResposta::TamanhoConteudo(inteira.cabecalho));
            else
                VERIFICAR(inteira.corpo.size() == resto.size());
        }
    } else {
        VERIFICAR(!inteira.pronto && inteira.corpo.isEmpty());
    }

    for (const QByteArray& texto : {resposta, inteira.cabecalho}) {
        const quint8 ok = LeitorResposta::FirstDataOk(texto);
        VERIFICAR(ok <= 2);
        VERIFICAR(LeitorResposta::TamanhoConteudo(texto) >= 0);
        VERIFICAR(LeitorResposta::InicioConteudo(texto) >= 1);
        // A range that is read is a range: it starts where InicioConteudo says and fits its total.
        const auto faixa = LeitorResposta::FaixaConteudo(texto);
        if (faixa) {
            VERIFICAR(faixa->Primeiro >= 0 && faixa->Primeiro <= faixa->Ultimo);
            VERIFICAR(faixa->Total == -1 || faixa->Ultimo < faixa->Total);
            if (faixa->Primeiro < std::numeric_limits<qint64>::max())
                VERIFICAR(LeitorResposta::InicioConteudo(texto) == faixa->Primeiro + 1);
        }
        // A field named inside another one's value is never read: a line that names both changes nothing.
        const qsizetype linha = texto.indexOf("\r\n");
        if (linha >= 0) {
            QByteArray comNota = texto;
            comNota.insert(linha + 2, "X-Nota: Content-Length: 1; Content-Range: bytes 0-0/1\r\n");
            VERIFICAR(LeitorResposta::TamanhoConteudo(comNota) == LeitorResposta::TamanhoConteudo(texto));
            VERIFICAR(LeitorResposta::InicioConteudo(comNota) == LeitorResposta::InicioConteudo(texto));
        }
        // A 206 is taken only where it was asked; a 200 only from the first byte.
        for (const qint64 posicao : {qint64(1), qint64(100001)}) {
            const fetch::Retomada::Inicio inicio = fetch::Retomada::Responder(texto, posicao, 250000);
            if (inicio.Aceita) {
                const int codigo = LeitorResposta::Codigo(texto);
                VERIFICAR(codigo == 200 || codigo == 206);
                VERIFICAR(inicio.Posicao == (codigo == 200 ? 1 : posicao) && inicio.Total == 250000);
                if (codigo == 206)
                    VERIFICAR(faixa && faixa->Primeiro == posicao - 1);
            }
        }
        fetch::Tunel::Aberto(texto);
        // A redirect that is followed goes to an http(s) address that fits in a request line, and
        // never back to where it came from.
        Redirecionamento r;
        r.Iniciar(QStringLiteral("http://srv1/a/b.dat"));
        const Redirecionamento::Resultado d = r.Decidir(texto);
        if (d.decisao == Redirecionamento::Decisao::Seguir) {
            VERIFICAR(d.Destino.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
                      || d.Destino.startsWith(QLatin1String("https://"), Qt::CaseInsensitive));
            VERIFICAR(d.Destino != QLatin1String("http://srv1/a/b.dat") && r.Saltos() == 1);
            for (const QChar c : d.Destino)
                VERIFICAR(c.unicode() > 0x20 && c.unicode() < 0x7F && c != QLatin1Char('@'));
        }
    }
    return 0;
}
