/*
 * Forwards to the shared file helpers and adds Gravar, which copies the bytes inicio to fim
 * (counted from 1, both included) of the packed file into a new file. Gravar validates the range
 * and the packed file's length before deleting the destination. It then copies the range in blocks
 * and removes a partly written destination if anything fails midway. Every error leaves as an
 * ErroGravar carrying one of that class's numbers.
 */
#include "clsArquivos.h"

#include <QFile>

#include <algorithm>

#include "ErroGravar.h"
#include "NativePath.h"
#include "mod_Arquivos.h"

namespace {

constexpr qint64 kBloco = 64 * 1024;

qint64 Inteiro(const QString& texto, const QString& Intervalo)
{
    bool ok = false;
    // Surrounding blanks are accepted, so " 1 @ 28556 " parses; any other non-numeric text throws
    // kIntervaloInvalido.
    const qint64 n = texto.trimmed().toLongLong(&ok);
    if (!ok)
        throw ErroGravar(ErroGravar::kIntervaloInvalido, QStringLiteral("Intervalo inválido: ") + Intervalo);
    return n;
}

} // namespace

void clsArquivos::Deletar(const QString& Arquivo)
{
    ::Deletar(Arquivo);
}

bool clsArquivos::ArquivoExiste(const QString& Arquivo)
{
    return ::ArquivoExiste(Arquivo);
}

void clsArquivos::CriaPastaSubPastas(const QString& Caminho_do_Arquivo)
{
    ::CriaPastaSubPastas(Caminho_do_Arquivo);
}

bool clsArquivos::Gravar(const QString& GravarEm, const QString& Intervalo, const QString& ArquivoDAT)
{
    if (!ArquivoExiste(ArquivoDAT))
        throw ErroGravar(ErroGravar::kDatNaoEncontrado, QStringLiteral("Arquivo DAT não encontrado"));

    // Everything that can be known before the old file goes is checked first, so a refused piece
    // leaves the old configuration in place.
    const qsizetype primeiro = Intervalo.indexOf(QLatin1Char('@'));
    if (primeiro < 0)
        throw ErroGravar(ErroGravar::kIntervaloInvalido, QStringLiteral("Intervalo inválido: ") + Intervalo);
    const qint64 inicio = Inteiro(Intervalo.left(primeiro), Intervalo);
    // The end is read after the last "@", so "1@2@3" gives start 1 and end 3 and ignores the
    // middle.
    const qint64 fim = Inteiro(Intervalo.mid(Intervalo.lastIndexOf(QLatin1Char('@')) + 1), Intervalo);
    if (inicio < 1 || fim < inicio)
        throw ErroGravar(ErroGravar::kIntervaloInvalido, QStringLiteral("Intervalo inválido: ") + Intervalo);
    // For example, "28557@31632" gives 31632 - 28557 + 1 = 3076 bytes.
    const qint64 tamanho = fim - inicio + 1;
    // A damaged packed file that cannot give the whole piece would leave a configuration cut short.
    if (fim > TamanhoArquivo(ArquivoDAT))
        throw ErroGravar(ErroGravar::kFimDoArquivo, QStringLiteral("Arquivo DAT incompleto: ") + ArquivoDAT);

    // ArquivoExiste is false for an empty file, so an empty destination is not deleted here; the
    // truncating open overwrites it instead.
    if (ArquivoExiste(GravarEm))
        Deletar(GravarEm);
    if (ArquivoExiste(GravarEm))
        throw ErroGravar(ErroGravar::kDestinoExistente,
                         QStringLiteral("Arquivo destino já existente. Impossível substituir."));

    QFile origem(NativePath(ArquivoDAT));
    if (!origem.open(QIODevice::ReadOnly))
        throw ErroGravar(ErroGravar::kAcessoArquivo, QStringLiteral("Erro de acesso ao arquivo: ") + ArquivoDAT);
    QFile destino(NativePath(GravarEm));
    if (!destino.open(QIODevice::ReadWrite | QIODevice::Truncate))
        throw ErroGravar(ErroGravar::kAcessoArquivo, QStringLiteral("Erro de acesso ao arquivo: ") + GravarEm);

    // Copied in blocks, so a wide range needs no buffer of its size.
    const auto falha = [&destino](const QString& texto) {
        destino.close();
        destino.remove(); // a half-written configuration file is worse than none
        return ErroGravar(ErroGravar::kEntradaSaida, texto);
    };
    // seek takes a 0-based offset, hence inicio - 1.
    if (!origem.seek(inicio - 1))
        throw falha(QStringLiteral("Erro de leitura: ") + ArquivoDAT);
    qint64 copiados = 0;
    QByteArray bloco;
    while (copiados < tamanho) {
        // For example, 3076 bytes arrive in one read, while 200000 would take three blocks of
        // 65536 bytes and a last one of 3392.
        bloco = origem.read(std::min(kBloco, tamanho - copiados));
        // An empty read means the packed file ended or failed before the range did.
        if (bloco.isEmpty())
            throw falha(QStringLiteral("Erro de leitura: ") + ArquivoDAT);
        if (destino.write(bloco) != bloco.size())
            throw falha(QStringLiteral("Erro de gravação: ") + GravarEm);
        copiados += bloco.size();
    }
    if (!destino.flush())
        throw falha(QStringLiteral("Erro de gravação: ") + GravarEm);
    destino.close();
    // close writes out what is still buffered, so a failure can show up only after it.
    if (destino.error() != QFileDevice::NoError)
        throw falha(QStringLiteral("Erro de gravação: ") + GravarEm);
    return true;
}
