/*
 * Turns machine facts into clock figures for the frequency step: the clock read from the settings
 * store, memory in rounded MB, the memory ladder that picks a dialog option, and each option's
 * representative clock.
 */
#include "mod_Processador.h"

#include <QString>
#include <QVariant>

#include <array>
#include <utility>

#include "cls_REG.h"

int LerFrequencia(cls_REG& Reg)
{
    const QString v = Reg.GetValue(cls_REG::HKEY_LOCAL_MACHINE,
                                   QStringLiteral("HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0\\"),
                                   QStringLiteral("~MHz"))
                          .toString();
    // A missing value or non-integer text gives 0, which Configurar treats as unknown.
    if (v.isEmpty())
        return 0;
    bool ok = false;
    const int mhz = v.trimmed().toInt(&ok);
    return ok ? mhz : 0;
}

qint64 MegabytesDeMemoria(quint64 bytes)
{
    constexpr quint64 kMb = 1048576;
    const quint64 inteiros = bytes / kMb;
    const quint64 resto = bytes % kMb;
    // Halves round to even: 100.5 MB (remainder 524288 on 100) stays 100, while 101.5 MB becomes
    // 102.
    if (resto > kMb / 2 || (resto == kMb / 2 && inteiros % 2 == 1))
        return qint64(inteiros + 1);
    return qint64(inteiros);
}

int OpcaoPorMemoria(qint64 mb)
{
    // Upper end (MB) of each rung and the option it selects; more memory than all of them: the fastest.
    static constexpr std::array<std::pair<qint64, int>, 9> kDegraus = {{
        {46, 1}, {62, 2}, {88, 3}, {126, 4}, {254, 5}, {310, 6}, {398, 7}, {466, 8}, {510, 9},
    }};
    // The rungs ascend, so the first limit at or above mb wins; 62 MB gives option 2 and 63 MB
    // gives option 3.
    for (const auto& [limite, opcao] : kDegraus)
        if (mb <= limite)
            return opcao;
    return 0;
}

int ValorDaOpcao(int indice)
{
    // The values are indexed like the dialog's options, so index 0, the fastest, gives 1599.
    static constexpr std::array<int, 10> kValores = {1599, 99, 199, 299, 399, 499, 699, 899, 1199, 1499};
    return indice >= 0 && indice < int(kValores.size()) ? kValores[std::size_t(indice)] : 0;
}
