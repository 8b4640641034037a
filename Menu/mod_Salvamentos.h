#pragma once

#include <QString>
#include <QStringList>

class DiskSpace;
class cls_DAT;

// The saves manager's logic: names of the emulator's save files, their display texts, files on a
// case-sensitive file system, and free space.
namespace menu {

/// The file list pattern of the save files: "*.srm;*.zst;*.zs1;...;*.zs9".
QString PadraoSalvamentos();
/// A save's display text: the game's title, plus " [State n]" for a save state.
QString NomeDoSalvamento(const cls_DAT& dat, const QString& arquivo);
/// The save file name for a display text, the short name as the database stores it.
QString ArquivoDoSalvamento(const cls_DAT& dat, const QString& texto);
/// True when both paths name the same existing folder.
bool MesmaPasta(const QString& a, const QString& b);
/// True when caminho lies in the floppy's folder.
bool NoDisquete(const QString& caminho);
/// Free bytes where caminho (a file or folder) would be written. When the file system cannot be asked,
/// the floppy counts as full and the computer's disk as having 1 GiB.
qint64 EspacoLivre(const DiskSpace& espaco, const QString& caminho);
/// Copies origem to destino, replacing every file that differs from destino only in letter case. The
/// old destination stays untouched until the new copy is whole. False when nothing was replaced.
bool CopiarSalvamento(const QString& origem, const QString& destino);

} // namespace menu
