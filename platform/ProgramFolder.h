#pragma once

#include <QString>
#include <QStringList>

/// The folder every program treats as its own (PastaPrograma): where the running program lies when
/// it can be written there (a portable copy, the demo, the tests, a prefix in the home folder);
/// otherwise, and always for an installation under /usr or /opt, the per-user folder
/// $XDG_DATA_HOME/vartonex/, which holds copies of the shipped files and links to the programs.
namespace ProgramFolder {

/// The program names linked into the per-user folder; everything else beside them is copied.
QStringList Programas();

/// The per-user folder's record of the shipped files copied into it: a line "<SHA-256>  <name>" per
/// file, as sha256sum writes them, so an upgrade can tell a copy the user left alone from one changed.
QString Registro();

/// Whether a folder lies in a system installation (/usr, /usr/local, /opt), which is never written.
bool PastaDoSistema(const QString& pasta);

/// The folder to use (ending in "/"), given the running program's folder, whether it can be written
/// and the per-user data folder ($XDG_DATA_HOME or ~/.local/share).
QString Escolher(const QString& pastaExecutavel, bool gravavel, const QString& pastaDados);

/// Fills the per-user folder from the installed one: programs linked; other files copied when absent,
/// and replaced by a newer shipped one while the copy is still as it was copied.
void Preparar(const QString& pastaExecutavel, const QString& pastaUsuario);

/// Chooses the folder for the running program and prepares the per-user one when it is used.
QString Resolver(const QString& pastaExecutavel);

} // namespace ProgramFolder
