/*
 * Runs the auto-configuration from a single window. Form_Load fixes the program folder and the
 * packed file's path, paints the window, then calls Configurar. Configurar takes the clock from
 * the settings store or, when that gives nothing, from the FormMhz dialog. It maps the clock to a
 * speed class, checks that class's emulator files, and writes the settings, folders and two
 * configuration pieces in turn. Every failing step has already unloaded the window through
 * Descarregar, so Configurar just returns; the shared Programa carries paths, services and the
 * settings store through all of them.
 */
#include "Form1.h"

#include <QCoreApplication>
#include <QVBoxLayout>

#include "ClasseVelocidade.h"
#include "Emulador.h"
#include "ErroGravar.h"
#include "FormMhz.h"
#include "Programa.h"
#include "clsArquivos.h"
#include "mod_Processador.h"

namespace setup {

Form1::Form1(Programa& programa, QWidget* parent) : QWidget(parent), P(programa)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(P.Traducao.Titulo());
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    Label1 = new QLabel(QStringLiteral("Configurando o emulador para melhor funcionamento..."), Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    auto* dentro = new QVBoxLayout(Frame1);
    dentro->addWidget(Label1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    setFixedWidth(380);
}

Form1::~Form1() = default;

void Form1::Form_Load()
{
    // Form_Load has to run before Configurar, because the separator added here lets every later
    // path be built by plain concatenation: "C:/V" becomes "C:/V/", and the packed file becomes
    // "C:/V/" + NomePrograma + ".dat".
    if (!P.PastaPrograma.endsWith(QLatin1Char('\\')) && !P.PastaPrograma.endsWith(QLatin1Char('/')))
        P.PastaPrograma += QLatin1Char('/');
    P.ArquivoPacote = P.PastaPrograma + P.NomePrograma + QStringLiteral(".dat");
    P.Traducao.DefinirPasta(P.PastaPrograma);
    // The label's own text serves as its translation key, so it is translated here, once, after
    // the language folder has been set.
    Label1->setText(P.Traduz(Label1->text()));

    // Painted before the work starts, which keeps the program busy without events.
    show();
    QCoreApplication::processEvents();
    activateWindow();
    QCoreApplication::processEvents();
    Configurar();
}

void Form1::Configurar()
{
    QCoreApplication::processEvents();
    // Any argument text other than exactly "-fast" keeps the two-second pause, including "-fast
    // x".
    if (P.Argumentos != QLatin1String("-fast"))
        P.Dormir(2000);

    int F = LerFrequencia(P.Reg);
    // Zero, a negative value or unreadable text falls back to the dialog, which Mhz creates on
    // first use.
    if (F <= 0)
        F = Mhz().ABRIR();
    // For example, F = 450 picks class 5 (limit 500), while any F above 1500 passes every limit
    // and gets the last class.
    const ClasseVelocidade& classe = ClassePorFrequencia(F);

    // The DOS build needs both the extender and its executable; when either is missing, the error
    // has already been shown and the window unloaded.
    if (classe.Dos) {
        if (!ExisteEmulador(Emulador::kExtensorDos) || !ExisteEmulador(Emulador::kExeDos))
            return;
    } else if (!ExisteEmulador(Emulador::kExeWin)) {
        return;
    }
    if (!GravarConfiguracao(QStringLiteral("EmuExe"), classe.EmuExe()))
        return;

    const struct {
        const char* valor;
        const char* pasta;
    } pastas[] = {{"RomDir", "Roms"}, {"SaveDir", "Saves"}, {"ImgDir", "Imgs"}};
    // Each folder's setting is written before the folder is created, and the first refused write
    // stops both the loop and the whole procedure.
    for (const auto& p : pastas) {
        const QString pasta = QLatin1String(p.pasta);
        if (!GravarConfiguracao(QLatin1String(p.valor), QLatin1Char('\\') + pasta + QLatin1Char('\\')))
            return;
        // "_.0" only ends the path; no file is made.
        Arquivos().CriaPastaSubPastas(P.PastaPrograma + pasta + QStringLiteral("\\_.0"));
    }
    // The result is ignored here, unlike with GravarConfiguracao, so a refusal does not stop the
    // procedure.
    P.Reg.Gravar(QStringLiteral("AvisoControle"), QStringLiteral("0")); // the menu copes without it

    if (!GravarConfiguracao(QStringLiteral("EmuCFG"), classe.EmuCFG()))
        return;
    // The GUI piece is written first, and when it fails the configuration piece is not attempted.
    if (!GravarPeca(classe.ArquivoGui(), classe.IntervaloGui()) || !GravarPeca(classe.ArquivoCfg(), classe.IntervaloCfg()))
        return;

    QCoreApplication::processEvents();
    Descarregar();
}

bool Form1::ExisteEmulador(const QString& Nome)
{
    if (Arquivos().ArquivoExiste(P.PastaPrograma + Nome))
        return true;
    // What to do about it: the file and the folder (the per-user one for an installed copy), and wine
    // for a Windows build of the emulator.
    QString pasta = P.PastaPrograma;
    // Drops one trailing separator for display but keeps a lone "/" as it is.
    if (pasta.size() > 1 && (pasta.endsWith(QLatin1Char('/')) || pasta.endsWith(QLatin1Char('\\'))))
        pasta.chop(1);
    // Each line translated once: the one naming the file and folder is filled in after its translation.
    const QStringList linhas{
        P.Traducao.TraduzLinhas(
            {QStringLiteral("O emulador não foi encontrado."), QStringLiteral("Se necessário reinstale o Vartonex")}),
        P.Traduz(QStringLiteral("O arquivo %1 deve estar na pasta %2.")).arg(Nome, pasta),
        P.Traduz(QStringLiteral("A versão para Windows do emulador roda pelo wine."))};
    P.Caixas.Mostrar(this, linhas.join(QStringLiteral("\r\n")), MessageBoxes::Botoes::OK, MessageBoxes::Icone::Critico,
                     P.Traduz(QStringLiteral("Erro")));
    Descarregar();
    return false;
}

bool Form1::GravarConfiguracao(const QString& nome, const QString& valor)
{
    if (P.Reg.Gravar(nome, valor))
        return true;
    // Unlike ExisteEmulador's box, the text and title go through Mensagem, which translates each
    // line and the title.
    P.Mensagem(this, {QStringLiteral("Impossível gravar no registro.")}, MessageBoxes::Botoes::OK,
               MessageBoxes::Icone::Critico, QStringLiteral("Erro fatal"));
    Descarregar();
    return false;
}

bool Form1::GravarPeca(const QString& arquivo, const QString& intervalo)
{
    // A thrown ErroGravar and a false return end the same way: the window unloads and no message
    // is shown.
    try {
        if (Arquivos().Gravar(P.PastaPrograma + arquivo, intervalo, P.ArquivoPacote))
            return true;
    } catch (const ErroGravar&) {
    }
    Descarregar();
    return false;
}

FormMhz& Form1::Mhz()
{
    if (!m_formMhz)
        m_formMhz = std::make_unique<FormMhz>(P, this);
    return *m_formMhz;
}

clsArquivos& Form1::Arquivos()
{
    if (!m_arquivos)
        m_arquivos = std::make_unique<clsArquivos>();
    return *m_arquivos;
}

void Form1::Descarregar()
{
    // The dialog is released before the window closes, and the flag lets Descarregado report the
    // unload afterwards.
    m_formMhz.reset();
    close();
    m_descarregado = true;
}

} // namespace setup
