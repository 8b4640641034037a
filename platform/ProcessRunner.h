#pragma once

#include <QString>
#include <QStringList>

#include <optional>

/// Starts programs as CreateProcess would: a working folder, a priority, the caller's environment,
/// no shell. Failures are not reported beyond the result.
class ProcessRunner final {
public:
    /// How the started program relates to the caller.
    enum class Modo {
        Filho,     ///< our child: EmExecucao watches it and reaps it when it ends
        Desligado, ///< detached: keeps running on its own, nothing to reap
    };

    /// The niceness for a priority value (1 idle, 2 normal, 3 high, 4 real-time); nothing means
    /// "as the caller" (normal and any unknown value).
    static std::optional<int> Niceness(int prioridade);

    /// Starts programa with argumentos in pasta (empty: the caller's folder), with the caller's
    /// environment plus ambiente ("NAME=value", replacing a variable of the same name). A niceness that
    /// the system refuses is ignored. The process id, or -1 when the program could not be started.
    static qint64 Iniciar(const QString& programa, const QStringList& argumentos, const QString& pasta,
                          std::optional<int> niceness, Modo modo, const QStringList& ambiente = {});

    /// True while the process runs. A finished child of ours is reaped here.
    static bool EmExecucao(qint64 pid);
};
