/*
 * Builds a blurred, upside-down continuation of a banner and paints it in a Quick item. A status
 * change of the source leads to takePicture, which stores the picture and invalidates the cached
 * strip; the next paint calls reflection to rebuild it. reflection flips the banner once, then
 * stacks three blurs of it with different fades.
 */
#include "utils/custom_widgets/zolvani/zv_banner_strip.h"

#include "box_blur.h"

#include <QLinearGradient>
#include <QPainter>
#include <cmath>

namespace zv_banner_strip {

namespace {

// Keeps the layer from the top down to `from` (a share of the height) and
// removes it from `to` on, fading linearly between.
void fadeOut(QImage &layer, double from, double to)
{
    QPainter p(&layer);
    // DestinationIn multiplies the layer by the gradient's alpha, so the black itself never shows.
    // With 0.3 and 0.95 on a 100 pixel layer, row 30 is still whole, about row 62 is half gone and
    // row 95 is empty.
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    QLinearGradient fade(0, 0, 0, layer.height());
    fade.setColorAt(0, Qt::black);
    fade.setColorAt(from, Qt::black);
    fade.setColorAt(to, Qt::transparent);
    fade.setColorAt(1, Qt::transparent);
    p.fillRect(layer.rect(), fade);
}

} // namespace

QImage flippedBanner(const QImage &picture, int width)
{
    // Rounded to the nearest row and at least 1: a width of 360 gives 202.5, so 203.
    const int height = qMax(1, int(std::lround(width * 9.0 / 16.0)));
    QImage banner(width, height, QImage::Format_ARGB32_Premultiplied);
    banner.fill(Qt::transparent);
    if (picture.isNull() || width <= 0) return banner;
    QPainter p(&banner);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Cover fit: a 400 x 300 picture in a 320 x 180 banner becomes 320 x 240, and the centring
    // below cuts 30 rows at the top and 30 at the bottom.
    const QSizeF cover = QSizeF(picture.size()).scaled(QSizeF(width, height), Qt::KeepAspectRatioByExpanding);
    // The shift must come before the mirroring: y then maps to height - y, whereas the negative
    // scale alone would put the picture above the image.
    p.translate(0, height);
    p.scale(1, -1);
    p.drawImage(QRectF(QPointF((width - cover.width()) / 2, (height - cover.height()) / 2), cover), picture);
    return banner;
}

QImage reflection(const QImage &picture, QSize strip)
{
    QImage out(strip, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    if (picture.isNull() || strip.isEmpty()) return out;
    const QImage banner = flippedBanner(picture, strip.width());
    // Painted in this order, each over the last. The strongest blur dominates at the top and fades
    // first, so the strip grows sharper downwards until only sigma 8 is left at the bottom edge.
    struct Layer {
        double sigma;
        double from, to; // fade; none when to is 0
    } layers[] = {{8, 0, 0}, {18, 0.3, 0.95}, {40, 0.1, 0.7}};
    QPainter p(&out);
    for (const Layer &layer : layers) {
        // Each pass blurs a fresh copy, so the blurs do not add up. Blurring before cropping lets
        // rows outside the strip bleed into it.
        QImage blurred = banner;
        blurImage(blurred, layer.sigma);
        // The banner's bottom on the strip's bottom edge.
        QImage part(strip, QImage::Format_ARGB32_Premultiplied);
        part.fill(Qt::transparent);
        {
            QPainter q(&part);
            // A 203 row banner in a 40 row strip is drawn at y = -163, which leaves its last 40
            // rows visible.
            q.drawImage(QPointF(0, strip.height() - blurred.height()), blurred);
        }
        if (layer.to > 0) fadeOut(part, layer.from, layer.to);
        p.drawImage(0, 0, part);
    }
    return out;
}

} // namespace zv_banner_strip

ZvBannerReflection::ZvBannerReflection(QQuickItem *parent) : QQuickPaintedItem(parent) {}

void ZvBannerReflection::setSource(CachedNetworkImage *source)
{
    if (m_source == source) return;
    // Without this, status changes of the previous source would still trigger takePicture.
    if (m_source) disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (source) connect(source, &CachedNetworkImage::statusChanged, this, &ZvBannerReflection::takePicture);
    emit sourceChanged();
    // The new source may already be ready and send no further status change.
    takePicture();
}

void ZvBannerReflection::takePicture()
{
    // Nothing while loading or after a failure.
    const QImage picture = m_source && m_source->status() == CachedNetworkImage::Status::Ready ? m_source->image()
                                                                                               : QImage();
    const bool had = hasPicture();
    m_picture = picture;
    // Clearing the size forces a new strip even when the item's size is unchanged.
    m_renderedSize = {};
    // Signals only a change between having and not having a picture; replacing one picture with
    // another just repaints.
    if (had != hasPicture()) emit pictureChanged();
    update();
}

void ZvBannerReflection::paint(QPainter *painter)
{
    const QSize size(qCeil(width()), qCeil(height()));
    if (m_picture.isNull() || size.isEmpty()) return;
    // The three blurs are costly, so they are redone only for a new size or picture.
    if (m_renderedSize != size) {
        m_rendered = zv_banner_strip::reflection(m_picture, size);
        m_renderedSize = size;
    }
    painter->drawImage(QPointF(0, 0), m_rendered);
}

#include "moc_zv_banner_strip.cpp"
