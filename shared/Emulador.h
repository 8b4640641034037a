#pragma once

#include <QString>
#include <QStringList>

/// What the programs know of the external emulator: its files, configuration files, save files and
/// the two configuration lines the menu keeps. The one place these names are written.
namespace Emulador {
/// DOS build: the program and its DOS extender, both needed beside the programs.
inline const QString kExeDos = QStringLiteral("ZSNES.EXE");
inline const QString kExtensorDos = QStringLiteral("CWSDPMI.EXE");
inline const QString kCfgDos = QStringLiteral("zsnes.cfg");
inline const QString kGuiCfgDos = QStringLiteral("zguicfg.dat");
/// Windows build.
inline const QString kExeWin = QStringLiteral("zsnesw.exe");
inline const QString kCfgWin = QStringLiteral("zsnesw.cfg");
inline const QString kGuiCfgWin = QStringLiteral("zguicfgw.dat");
/// Processors up to this clock get the DOS build.
constexpr int kMhzMaximoDos = 300;
/// The configuration lines the menu maintains, as written and as searched (upper case).
inline const QString kLinhaSave = QStringLiteral("SaveDirectory = ");
inline const QString kLinhaGame = QStringLiteral("GameDirectory = ");
inline const QString kChaveSave = QStringLiteral("SAVEDIRECTORY =");
inline const QString kChaveGame = QStringLiteral("GAMEDIRECTORY =");
/// Save files: ".srm" save memory, ".zst" state 0, ".zs1" to ".zs9" states 1 to 9.
inline const QStringList kExtensoesSave = {QStringLiteral(".srm"), QStringLiteral(".zst"), QStringLiteral(".zs1"),
                                           QStringLiteral(".zs2"), QStringLiteral(".zs3"), QStringLiteral(".zs4"),
                                           QStringLiteral(".zs5"), QStringLiteral(".zs6"), QStringLiteral(".zs7"),
                                           QStringLiteral(".zs8"), QStringLiteral(".zs9")};
} // namespace Emulador
