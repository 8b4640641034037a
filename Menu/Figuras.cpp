/*
 * Draws the menu's pictures in code with QPainter: 32 by 32 transparent button icons, the floppy
 * with a check badge laid over the plain floppy, a 200 by 173 default game picture, a 600 by 300
 * controller picture, and a square program icon of any size. The helpers in the unnamed namespace
 * draw shared parts (blank pixmap, floppy, arrow, tray) into a painter the caller has already set
 * up. Their coordinates are therefore in that painter's pixels.
 */
#include "Figuras.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace menu {

namespace {

// Filled transparent so only the drawn shapes show, since a new QPixmap holds undefined pixels.
QPixmap Vazio(int largura, int altura)
{
    QPixmap p(largura, altura);
    p.fill(Qt::transparent);
    return p;
}

void Disquete(QPainter& g, const QRectF& r)
{
    // Every length is in units of one 24th of the rectangle's width, so the floppy scales with r,
    // and heights use the same unit, so r is meant to be square. For the 24-wide button rectangle
    // u is 1 pixel; for the 20-wide one it is about 0.83.
    const qreal u = r.width() / 24.0;
    QPainterPath corpo;
    // The outline has its top right corner cut off by 4 units.
    corpo.moveTo(r.left(), r.top());
    corpo.lineTo(r.right() - 4 * u, r.top());
    corpo.lineTo(r.right(), r.top() + 4 * u);
    corpo.lineTo(r.right(), r.bottom());
    corpo.lineTo(r.left(), r.bottom());
    corpo.closeSubpath();
    g.setPen(QPen(QColor(20, 30, 70), u));
    g.setBrush(QColor(40, 70, 160));
    g.drawPath(corpo);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(200, 205, 215));
    // The grey shutter near the top with a blue slot in it, then the white label lower down with
    // three grey lines.
    g.drawRect(QRectF(r.left() + 6 * u, r.top() + u, 11 * u, 7 * u));
    g.setBrush(QColor(40, 70, 160));
    g.drawRect(QRectF(r.left() + 13 * u, r.top() + 2 * u, 2.5 * u, 5 * u));
    g.setBrush(QColor(245, 245, 235));
    g.drawRect(QRectF(r.left() + 4 * u, r.top() + 12 * u, 16 * u, 11 * u));
    g.setPen(QPen(QColor(150, 150, 150), u * 0.7));
    for (int i = 0; i < 3; ++i)
        g.drawLine(QPointF(r.left() + 6 * u, r.top() + (15 + 3 * i) * u), QPointF(r.left() + 18 * u, r.top() + (15 + 3 * i) * u));
}

// An arrow from one point to another with a filled head.
void Seta(QPainter& g, QPointF de, QPointF para, const QColor& cor, qreal espessura)
{
    // The shaft stops 1.2 thicknesses short of the tip, so its round cap stays under the filled
    // head.
    g.setPen(QPen(cor, espessura, Qt::SolidLine, Qt::RoundCap));
    const QLineF linha(de, para);
    QLineF corpo(linha);
    corpo.setLength(linha.length() - espessura * 1.2);
    g.drawLine(corpo);
    const QLineF normal = linha.normalVector();
    // dir is the unit vector along the arrow and lado the unit vector across it, because the
    // normal has the line's length. The head's back corners lie cabeca behind the tip and cabeca
    // to each side. Example: a thickness of 4 gives a head 8.8 pixels long and 17.6 wide.
    const QPointF dir = (para - de) / linha.length();
    const QPointF lado = QPointF(normal.dx(), normal.dy()) / linha.length();
    const qreal cabeca = espessura * 2.2;
    QPolygonF ponta;
    ponta << para << para - dir * cabeca + lado * cabeca << para - dir * cabeca - lado * cabeca;
    g.setPen(Qt::NoPen);
    g.setBrush(cor);
    g.drawPolygon(ponta);
}

void Bandeja(QPainter& g, const QColor& cor)
{
    // The tray is in 32 by 32 pixel coordinates; its notch between x 9 and 23 sits under the
    // vertical arrows drawn at x 16.
    g.setPen(QPen(cor.darker(160), 1.5));
    g.setBrush(cor);
    QPainterPath p;
    p.moveTo(3, 18);
    p.lineTo(9, 18);
    p.lineTo(11, 22);
    p.lineTo(21, 22);
    p.lineTo(23, 18);
    p.lineTo(29, 18);
    p.lineTo(29, 29);
    p.lineTo(3, 29);
    p.closeSubpath();
    g.drawPath(p);
}

} // namespace

QPixmap Figuras::DoBotao(Botao qual)
{
    QPixmap p = Vazio(32, 32);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor verde(30, 150, 60);
    switch (qual) {
    case Botao::Disquete:
        Disquete(g, QRectF(4, 4, 24, 24));
        break;
    case Botao::Salvamentos:
        // A smaller floppy on the left, with a green up arrow and an orange down arrow beside it.
        Disquete(g, QRectF(1, 7, 20, 20));
        Seta(g, {25, 15}, {25, 2}, verde, 3);
        Seta(g, {29, 17}, {29, 30}, QColor(200, 120, 20), 3);
        break;
    case Botao::Baixar: {
        // A globe lit from its upper left, with a green arrow pointing down over its right side.
        QRadialGradient luz(QPointF(11, 10), 16);
        luz.setColorAt(0, QColor(140, 200, 255));
        luz.setColorAt(1, QColor(20, 90, 180));
        g.setBrush(luz);
        g.setPen(QPen(QColor(10, 50, 110), 1.2));
        g.drawEllipse(QRectF(2, 2, 22, 22));
        g.setBrush(Qt::NoBrush);
        g.setPen(QPen(QColor(230, 240, 255, 180), 1));
        // The inner ellipse is a meridian, and the three lines are the equator and two parallels,
        // in translucent white.
        g.drawEllipse(QRectF(8, 2, 10, 22));
        g.drawLine(QPointF(2, 13), QPointF(24, 13));
        g.drawLine(QPointF(4, 7.5), QPointF(22, 7.5));
        g.drawLine(QPointF(4, 18.5), QPointF(22, 18.5));
        Seta(g, {24, 12}, {24, 30}, verde, 4);
        break;
    }
    case Botao::Importar:
        // Importar points down into the tray, and Exportar points up out of it in blue.
        Bandeja(g, QColor(235, 170, 60));
        Seta(g, {16, 2}, {16, 21}, verde, 4);
        break;
    case Botao::Exportar:
        Bandeja(g, QColor(235, 170, 60));
        Seta(g, {16, 20}, {16, 1}, QColor(30, 100, 200), 4);
        break;
    case Botao::Deletar: {
        // A lid with its handle, then a can that narrows toward the bottom, crossed out in red.
        g.setPen(QPen(QColor(70, 70, 70), 1.5));
        g.setBrush(QColor(175, 180, 185));
        g.drawRect(QRectF(5, 6, 22, 3));
        g.drawRect(QRectF(12, 3, 8, 3));
        QPainterPath lata;
        lata.moveTo(7, 10);
        lata.lineTo(25, 10);
        lata.lineTo(23, 30);
        lata.lineTo(9, 30);
        lata.closeSubpath();
        g.drawPath(lata);
        g.setPen(QPen(QColor(200, 30, 30), 3.5, Qt::SolidLine, Qt::RoundCap));
        g.drawLine(QPointF(11, 14), QPointF(21, 26));
        g.drawLine(QPointF(21, 14), QPointF(11, 26));
        break;
    }
    }
    return p;
}

QPixmap Figuras::DisqueteLigado()
{
    // Drawn on a copy of the plain floppy button, so the two differ only by the badge.
    QPixmap p = DoBotao(Botao::Disquete);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // A green badge with a white check mark, over the floppy's lower right corner.
    g.setPen(QPen(Qt::white, 1.5));
    g.setBrush(QColor(30, 150, 60));
    // The 16-pixel circle ends at 31, the pixmap's last pixel.
    g.drawEllipse(QRectF(15, 15, 16, 16));
    g.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    g.setBrush(Qt::NoBrush);
    // The tick goes down to its lowest point, then up to the right.
    const QPointF marca[] = {{18.5, 23}, {21.5, 26.5}, {27.5, 19}};
    g.drawPolyline(marca, 3);
    return p;
}

QPixmap Figuras::JogoPadrao()
{
    // No fill is needed first, because the gradient covers every pixel.
    QPixmap p(200, 173);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fundo(0, 0, 0, 173);
    fundo.setColorAt(0, QColor(36, 28, 74));
    fundo.setColorAt(1, QColor(12, 10, 28));
    g.fillRect(p.rect(), fundo);
    g.setPen(QColor(255, 255, 255, 28));
    // Each line rises 173 over 173 pixels, a 45-degree diagonal; starting at -173 lets the
    // stripes, 14 pixels apart, reach the left edge too.
    for (int x = -173; x < 200; x += 14)
        g.drawLine(x, 173, x + 173, 0);

    // A cartridge: grey shell, ridged top, a label with the program's mark.
    QPainterPath cartucho;
    cartucho.addRoundedRect(QRectF(45, 30, 110, 115), 10, 10);
    g.setPen(QPen(QColor(60, 60, 66), 2));
    g.setBrush(QColor(170, 172, 180));
    g.drawPath(cartucho);
    g.setPen(QPen(QColor(120, 122, 130), 2));
    // Ridges at y 38, 43, 48 and 53.
    for (int y = 38; y < 56; y += 5)
        g.drawLine(60, y, 140, y);
    QLinearGradient etiqueta(0, 62, 0, 128);
    etiqueta.setColorAt(0, QColor(230, 90, 60));
    etiqueta.setColorAt(1, QColor(150, 40, 120));
    g.setPen(Qt::NoPen);
    g.setBrush(etiqueta);
    g.drawRoundedRect(QRectF(57, 62, 86, 66), 6, 6);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(13);
    g.setFont(f);
    g.setPen(QColor(255, 245, 220));
    // The name sits in the label's upper 40 pixels; the four dots sit below it at y 112, 17 pixels
    // apart from x 75 to 126.
    g.drawText(QRectF(57, 62, 86, 40), Qt::AlignCenter, QStringLiteral("VARTONEX"));
    g.setBrush(QColor(255, 245, 220));
    for (int i = 0; i < 4; ++i)
        g.drawEllipse(QPointF(75 + i * 17, 112), 5, 5);
    return p;
}

QPixmap Figuras::Controle()
{
    QPixmap p(600, 300);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fundo(0, 0, 0, 300);
    fundo.setColorAt(0, QColor(232, 236, 244));
    fundo.setColorAt(1, QColor(198, 205, 220));
    g.fillRect(p.rect(), fundo);

    const QPointF cruz(176, 168);   // centre of the direction pad
    const QPointF botoes(486, 176); // centre of the four face buttons
    // Both grips are circles of this radius around the pad and button centres.
    const qreal raio = 90;

    // Shoulder buttons behind the body.
    g.setPen(QPen(QColor(90, 90, 98), 2));
    g.setBrush(QColor(150, 150, 160));
    // Only the part above the body's top, at 168 - 90 = 78, stays visible, so the letters go in
    // the top 15 pixels.
    g.drawRoundedRect(QRectF(96, 60, 150, 30), 14, 14);
    g.drawRoundedRect(QRectF(412, 60, 150, 30), 14, 14);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(13);
    g.setFont(f);
    g.setPen(QColor(60, 60, 66));
    g.drawText(QRectF(96, 61, 150, 15), Qt::AlignCenter, QStringLiteral("L"));
    g.drawText(QRectF(412, 61, 150, 15), Qt::AlignCenter, QStringLiteral("R"));

    // Body: two round grips joined by a bridge.
    QPainterPath corpo;
    // Winding fill and simplified merge the two circles and the bridge into one outline, so no
    // stroke shows where they overlap.
    corpo.setFillRule(Qt::WindingFill);
    corpo.addEllipse(cruz, raio, raio);
    corpo.addEllipse(botoes, raio, raio);
    // The bridge runs between the two centres, from y 96 to 256.
    corpo.addRect(QRectF(cruz.x(), 96, botoes.x() - cruz.x(), 160));
    corpo = corpo.simplified();
    QLinearGradient casco(0, 80, 0, 270);
    casco.setColorAt(0, QColor(214, 214, 220));
    casco.setColorAt(1, QColor(170, 170, 180));
    g.setPen(QPen(QColor(95, 95, 105), 3));
    g.setBrush(casco);
    g.drawPath(corpo);

    // Direction pad.
    g.setPen(QPen(QColor(25, 25, 30), 2));
    g.setBrush(QColor(50, 50, 58));
    QPainterPath pad;
    pad.setFillRule(Qt::WindingFill);
    // Two overlapping rounded bars, 28 by 80 each, form the cross, merged into one outline as with
    // the body.
    pad.addRoundedRect(QRectF(cruz.x() - 14, cruz.y() - 40, 28, 80), 4, 4);
    pad.addRoundedRect(QRectF(cruz.x() - 40, cruz.y() - 14, 80, 28), 4, 4);
    g.drawPath(pad.simplified());
    g.setBrush(QColor(90, 90, 100));
    g.setPen(Qt::NoPen);
    g.drawEllipse(cruz, 7, 7);

    // SELECT and START.
    g.setFont(f);
    // SELECT and START are centred at x 262 and 330, each label above its rounded key.
    for (const auto& [x, nome] : {std::pair{262.0, QStringLiteral("SELECT")}, std::pair{330.0, QStringLiteral("START")}}) {
        g.setPen(QColor(70, 70, 90));
        // The labels use a 10-pixel copy of the font, so f keeps its 13 pixels for later text.
        QFont pequena = f;
        pequena.setPixelSize(10);
        g.setFont(pequena);
        g.drawText(QRectF(x - 30, 184, 60, 13), Qt::AlignCenter, nome);
        g.setPen(QPen(QColor(30, 30, 36), 1.5));
        g.setBrush(QColor(85, 85, 95));
        g.drawRoundedRect(QRectF(x - 20, 199, 40, 11), 5.5, 5.5);
    }

    // The four face buttons in their diamond, each in its own colour.
    struct Face {
        QPointF deslocamento;
        QColor cor;
        const char* letra;
    };
    // Each face button sits d = 37 pixels from the centre: up, left, right and down. The grey disc
    // of radius 62 behind them holds buttons of radius 14, since 37 + 14 = 51.
    const qreal d = 37;
    f.setPixelSize(14);
    g.setFont(f);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(140, 140, 150));
    g.drawEllipse(botoes, 62, 62);
    for (const Face& b : {Face{{0, -d}, QColor(40, 90, 200), "X"}, Face{{-d, 0}, QColor(40, 160, 70), "Y"},
                          Face{{d, 0}, QColor(210, 40, 40), "A"}, Face{{0, d}, QColor(230, 190, 30), "B"}}) {
        const QPointF c = botoes + b.deslocamento;
        // The highlight's centre sits up and to the left of each button, so the buttons look lit
        // from there.
        QRadialGradient brilho(c - QPointF(4, 4), 16);
        brilho.setColorAt(0, b.cor.lighter(150));
        brilho.setColorAt(1, b.cor);
        g.setPen(QPen(b.cor.darker(170), 2));
        g.setBrush(brilho);
        g.drawEllipse(c, 14, 14);
        g.setPen(QColor(255, 255, 255, 230));
        g.drawText(QRectF(c.x() - 14, c.y() - 14, 28, 28), Qt::AlignCenter, QString::fromLatin1(b.letra));
    }

    // The mark on the bridge.
    f.setPixelSize(18);
    g.setFont(f);
    g.setPen(QColor(110, 110, 125));
    // The mark spans the bridge between the pad and the buttons, 40 pixels in from each centre, so
    // from x 216 to 446.
    g.drawText(QRectF(cruz.x() + 40, 110, botoes.x() - cruz.x() - 80, 30), Qt::AlignCenter, QStringLiteral("VARTONEX"));
    return p;
}

QImage Figuras::Icone(int lado)
{
    // Premultiplied ARGB filled transparent, so the badge's rounded corners stay see-through.
    QImage p(lado, lado, QImage::Format_ARGB32_Premultiplied);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // Drawn on a 256 by 256 grid; thin lines would vanish at 16 pixels, so the strokes are wide.
    g.scale(lado / 256.0, lado / 256.0);

    // The badge, in the colours of the default game picture.
    QLinearGradient fundo(0, 8, 0, 248);
    fundo.setColorAt(0, QColor(78, 58, 160));
    fundo.setColorAt(1, QColor(24, 18, 56));
    g.setPen(QPen(QColor(12, 10, 28), 6));
    g.setBrush(fundo);
    // An 8-unit margin keeps the badge's 6-unit border inside the 256 grid.
    g.drawRoundedRect(QRectF(8, 8, 240, 240), 52, 52);

    // The controller of the keys window, without its words: two grips joined by a bridge.
    const QPointF cruz(80, 136), botoes(176, 136);
    // Built as in the controller picture but smaller: grips of radius 58 whose centres are 96
    // apart, and a bridge from y 90 to 194.
    QPainterPath corpo;
    corpo.setFillRule(Qt::WindingFill);
    corpo.addEllipse(cruz, 58, 58);
    corpo.addEllipse(botoes, 58, 58);
    corpo.addRect(QRectF(cruz.x(), 90, botoes.x() - cruz.x(), 104));
    QLinearGradient casco(0, 78, 0, 194);
    casco.setColorAt(0, QColor(226, 226, 232));
    casco.setColorAt(1, QColor(166, 166, 178));
    g.setPen(QPen(QColor(40, 40, 48), 7));
    g.setBrush(casco);
    g.drawPath(corpo.simplified());

    QPainterPath pad;
    pad.setFillRule(Qt::WindingFill);
    pad.addRoundedRect(QRectF(cruz.x() - 13, cruz.y() - 36, 26, 72), 5, 5);
    pad.addRoundedRect(QRectF(cruz.x() - 36, cruz.y() - 13, 72, 26), 5, 5);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(45, 45, 52));
    g.drawPath(pad.simplified());

    // The face buttons sit 25 units from the button centre, in the same places and colours as the
    // controller picture, without letters.
    const qreal d = 25;
    const std::pair<QPointF, QColor> faces[] = {{{0, -d}, QColor(40, 90, 200)},
                                                {{-d, 0}, QColor(40, 160, 70)},
                                                {{d, 0}, QColor(210, 40, 40)},
                                                {{0, d}, QColor(230, 190, 30)}};
    for (const auto& [deslocamento, cor] : faces) {
        g.setPen(QPen(cor.darker(170), 3));
        g.setBrush(cor);
        g.drawEllipse(botoes + deslocamento, 14, 14);
    }

    g.setPen(Qt::NoPen);
    g.setBrush(QColor(85, 85, 95));
    // The two rounded keys stand for SELECT and START, on the bridge below its centre line.
    g.drawRoundedRect(QRectF(108, 150, 18, 9), 4.5, 4.5);
    g.drawRoundedRect(QRectF(130, 150, 18, 9), 4.5, 4.5);
    return p;
}

} // namespace menu
