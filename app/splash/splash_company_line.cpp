/*
 * Paints the glow as a radial gradient centred below the item's bottom edge, hiding the item while
 * its strength gives no opacity, and blends the company line's colour by the light factor.
 */
#include "splash/splash_company_line.h"

#include "splash/splash_motion.h"

#include <QPainter>
#include <QRadialGradient>

FloorGlow::FloorGlow(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
    setVisible(false);
}

void FloorGlow::setStrength(double s)
{
    if (m_strength == s) return;
    m_strength = s;
    setVisible(opacityFor(s) > 0);
    emit strengthChanged();
    update();
}

double FloorGlow::clipTop(double w, double h)
{
    // The gradient is transparent from 0.7 of its radius outwards, so only rows below that are
    // filled, with 2 units to spare. A 400 × 200 band gives 244 - 140 - 2 = 102.
    return qBound(0.0, 1.22 * h - 0.7 * std::min(w, h) - 2, h);
}

void FloorGlow::paint(QPainter *p)
{
    const double o = opacityFor(m_strength);
    if (o <= 0) return;
    const double w = width(), h = height();
    QRadialGradient g(QPointF(w / 2, 1.22 * h), std::min(w, h));
    g.setColorAt(0, splash_colour::argb(0x2BE9B648));
    g.setColorAt(0.7, splash_colour::argb(0x00E9B648));
    p->setOpacity(std::min(o, 1.0));
    const double top = clipTop(w, h);
    p->fillRect(QRectF(0, top, w, h - top), g);
}

QColor splash_company_line::colour(double light)
{
    return splash_colour::lerp(splash_colour::argb(0x99F4E8CE), splash_colour::argb(0x99241D10), light);
}

QColor SplashColors::companyLine(double light) const { return splash_company_line::colour(light); }

#include "moc_splash_company_line.cpp"
