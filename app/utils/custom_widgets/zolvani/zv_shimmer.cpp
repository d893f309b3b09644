/*
 * Paints a rounded placeholder box with a highlight band whose position follows t. Each setter
 * that changes a value emits the one shared signal and requests a repaint, so moving t from
 * outside animates the band. Visibility is handled apart from painting: a change of it triggers an
 * update, and the node step then drops or rebuilds the picture.
 */
#include "utils/custom_widgets/zolvani/zv_shimmer.h"

#include <QPainter>
#include <QPainterPath>

ZvShimmerPainter::ZvShimmerPainter(QQuickItem *parent) : ShownPaintedItem(parent) { setAntialiasing(true); }

void ZvShimmerPainter::itemChange(ItemChange change, const ItemChangeData &value)
{
    // Hidden: the next sync lets the picture go; shown again: painted afresh.
    if (change == ItemVisibleHasChanged) update();
    ShownPaintedItem::itemChange(change, value);
}

QSGNode *ZvShimmerPainter::updatePaintNode(QSGNode *old, UpdatePaintNodeData *data)
{
    if (!isVisible()) {
        // The node handed in belongs to this method, so it must be deleted before returning null
        // or it would leak.
        delete old;
        m_holdsPicture = false;
        return nullptr;
    }
    QSGNode *node = ShownPaintedItem::updatePaintNode(old, data);
    // Taken from the actual result, since the base class may return no node.
    m_holdsPicture = node != nullptr;
    return node;
}

void ZvShimmerPainter::setT(double t)
{
    if (qFuzzyCompare(m_t, t)) return;
    m_t = t;
    emit changed();
    update();
}

void ZvShimmerPainter::setRadius(double radius)
{
    if (qFuzzyCompare(m_radius, radius)) return;
    m_radius = radius;
    emit changed();
    update();
}

void ZvShimmerPainter::setBase(const QColor &color)
{
    if (m_base == color) return;
    m_base = color;
    emit changed();
    update();
}

void ZvShimmerPainter::setHighlight(const QColor &color)
{
    if (m_highlight == color) return;
    m_highlight = color;
    emit changed();
    update();
}

void ZvShimmerPainter::setBand(bool band)
{
    if (m_band == band) return;
    m_band = band;
    emit changed();
    update();
}

QLinearGradient ZvShimmerPainter::bandGradient(double t, QSizeF box, const QColor &highlight)
{
    // The band's centre runs from v = -1.2 at t = 0 through 0 at t = 0.5 to 1.2 at t = 1, that is
    // from x = -0.1 to 1.1 of the width, just past either edge.
    const double v = 2.4 * t - 1.2;
    auto at = [&box](double u, double w) { return QPointF((u + 1) / 2 * box.width(), (w + 1) / 2 * box.height()); };
    QLinearGradient gradient(at(v - 0.6, -0.3), at(v + 0.6, 0.3));
    QColor clear = highlight;
    // The ends keep the highlight's colour without opacity; with pad spread the base stays
    // unchanged beyond the band.
    clear.setAlpha(0);
    gradient.setColorAt(0, clear);
    gradient.setColorAt(0.5, highlight);
    gradient.setColorAt(1, clear);
    gradient.setSpread(QGradient::PadSpread);
    return gradient;
}

void ZvShimmerPainter::paint(QPainter *painter)
{
    const QRectF box(0, 0, width(), height());
    if (box.isEmpty()) return;
    const double r = qBound(0.0, m_radius, qMin(width(), height()) / 2);
    QPainterPath shape;
    shape.addRoundedRect(box, r, r);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(shape, m_base);
    // Filling the same path as the base keeps the band out of the corners.
    if (m_band) painter->fillPath(shape, bandGradient(m_t, box.size(), m_highlight));
}

#include "moc_zv_shimmer.cpp"
