/*
 * Draws the downloader's button pictures in code onto 32 by 32 transparent, antialiased pixmaps.
 * Coordinates are pixels of that canvas. The helpers draw shared shapes and leave the painter's
 * pen and brush changed, so callers set both again before drawing more. Icone wraps a picture as
 * an icon, and BotaoComFigura puts the icon on a fixed-size push button.
 */
#include "Figuras.h"

#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadialGradient>

namespace fetch {

namespace {

const QColor kVerde(30, 150, 60);
const QColor kVermelho(200, 40, 40);
const QColor kAzul(30, 100, 200);

// An arrow from one point to another with a filled head.
void Seta(QPainter& g, QPointF de, QPointF para, const QColor& cor, qreal espessura)
{
    g.setPen(QPen(cor, espessura, Qt::SolidLine, Qt::RoundCap));
    const QLineF linha(de, para);
    QLineF corpo(linha);
    // The body stops 1.2 thicknesses short of the tip, so its round cap stays hidden under the
    // head.
    corpo.setLength(linha.length() - espessura * 1.2);
    g.drawLine(corpo);
    // dir is the unit direction of the arrow, and lado is perpendicular to it; together they place
    // the head's base corners.
    const QPointF dir = (para - de) / linha.length();
    const QPointF lado(-dir.y(), dir.x());
    const qreal cabeca = espessura * 2.2;
    QPolygonF ponta;
    // For espessura 4.5 the head length is 9.9. On the arrow from (16,1) to (16,18), the tip is at
    // (16,18) and the base corners are at (6.1,8.1) and (25.9,8.1).
    ponta << para << para - dir * cabeca + lado * cabeca << para - dir * cabeca - lado * cabeca;
    // The painter is left with no pen and a filled brush in the arrow's colour.
    g.setPen(Qt::NoPen);
    g.setBrush(cor);
    g.drawPolygon(ponta);
}

void Xis(QPainter& g, const QRectF& r, const QColor& cor, qreal espessura)
{
    g.setPen(QPen(cor, espessura, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(r.topLeft(), r.bottomRight());
    g.drawLine(r.topRight(), r.bottomLeft());
}

void Visto(QPainter& g, const QColor& cor)
{
    QPainterPath p;
    // The points are fixed canvas positions, so the check mark is meant only for the full 32 pixel
    // picture.
    p.moveTo(5, 17);
    p.lineTo(13, 25);
    p.lineTo(27, 7);
    g.setPen(QPen(cor, 4.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    g.setBrush(Qt::NoBrush);
    g.drawPath(p);
}

void Globo(QPainter& g, const QRectF& r)
{
    // The gradient centre is moved 35% right and 30% down from the corner, which makes a highlight
    // at the upper left.
    QRadialGradient luz(r.topLeft() + QPointF(r.width() * 0.35, r.height() * 0.3), r.width() * 0.75);
    luz.setColorAt(0, QColor(150, 205, 255));
    luz.setColorAt(1, QColor(20, 90, 180));
    g.setBrush(luz);
    g.setPen(QPen(QColor(10, 50, 110), 1.2));
    g.drawEllipse(r);
    g.setBrush(Qt::NoBrush);
    // Alpha 180 lets the blue show through the meridian and equator lines.
    g.setPen(QPen(QColor(230, 240, 255, 180), 1));
    // Taking 28% of the width off each side turns the ellipse into a narrower meridian.
    g.drawEllipse(r.adjusted(r.width() * 0.28, 0, -r.width() * 0.28, 0));
    g.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
}

} // namespace

QPixmap Figuras::DoBotao(Botao qual)
{
    QPixmap p(32, 32);
    // A QPixmap starts with undefined content, so it is filled first; the parts not drawn then
    // show the button behind them.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    switch (qual) {
    case Botao::Baixar: {
        // A cartridge with an arrow coming down into it.
        g.setPen(QPen(QColor(60, 60, 70), 1.2));
        g.setBrush(QColor(150, 150, 160));
        g.drawRoundedRect(QRectF(5, 16, 22, 14), 2, 2);
        g.setBrush(QColor(235, 235, 240));
        g.drawRect(QRectF(9, 19, 14, 7));
        // The arrow is drawn last and its tip at y 18 ends inside the cartridge body, which starts
        // at y 16.
        Seta(g, {16, 1}, {16, 18}, kVerde, 4.5);
        break;
    }
    case Botao::Fechar:
        g.setPen(QPen(QColor(120, 20, 20), 1.2));
        g.setBrush(QColor(235, 90, 80));
        g.drawEllipse(QRectF(3, 3, 26, 26));
        Xis(g, QRectF(11, 11, 10, 10), Qt::white, 3.5);
        break;
    case Botao::Localizar:
        // The handle is drawn before the lens, so the lens circle covers the handle's inner end.
        g.setPen(QPen(QColor(90, 60, 30), 5, Qt::SolidLine, Qt::RoundCap));
        g.drawLine(QPointF(19, 19), QPointF(28, 28));
        g.setPen(QPen(QColor(70, 70, 80), 2.5));
        g.setBrush(QColor(200, 230, 255, 200));
        g.drawEllipse(QRectF(3, 3, 18, 18));
        break;
    case Botao::Parar:
        g.setPen(QPen(QColor(120, 20, 20), 1.2));
        g.setBrush(kVermelho);
        g.drawRoundedRect(QRectF(6, 6, 20, 20), 3, 3);
        break;
    case Botao::Proxy:
        // Two machines and the one in the middle that passes the requests on.
        Globo(g, QRectF(17, 2, 13, 13));
        g.setPen(QPen(QColor(50, 50, 60), 1.2));
        g.setBrush(QColor(210, 210, 220));
        g.drawRect(QRectF(2, 18, 12, 9));
        g.setBrush(QColor(240, 190, 70));
        g.drawRect(QRectF(17, 21, 12, 9));
        Seta(g, {9, 17}, {22, 17}, kAzul, 2.2);
        // The pen is set again because Seta left the painter without one; this short upright
        // stroke joins the arrow to the top of the yellow box.
        g.setPen(QPen(kAzul, 2.2));
        g.drawLine(QPointF(23, 20), QPointF(23, 16));
        break;
    case Botao::Ok:
    case Botao::Aplicar:
        Visto(g, kVerde);
        if (qual == Botao::Aplicar) {
            g.setPen(QPen(QColor(90, 90, 100), 1.2));
            g.setBrush(Qt::NoBrush);
            // Aplicar differs from Ok only by this frame around the check mark.
            g.drawRoundedRect(QRectF(2, 2, 28, 28), 4, 4);
        }
        break;
    case Botao::Cancelar:
        g.setPen(QPen(kVermelho, 3.5));
        g.setBrush(Qt::NoBrush);
        g.drawEllipse(QRectF(4, 4, 24, 24));
        g.drawLine(QPointF(8.5, 23.5), QPointF(23.5, 8.5));
        break;
    case Botao::Servidores:
        // A stack of servers, the list of where games are looked for.
        g.setPen(QPen(QColor(50, 50, 60), 1.2));
        for (int i = 0; i < 3; ++i) {
            g.setBrush(QColor(200, 205, 215));
            // The slabs are 9 pixels apart. For i = 2 the slab spans y 21 to 28.5 and its green
            // light starts at y 23.5.
            g.drawRoundedRect(QRectF(4, 3 + i * 9, 24, 7.5), 1.5, 1.5);
            g.setBrush(kVerde);
            g.drawEllipse(QRectF(22, 5.5 + i * 9, 3, 3));
        }
        break;
    case Botao::Adicionar:
    case Botao::Remover:
        // Both share the horizontal bar, and only Adicionar adds the upright bar that makes a plus
        // sign.
        g.setPen(QPen(qual == Botao::Adicionar ? kVerde : kVermelho, 5, Qt::SolidLine, Qt::RoundCap));
        g.drawLine(QPointF(7, 16), QPointF(25, 16));
        if (qual == Botao::Adicionar)
            g.drawLine(QPointF(16, 7), QPointF(16, 25));
        break;
    case Botao::Subir:
        Seta(g, {16, 28}, {16, 4}, kAzul, 4.5);
        break;
    case Botao::Descer:
        Seta(g, {16, 4}, {16, 28}, kAzul, 4.5);
        break;
    }
    return p;
}

QIcon Figuras::Icone(Botao qual)
{
    // QIcon derives its disabled look from this one pixmap.
    return QIcon(DoBotao(qual));
}

QPushButton* Figuras::BotaoComFigura(const char* nome, Botao qual, QWidget* pai)
{
    // The button belongs to pai through Qt's parent-child ownership.
    auto* b = new QPushButton(pai);
    b->setObjectName(QLatin1String(nome));
    b->setIcon(Icone(qual));
    b->setIconSize(QSize(32, 32));
    // A 44 by 44 button leaves a 6 pixel margin around the 32 pixel icon on each side.
    b->setFixedSize(44, 44);
    return b;
}

} // namespace fetch
