/*
 * Holds the menu's shared settings and services. The database is created on the first DAT() call
 * and again after NovoDAT, and message lines and titles are translated before display.
 */
#include "Programa.h"

namespace menu {

Programa::Programa(MessageBoxes& caixas, FileDialogs& dialogos) : Caixas(caixas), Dialogos(dialogos) {}

QString Programa::NomeExecutavel(const QString& nome)
{
#ifdef Q_OS_WIN
    return nome + QStringLiteral(".exe");
#else
    return nome;
#endif
}

cls_DAT& Programa::DAT()
{
    // Built over the PastaPrograma of this call; a later change of folder takes effect only after
    // NovoDAT.
    if (!m_dat)
        m_dat = std::make_unique<cls_DAT>(PastaPrograma);
    return *m_dat;
}

void Programa::NovoDAT()
{
    m_dat.reset();
}

MessageBoxes::Resposta Programa::Mensagem(QWidget* dono, const QStringList& linhas, MessageBoxes::Botoes botoes,
                                          MessageBoxes::Icone icone, const QString& titulo) const
{
    return Caixas.Mostrar(dono, Traducao.TraduzLinhas(linhas), botoes, icone, Traduz(titulo));
}

} // namespace menu
