// The floppy entry, the downloader hand-over and the window's own events.
#include <QCloseEvent>
#include <QKeyEvent>
#include <QSignalBlocker>

#include "Floppy.h"
#include "Form1.h"
#include "Form3.h"
#include "Form4.h"
#include "MenuLink.h"
#include "ProcessRunner.h"
#include "Programa.h"
#include "mod_Arquivos.h"
#include "mod_exe.h"

namespace menu {

bool Form1::TemDisquete() const
{
    return Floppy::Presente();
}

bool Form1::EsperarDisquete()
{
    while (!TemDisquete()) {
        const auto resposta = P.Mensagem(this,
                                         {QStringLiteral("Não há disquete na unidade A:\\"), QString(),
                                          QStringLiteral("Coloque um disquete e clique em 'Repetir'.")},
                                         MessageBoxes::Botoes::RepetirCancelar, MessageBoxes::Icone::Exclamacao,
                                         QStringLiteral("Disquete A:"));
        if (resposta != MessageBoxes::Resposta::Repetir)
            return false;
    }
    return true;
}

void Form1::Command2_Click()
{
    if (EsperarDisquete())
        AbrirSalvamentos();
}

void Form1::AbrirSalvamentos()
{
    Form4 salvamentos(P, this);
    salvamentos.exec();
}

void Form1::Command3_Click()
{
    const QString programa = P.PastaPrograma + Programa::NomeExecutavel(QStringLiteral("vartofetch"));
    if (!ArquivoExiste(programa)) {
        P.Mensagem(this, {QStringLiteral("O programa de download não foi encontrado.")}, MessageBoxes::Botoes::OK,
                   MessageBoxes::Icone::Critico, QStringLiteral("Erro"));
        return;
    }
    Desativar(false);
    hide();
    setWindowTitle(P.Traduz(QStringLiteral("...")));
    {
        // Losing the selection must not enable the commands again while the downloader runs.
        const QSignalBlocker bloqueio(List1);
        SelecionarLinha(-1);
    }
    P.DAT().Fechar();
    m_link->Escutar();
    m_downloader = ExecutarVigiado(programa + QLatin1Char(' ') + m_link->Argumento(), 2, P.PastaPrograma);
    Timer1->start();
}

void Form1::Timer1_Timer()
{
    // A downloader that ended without showing the menu (it failed to start, crashed or was killed)
    // would leave it hidden for good.
    if (!isVisible() && !ProcessRunner::EmExecucao(m_downloader))
        show();
    if (!isVisible())
        return;
    Timer1->stop();
    // The downloader shows the menu before its own window has closed: it ends later and is
    // reaped then, or it would stay <defunct> for as long as the menu runs.
    if (ProcessRunner::EmExecucao(m_downloader) && !m_aColher.contains(m_downloader)) {
        m_aColher.append(m_downloader);
        m_colheita->start();
    }
    CarregarLista(false);
}

void Form1::Colher()
{
    m_aColher.removeIf([](qint64 pid) { return !ProcessRunner::EmExecucao(pid); });
    if (m_aColher.isEmpty())
        m_colheita->stop();
}

void Form1::List1_Click()
{
    if (List1->isEnabled()) {
        MostrarFigura();
        Ativar(false);
    } else {
        MostrarPadrao();
    }
}

void Form1::List1_DblClick()
{
    if (Command1->isEnabled())
        Command1_Click();
}

void Form1::List1_KeyDown(int KeyCode)
{
    if (KeyCode == 13 && Command1->isEnabled())
        Command1_Click();
}

void Form1::keyPressEvent(QKeyEvent* event)
{
    // The list passes Enter on to its window.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && List1->hasFocus()) {
        List1_KeyDown(13);
        return;
    }
    QWidget::keyPressEvent(event);
}

void Form1::Form_Unload()
{
    if (m_form3) {
        m_form3->close();
        m_form3->deleteLater();
        m_form3 = nullptr;
    }
}

void Form1::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
    emit Descarregado();
}

} // namespace menu
