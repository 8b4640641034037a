#pragma once

#include <QByteArrayView>
#include <QFileDevice>
#include <QString>

namespace fetch {

/// What the user is told when writing a downloaded file fails: a full disk is named as such, in the
/// user's language; any other failure keeps the general text.
class ErroGravacao final {
public:
    /// Writes all of Dados to Arquivo and flushes it; false on any failure, and then Erro holds the
    /// system's error number of the failed call (0 when it left none).
    static bool Gravar(QFileDevice& Arquivo, QByteArrayView Dados, int& Erro);
    /// Decides whether a system error number says that the disk, or the user's quota on it, is full.
    static bool DiscoCheio(int Erro);
    /// The text for a write that failed with the system error number Erro, to be translated where it
    /// is shown: "Não há espaço livre no disco para gravar o arquivo." for a full disk, else
    /// "Erro ao gravar o arquivo.".
    static QString MensagemDeFalha(int Erro);
};

} // namespace fetch
