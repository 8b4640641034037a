/*
 * Gives Programa its default services: a real sleep for Dormir and the machine's physical memory
 * for MemoriaTotal, both replaceable std::function members. Mensagem passes each text through
 * Traducao before showing it.
 */
#include "Programa.h"

#include <QThread>

#include <utility>

#include "MemoryStatus.h"

namespace setup {

Programa::Programa(MessageBoxes& caixas, cls_REG reg)
    : Reg(std::move(reg)), Caixas(caixas), Dormir([](int ms) { QThread::msleep(ulong(ms)); }),
      MemoriaTotal(&MemoryStatus::totalPhysical)
{
}

MessageBoxes::Resposta Programa::Mensagem(QWidget* dono, const QStringList& linhas, MessageBoxes::Botoes botoes,
                                          MessageBoxes::Icone icone, const QString& titulo) const
{
    return Caixas.Mostrar(dono, Traducao.TraduzLinhas(linhas), botoes, icone, Traduz(titulo));
}

} // namespace setup
