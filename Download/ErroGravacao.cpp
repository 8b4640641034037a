#include "ErroGravacao.h"

#include <cerrno>

namespace fetch {

bool ErroGravacao::Gravar(QFileDevice& Arquivo, QByteArrayView Dados, int& Erro)
{
    // The number is read right after the call that failed, before anything else can change it.
    errno = 0;
    const qint64 gravados = Arquivo.write(Dados.data(), Dados.size());
    if (gravados != Dados.size()) {
        Erro = errno;
        return false;
    }
    errno = 0;
    if (!Arquivo.flush()) {
        Erro = errno;
        return false;
    }
    Erro = 0;
    return true;
}

bool ErroGravacao::DiscoCheio(int Erro)
{
#ifdef EDQUOT
    if (Erro == EDQUOT)
        return true;
#endif
    return Erro == ENOSPC;
}

QString ErroGravacao::MensagemDeFalha(int Erro)
{
    if (DiscoCheio(Erro))
        return QStringLiteral("Não há espaço livre no disco para gravar o arquivo.");
    return QStringLiteral("Erro ao gravar o arquivo.");
}

} // namespace fetch
