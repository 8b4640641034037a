#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace servidor {

/// The titles of the games by short name, from a game database ("|SHORTNAME=Title|" records, as the
/// programs keep "vartonex.dat") or from a text file of "SHORTNAME=Title" lines.
class Titulos final {
public:
    enum class Codificacao { Automatica, Windows1252, Utf8 };

    /// Reads a titles file; Automatica is Windows-1252 for a database and UTF-8 for a text file.
    /// False, with the reasons appended to Erros, when the file cannot be read or understood.
    bool Ler(const QString& Caminho, Codificacao Qual, QStringList& Erros);
    /// The title of a short name, in any letter case; nothing when the file gives none.
    std::optional<QString> Titulo(const QString& DOSName) const;

private:
    void LerBanco(const QString& Texto);
    bool LerTexto(const QString& Texto, const QString& Caminho, QStringList& Erros);

    QHash<QString, QString> m_titulos; // by short name in upper case
};

} // namespace servidor
