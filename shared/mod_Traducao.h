#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

/// Translation of the programs' Portuguese texts through language.ini. Each program has its own
/// flavour: the section it reads, its title and, for the auto-configuration, the "|" handling.
class mod_Traducao final {
public:
    enum class Programa { Menu, Downloader, Setup };

    explicit mod_Traducao(Programa programa);

    /// Path of language.ini; empty switches translation off.
    QString ArquivoIdioma;

    /// Points ArquivoIdioma at PastaPrograma's language.ini, or empties it when that file is missing or empty.
    void DefinirPasta(const QString& PastaPrograma);
    /// The translation of Texto, or Texto itself.
    QString Traduz(const QString& Texto) const;
    /// Each line translated on its own, then joined with the separator (CR LF by default).
    QString TraduzLinhas(const QStringList& linhas, const QString& separador = QStringLiteral("\r\n")) const;
    /// The value of Chave in Secao, without one leading and one trailing "|"; empty when absent.
    QString LeINI(const QString& Secao, const QString& Chave) const;
    /// The program's window title (not translated).
    QString Titulo() const;
    /// The language file's section of this program.
    QString Secao() const;

private:
    QByteArray Conteudo() const;

    Programa m_programa;
    mutable QString m_cachePath;
    mutable QDateTime m_cacheTime;
    mutable qint64 m_cacheSize = -1;
    mutable QByteArray m_cache;
};
