#pragma once

#include <QByteArray>
#include <QString>

/// The two folder lines the menu keeps in the emulator's configuration file.
namespace Emulador {

/// How the emulator names folders: a native program as this system does (its path, file-name
/// encoding); a Windows program run by wine in Windows form ("Z:\...") and in its code page,
/// Windows-1252.
enum class Forma { Nativa, Windows };

/// A folder as the configuration names it: the path in the emulator's form without its final separator.
QByteArray ValorPasta(const QString& pasta, Forma forma = Forma::Nativa);

/// True when the emulator can be handed the path: always for a native one; for a Windows one only
/// when Windows-1252 holds every character of its Windows form.
bool CaminhoUtilizavel(const QString& caminho, Forma forma);

/// The configuration text with the saves line and the games line brought up to date, every other byte
/// kept; mudou tells whether the text changed.
QByteArray AjustarTexto(const QByteArray& texto, const QByteArray& linhaSave, const QByteArray& linhaGame,
                        bool& mudou);

} // namespace Emulador

/// Points EmuCFG's saves and games lines at SaveDir and RomDir, creating the file when it is missing or
/// empty and rewriting it only when a line changed. False when the file could not be read or written.
bool AjustaConfig(const QString& EmuCFG, const QString& SaveDir, const QString& RomDir,
                  Emulador::Forma forma = Emulador::Forma::Nativa);
