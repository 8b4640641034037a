#pragma once

#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

/// A virtual screen (Xvfb on the first free display) and a user at it: real key presses and clicks
/// on the programs' real windows through xdotool, which the X server delivers as any input.
///
///     if (const QString motivo = TelaVirtual::MotivoIndisponivel(); !motivo.isEmpty())
///         GTEST_SKIP() << motivo.toStdString();
///     TelaVirtual tela;
///     programa.setProcessEnvironment(tela.Ambiente(QProcessEnvironment::systemEnvironment()));
///     const QString janela = tela.Janela(QStringLiteral("Configuração"));
///     tela.Tecla(janela, QStringLiteral("Return"));
class TelaVirtual final {
public:
    /// How long a window may take to come or go.
    static constexpr int kPrazoMs = 30000;

    /// Why there can be no virtual screen here (Xvfb or xdotool missing); empty when there can.
    static QString MotivoIndisponivel();

    explicit TelaVirtual(int largura = 1024, int altura = 768);
    ~TelaVirtual();
    TelaVirtual(const TelaVirtual&) = delete;
    TelaVirtual& operator=(const TelaVirtual&) = delete;

    /// ":<number>", empty when the server did not start.
    QString Display() const { return m_display; }
    int Largura() const { return m_largura; }
    int Altura() const { return m_altura; }
    /// The environment of a program shown here: this display, and the desktop's own platform (no
    /// offscreen platform inherited from the tests).
    QProcessEnvironment Ambiente(QProcessEnvironment base) const;

    /// The id of the first shown window whose title is exactly titulo (of that process when pid > 0),
    /// once it is there; empty when none came within ms.
    QString Janela(const QString& titulo, qint64 pid = 0, int ms = kPrazoMs) const;
    /// The first of these titles that a shown window has, once one of them is there; empty when none came.
    QString PrimeiraJanela(const QStringList& titulos, int ms = kPrazoMs) const;
    /// True once no shown window has that title.
    bool SemJanela(const QString& titulo, int ms = kPrazoMs) const;
    /// Where the window lies on the screen; empty when it is gone.
    QRect Geometria(const QString& janela) const;

    /// Gives the window the keyboard and presses keys there one after the other, in xdotool's names
    /// separated by blanks ("Return", "ctrl+a BackSpace").
    bool Tecla(const QString& janela, const QString& teclas) const;
    /// Gives the window the keyboard and types the text, key by key.
    bool Digitar(const QString& janela, const QString& texto) const;
    /// Moves the pointer to a point of the window (relative to its top left corner) and clicks there.
    bool Clicar(const QString& janela, QPoint ponto) const;

    /// Runs xdotool with these arguments on this screen; its standard output, or nothing on failure.
    std::optional<QByteArray> Xdotool(const QStringList& argumentos) const;

private:
    QProcess m_xvfb;
    QString m_display;
    int m_largura;
    int m_altura;
};
