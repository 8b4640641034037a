#pragma once

#include <QString>
#include <QStringList>

/// The folder every program treats as its own (PastaPrograma): where the running program lies when
/// it can be written there (a portable copy, the demo, the tests); otherwise the per-user folder
/// $XDG_DATA_HOME/vartonex/, which holds copies of the shipped files and links to the programs.
namespace ProgramFolder {

/// The program names linked into the per-user folder; everything else beside them is copied once.
QStringList Programas();

/// The folder to use (ending in "/"), given the running program's folder, whether it can be written
/// and the per-user data folder ($XDG_DATA_HOME or ~/.local/share).
QString Escolher(const QString& pastaExecutavel, bool gravavel, const QString& pastaDados);

/// Fills the per-user folder from the installed one: programs linked, other files copied when absent.
void Preparar(const QString& pastaExecutavel, const QString& pastaUsuario);

/// Chooses the folder for the running program and prepares the per-user one when it is used.
QString Resolver(const QString& pastaExecutavel);

} // namespace ProgramFolder
