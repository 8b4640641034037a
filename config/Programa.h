#pragma once

#include <QString>
#include <QStringList>

#include <functional>

#include "MessageBoxes.h"
#include "cls_REG.h"
#include "mod_Traducao.h"

class QWidget;

namespace setup {

/// The auto-configuration's program-wide values and the services its windows use. main fills one from
/// the running program; a test fills one over a temporary program folder with scripted services.
class Programa final {
public:
    Programa(MessageBoxes& caixas, cls_REG reg = cls_REG());

    QString PastaPrograma; ///< the program's folder; Form_Load makes it end in a separator
    QString NomePrograma;  ///< the program's file name without its extension
    QString ArquivoPacote; ///< PastaPrograma + NomePrograma + ".dat", set by Form_Load
    QString Argumentos;    ///< the whole argument text, arguments joined by blanks

    mod_Traducao Traducao{mod_Traducao::Programa::Setup}; ///< holds ArquivoIdioma
    cls_REG Reg;
    MessageBoxes& Caixas;
    /// Pauses the whole program for the given milliseconds.
    std::function<void(int)> Dormir;
    /// Total physical memory in bytes.
    std::function<quint64()> MemoriaTotal;

    QString Traduz(const QString& texto) const { return Traducao.Traduz(texto); }
    /// A message box whose lines and title are translated one by one and joined with CR LF.
    MessageBoxes::Resposta Mensagem(QWidget* dono, const QStringList& linhas, MessageBoxes::Botoes botoes,
                                    MessageBoxes::Icone icone, const QString& titulo) const;
};

} // namespace setup
