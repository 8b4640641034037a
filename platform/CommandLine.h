#pragma once

#include <QString>
#include <QStringList>

#include <functional>

/// A program and its arguments, cut out of one command line.
struct CommandLine {
    QString programa;       ///< the program's path in the platform's form
    QStringList argumentos; ///< what followed the program, as one argument (none when nothing did)

    /// Finds the program as Windows finds an unquoted path with blanks: the prefixes that end at a
    /// blank, shortest first, until one names an existing file; the rest after that blank is one
    /// argument. A quoted program path ends at its closing quote. "\" counts as folder separator.
    static CommandLine Dividir(const QString& comando, const std::function<bool(const QString&)>& existe);
    /// Dividir against the file system.
    static CommandLine Dividir(const QString& comando);

    /// A Windows program (".exe" starting with "MZ") goes through wine when one is installed (wine's
    /// path given, empty when none); anything else is returned unchanged.
    static CommandLine ViaWine(const CommandLine& linha, const QString& wine, bool ehProgramaWindows);
    /// True when the file is a Windows program that this system cannot run directly.
    static bool ProgramaWindows(const QString& caminho);
};
