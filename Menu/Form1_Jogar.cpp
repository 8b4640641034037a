// The play command: checks, the floppy as saves folder, the emulator's configuration, and the start.
#include <QCoreApplication>

#include "AjustaConfig.h"
#include "CommandLine.h"
#include "Floppy.h"
#include "Form1.h"
#include "NativePath.h"
#include "PosicaoJanela.h"
#include "Programa.h"
#include "ScreenPlacement.h"
#include "mod_Arquivos.h"
#include "mod_exe.h"

namespace menu {

namespace {

void Erro(const Programa& P, QWidget* dono, const QString& texto)
{
    P.Mensagem(dono, {texto}, MessageBoxes::Botoes::OK, MessageBoxes::Icone::Critico, QStringLiteral("Erro"));
}

// The emulator's folder: the command up to its last separator.
QString PastaDoEmulador(const QString& EmuExe)
{
    const qsizetype barra = qMax(EmuExe.lastIndexOf(QLatin1Char('\\')), EmuExe.lastIndexOf(QLatin1Char('/')));
    return barra < 0 ? QString() : EmuExe.left(barra);
}

} // namespace

void Form1::Command1_Click()
{
    const int linha = ListIndex();
    if (linha < 0) {
        List1->setFocus();
        return;
    }
    const QString nome = List1->item(linha)->text();
    const int i = ProcurarJogo(nome);
    if (i == -1) {
        Erro(P, this, QStringLiteral("Erro interno: jogo não encontrado no sistema."));
        return;
    }
    if (!ArquivoExiste(Jogos[i].Caminho)) {
        Erro(P, this, QStringLiteral("O jogo não foi encontrado."));
        return;
    }
    if (!ArquivoExiste(P.EmuExe)) {
        Erro(P, this, QStringLiteral("O emulador ZSnes não foi encontrado."));
        return;
    }

    QCoreApplication::processEvents();
    if (Check1->isChecked()) {
        if (!EsperarDisquete()) {
            Check1->setFocus();
            Ativar();
            return;
        }
        // Until the menu starts again: later games and the saves manager use the floppy too.
        P.SaveDir = Floppy::Pasta();
    }

    // A Windows emulator run by wine reads its paths in Windows-1252: a name outside that code page
    // would reach it as "?" and open nothing, so the user hears of it before anything is written.
    const auto forma = CommandLine::PorWine(P.EmuExe) ? Emulador::Forma::Windows : Emulador::Forma::Nativa;
    for (const QString& caminho : {Jogos[i].CaminhoCurto, P.SaveDir, P.RomDir}) {
        if (!Emulador::CaminhoUtilizavel(caminho, forma)) {
            const QString texto =
                P.Traduz(QStringLiteral("O emulador não consegue abrir este caminho, pois ele tem letras que um "
                                        "programa do Windows não aceita:"))
                + QStringLiteral("\r\n") + NativePath(caminho) + QStringLiteral("\r\n\r\n")
                + P.Traduz(QStringLiteral("Mude o nome da pasta ou do arquivo e tente de novo."));
            P.Caixas.Mostrar(this, texto, MessageBoxes::Botoes::OK, MessageBoxes::Icone::Critico,
                             P.Traduz(QStringLiteral("Erro")));
            return;
        }
    }

    if (P.Reg.Texto(QStringLiteral("AvisoALTF4")) != QLatin1String("1")) {
        P.Mensagem(this,
                   {QStringLiteral("Para fechar o jogo precione e segure a tecla 'ALT' e simultaneamente aperte e "
                                   "tecla 'F4'")},
                   MessageBoxes::Botoes::OK, MessageBoxes::Icone::Informacao, QStringLiteral("Informação"));
        P.Reg.Gravar(QStringLiteral("AvisoALTF4"), QStringLiteral("1"));
    }

    AjustaConfig(P.EmuCFG, P.SaveDir, P.RomDir, forma);

    P.Reg.Gravar(QStringLiteral("LRom"), nome);
    P.Reg.SetValue(cls_REG::HKEY_CURRENT_USER, cls_REG::kChave, QStringLiteral("Disquete"),
                   Check1->isChecked() ? 1 : 0);
    const auto [pl, pt] = PosicaoJanela::Gravadas(frameGeometry().topLeft(), ScreenPlacement::ScreenArea(*this));
    P.Reg.Gravar(QStringLiteral("pl"), pl);
    P.Reg.Gravar(QStringLiteral("pt"), pt);

    QCoreApplication::processEvents();
    // The program path in quotes: an unquoted path with blanks could start another program that
    // happens to be named by one of its prefixes. The game's path after it stays one argument.
    Executar(QLatin1Char('"') + P.EmuExe + QStringLiteral("\" ") + Jogos[i].CaminhoCurto, 100, false, 2,
             PastaDoEmulador(P.EmuExe));
}

} // namespace menu
