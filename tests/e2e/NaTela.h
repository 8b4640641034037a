#pragma once

// What the end-to-end tests share: where the windows' controls lie, waiting, reading pictures of the
// screen, and a numbered picture at the end of every step.
#include <QDeadlineTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QThread>

#include <functional>

#include <gtest/gtest.h>

#include "TelaVirtual.h"

namespace natela {

constexpr int kTwips = 15;
// Between two looks at the screen or at a file.
constexpr int kPausaMs = 200;

/// A point of a window given in its layout's twips.
inline QPoint Twips(int x, int y)
{
    return {x / kTwips, y / kTwips};
}

// Where the menu's controls lie in its window: its frame starts 120 twips in.
inline const QPoint kMenuLista = Twips(120 + 120, 240); // List1's top left corner
inline const QSize kMenuTamanhoLista(3615 / kTwips, 3570 / kTwips);
inline const QRect kMenuFigura(Twips(120 + 3840, 240), QSize(3000 / kTwips, 2595 / kTwips)); // Image1

// The downloader's buttons, in its lower frame (3960 twips down).
inline QPoint BotaoDoDownloader(int topo)
{
    return Twips(120 + 6360 + 307, 3960 + topo + 300);
}
inline const QPoint kDownloaderBaixar = BotaoDoDownloader(240);    // Command1
inline const QPoint kDownloaderLocalizar = BotaoDoDownloader(900); // Command3

inline const QString kMenu = QStringLiteral("Vartonex 2.03");
inline const QString kDownloader = QStringLiteral("Vartonex downloader");

inline bool AteQue(const std::function<bool()>& pronto, int ms = TelaVirtual::kPrazoMs)
{
    const QDeadlineTimer prazo(ms);
    while (!pronto()) {
        if (prazo.hasExpired())
            return false;
        QThread::msleep(kPausaMs);
    }
    return true;
}

inline QByteArray Ler(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/// The share of a rectangle of the picture that has exactly that colour.
inline double Parte(const QImage& foto, const QRect& r, QRgb cor)
{
    const QRect dentro = r & foto.rect();
    if (dentro.isEmpty())
        return 0;
    qint64 iguais = 0;
    for (int y = dentro.top(); y <= dentro.bottom(); ++y)
        for (int x = dentro.left(); x <= dentro.right(); ++x)
            iguais += (foto.pixel(x, y) & 0xFFFFFF) == (cor & 0xFFFFFF);
    return double(iguais) / (qint64(dentro.width()) * dentro.height());
}

/// A picture of the whole virtual screen, kept as pasta/<nome>.png (run: the XDG_RUNTIME_DIR of the
/// program that takes it); null when none could be taken.
inline QImage Fotografar(const TelaVirtual& tela, const QString& pasta, const QString& run, const QString& nome)
{
    const QString arquivo = pasta + QLatin1Char('/') + nome + QStringLiteral(".png");
    QProcess captura;
    QProcessEnvironment env = tela.Ambiente(QProcessEnvironment::systemEnvironment());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), run);
    captura.setProcessEnvironment(env);
    captura.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    captura.start(QStringLiteral(CAPTURA), {arquivo});
    if (!captura.waitForFinished(30000) || captura.exitCode() != 0)
        return QImage();
    return QImage(arquivo);
}

/// Each step of a test T (with a counter `passos` and a `Foto(nome)`) leaves its numbered picture of
/// the screen when it ends, passed or failed.
template <typename T>
class Passo final {
public:
    Passo(T& t, const char* nome) : m_t(t), m_nome(QLatin1String(nome)) {}
    ~Passo()
    {
        const QString numerado = QStringLiteral("%1-%2").arg(++m_t.passos, 2, 10, QLatin1Char('0')).arg(m_nome);
        if (m_t.Foto(numerado).isNull())
            ADD_FAILURE() << "no picture of the screen for " << numerado.toStdString();
    }

private:
    T& m_t;
    QString m_nome;
};

} // namespace natela
