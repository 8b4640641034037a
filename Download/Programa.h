#pragma once

#include <QString>
#include <QStringList>

#include <functional>

#include "MessageBoxes.h"
#include "cls_REG.h"
#include "mod_Traducao.h"

class QWidget;

namespace fetch {

/// Time-outs and limits of the downloader; tests shorten them.
struct Ajustes {
    int ListaMs = 30000;       ///< Timer2: the list request's time-out
    int ListaLongaMs = 60000;  ///< Timer2 once a time-out happened while online
    int PaginaMs = 40000;      ///< Timer1: the page panel's reload
    qsizetype MaximoJogos = 1000000; ///< games listed at most; the status line says when a list has more
    int EsperaMenuMs = 5000;   ///< how long a question to the menu may take
    int PinturaMs = 40;        ///< the progress bar and its text are drawn at most this often
};

/// The downloader's program-wide values and the services its windows use. main owns one and hands it
/// to every window; a test builds one over a temporary program folder with scripted services.
class Programa final {
public:
    explicit Programa(MessageBoxes& caixas, Ajustes ajustes = Ajustes());

    QString PastaPrograma; ///< ends in a separator once Form_Load ran
    QString PastaRoms;     ///< "RomDir", ends in a separator
    QString PastaImgs;     ///< "ImgDir", ends in a separator
    QString Argumentos;    ///< the command line after the program's name

    mod_Traducao Traducao{mod_Traducao::Programa::Downloader}; ///< holds ArquivoIdioma
    cls_REG Reg;
    MessageBoxes& Caixas;
    Ajustes Tempos;
    /// Whether the machine is online; the platform's answer unless a test sets another.
    std::function<bool()> Conectado;

    QString Traduz(const QString& texto) const { return Traducao.Traduz(texto); }
    /// A message box whose lines and title are translated one by one and joined with CR LF.
    MessageBoxes::Resposta Mensagem(QWidget* dono, const QStringList& linhas, MessageBoxes::Botoes botoes,
                                    MessageBoxes::Icone icone, const QString& titulo) const;
};

} // namespace fetch
