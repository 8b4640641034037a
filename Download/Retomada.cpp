#include "Retomada.h"

#include "Download/LeitorResposta.h"
#include "Download/Requisicao.h"

#include <limits>
#include <optional>

namespace fetch {

Retomada::Pedido Retomada::Planejar(qint64 TamanhoTemporario, qint64 TotalLista, bool Extra)
{
    Pedido p;
    const bool comTotal = !Extra && TotalLista > 0;
    // The list's size is what the file must reach, resumed or not: ending short of it is an interruption.
    if (comTotal)
        p.Total = TotalLista;
    if (TamanhoTemporario <= 0)
        return p; // nothing held: the whole file
    p.Posicao = TamanhoTemporario + 1;
    if (comTotal) {
        // As long as the whole file or longer: not a part of this file.
        if (TamanhoTemporario >= TotalLista) {
            p.ApagarTemporario = true;
            p.Posicao = 1;
        }
        p.Faixa = Requisicao::LinhaFaixa(p.Posicao - 1, TotalLista);
    } else {
        p.Faixa = Requisicao::LinhaFaixaAberta(p.Posicao - 1);
    }
    return p;
}

Retomada::Inicio Retomada::Responder(const QByteArray& Cabecalho, qint64 Posicao, qint64 Total)
{
    Inicio r;
    const std::optional<qint64> comprimento = LeitorResposta::Comprimento(Cabecalho);
    switch (LeitorResposta::Codigo(Cabecalho)) {
    case 200:
        // The whole file, whatever was asked.
        r.Aceita = true;
        r.Posicao = 1;
        r.Anunciado = comprimento.value_or(0);
        break;
    case 206: {
        // Data anywhere but where the request asked would leave a hole or rewrite good bytes with
        // others: without a range that says where it goes, the answer is not used at all.
        const std::optional<LeitorResposta::Faixa> faixa = LeitorResposta::FaixaConteudo(Cabecalho);
        if (!faixa || faixa->Primeiro != Posicao - 1)
            return r;
        r.Aceita = true;
        r.Posicao = Posicao;
        if (faixa->Total >= 0)
            r.Anunciado = faixa->Total;
        else if (comprimento && *comprimento > 0 && *comprimento <= std::numeric_limits<qint64>::max() - (Posicao - 1))
            r.Anunciado = Posicao - 1 + *comprimento;
        break;
    }
    default:
        return r;
    }
    r.Total = Total > 0 ? Total : r.Anunciado;
    return r;
}

} // namespace fetch
