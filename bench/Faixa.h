#pragma once
// The lowest and highest of a measurement's runs, printed beside the figure taken from them: a wide
// spread means others shared the machine while it ran.

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

struct Faixa {
    double min = std::numeric_limits<double>::max();
    double max = 0;
    void Somar(double v)
    {
        min = std::min(min, v);
        max = std::max(max, v);
    }
};

/// "(spread a-b)" for the ratio num / den: the lowest and the highest that their runs give.
inline std::string FaixaRazao(const Faixa& num, const Faixa& den)
{
    char texto[64];
    std::snprintf(texto, sizeof texto, "(spread %.2f-%.2f)", num.min / den.max, num.max / den.min);
    return texto;
}
