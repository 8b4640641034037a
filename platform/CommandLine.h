#pragma once

#include <QString>
#include <QStringList>

#include <functional>

/// A program and its arguments, cut out of one command line.
struct CommandLine {
    QString programa;       ///< the program's path in the platform's form
    QStringList argumentos; ///< what followed the program, as one argument (none when nothing did)
    QStringList ambiente;   ///< "NAME=value" entries the program gets on top of the caller's environment

    /// Finds the program as Windows finds an unquoted path with blanks: the prefixes that end at a
    /// blank, shortest first, until one names an existing file; the rest after that blank is one
    /// argument. A quoted program path ends at its closing quote. "\" counts as folder separator.
    static CommandLine Dividir(const QString& comando, const std::function<bool(const QString&)>& existe);
    /// Dividir against the file system.
    static CommandLine Dividir(const QString& comando);

    /// A Windows program (".exe" starting with "MZ") goes through wine when one is installed (wine's
    /// path given, empty when none), and an argument that is an absolute path reaches it in Windows
    /// form (CaminhoWindows); anything else is returned unchanged.
    static CommandLine ViaWine(const CommandLine& linha, const QString& wine, bool ehProgramaWindows);
    /// True when the file is a Windows program that this system cannot run directly.
    static bool ProgramaWindows(const QString& caminho);
    /// What wine needs on top of the environment whose locale variables are given: a UTF-8 character
    /// set, or it reads file names and arguments (which Qt writes in UTF-8 whatever the locale) in
    /// another one, and no path with an accent opens.
    static QStringList AmbienteWine(const QByteArray& lcAll, const QByteArray& lcCtype, const QByteArray& lang);
    /// Wine's path, empty when it is not installed.
    static QString Wine();
    /// True when programa would be started through wine.
    static bool PorWine(const QString& programa);
    /// A path as a Windows program under wine names it, as "winepath -w" gives it where drive Z: is
    /// the root (wine's default): "/home/a b/c" is "Z:\home\a b\c". Any other path only gets "\" as
    /// its separator.
    static QString CaminhoWindows(const QString& caminho);
};
