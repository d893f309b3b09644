/*
 * Paints a glow around one centre: two radial discs, a burst of rays over them, and a vignette on
 * top. The rays need an offscreen layer with a blur and two masks, so BurstBake can render them
 * once at full strength in device pixels. While centre and span still match, GlowPainter draws
 * that image with the current opacity; otherwise it paints the rays live. paint() must find a
 * centre first, since the layer methods dereference it unchecked.
 */
#include "splash/glow_painter.h"

#include "box_blur.h"
#include "splash/splash_motion.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QQuickItem>
#include <QRadialGradient>
#include <QtMath>
#include <cmath>

using splash_colour::argb;
using splash_colour::fade;

namespace splash_paint {

void repaintOnceLit(QQuickItem &item, const std::function<bool()> &lit)
{
    // An item that has never been lit stays without content and costs no painting. Once lit, the
    // flag is kept and lit() is not asked again, so the item still repaints when the glow fades to
    // nothing.
    if (!(item.flags() & QQuickItem::ItemHasContents)) {
        if (!lit()) return;
        item.setFlag(QQuickItem::ItemHasContents, true);
    }
    item.update();
}

} // namespace splash_paint

bool BurstBake::onWholePixels(QPointF offset, double ratio)
{
    // An offset of 10.5 is whole at ratio 2 (21 pixels) but not at 1.5 (15.75). The tolerance
    // absorbs floating-point error.
    auto whole = [ratio](double v) { return std::abs(v * ratio - std::round(v * ratio)) < 0.001; };
    return whole(offset.x()) && whole(offset.y());
}

bool BurstBake::matches(QPointF c, double s, double ratio) const
{
    return centre == c && span == s && pixelRatio == ratio;
}

std::shared_ptr<BurstBake> BurstBake::bake(QPointF translation, QSizeF stageSize, QPointF c, double ratio, double span)
{
    // Written as !(x > 0) so that NaN is refused along with zero and negatives.
    if (!(span > 0) || !(ratio > 0) || !std::isfinite(c.x()) || !std::isfinite(c.y())) return nullptr;
    // A fractional offset would put the image's pixels between the screen's, and drawing it
    // unsmoothed would no longer match.
    if (!onWholePixels(translation, ratio)) return nullptr;
    const double side = 3.3 * span;
    // Only the part on the stage is baked: span 100 centred at (100, 100) on a 400 by 300 stage
    // gives a square from -65 to 265, cut to 0 to 265.
    const QRectF area = QRectF(c.x() - side / 2, c.y() - side / 2, side, side).intersected(QRectF(QPointF(0, 0), stageSize));
    if (area.isEmpty()) return nullptr;
    // Rounding outwards keeps partly covered edge pixels: 0 to 265 at ratio 1.5 ends at 397.5, so
    // the image is 398 pixels wide.
    const int left = int(std::floor(area.left() * ratio)), top = int(std::floor(area.top() * ratio));
    const int right = int(std::ceil(area.right() * ratio)), bottom = int(std::ceil(area.bottom() * ratio));
    const int width = right - left, height = bottom - top;
    if (width <= 0 || height <= 0) return nullptr;
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return nullptr;
    image.fill(Qt::transparent);
    {
        // The scope ends the painter before the image is moved into the bake.
        QPainter p(&image);
        // The shift is in device pixels, so it comes before the scale; a stage point v lands at v
        // * ratio - left.
        p.translate(-left, -top);
        p.scale(ratio, ratio);
        GlowPainter::paintBurst(p, c, span, 1);
    }
    auto bake = std::make_shared<BurstBake>();
    bake->image = std::move(image);
    bake->origin = QPoint(left, top);
    bake->pixelRatio = ratio;
    bake->centre = c;
    bake->span = span;
    return bake;
}

bool GlowPainter::shouldRepaint(const GlowPainter &o) const
{
    // lastVignette and lastBurstFromBake are left out: paint() writes them as results, and they do
    // not affect the picture.
    return centre != o.centre || dawnOpacity != o.dawnOpacity || dawnScale != o.dawnScale ||
           dayOpacity != o.dayOpacity || dayScale != o.dayScale || vignette != o.vignette || burst != o.burst ||
           span != o.span || bake != o.bake;
}

void GlowPainter::paint(QPainter &p, QSizeF size) const
{
    // Reset before the early return, so a paint without a centre does not report the previous
    // one's results.
    lastVignette = VignetteWay::none;
    lastBurstFromBake = false;
    if (!centre) return;
    // Sizes follow the longer side: on 400 by 800 the discs are 1600 and 2160 across at scale 1.
    const double m = std::max(size.width(), size.height());
    disc(p, 2 * m, dawnScale, dawnOpacity,
         {{0, 0xFFFFC070}, {0.16, 0xFFFF9436}, {0.34, 0x6BFF7E1A}, {0.54, 0x29C65414}, {0.76, 0x0078320C}});
    disc(p, 2.7 * m, dayScale, dayOpacity,
         {{0, 0xFFFFFFFF},
          {0.22, 0xFFFFFFFF},
          {0.36, 0xF5FFFCF5},
          {0.5, 0xCCFFF7EA},
          {0.66, 0x73FFF4E2},
          {0.82, 0x26FFF2DE},
          {0.96, 0x00FFF2DE}});
    paintBurstLayer(p);
    vignetteBands(p, 2.7 * m, size);
}

void GlowPainter::disc(QPainter &p, double d, double k, double o, const QList<QPair<double, quint32>> &stops) const
{
    if (o <= 0 || k <= 0) return;
    const double r = d / 2 * k;
    // The gradient reaches about 1.41 times the circle's radius, so the circle's edge falls near
    // 0.707 on its scale. Stops beyond that are never reached and merely shape the fade towards
    // the edge.
    QRadialGradient g(*centre, 0.7071 * 2 * r);
    for (const auto &[at, colour] : stops) g.setColorAt(at, fade(argb(colour), o));
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(*centre, r, r);
    p.restore();
}

void GlowPainter::paintBurstLayer(QPainter &p) const
{
    if (burst <= 0 || span <= 0) return;
    // An image baked for another centre or span would show the rays in the wrong place or size, so
    // a mismatch falls back to live painting.
    if (!bake || bake->broken || bake->image.isNull() || bake->centre != *centre || bake->span != span) {
        paintBurst(p, *centre, span, burst);
        return;
    }
    p.save();
    // On a painter scaled by the bake's ratio this cancels the scale, so each image pixel covers
    // one device pixel and needs no smoothing. The origin is in pixels for the same reason.
    p.scale(1 / bake->pixelRatio, 1 / bake->pixelRatio);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setOpacity(op(burst));
    p.drawImage(bake->origin, bake->image);
    p.restore();
    lastBurstFromBake = true;
}

void GlowPainter::paintBurst(QPainter &p, QPointF c, double w, double k)
{
    if (k <= 0 || w <= 0) return;
    const double side = 3.3 * w;
    const double R = 0.7071 * side;
    const double g = std::max(0.015 * R, 8.0);
    // The ring mask shows 0.16 to 0.6 of R, and the rays overshoot it by g at both ends so their
    // blurred tips stay hidden. For w = 100, R is about 233 and g is 8: the rays run from 29 to
    // 148, the visible ring from 37 to 140.
    const double inner = std::max(0.16 * R - g, 0.0), outer = 0.6 * R + g;

    // The layer: rays drawn, blurred, then masked by the ring and the
    // downward fade, as one image over the burst square.
    const QTransform world = p.worldTransform();
    // The root of the determinant is the painter's average scale, so the layer has screen
    // resolution: a side of 330 at scale 2 gives 660 pixels.
    const double scale = std::sqrt(std::abs(world.determinant()));
    const int px = std::max(1, int(std::ceil(side * scale)));
    QImage layer(px, px, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter l(&layer);
        l.setRenderHint(QPainter::Antialiasing);
        l.scale(px / side, px / side);
        l.translate(side / 2, side / 2);
        QPainterPath rays;
        rays.setFillRule(Qt::WindingFill);
        const QRectF innerBox(-inner, -inner, 2 * inner, 2 * inner), outerBox(-outer, -outer, 2 * outer, 2 * outer);
        for (int i = 0; i < 32; ++i) {
            // 32 steps of 11.25 degrees make a full turn; each ray is 0.85 degrees wide, the first
            // from -94.75 to -93.9.
            const double start = 11.25 * i - 94.75;
            const double a0 = qDegreesToRadians(start), a1 = qDegreesToRadians(start + 0.85);
            rays.moveTo(std::cos(a0) * inner, std::sin(a0) * inner);
            rays.lineTo(std::cos(a0) * outer, std::sin(a0) * outer);
            // Qt's angles run counter-clockwise with y up: negate the screen angle.
            rays.arcTo(outerBox, -start, -0.85);
            rays.lineTo(std::cos(a1) * inner, std::sin(a1) * inner);
            // The inner arc sweeps back against the outer one, returning to the ray's starting
            // point.
            rays.arcTo(innerBox, -(start + 0.85), 0.85);
            rays.closeSubpath();
        }
        l.setPen(Qt::NoPen);
        l.setBrush(fade(argb(0x13FFD178), k));
        l.drawPath(rays);
        // Painting must be finished before the blur works on the layer's pixels. The blur size is
        // converted from drawing units, so it looks the same at any resolution.
        l.end();
        blurImage(layer, 1.4 * px / side);
        QPainter m(&layer);
        m.scale(px / side, px / side);
        // This mode multiplies the layer by the alpha of what is drawn, so the two fills combine
        // and their black never shows. At the ring's peak a ray keeps 0.8 straight above the
        // centre, but about a third straight below.
        m.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        QRadialGradient ring(QPointF(side / 2, side / 2), R);
        ring.setColorAt(0, argb(0x00000000));
        ring.setColorAt(0.16, argb(0x00000000));
        ring.setColorAt(0.31, argb(0xCC000000));
        ring.setColorAt(0.46, argb(0x57000000));
        ring.setColorAt(0.6, argb(0x00000000));
        m.fillRect(QRectF(0, 0, side, side), ring);
        QLinearGradient down(side / 2, 0, side / 2, side);
        down.setColorAt(0, argb(0xFF000000));
        down.setColorAt(0.42, argb(0xFF000000));
        down.setColorAt(0.76, argb(0x57000000));
        down.setColorAt(1, argb(0x1A000000));
        m.fillRect(QRectF(0, 0, side, side), down);
    }
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(c.x() - side / 2, c.y() - side / 2, side, side), layer);
    p.restore();
}

void GlowPainter::vignetteBands(QPainter &p, double D, QSizeF size) const
{
    if (vignette <= 0) return;
    const QPointF c = *centre;
    QRadialGradient g(c, 0.7071 * D);
    g.setColorAt(0.22, fade(argb(0x00BE8C32), vignette));
    g.setColorAt(0.42, fade(argb(0x17BE8C32), vignette));
    g.setColorAt(0.66, fade(argb(0x38AC7824), vignette));
    g.setColorAt(1, fade(argb(0x578A5C18), vignette));
    const double W = size.width(), H = size.height();
    const double hx = std::max(c.x(), W - c.x()), vy = std::max(c.y(), H - c.y());
    // Just inside the first stop at 0.22, so everything within r0 is fully transparent and need
    // not be painted.
    const double r0 = 0.21 * 0.7071 * D;
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    // Bands work when the transparent circle reaches past both side edges and the outer circle
    // covers every corner, so plain rectangles lose nothing. A 400 by 800 stage centred at (200,
    // 400) has r0 near 321 against 202, and qualifies; 800 by 400 does not.
    if (r0 > hx + 2 && D / 2 > std::sqrt(hx * hx + vy * vy) + 2) {
        // Rows within q of the centre lie wholly inside the transparent circle. In that example q
        // is about 249, so the bands are 0 to 151 and 649 to 800.
        const double q = std::sqrt(r0 * r0 - (hx + 2) * (hx + 2));
        const double topEnd = std::min(c.y() - q, H);
        if (topEnd > 0) p.drawRect(QRectF(0, 0, W, topEnd));
        const double bottomStart = std::max(c.y() + q, 0.0);
        if (bottomStart < H) p.drawRect(QRectF(0, bottomStart, W, H - bottomStart));
        lastVignette = VignetteWay::bands;
    } else {
        p.setRenderHint(QPainter::Antialiasing);
        p.drawEllipse(c, D / 2, D / 2);
        lastVignette = VignetteWay::circle;
    }
    p.restore();
}
