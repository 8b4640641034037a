/*
 * Starts programs with fork and execve, setting the working folder and niceness in the child and
 * passing it a prepared environment. Exec failure comes back through a pipe that closes on exec.
 * Detached mode forks twice: the middle child sends the grandchild's id on a second pipe and
 * exits, so the program is no longer the caller's child. EmExecucao first checks a pid with
 * waitpid, reaping our own children, then falls back to kill and /proc for other processes.
 */
#include "ProcessRunner.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <vector>

namespace {

void Fechar(int fd)
{
    if (fd >= 0)
        ::close(fd);
}

// Reads exactly tamanho bytes, retrying on EINTR. End of file or an error before that gives false,
// which the callers take as a closed pipe.
bool LerTudo(int fd, void* destino, size_t tamanho)
{
    auto* p = static_cast<char*>(destino);
    size_t lidos = 0;
    while (lidos < tamanho) {
        const ssize_t n = ::read(fd, p + lidos, tamanho - lidos);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        lidos += size_t(n);
    }
    return true;
}

void Escrever(int fd, const void* dados, size_t tamanho)
{
    // Makes a single write of a few bytes to a pipe; only an interrupted write is retried.
    while (::write(fd, dados, tamanho) < 0 && errno == EINTR) {
    }
}

pid_t EsperarFilho(pid_t pid)
{
    int estado = 0;
    pid_t r;
    do {
        r = ::waitpid(pid, &estado, 0);
    } while (r < 0 && errno == EINTR);
    return r;
}

// Where no process reaps orphans (some containers), a finished detached program lingers as a zombie.
bool Zumbi(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray texto = stat.readAll();
    const qsizetype fim = texto.lastIndexOf(')');
    // The state letter sits two characters after the ')' that closes the command name. The last
    // ')' is used because the name itself may contain parentheses.
    return fim >= 0 && fim + 2 < texto.size() && texto.at(fim + 2) == 'Z';
}

} // namespace

std::optional<int> ProcessRunner::Niceness(int prioridade)
{
    switch (prioridade) {
    // Priority 1 is idle (19), 3 is high (-10) and 4 is real-time (-20); 2 and any other value
    // keep the caller's niceness.
    case 1: return 19;
    case 3: return -10;
    case 4: return -20;
    default: return std::nullopt;
    }
}

qint64 ProcessRunner::Iniciar(const QString& programa, const QStringList& argumentos, const QString& pasta,
                              std::optional<int> niceness, Modo modo, const QStringList& ambiente)
{
    if (programa.isEmpty())
        return -1;
    // Everything the child needs is prepared before fork: after it only async-signal-safe calls.
    const QByteArray caminho = QFile::encodeName(programa);
    const QByteArray dir = QFile::encodeName(pasta);
    std::vector<QByteArray> textos{caminho};
    for (const QString& a : argumentos)
        textos.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& t : textos)
        argv.push_back(t.data());
    argv.push_back(nullptr);
    std::vector<QByteArray> variaveis;
    for (const QString& v : ambiente)
        variaveis.push_back(v.toLocal8Bit());
    // Each inherited variable is kept unless a given one has the same "NAME=" prefix. With
    // ambiente {"LANG=C"}, the caller's LANG is dropped and LANG=C takes its place. Only the
    // leading ambiente.size() entries are compared, not the inherited ones appended after them.
    for (char** e = environ; *e; ++e) {
        const QByteArray atual(*e);
        const QByteArray nome = atual.left(atual.indexOf('=') + 1);
        if (std::none_of(variaveis.begin(), variaveis.begin() + ambiente.size(),
                         [&](const QByteArray& v) { return v.startsWith(nome); }))
            variaveis.push_back(atual);
    }
    std::vector<char*> envp;
    for (QByteArray& v : variaveis)
        envp.push_back(v.data());
    envp.push_back(nullptr);

    // The exec pipe closes on a successful exec and carries errno otherwise.
    int execPipe[2] = {-1, -1};
    int pidPipe[2] = {-1, -1};
    // O_CLOEXEC closes the write end on a successful exec, so the parent reads end of file instead
    // of an errno.
    if (::pipe2(execPipe, O_CLOEXEC) != 0)
        return -1;
    if (modo == Modo::Desligado && ::pipe2(pidPipe, O_CLOEXEC) != 0) {
        Fechar(execPipe[0]);
        Fechar(execPipe[1]);
        return -1;
    }

    const pid_t filho = ::fork();
    if (filho == 0) {
        ::close(execPipe[0]);
        if (modo == Modo::Desligado) {
            ::close(pidPipe[0]);
            // The grandchild continues to exec, while the middle child reports its id and exits at
            // once.
            const pid_t neto = ::fork();
            if (neto != 0) {
                Escrever(pidPipe[1], &neto, sizeof neto);
                ::_exit(0);
            }
        }
        if (niceness)
            (void)::setpriority(PRIO_PROCESS, 0, *niceness);
        if (!dir.isEmpty() && ::chdir(dir.constData()) != 0) {
            const int e = errno;
            Escrever(execPipe[1], &e, sizeof e);
            ::_exit(127);
        }
        ::execve(argv[0], argv.data(), envp.data());
        const int e = errno;
        Escrever(execPipe[1], &e, sizeof e);
        ::_exit(127);
    }

    // The parent closes its write ends at once; otherwise the reads below would never see end of
    // file.
    Fechar(execPipe[1]);
    Fechar(pidPipe[1]);
    if (filho < 0) {
        Fechar(execPipe[0]);
        Fechar(pidPipe[0]);
        return -1;
    }

    pid_t iniciado = filho;
    if (modo == Modo::Desligado) {
        pid_t neto = -1;
        const bool lido = LerTudo(pidPipe[0], &neto, sizeof neto);
        Fechar(pidPipe[0]);
        // Reaps the middle child, which has already exited after sending the grandchild's id.
        EsperarFilho(filho);
        iniciado = (lido && neto > 0) ? neto : -1;
    }

    int erro = 0;
    // Reading a full int means the child wrote an errno after chdir or exec failed; end of file
    // means exec succeeded.
    const bool falhou = iniciado > 0 && LerTudo(execPipe[0], &erro, sizeof erro);
    Fechar(execPipe[0]);
    if (iniciado <= 0)
        return -1;
    if (falhou) {
        // Our own failed child is reaped so it does not linger; a detached grandchild is not ours
        // to wait for.
        if (modo == Modo::Filho)
            EsperarFilho(iniciado);
        return -1;
    }
    return iniciado;
}

bool ProcessRunner::EmExecucao(qint64 pid)
{
    if (pid <= 0)
        return false;
    int estado = 0;
    const pid_t r = ::waitpid(pid_t(pid), &estado, WNOHANG);
    // The child has finished and has just been reaped.
    if (r == pid_t(pid))
        return false;
    // Zero means our child is still running.
    if (r == 0)
        return true;
    // Not our child: ask whether it still exists.
    if (::kill(pid_t(pid), 0) != 0 && errno != EPERM)
        return false;
    // A zombie has finished even though its id still exists.
    return !Zumbi(pid);
}
