/*
 * Paints a loaded network picture inside a rounded shape. Each setter ignores an unchanged value,
 * otherwise stores it, emits its signal and asks for a repaint; paint() then reads the stored
 * values afresh. The picture itself is not cached here: it is taken from the source at each paint,
 * once the source's status is Ready.
 */
#include "utils/custom_widgets/zolvani/zv_rounded_picture.h"

#include "utils/images/cached_network_image.h"

#include <QPainter>
#include <QPainterPath>

ZvRoundedPicture::ZvRoundedPicture(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void ZvRoundedPicture::setSource(CachedNetworkImage *source)
{
    if (m_source == source) return;
    // Without this the former source would go on repainting the item with its status changes.
    if (m_source) disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (source) connect(source, &CachedNetworkImage::statusChanged, this, [this] { update(); });
    emit sourceChanged();
    update();
}

void ZvRoundedPicture::setRadius(qreal radius)
{
    if (qFuzzyCompare(m_radius, radius)) return;
    m_radius = radius;
    emit radiusChanged();
    update();
}

void ZvRoundedPicture::setContain(bool contain)
{
    if (m_contain == contain) return;
    m_contain = contain;
    emit containChanged();
    update();
}

void ZvRoundedPicture::setRoundBottom(bool round)
{
    if (m_roundBottom == round) return;
    m_roundBottom = round;
    emit roundBottomChanged();
    update();
}

QRectF ZvRoundedPicture::placement(const QSizeF &picture, const QSizeF &box, bool contain)
{
    // An empty size has no ratio to keep, so the result is an empty rectangle.
    if (picture.isEmpty() || box.isEmpty()) return {};
    const QSizeF scaled = picture.scaled(box, contain ? Qt::KeepAspectRatio : Qt::KeepAspectRatioByExpanding);
    // Covering can give negative offsets: a 200x100 picture in a 50x50 box scales to 100x50 and
    // starts at x = -25, so the caller has to clip. Contained, it becomes 50x25 at y = 12.5.
    return QRectF(QPointF((box.width() - scaled.width()) / 2, (box.height() - scaled.height()) / 2), scaled);
}

void ZvRoundedPicture::paint(QPainter *painter)
{
    if (!m_source || m_source->status() != CachedNetworkImage::Status::Ready) return;
    const QImage image = m_source->image();
    if (image.isNull()) return;
    const QRectF box(0, 0, width(), height());
    const qreal r = m_radius < 0 ? qMin(width(), height()) / 2 : m_radius;
    QPainterPath shape;
    // Square lower corners: the rounded shape runs on below the box, cut
    // at the box's edge.
    shape.addRoundedRect(m_roundBottom ? box : box.adjusted(0, 0, 0, r), r, r);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setClipRect(box);
    // Must intersect: replacing the clip would lose the box edge that cuts off the lengthened
    // shape.
    painter->setClipPath(shape, Qt::IntersectClip);
    painter->drawImage(placement(QSizeF(image.size()) / image.devicePixelRatio(), box.size(), m_contain), image);
}

#include "moc_zv_rounded_picture.cpp"
