#include "Velocidade.h"

namespace fetch {

void Velocidade::Amostra(qint64 Ms, qint64 Bytes)
{
    m_amostras.emplace_back(Ms, Bytes);
    // Keep one sample at or before the window's start, so the window stays whole.
    while (m_amostras.size() > 2 && m_amostras[1].first <= Ms - kJanelaMs)
        m_amostras.pop_front();
}

double Velocidade::BytesPorSegundo() const
{
    if (m_amostras.size() < 2)
        return -1;
    const auto& [t0, b0] = m_amostras.front();
    const auto& [t1, b1] = m_amostras.back();
    if (t1 - t0 < 250)
        return -1;
    return double(b1 - b0) * 1000.0 / double(t1 - t0);
}

} // namespace fetch
