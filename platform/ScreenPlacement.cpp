/*
 * Centres a window on its screen by its framed size: ScreenArea picks the screen, FramedSize adds
 * the frame margins to the widget's size, and Centre moves the window so that rectangle sits in
 * the middle.
 */
#include "ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

QRect ScreenPlacement::ScreenArea(QWidget& janela)
{
    const QScreen* tela = janela.screen() ? janela.screen() : QGuiApplication::primaryScreen();
    return tela ? tela->geometry() : QRect();
}

QSize ScreenPlacement::FramedSize(QWidget& janela)
{
    // Creating the native window gives windowHandle() something to return.
    janela.winId();
    QMargins moldura = janela.windowHandle() ? janela.windowHandle()->frameMargins() : QMargins();
    if (moldura.top() <= 0)
        moldura.setTop(janela.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &janela));
    return janela.size().grownBy(moldura);
}

void ScreenPlacement::Centre(QWidget& janela)
{
    const QRect area = ScreenArea(janela);
    if (area.isEmpty())
        return;
    const QSize tamanho = FramedSize(janela);
    janela.move(area.left() + (area.width() - tamanho.width()) / 2, area.top() + (area.height() - tamanho.height()) / 2);
}
