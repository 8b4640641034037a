#pragma once

#include <QIcon>
#include <QPixmap>

#include "Menu/Figuras.h"

/// The menu's drawing as the icon of every window of a program (main windows, dialogs, message
/// boxes), in the sizes that title bars, task bars and window switchers ask for.
inline QIcon IconePrograma()
{
    QIcon icone;
    for (const int lado : {16, 24, 32, 48, 64, 128, 256})
        icone.addPixmap(QPixmap::fromImage(menu::Figuras::Icone(lado)));
    return icone;
}
