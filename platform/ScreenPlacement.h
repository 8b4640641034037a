#pragma once

#include <QRect>
#include <QSize>

class QWidget;

/// Where a program's main window opens: the whole window, title bar and borders included, placed as
/// the screen sees it. The window manager puts an unplaced window in a corner.
class ScreenPlacement final {
public:
    /// The geometry of the screen the window is on (the primary one before it is on any); empty
    /// when there is no screen.
    static QRect ScreenArea(QWidget& janela);
    /// The window's size with its frame. The platform tells the frame once the window exists; until
    /// the window manager has framed it, the style's title bar height stands in for the top.
    static QSize FramedSize(QWidget& janela);
    /// Moves the window so that its framed size is centred on its screen.
    static void Centre(QWidget& janela);
};
