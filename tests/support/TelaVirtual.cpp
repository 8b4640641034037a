/*
 * Starts an Xvfb child in the constructor, reads the display number it announces and keeps it in
 * m_display; every other call runs a short-lived xdotool process on that display through Xdotool.
 * Window lookups poll: Janela repeats an exact-title search every kPausaMs until its deadline,
 * while PrimeiraJanela and SemJanela call Janela with a zero deadline, one search, inside loops of
 * their own. The input calls take the window id that Janela returns.
 */
#include "TelaVirtual.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

namespace {

// Between two looks at the screen.
constexpr int kPausaMs = 100;

// Escaped and anchored so xdotool's --name pattern matches the whole title literally: dots or
// parentheses in a title match only themselves, and a longer title that merely contains it does
// not match.
QString Exata(const QString& titulo)
{
    return QLatin1Char('^') + QRegularExpression::escape(titulo) + QLatin1Char('$');
}

} // namespace

QString TelaVirtual::MotivoIndisponivel()
{
    // Returns at the first program missing, so with both missing only Xvfb is named.
    for (const char* programa : {"Xvfb", "xdotool"})
        if (QStandardPaths::findExecutable(QLatin1String(programa)).isEmpty())
            return QStringLiteral("%1 is missing; scripts/setup installs it").arg(QLatin1String(programa));
    return QString();
}

TelaVirtual::TelaVirtual(int largura, int altura) : m_largura(largura), m_altura(altura)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    // Without Xvfb nothing starts and m_display stays empty.
    if (xvfb.isEmpty())
        return;
    // -displayfd: the server picks a free display and tells its number once it takes clients.
    m_xvfb.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                        QStringLiteral("-screen"), QStringLiteral("0"),
                        QStringLiteral("%1x%2x24").arg(largura).arg(altura)});
    // Waits for the first full line, stopping early if Xvfb exits; each wait lasts at most
    // kPausaMs, so the deadline is checked often.
    QDeadlineTimer prazo(kPrazoMs);
    while (!m_xvfb.canReadLine() && m_xvfb.state() != QProcess::NotRunning && !prazo.hasExpired())
        m_xvfb.waitForReadyRead(kPausaMs);
    // When Xvfb wrote nothing before exiting or before the deadline, this is empty and m_display
    // stays empty.
    const QByteArray numero = m_xvfb.readLine().trimmed();
    if (!numero.isEmpty())
        m_display = QLatin1Char(':') + QString::fromLatin1(numero);
}

TelaVirtual::~TelaVirtual()
{
    m_xvfb.kill();
    m_xvfb.waitForFinished();
}

// Taken by value, so the caller's environment is left as it was.
QProcessEnvironment TelaVirtual::Ambiente(QProcessEnvironment base) const
{
    base.remove(QStringLiteral("QT_QPA_PLATFORM"));
    base.insert(QStringLiteral("DISPLAY"), m_display);
    return base;
}

std::optional<QByteArray> TelaVirtual::Xdotool(const QStringList& argumentos) const
{
    QProcess xdotool;
    // Starts from the system environment with only DISPLAY changed, not from Ambiente.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    xdotool.setProcessEnvironment(env);
    xdotool.start(QStringLiteral("xdotool"), argumentos);
    // An xdotool that hangs is killed after 10 s and reported as failure, the same as a nonzero
    // exit.
    if (!xdotool.waitForFinished(10000)) {
        xdotool.kill();
        xdotool.waitForFinished();
        return std::nullopt;
    }
    if (xdotool.exitStatus() != QProcess::NormalExit || xdotool.exitCode() != 0)
        return std::nullopt;
    return xdotool.readAllStandardOutput();
}

QString TelaVirtual::Janela(const QString& titulo, qint64 pid, int ms) const
{
    QStringList argumentos{QStringLiteral("search"), QStringLiteral("--onlyvisible")};
    // With pid 0, the default, windows of every process are searched.
    if (pid > 0)
        argumentos << QStringLiteral("--pid") << QString::number(pid);
    argumentos << QStringLiteral("--name") << Exata(titulo);
    const QDeadlineTimer prazo(ms);
    // A do-while, so with ms = 0 the search still runs once; PrimeiraJanela and SemJanela depend
    // on that.
    do {
        // xdotool ends with 1 when nothing matched.
        const QByteArray ids = Xdotool(argumentos).value_or(QByteArray()).trimmed();
        if (!ids.isEmpty())
            return QString::fromLatin1(ids.split('\n').first());
        QThread::msleep(kPausaMs);
    } while (!prazo.hasExpired());
    return QString();
}

QString TelaVirtual::PrimeiraJanela(const QStringList& titulos, int ms) const
{
    const QDeadlineTimer prazo(ms);
    do {
        // Titles are tried in list order on each round, so when two are showing, the one earlier
        // in titulos is returned.
        for (const QString& titulo : titulos)
            if (!Janela(titulo, 0, 0).isEmpty())
                return titulo;
        QThread::msleep(kPausaMs);
    } while (!prazo.hasExpired());
    return QString();
}

bool TelaVirtual::SemJanela(const QString& titulo, int ms) const
{
    const QDeadlineTimer prazo(ms);
    do {
        // A failing xdotool also yields an empty id here, which counts as the window being gone.
        if (Janela(titulo, 0, 0).isEmpty())
            return true;
        QThread::msleep(kPausaMs);
    } while (!prazo.hasExpired());
    return false;
}

QRect TelaVirtual::Geometria(const QString& janela) const
{
    const auto saida = Xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), janela});
    if (!saida)
        return QRect();
    // Lines of NAME=value.
    QRect r;
    // For example the lines X=10, Y=20, WIDTH=640 and HEIGHT=480 give QRect(10, 20, 640, 480);
    // other names, such as the window line, are ignored.
    for (const QByteArray& linha : saida->split('\n')) {
        const qsizetype igual = linha.indexOf('=');
        const QByteArray nome = linha.left(igual), valor = linha.mid(igual + 1);
        if (nome == "X")
            r.moveLeft(valor.toInt());
        else if (nome == "Y")
            r.moveTop(valor.toInt());
        else if (nome == "WIDTH")
            r.setWidth(valor.toInt());
        else if (nome == "HEIGHT")
            r.setHeight(valor.toInt());
    }
    return r;
}

bool TelaVirtual::Tecla(const QString& janela, const QString& teclas) const
{
    // The key names become separate arguments after key, so "ctrl+a BackSpace" presses ctrl+a and
    // then BackSpace 50 ms apart, once the window has focus.
    return Xdotool(QStringList{QStringLiteral("windowfocus"), QStringLiteral("--sync"), janela, QStringLiteral("key"),
                               QStringLiteral("--delay"), QStringLiteral("50")}
                   + teclas.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        .has_value();
}

bool TelaVirtual::Digitar(const QString& janela, const QString& texto) const
{
    // The text stays a single argument, so blanks in it are typed rather than split.
    return Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), janela, QStringLiteral("type"),
                    QStringLiteral("--delay"), QStringLiteral("30"), texto})
        .has_value();
}

bool TelaVirtual::Clicar(const QString& janela, QPoint ponto) const
{
    // No --sync: it waits for a move, and a pointer already on the point never moves. The server
    // takes the move and the click in order anyway.
    return Xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), janela,
                    QString::number(ponto.x()), QString::number(ponto.y()), QStringLiteral("click"), QStringLiteral("1")})
        .has_value();
}
