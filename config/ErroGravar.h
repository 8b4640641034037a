#pragma once

#include <QString>

#include <stdexcept>

/// An error of clsArquivos::Gravar, carried to the caller with its number and description.
class ErroGravar final : public std::runtime_error {
public:
    static constexpr int kDatNaoEncontrado = 1;  ///< packed file missing or empty
    static constexpr int kDestinoExistente = 2;  ///< destination there and not deletable
    static constexpr int kIntervaloInvalido = 5; ///< range text that names no range
    static constexpr int kEntradaSaida = 57;     ///< a read or write failed midway
    static constexpr int kFimDoArquivo = 62;     ///< the packed file ends before the range does
    static constexpr int kAcessoArquivo = 75;    ///< a file could not be opened

    ErroGravar(int numero, const QString& descricao)
        : std::runtime_error(descricao.toStdString()), m_numero(numero), m_descricao(descricao)
    {
    }

    /// The error's number.
    int Numero() const { return m_numero; }
    /// The error's text, as the user would read it.
    const QString& Descricao() const { return m_descricao; }

private:
    int m_numero;
    QString m_descricao;
};
