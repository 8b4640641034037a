#include "Pacote.h"

#include "Ansi.h"
#include "NomeSeguro.h"

namespace {

const QByteArray kCRLF("\r\n");

// Where a key's value starts in the header, or -1. Keys are matched without letter case; one that
// begins a line wins over one inside an earlier value (a title such as "X CRC=1"), but a key
// anywhere still counts, as older readers accepted it.
qsizetype InicioValor(const QByteArray& cabecalhoMaiusculo, QByteArrayView chave)
{
    qsizetype k = cabecalhoMaiusculo.indexOf(chave);
    const qsizetype primeiro = k;
    while (k > 0 && !(k >= 2 && cabecalhoMaiusculo.mid(k - 2, 2) == kCRLF))
        k = cabecalhoMaiusculo.indexOf(chave, k + 1);
    if (k < 0)
        k = primeiro;
    return k < 0 ? -1 : k + chave.size();
}

std::optional<QByteArray> Valor(const QByteArray& cabecalho, const QByteArray& maiusculo, QByteArrayView chave)
{
    const qsizetype v = InicioValor(maiusculo, chave);
    if (v < 0)
        return std::nullopt;
    const qsizetype e = cabecalho.indexOf(kCRLF, v);
    if (e < 0)
        return std::nullopt;
    return cabecalho.mid(v, e - v);
}

// Plain decimal digits, at least 1; anything else (signs, blanks, overflow) is no number.
std::optional<qint64> Numero(const std::optional<QByteArray>& texto)
{
    if (!texto || texto->isEmpty() || texto->size() > 18)
        return std::nullopt;
    qint64 n = 0;
    for (const char c : *texto) {
        if (c < '0' || c > '9')
            return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (n < 1)
        return std::nullopt;
    return n;
}

// Names also go into the database's "|DOSNAME=Nome|" records, which a "|" or a "=" in the short name
// would break for every later reader.
bool NomesAceitos(const QString& nome, const QString& nomeDOS)
{
    return NomeSeguro(nome) && NomeSeguro(nomeDOS) && !nome.contains(QLatin1Char('|'))
           && !nomeDOS.contains(QLatin1Char('|')) && !nomeDOS.contains(QLatin1Char('='));
}

} // namespace

QByteArray Pacote::Cabecalho(const QString& Nome, const QString& NomeDOS, const QString& CRC, qint64 TamanhoFigura,
                             qint64 TamanhoRom)
{
    QByteArray h("VARTONEX\r\n");
    h += "NOME=" + Ansi::Codificar(Nome) + kCRLF;
    h += "NOMEDOS=" + Ansi::Codificar(NomeDOS) + kCRLF;
    h += "CRC=" + Ansi::Codificar(CRC) + kCRLF;
    h += "iIMG=1\r\n";
    h += "tIMG=" + QByteArray::number(TamanhoFigura) + kCRLF;
    h += "iROM=" + QByteArray::number(TamanhoFigura + 1) + kCRLF;
    h += "tROM=" + QByteArray::number(TamanhoRom) + kCRLF;
    h.append(Separador);
    return h;
}

QByteArray Pacote::Montar(const QString& Nome, const QString& NomeDOS, const QString& CRC, const QByteArray& Figura,
                          const QByteArray& Rom)
{
    QByteArray p = Cabecalho(Nome, NomeDOS, CRC, Figura.size(), Rom.size());
    p.reserve(p.size() + Figura.size() + Rom.size());
    p += Figura;
    p += Rom;
    return p;
}

std::optional<Pacote::Conteudo> Pacote::Ler(const QByteArray& dados)
{
    if (dados.left(8).toUpper() != "VARTONEX")
        return std::nullopt;
    // The whole separator must lie within the first bytes; the header never grows past them.
    const qsizetype s = dados.left(LimiteSeparador).toUpper().indexOf(Separador);
    if (s < 0)
        return std::nullopt;
    const QByteArray cabecalho = dados.left(s + 1);
    const QByteArray maiusculo = cabecalho.toUpper();

    const auto nome = Valor(cabecalho, maiusculo, "NOME=");
    const auto nomeDOS = Valor(cabecalho, maiusculo, "NOMEDOS=");
    const auto crc = Valor(cabecalho, maiusculo, "CRC=");
    const auto iImg = Numero(Valor(cabecalho, maiusculo, "IIMG="));
    const auto tImg = Numero(Valor(cabecalho, maiusculo, "TIMG="));
    const auto iRom = Numero(Valor(cabecalho, maiusculo, "IROM="));
    const auto tRom = Numero(Valor(cabecalho, maiusculo, "TROM="));
    if (!nome || !nomeDOS || !crc || !iImg || !tImg || !iRom || !tRom)
        return std::nullopt;

    // Positions count from 1 in the data block; a range past its end would read bytes that are not there.
    const QByteArrayView bloco = QByteArrayView(dados).sliced(s + Separador.size());
    const auto cabe = [&](qint64 inicio, qint64 tamanho) {
        return inicio <= bloco.size() && tamanho <= bloco.size() - inicio + 1;
    };
    if (!cabe(*iImg, *tImg) || !cabe(*iRom, *tRom))
        return std::nullopt;

    Conteudo c;
    c.Nome = Ansi::Decodificar(*nome);
    c.NomeDOS = Ansi::Decodificar(*nomeDOS);
    c.CRC = Ansi::Decodificar(*crc);
    if (!NomesAceitos(c.Nome, c.NomeDOS))
        return std::nullopt;
    c.Figura = bloco.sliced(*iImg - 1, *tImg);
    c.Rom = bloco.sliced(*iRom - 1, *tRom);
    return c;
}
