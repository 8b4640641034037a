#pragma once

#include <QString>
#include <QStringList>

#include <memory>

#include "MessageBoxes.h"
#include "cls_DAT.h"
#include "cls_REG.h"
#include "mod_Traducao.h"

class FileDialogs;
class QWidget;

namespace menu {

/// The menu's program-wide values (mod_Globais) and the services its windows use. main owns one and
/// hands it to every window; a test builds one over a temporary program folder with scripted services.
class Programa final {
public:
    Programa(MessageBoxes& caixas, FileDialogs& dialogos);

    QString PastaPrograma; ///< ends in "/" on Linux
    QString RomDir;        ///< ends in a separator
    QString SaveDir;       ///< ends in a separator; "A:\" stand-in (the floppy folder) once a floppy game ran
    QString ImgDir;        ///< ends in a separator
    QString EmuExe;
    QString EmuCFG;

    mod_Traducao Traducao{mod_Traducao::Programa::Menu}; ///< holds ArquivoIdioma
    cls_REG Reg;
    MessageBoxes& Caixas;
    FileDialogs& Dialogos;

    /// The one database of the menu, created on first use over PastaPrograma.
    cls_DAT& DAT();
    /// Drops the database object (a new PastaPrograma needs a new one).
    void NovoDAT();

    QString Traduz(const QString& texto) const { return Traducao.Traduz(texto); }
    /// A program's file name: ".exe" only where the platform uses it ("vartosetup", "vartofetch").
    static QString NomeExecutavel(const QString& nome);
    /// A message box whose lines and title are translated one by one and joined with CR LF.
    MessageBoxes::Resposta Mensagem(QWidget* dono, const QStringList& linhas, MessageBoxes::Botoes botoes,
                                    MessageBoxes::Icone icone, const QString& titulo) const;

private:
    std::unique_ptr<cls_DAT> m_dat;
};

} // namespace menu
