#include "utils/custom_widgets/zolvani/zv_banner_strip.h"

#include <QLinearGradient>
#include <QPainter>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace zv_banner_strip {

namespace {

// Box widths whose three passes approximate a Gaussian of sigma.
std::array<int, 3> boxesFor(double sigma)
{
    const double ideal = std::sqrt(12.0 * sigma * sigma / 3 + 1);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0) --lower;
    const int upper = lower + 2;
    const double m = std::round((12 * sigma * sigma - 3.0 * lower * lower - 12.0 * lower - 9) / (-4.0 * lower - 4));
    std::array<int, 3> sizes{};
    for (int i = 0; i < 3; ++i) sizes[i] = i < m ? lower : upper;
    return sizes;
}

// One box pass along rows (or columns) of premultiplied ARGB, edges clamped.
void boxPass(std::vector<quint32> &source, std::vector<quint32> &target, int width, int height, int radius,
             bool alongRows)
{
    const int lines = alongRows ? height : width;
    const int length = alongRows ? width : height;
    const int step = alongRows ? 1 : width;
    const double scale = 1.0 / (2 * radius + 1);
    for (int line = 0; line < lines; ++line) {
        const int start = alongRows ? line * width : line;
        auto at = [&](int i) { return source[start + qBound(0, i, length - 1) * step]; };
        double sum[4] = {0, 0, 0, 0};
        for (int i = -radius; i <= radius; ++i) {
            const quint32 p = at(i);
            for (int c = 0; c < 4; ++c) sum[c] += (p >> (8 * c)) & 0xFF;
        }
        for (int i = 0; i < length; ++i) {
            quint32 out = 0;
            for (int c = 0; c < 4; ++c) out |= quint32(qBound(0, int(std::lround(sum[c] * scale)), 255)) << (8 * c);
            target[start + i * step] = out;
            const quint32 add = at(i + radius + 1);
            const quint32 drop = at(i - radius);
            for (int c = 0; c < 4; ++c) sum[c] += double((add >> (8 * c)) & 0xFF) - double((drop >> (8 * c)) & 0xFF);
        }
    }
}

// Keeps the layer from the top down to `from` (a share of the height) and
// removes it from `to` on, fading linearly between.
void fadeOut(QImage &layer, double from, double to)
{
    QPainter p(&layer);
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    QLinearGradient fade(0, 0, 0, layer.height());
    fade.setColorAt(0, Qt::black);
    fade.setColorAt(from, Qt::black);
    fade.setColorAt(to, Qt::transparent);
    fade.setColorAt(1, Qt::transparent);
    p.fillRect(layer.rect(), fade);
}

} // namespace

QImage gaussianBlur(const QImage &image, double sigma)
{
    if (image.isNull() || sigma <= 0) return image;
    QImage out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = out.width(), h = out.height();
    std::vector<quint32> a(size_t(w) * h), b(size_t(w) * h);
    for (int y = 0; y < h; ++y) memcpy(&a[size_t(y) * w], out.constScanLine(y), size_t(w) * 4);
    for (int size : boxesFor(sigma)) {
        const int radius = (size - 1) / 2;
        boxPass(a, b, w, h, radius, true);
        boxPass(b, a, w, h, radius, false);
    }
    for (int y = 0; y < h; ++y) memcpy(out.scanLine(y), &a[size_t(y) * w], size_t(w) * 4);
    return out;
}

QImage flippedBanner(const QImage &picture, int width)
{
    const int height = qMax(1, int(std::lround(width * 9.0 / 16.0)));
    QImage banner(width, height, QImage::Format_ARGB32_Premultiplied);
    banner.fill(Qt::transparent);
    if (picture.isNull() || width <= 0) return banner;
    QPainter p(&banner);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF cover = QSizeF(picture.size()).scaled(QSizeF(width, height), Qt::KeepAspectRatioByExpanding);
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
    struct Layer {
        double sigma;
        double from, to; // fade; none when to is 0
    } layers[] = {{8, 0, 0}, {18, 0.3, 0.95}, {40, 0.1, 0.7}};
    QPainter p(&out);
    for (const Layer &layer : layers) {
        const QImage blurred = gaussianBlur(banner, layer.sigma);
        // The banner's bottom on the strip's bottom edge.
        QImage part(strip, QImage::Format_ARGB32_Premultiplied);
        part.fill(Qt::transparent);
        {
            QPainter q(&part);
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
    if (m_source) disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (source) connect(source, &CachedNetworkImage::statusChanged, this, &ZvBannerReflection::takePicture);
    emit sourceChanged();
    takePicture();
}

void ZvBannerReflection::takePicture()
{
    // Nothing while loading or after a failure.
    const QImage picture = m_source && m_source->status() == CachedNetworkImage::Status::Ready ? m_source->image()
                                                                                               : QImage();
    const bool had = hasPicture();
    m_picture = picture;
    m_renderedSize = {};
    if (had != hasPicture()) emit pictureChanged();
    update();
}

void ZvBannerReflection::paint(QPainter *painter)
{
    const QSize size(qCeil(width()), qCeil(height()));
    if (m_picture.isNull() || size.isEmpty()) return;
    if (m_renderedSize != size) {
        m_rendered = zv_banner_strip::reflection(m_picture, size);
        m_renderedSize = size;
    }
    painter->drawImage(QPointF(0, 0), m_rendered);
}

#include "moc_zv_banner_strip.cpp"
