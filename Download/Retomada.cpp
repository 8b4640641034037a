#include "Retomada.h"

#include "Download/LeitorResposta.h"
#include "Download/Requisicao.h"

namespace fetch {

Retomada::Pedido Retomada::Planejar(qint64 TamanhoTemporario, qint64 TotalLista, bool Extra)
{
    Pedido p;
    if (TamanhoTemporario <= 0)
        return p; // nothing held: the whole file, its size from the answer
    p.Posicao = TamanhoTemporario + 1;
    if (!Extra && TotalLista > 0) {
        // As long as the whole file or longer: not a part of this file.
        if (TamanhoTemporario >= TotalLista) {
            p.ApagarTemporario = true;
            p.Posicao = 1;
        }
        p.Total = TotalLista;
        p.Faixa = Requisicao::LinhaFaixa(p.Posicao - 1, TotalLista);
    } else {
        p.Faixa = Requisicao::LinhaFaixaAberta(p.Posicao - 1);
    }
    return p;
}

Retomada::Inicio Retomada::Responder(const QByteArray& Cabecalho, qint64 Posicao, qint64 Total)
{
    Inicio r;
    const qint64 tamanho = LeitorResposta::TamanhoConteudo(Cabecalho);
    if (LeitorResposta::Codigo(Cabecalho) == 206) {
        r.Posicao = LeitorResposta::InicioConteudo(Cabecalho);
        r.Total = Total > 0 ? Total : (tamanho > 0 ? r.Posicao - 1 + tamanho : 0);
    } else {
        // The whole file, whatever was asked.
        r.Posicao = 1;
        r.Total = tamanho > 0 ? tamanho : Total;
    }
    r.Aceita = r.Posicao <= Posicao;
    return r;
}

} // namespace fetch
