/*
 * Draws small pictures for the currency codes "USD" and "EUR" with QPainter on 18 by 12 pixmaps.
 * currencyFlag normalises the code, draws each picture on first request and keeps it in a
 * function-local static cache for every later call.
 */
#include "reports/ui/currencyflags.h"

#include <QHash>
#include <QPainter>
#include <QtMath>

namespace icra::reports::ui {

namespace {

constexpr int W = 18;
constexpr int H = 12;

QPixmap stripesAndStars()
{
    QPixmap p(W, H);
    p.fill(Qt::white);
    QPainter g(&p);
    // Seven red stripes among six white ones (rounded to the picture's rows).
    for (int i = 0; i < 13; i += 2)
        g.fillRect(QRectF(0, i * H / 13.0, W, H / 13.0), QColor(0xB2, 0x22, 0x34));
    // The box covers the left 42% of the width and the top seven of the thirteen stripe bands.
    g.fillRect(QRectF(0, 0, W * 0.42, H * 7 / 13.0), QColor(0x3C, 0x3B, 0x6E));
    g.setPen(Qt::white);
    // Three rows of three white points, at x and y of 1, 3 and 5, all inside the box.
    for (int y = 1; y < 6; y += 2)
        for (int x = 1; x < 7; x += 2)
            g.drawPoint(x, y);
    g.setPen(QColor(0x80, 0x80, 0x80));
    g.drawRect(0, 0, W - 1, H - 1);
    return p;
}

QPixmap ringOfStars()
{
    QPixmap p(W, H);
    p.fill(QColor(0x00, 0x33, 0x99));
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0xFF, 0xCC, 0x00));
    const QPointF centre(W / 2.0, H / 2.0);
    // Twelve dots, 30 degrees apart (i·π/6), on a circle of radius 3.8 around the centre.
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        g.drawEllipse(centre + QPointF(std::cos(a) * 3.8, std::sin(a) * 3.8), 0.8, 0.8);
    }
    return p;
}

}  // namespace

QPixmap currencyFlag(const QString& code)
{
    static QHash<QString, QPixmap> flags;
    // " usd" becomes "USD". Any other code returns a null pixmap before the cache is touched, so
    // the cache holds at most two entries.
    const QString c = code.trimmed().toUpper();
    if (c != QLatin1String("USD") && c != QLatin1String("EUR"))
        return {};
    auto it = flags.find(c);
    if (it == flags.end())
        it = flags.insert(c, c == QLatin1String("USD") ? stripesAndStars() : ringOfStars());
    return it.value();
}

}  // namespace icra::reports::ui
