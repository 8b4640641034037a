#pragma once

#include <QString>

#include <array>
#include <cstdint>

#include "Emulador.h"

/// One processor speed class: the fastest clock it takes, the emulator build it gets, and where its two
/// configuration pieces lie in the packed file (positions from 1, both ends included).
struct ClasseVelocidade {
    int Numero;
    int LimiteMhz; ///< highest clock of the class; 0 for the last, which has no limit
    bool Dos;
    std::int64_t InicioGui, FimGui, InicioCfg, FimCfg;

    /// The "EmuExe" setting, relative to the program folder.
    QString EmuExe() const { return QLatin1Char('\\') + (Dos ? Emulador::kExeDos : Emulador::kExeWin); }
    /// The "EmuCFG" setting, relative to the program folder.
    QString EmuCFG() const { return QLatin1Char('\\') + ArquivoCfg(); }
    /// The first piece's file name (the GUI file).
    QString ArquivoGui() const { return Dos ? Emulador::kGuiCfgDos : Emulador::kGuiCfgWin; }
    /// The second piece's file name (the configuration file).
    QString ArquivoCfg() const { return Dos ? Emulador::kCfgDos : Emulador::kCfgWin; }
    /// The first piece's range as "start@end".
    QString IntervaloGui() const { return Intervalo(InicioGui, FimGui); }
    /// The second piece's range as "start@end".
    QString IntervaloCfg() const { return Intervalo(InicioCfg, FimCfg); }

    static QString Intervalo(std::int64_t inicio, std::int64_t fim)
    {
        return QString::number(inicio) + QLatin1Char('@') + QString::number(fim);
    }
};

/// Length of the packed file: the twenty pieces back to back, nothing else.
inline constexpr std::int64_t kTamanhoPacote = 155697;

/// The ten classes in ascending order of speed; the DOS build runs up to Emulador::kMhzMaximoDos.
inline constexpr std::array<ClasseVelocidade, 10> kClassesVelocidade = {{
    {1, 119, true, 1, 28556, 28557, 31632},
    {2, 200, true, 31633, 60188, 60189, 63264},
    {3, 300, true, 63265, 91820, 91821, 94896},
    {4, 400, false, 94897, 100148, 100149, 103627},
    {5, 500, false, 103628, 108842, 108843, 112311},
    {6, 700, false, 112312, 117517, 117518, 120986},
    {7, 900, false, 120987, 126192, 126193, 129661},
    {8, 1200, false, 129662, 134867, 134868, 138336},
    {9, 1500, false, 138337, 143551, 143552, 147020},
    {10, 0, false, 147021, 152227, 152228, 155697},
}};

namespace detalhe {
// The pieces follow each other without gaps and fill the packed file exactly.
constexpr bool TabelaContinua()
{
    std::int64_t proximo = 1;
    for (const auto& c : kClassesVelocidade) {
        if (c.InicioGui != proximo || c.FimGui < c.InicioGui || c.InicioCfg != c.FimGui + 1 || c.FimCfg < c.InicioCfg)
            return false;
        if (c.Dos != (c.LimiteMhz != 0 && c.LimiteMhz <= Emulador::kMhzMaximoDos))
            return false;
        proximo = c.FimCfg + 1;
    }
    return proximo == kTamanhoPacote + 1;
}
} // namespace detalhe
static_assert(detalhe::TabelaContinua(), "the speed classes must tile the packed file");

/// The class of a clock of F MHz: the first whose limit F does not pass.
inline const ClasseVelocidade& ClassePorFrequencia(int F)
{
    for (const auto& c : kClassesVelocidade)
        if (c.LimiteMhz != 0 && F <= c.LimiteMhz)
            return c;
    return kClassesVelocidade.back();
}
