/*
 * Paints the compass: a rim, a green disc and a four-pointed star on a square canvas the size of
 * CompassSize. DrawCompass paints that dial and then writes the four wind characters on it.
 * CompassWindCentre rotates their places so that the given wind sits at the bottom. That wind's
 * character is red with a light outline, and the others are pale with a dark outline.
 */
#include "table/pictures/CompassPictures.h"
#include "table/pictures/PictureKit.h"
#include <QPainterPath>
#include <cmath>

namespace {
constexpr int Side = CompassSize.width();

void PaintDial(QPainter& painter) {
    const QPointF centre(Side / 2.0, Side / 2.0);
    QRadialGradient rim(centre, Side / 2.0);
    rim.setColorAt(0.85, QColor(150, 95, 40));
    rim.setColorAt(1, QColor(80, 45, 15));
    painter.setPen(QPen(QColor(60, 35, 10), 1));
    painter.setBrush(rim);
    // The radius is half a pixel short so the 1-pixel rim pen stays inside the canvas.
    painter.drawEllipse(centre, Side / 2.0 - 0.5, Side / 2.0 - 0.5);
    QRadialGradient disc(centre, Side * 0.4);
    disc.setColorAt(0, QColor(40, 120, 90));
    disc.setColorAt(1, QColor(15, 60, 45));
    painter.setBrush(disc);
    painter.drawEllipse(centre, Side * 0.4, Side * 0.4);
    // a four-pointed star in the middle
    QPainterPath star;
    const double outer = Side * 0.18, inner = Side * 0.05;
    // Eight corners, 45° apart and starting straight up, alternate between an outer radius of
    // about 13.9 pixels and an inner one of about 3.9. The even corners at 0°, 90°, 180° and 270°
    // form the four points.
    for (int i = 0; i < 8; ++i) {
        const double radius = i % 2 ? inner : outer;
        const QPointF point = centre + QPointF(radius * std::sin(i * M_PI / 4), -radius * std::cos(i * M_PI / 4));
        // The first corner starts the path, and the rest extend it.
        i ? star.lineTo(point) : star.moveTo(point);
    }
    star.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(230, 200, 110));
    painter.drawPath(star);
}
}  // namespace

QImage DrawCompassDial() {
    QImage canvas = NewCanvas(Side, Side);
    QPainter painter;
    BeginPainting(painter, canvas);
    PaintDial(painter);
    return canvas;
}

// A wind stands on the side where the table shows its seat: the local seat
// of index w is (k - w) mod 4, and local seats 0 to 3 are the bottom, the
// left, the top and the right.
QPointF CompassWindCentre(int bottomWind, int wind) {
    const double c = Side / 2.0, reach = Side * 0.27;
    const QPointF sides[4] = {{c, c + reach}, {c - reach, c}, {c, c - reach}, {c + reach, c}};
    // Adding 4 and taking the remainder again keeps the index non-negative. For bottomWind 1 and
    // wind 2, −1 becomes 3, which is the right side.
    return sides[((bottomWind - wind) % 4 + 4) % 4];
}

QString CompassWindName(int wind) { return QStringLiteral("北西南东").mid(wind, 1); }

QImage DrawCompass(int bottomWind) {
    // Winds outside 0–3 give a null image.
    if (bottomWind < 0 || bottomWind > 3) return {};
    QImage canvas = DrawCompassDial();
    QPainter painter;
    BeginPainting(painter, canvas);
    // Each character gets a square cell about 20 pixels wide, centred about 20.8 pixels from the
    // middle.
    const double box = Side * 0.26;
    for (int wind = 0; wind < 4; ++wind) {
        const QPointF centre = CompassWindCentre(bottomWind, wind);
        const QRectF cell(centre.x() - box / 2, centre.y() - box / 2, box, box);
        const bool own = wind == bottomWind;
        DrawOutlinedText(painter, cell, CompassWindName(wind), own ? QColor(255, 60, 40) : QColor(235, 235, 220),
                         own ? QColor(255, 240, 150) : QColor(10, 40, 30), 1.2);
    }
    return canvas;
}
