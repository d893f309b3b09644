/*
 * Paints the seal for one instant by stacking its layers back to front, each with its own opacity
 * and movement from a SealFrame. The setters store a value and go through repaint(), which gives
 * the item contents only once lit() finds something to show. paint() centres the seal square and
 * hands over to paintSeal(), which works out the frame again from the timeline and the elapsed
 * time. Layer images come from the clock when it holds them and from splash_art otherwise.
 */
#include "splash/seal_stack.h"

#include "splash/glow_painter.h"
#include "splash/splash_art.h"
#include "splash/splash_clock.h"

#include <QLinearGradient>
#include <QPainter>
#include <QQuickWindow>
#include <QRadialGradient>
#include <cmath>

using splash_colour::argb;
using splash_colour::fade;

namespace {
// About 1.39. It loosens the size test for the sun, which counts as near its own size once it is
// shown at about 72 % of its pixels (1 / 1.39).
const double kMipBiasScale = std::pow(2.0, 0.475);

void radial(QPainter &p, QPointF c, double s, const QList<QPair<double, quint32>> &stops, double factor, double o)
{
    // Lets callers pass an opacity of zero without a test of their own.
    if (o <= 0) return;
    const double G = 0.7071 * s * factor;
    const double D = 2 * G * (stops.last().first + 0.01);
    QRadialGradient g(c, G);
    for (const auto &[at, colour] : stops) g.setColorAt(at, fade(argb(colour), o));
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, D / 2, D / 2);
    p.restore();
}

// Maps a rectangle on the drawing grid to an area of w × h. An edge a quarter of the way across
// the grid lands at 62 when w is 248.
QRectF onGrid(const QRectF &r, double w, double h)
{
    return QRectF(r.left() * w / splash_art::kGrid, r.top() * h / splash_art::kGrid, r.width() * w / splash_art::kGrid,
                  r.height() * h / splash_art::kGrid);
}
} // namespace

SealPainter::SealPainter(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    // Set before the first repaint(), so that the item starts without contents.
    setFlag(ItemHasContents, false);
    repaint();
}

bool SealPainter::lit() const
{
    // Must name each layer that paintSeal() draws, under the same conditions; a layer left out
    // would stay unseen whenever it is the first to appear.
    const SealTimeline &tl = timeline();
    const SealFrame f = SealFrame::at(tl, SealFrame::birdFor(tl), m_elapsed);
    return (tl.dayglow && f.dayglow > 0) || f.halo > 0 || f.baseOpacity > 0 || f.sunOpacity > 0 || f.birdOpacity > 0
           || f.textOpacity > 0 || f.shineOpacity > 0 || f.sunglow > 0;
}

void SealPainter::repaint()
{
    splash_paint::repaintOnceLit(*this, [this] { return lit(); });
}

void SealPainter::setClock(SplashClock *clock)
{
    if (m_clock == clock) return;
    // Without this the old clock would go on triggering repaints of this item.
    if (m_clock) disconnect(m_clock, nullptr, this, nullptr);
    m_clock = clock;
    // New images can replace the ones image() fell back on, so their arrival calls for another
    // paint.
    if (m_clock) connect(m_clock, &SplashClock::imagesChanged, this, [this] { repaint(); });
    emit clockChanged();
    repaint();
}

void SealPainter::setElapsedMs(double ms)
{
    if (m_elapsed == ms) return;
    m_elapsed = ms;
    emit elapsedMsChanged();
    repaint();
}

void SealPainter::setIntro(bool intro)
{
    if (m_intro == intro) return;
    m_intro = intro;
    // The same elapsed time now falls on another timeline, so the picture changes although the
    // clock has not moved.
    emit introChanged();
    repaint();
}

void SealPainter::setSide(double side)
{
    if (m_side == side) return;
    m_side = side;
    emit sideChanged();
    repaint();
}

const SealTimeline &SealPainter::timeline() const
{
    return m_intro ? SealTimeline::intro() : SealTimeline::returning();
}

QImage SealPainter::image(const QString &name) const
{
    if (m_clock) {
        const auto it = m_clock->images().constFind(name);
        // The copy shares its pixels and its cache key with the held image, and by that key
        // filteredSun() recognises the same sun from frame to frame.
        if (it != m_clock->images().constEnd()) return *it;
    }
    // Not held yet: the image as the asset gives it.
    return splash_art::cached(name, splash_art::kImagePx);
}

QImage SealPainter::filteredSun(const QImage &sun, double bright, double sat) const
{
    // Remembers one result, so the pixel loop runs only when the source or a factor has changed.
    // The factors start at -1 and the members change inside a const method, so one painter must
    // not paint on two threads at once.
    if (sun.cacheKey() == m_sunSource.cacheKey() && bright == m_sunBright && sat == m_sunSat) return m_sunFiltered;
    const auto m = splash_colour::brightSat(bright, sat);
    QImage out = sun.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The matrix has no offsets and keeps alpha, so it applies to
    // premultiplied channels as it does to straight ones.
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb v = line[x];
            const int a = qAlpha(v);
            if (!a) continue;
            const double r = qRed(v), g = qGreen(v), b = qBlue(v);
            auto ch = [&](int row) {
                // Each row of the matrix has five entries, of which the first three weigh red,
                // green and blue. The result is held between 0 and alpha, because a premultiplied
                // channel above its alpha is invalid: 130 at alpha 100 becomes 100.
                return qBound(0, int(m[size_t(row * 5)] * r + m[size_t(row * 5 + 1)] * g + m[size_t(row * 5 + 2)] * b + 0.5), a);
            };
            line[x] = qRgba(ch(0), ch(1), ch(2), a);
        }
    }
    m_sunSource = sun;
    m_sunBright = bright;
    m_sunSat = sat;
    m_sunFiltered = out;
    return out;
}

void SealPainter::paint(QPainter *painter)
{
    const double ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    painter->save();
    // An item 600 wide with a side of 248 starts the square at 176, leaving that much room for the
    // glows on either side.
    painter->translate((width() - m_side) / 2, (height() - m_side) / 2);
    paintSeal(*painter, m_side, ratio);
    painter->restore();
}

void SealPainter::paintSeal(QPainter &p, double s, double ratio) const
{
    if (s <= 0) return;
    const SealTimeline &tl = timeline();
    const SealFrame f = SealFrame::at(tl, SealFrame::birdFor(tl), m_elapsed);
    const QPointF centre(s / 2, s / 2);
    const QRectF square(0, 0, s, s);
    // These hints stay set on the caller's painter; paint() undoes them with its own save and
    // restore.
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);

    // 1, 2: day glow (only with a dayglow window) and halo.
    if (tl.dayglow) radial(p, centre, s, {{0, 0x57FFC14E}, {0.36, 0x26FFAC2C}, {0.68, 0x00FFA828}}, 2.15, f.dayglow);
    radial(p, centre, s, {{0, 0x4DFFCE6E}, {0.32, 0x24FFB23C}, {0.66, 0x00FFA828}}, 1.5, f.halo);

    // 3: base.
    if (f.baseOpacity > 0) {
        p.save();
        // Moving to the centre, scaling and moving back keeps the centre fixed: at scale 0.9 and s
        // = 200 the left edge goes from 0 to 10.
        p.translate(centre);
        p.scale(f.baseScale, f.baseScale);
        p.translate(-centre);
        p.setOpacity(f.baseOpacity);
        p.drawImage(square, image(splash_art::kSealBase));
        p.restore();
    }

    // 4: sun, brightened and saturated through its colour matrix.
    if (f.sunOpacity > 0) {
        const QImage sun = filteredSun(image(splash_art::kSealSun), f.sunBright, f.sunSat);
        p.save();
        // Set before the scale, so the shift is not scaled: 0.1 at s = 200 is 20 at every
        // sunScale.
        p.translate(0, f.sunTy * s);
        p.translate(centre);
        p.scale(f.sunScale, f.sunScale);
        p.translate(-centre);
        p.setOpacity(f.sunOpacity);
        // For a sun image 600 pixels wide and s = 248 at scale 1, ratio 2 gives 689 and takes this
        // branch, while ratio 1 gives 345 and draws the whole image smoothed.
        if (s * f.sunScale * ratio * kMipBiasScale >= sun.width()) {
            // Shown near its own size: copy only the sun's region, unfiltered.
            p.setRenderHint(QPainter::SmoothPixmapTransform, false);
            p.drawImage(onGrid(splash_art::kSunRect, s, s), sun, onGrid(splash_art::kSunRect, sun.width(), sun.height()));
        } else {
            p.drawImage(square, sun);
        }
        p.restore();
    }

    // 5: the bird of two pages.
    if (f.birdOpacity > 0) {
        const QImage pages = image(splash_art::kBirdPages);
        const QPointF pivot(splash_art::kPivotX * s, splash_art::kPivotY * s);
        p.save();
        p.translate(f.birdTx * s, f.birdTy * s);
        p.translate(centre);
        p.rotate(f.birdRotDeg);
        p.scale(f.birdScale, f.birdScale);
        p.translate(-centre);
        // Set after the transforms, so the clip moves, turns and scales with the bird.
        p.setClipRect(square, Qt::IntersectClip);
        p.setOpacity(f.birdOpacity);
        for (int side : {-1, 1}) {
            p.save();
            p.translate(pivot);
            // The halves turn in opposite directions about the pivot, so a positive flapDeg lifts
            // both outer wing tips.
            p.rotate(side < 0 ? f.flapDeg : -f.flapDeg);
            p.scale(f.flapSx, f.flapSy);
            p.translate(-pivot);
            const double cut = splash_art::kPivotX * s;
            // Both passes draw the same image, and the clip keeps one side of it. The cut runs
            // through the pivot, where drawBird() puts the spine, and swings with its page.
            p.setClipRect(side < 0 ? QRectF(0, 0, cut, s) : QRectF(cut, 0, s - cut, s), Qt::IntersectClip);
            p.drawImage(square, pages);
            p.restore();
        }
        p.restore();
    }

    // 6: the lettering flies in from below and to the left.
    if (f.textOpacity > 0) {
        const QImage text = image(splash_art::kSealText);
        p.save();
        p.translate(f.textTx * s, f.textTy * s);
        p.translate(centre);
        p.scale(f.textScale, f.textScale);
        p.translate(-centre);
        p.setOpacity(f.textOpacity);
        // Copies only the lettering's rectangle; drawText() fits the letters inside it with a
        // margin.
        p.drawImage(onGrid(splash_art::kTextRect, s, s), text, onGrid(splash_art::kTextRect, text.width(), text.height()));
        p.restore();
    }

    // 7: the shine, lit only where the mask covers the seal and cut to its band.
    if (f.shineOpacity > 0) {
        const double pos = f.shinePos;
        // Covers the visible part of the slanted gradient below, which runs from about 0.939 to
        // 1.509 of s at position 0, with 0.03 to spare on each side. At s = 200 and position 0.5
        // it spans 41.8 to 167.9. A change to the gradient's ends or stops needs new numbers here.
        const QRectF band =
            QRectF(QPointF(0.9088 * s - 1.4 * s * pos, 0), QPointF(1.5393 * s - 1.4 * s * pos, s)).intersected(square);
        if (!band.isEmpty()) {
            const int px = std::max(1, int(std::ceil(s * ratio)));
            // The mask is tinted in an image of its own, because SourceIn on `p` would replace the
            // layers already painted there.
            QImage lit(px, px, QImage::Format_ARGB32_Premultiplied);
            lit.fill(Qt::transparent);
            {
                QPainter l(&lit);
                l.setRenderHint(QPainter::SmoothPixmapTransform);
                l.drawImage(QRectF(0, 0, px, px), image(splash_art::kShineMask));
                l.setCompositionMode(QPainter::CompositionMode_SourceIn);
                const double w = px, h = px;
                // The same 1.4 as in the band, so gradient and clip travel left together as the
                // position grows.
                const double left = -1.4 * w * pos, right = 2.4 * w - 1.4 * w * pos;
                QLinearGradient g(QPointF(left, h * 0.45), QPointF(right, h * 0.55));
                g.setColorAt(0.4, argb(0x00FFFFFF));
                g.setColorAt(0.49, argb(0xE6FFFAE8));
                g.setColorAt(0.53, argb(0x8CFFECBE));
                g.setColorAt(0.62, argb(0x00FFFFFF));
                l.fillRect(QRectF(0, 0, w, h), g);
            }
            p.save();
            p.setClipRect(band, Qt::IntersectClip);
            p.setOpacity(f.shineOpacity);
            p.drawImage(square, lit);
            p.restore();
        }
    }

    // 8: sun glow.
    radial(p, QPointF(0.499 * s, 0.451 * s), s, {{0, 0x8CFFEEC4}, {0.28, 0x47FFC456}, {0.62, 0x00FFAA28}}, 0.64,
           f.sunglow);
}

#include "moc_seal_stack.cpp"
