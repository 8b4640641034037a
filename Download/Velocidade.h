#pragma once

#include <QtGlobal>

#include <deque>
#include <utility>

namespace fetch {

/// A transfer's rate over its last few seconds, from samples of the bytes received so far.
class Velocidade final {
public:
    /// How far back the rate looks.
    static constexpr qint64 kJanelaMs = 3000;

    void Reiniciar() { m_amostras.clear(); }
    /// Bytes received by the time Ms (milliseconds from any fixed start, never decreasing).
    void Amostra(qint64 Ms, qint64 Bytes);
    /// Bytes a second over the window; negative while the samples span less than 250 ms.
    double BytesPorSegundo() const;

private:
    std::deque<std::pair<qint64, qint64>> m_amostras;
};

} // namespace fetch
