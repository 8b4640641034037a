#pragma once

// Finds, in a program's C++ sources, every text that reaches the translation: literals passed to
// Traduz/TraduzLinhas, and what reaches them through constants, tables, local variables, parameters
// of helper functions, return values and widget texts translated in place. What it cannot follow
// is reported with its place, so a new route never goes unchecked.

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace idioma {

struct Fonte {
    QString nome;  ///< path relative to the source tree, "/" separators, e.g. "Menu/Form1.cpp"
    QString texto; ///< the file's UTF-8 text
};

/// A way into the translation that the scanner cannot follow on its own.
struct Rota {
    QString arquivo;   ///< the file where the expression is met
    QString expressao; ///< the expression, blanks removed
    /// Texts instead: the literals of the initialisers of this variable in this file.
    /// Both empty: the expression carries no text of ours (say why in the table).
    QString arquivoTextos;
    QString variavel;
};

struct Resultado {
    QSet<QString> textos;   ///< every non-empty text the program passes to the translation
    QStringList falhas;     ///< "file:line: expression" the scanner could not follow
};

/// Scans the sources of one program.
Resultado Extrair(const QList<Fonte>& fontes, const QList<Rota>& rotas);

} // namespace idioma

namespace idioma {

/// The texts that this section of the language file does not translate, read as the programs read it.
QStringList SemTraducao(const QSet<QString>& textos, const QByteArray& ini, const QString& secao);
/// The keys of this section that none of the texts looks up.
QStringList ChavesSobrando(const QSet<QString>& textos, const QByteArray& ini, const QString& secao);
/// The texts that no line of a language file can hold as its key.
QStringList ChavesImpossiveis(const QSet<QString>& textos);

} // namespace idioma
