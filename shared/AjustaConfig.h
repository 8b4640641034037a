#pragma once

#include <QByteArray>
#include <QString>

/// The two folder lines the menu keeps in the emulator's configuration file.
namespace Emulador {

/// A folder as the configuration names it: the platform's path without its final separator.
QByteArray ValorPasta(const QString& pasta);

/// The configuration text with the saves line and the games line brought up to date, every other byte
/// kept; mudou tells whether the text changed.
QByteArray AjustarTexto(const QByteArray& texto, const QByteArray& linhaSave, const QByteArray& linhaGame,
                        bool& mudou);

} // namespace Emulador

/// Points EmuCFG's saves and games lines at SaveDir and RomDir, creating the file when it is missing or
/// empty and rewriting it only when a line changed. False when the file could not be read or written.
bool AjustaConfig(const QString& EmuCFG, const QString& SaveDir, const QString& RomDir);
