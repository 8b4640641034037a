#pragma once

#include <QString>
#include <QStringList>

#include "Opcoes.h"

namespace servidor {

/// The command line of vartolist.
class LinhaComando final {
public:
    enum class Acao { Construir, Conferir, Ajuda };

    /// Reads the arguments that follow the program's name; false, with Erro(), on a usage fault.
    bool Ler(const QStringList& Argumentos);
    Acao Qual() const { return m_acao; }
    /// The build options (Acao::Construir).
    const servidor::Opcoes& Opcoes() const { return m_opcoes; }
    /// The list to check (Acao::Conferir).
    const QString& Lista() const { return m_lista; }
    const QString& Erro() const { return m_erro; }

    /// The text of --help: every option, with examples.
    static QString Ajuda();

private:
    bool Falha(const QString& Texto);

    Acao m_acao = Acao::Construir;
    servidor::Opcoes m_opcoes;
    QString m_lista;
    QString m_erro;
};

} // namespace servidor
