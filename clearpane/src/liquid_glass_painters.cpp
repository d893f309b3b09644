/*
 * Paints the parts of a glass body with QPainter: the outer shadow, the fallback fill with sheen
 * and rim, the inner shadow and the glow. Setters ignore an equal value; otherwise they store it,
 * emit their signal and call update(), and paint() works from the stored values. Both shadows draw
 * a hard shape into an image in device pixels, blur it through blurredOnce() under a key of its
 * inputs and draw it clipped against the body. The shadow painter expects its item to exceed the
 * body by extent() on each side, while the others fill their item.
 */
#include "liquid_glass_painters.h"

#include "blurred_pictures.h"
#include "box_blur.h"
#include "liquid_glass_surface.h"

#include <QPainter>
#include <QQuickWindow>
#include <QRadialGradient>
#include <QtMath>
#include <cmath>

QPainterPath glassShape(const QRectF &rect, qreal cornerRadius)
{
    QPainterPath path;
    // The radius is held to half the shorter side: on a 100 by 40 rectangle, 30 becomes 20 and the
    // ends are half circles.
    const qreal r = std::clamp(cornerRadius, 0.0, std::min(rect.width(), rect.height()) / 2);
    path.addRoundedRect(rect, r, r);
    return path;
}

QPainterPath glassShape(QSizeF size, std::optional<qreal> radius)
{
    return glassShape(QRectF(QPointF(0, 0), size),
                      glassCornerRadius(size.width(), size.height(), radius));
}

// An undefined or null value, or one that does not convert to a number, gives no radius, which is
// left to glassCornerRadius() to resolve.
std::optional<qreal> optionalReal(const QVariant &value)
{
    if (!value.isValid() || value.isNull()) return std::nullopt;
    bool ok = false;
    const qreal v = value.toReal(&ok);
    return ok ? std::optional<qreal>(v) : std::nullopt;
}

namespace {

qreal devicePixelRatioOf(const QQuickItem *item)
{
    // An item outside a window has no scale to ask for and uses 1.
    return item->window() ? item->window()->effectiveDevicePixelRatio() : 1.0;
}

} // namespace

// Works out the colours and gradient line of the fallback without painting anything, so paint()
// only has to carry them out.
FallbackPaintPlan FallbackPaintPlan::make(const LiquidGlassSettings &s, QSizeF size, bool solid)
{
    FallbackPaintPlan plan;
    // A fully transparent tint counts as light whatever its colour channels hold.
    plan.lightTint = relativeLuminance(s.tint) > 0.5 || s.tint.alphaF() == 0;
    plan.darkSolid = solid && !plan.lightTint;
    // A solid body keeps the tint's own opacity; otherwise it loses a tenth, so 0.5 becomes 0.45.
    plan.fill = solid ? s.tint : withOpacity(s.tint, s.tint.alphaF() * 0.9);

    const QPointF d(std::cos(s.lightAngle), std::sin(s.lightAngle));
    const QPointF c(size.width() / 2, size.height() / 2);
    // Half the longer side, so the line may reach beyond the body. A 200 by 50 body with angle 0
    // gets a line from (200, 25) to (0, 25), starting on the side the light comes from.
    const qreal L = std::max(size.width(), size.height()) / 2;
    plan.sheenFrom = c + d * L;
    plan.sheenTo = c - d * L;
    plan.sheenColor = withOpacity(Qt::white, (plan.darkSolid ? 0.05 : 0.22) * s.lightIntensity);

    plan.rimColor = plan.lightTint ? QColor(Qt::white) : QColor(0xE5, 0xE5, 0xEA);
    // At intensity 1 the rim stops are 0.85, 0.25 and 0.6, and on a dark solid body 0.255, 0.075
    // and 0.18. The middle is weakest, so the rim shines towards the light and again opposite it.
    const qreal k = s.lightIntensity * (plan.darkSolid ? 0.3 : 1.0);
    plan.rimStops[0] = 0.85 * k;
    plan.rimStops[1] = 0.25 * k;
    plan.rimStops[2] = 0.6 * k;
    return plan;
}

// ---------------------------------------------------------------------------

LiquidGlassShadowPainter::LiquidGlassShadowPainter(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void LiquidGlassShadowPainter::setShadow(const LiquidGlassShadow &shadow)
{
    if (m_shadow == shadow) return;
    m_shadow = shadow;
    emit shadowChanged();
    update();
}

QVariant LiquidGlassShadowPainter::radius() const { return m_radius ? QVariant(*m_radius) : QVariant(); }

void LiquidGlassShadowPainter::setRadius(const QVariant &radius)
{
    const auto value = optionalReal(radius);
    // Two unset radii compare equal, so an unusable value does not cause a repaint when no radius
    // was set.
    if (m_radius == value) return;
    m_radius = value;
    emit radiusChanged();
    update();
}

// Room needed on each side of the body. Three sigmas take in nearly all of the blur, and a
// negative spread does not shrink the room. With sigma 4, offset (0, 6) and spread 2 it is 12 + 6
// + 2 + 1 = 21.
qreal LiquidGlassShadowPainter::extentFor(const LiquidGlassShadow &s)
{
    return std::ceil(3 * s.blurSigma() + std::max(std::abs(s.dx), std::abs(s.dy))
                     + std::max(0.0, s.spreadRadius)) + 1;
}

qreal LiquidGlassShadowPainter::extent() const { return extentFor(m_shadow); }

void LiquidGlassShadowPainter::paint(QPainter *painter)
{
    const qreal e = extent();
    // The body is what remains of the item inside that margin; an item too small for it paints
    // nothing.
    const QRectF body(e, e, width() - 2 * e, height() - 2 * e);
    if (body.width() <= 0 || body.height() <= 0 || m_shadow.color.alpha() == 0) return;
    const qreal r = glassCornerRadius(body.width(), body.height(), m_radius);
    const QPainterPath shape = glassShape(body, r);
    const QRectF casterRect = body.translated(m_shadow.dx, m_shadow.dy)
                                  .adjusted(-m_shadow.spreadRadius, -m_shadow.spreadRadius,
                                            m_shadow.spreadRadius, m_shadow.spreadRadius);
    // The radius grows with the spread, which keeps the caster's corners concentric with the
    // enlarged body.
    const QPainterPath caster = glassShape(casterRect, r + m_shadow.spreadRadius);

    const qreal dpr = devicePixelRatioOf(this);
    BlurKey key;
    // The key lists every value the drawing below depends on, so a new input to the drawing
    // belongs here too. The leading 0 tells these keys from those of the inner shadow, which start
    // with 1.
    key << 0.0 << width() << height() << dpr << casterRect << (r + m_shadow.spreadRadius) << m_shadow.color
        << m_shadow.blurSigma();
    const QImage image = blurredOnce(key, [&] {
        // Sized in device pixels and rounded up: 101 units at a ratio of 1.25 give 127 pixels.
        QImage drawn(QSize(int(std::ceil(width() * dpr)), int(std::ceil(height() * dpr))),
                     QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        {
            // The inner scope ends this painter before the blur works on the same image.
            QPainter p(&drawn);
            p.setRenderHint(QPainter::Antialiasing);
            p.scale(dpr, dpr);
            p.fillPath(caster, m_shadow.color);
        }
        // blurImage() takes sigma in image pixels, hence the factor.
        blurImage(drawn, m_shadow.blurSigma() * dpr);
        return drawn;
    });

    QPainterPath outside;
    // With the odd-even rule the body becomes a hole in the item's rectangle. The clip keeps the
    // shadow from showing through translucent glass.
    outside.setFillRule(Qt::OddEvenFill);
    outside.addRect(QRectF(0, 0, width(), height()));
    outside.addPath(shape);
    painter->save();
    painter->setClipPath(outside);
    painter->drawImage(QRectF(0, 0, width(), height()), image);
    painter->restore();
}

// ---------------------------------------------------------------------------

LiquidGlassFallbackPainter::LiquidGlassFallbackPainter(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void LiquidGlassFallbackPainter::setSettings(const LiquidGlassSettings &settings)
{
    if (m_settings == settings) return;
    m_settings = settings;
    emit settingsChanged();
    update();
}

QVariant LiquidGlassFallbackPainter::radius() const { return m_radius ? QVariant(*m_radius) : QVariant(); }

void LiquidGlassFallbackPainter::setRadius(const QVariant &radius)
{
    const auto value = optionalReal(radius);
    if (m_radius == value) return;
    m_radius = value;
    emit radiusChanged();
    update();
}

void LiquidGlassFallbackPainter::setSolid(bool solid)
{
    if (m_solid == solid) return;
    m_solid = solid;
    emit solidChanged();
    update();
}

// The order matters: the sheen lies over the fill, and the rim is stroked last so that neither
// covers it.
void LiquidGlassFallbackPainter::paint(QPainter *painter)
{
    const QSizeF size(width(), height());
    if (size.isEmpty()) return;
    const FallbackPaintPlan plan = FallbackPaintPlan::make(m_settings, size, m_solid);
    const qreal r = glassCornerRadius(size.width(), size.height(), m_radius);
    const QPainterPath shape = glassShape(QRectF(QPointF(0, 0), size), r);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(shape, plan.fill);

    QLinearGradient sheen(plan.sheenFrom, plan.sheenTo);
    sheen.setColorAt(0, plan.sheenColor);
    sheen.setColorAt(1, QColor::fromRgba(0x00FFFFFF));
    painter->fillPath(shape, sheen);

    QLinearGradient rim(plan.sheenFrom, plan.sheenTo);
    rim.setColorAt(0, withOpacity(plan.rimColor, plan.rimStops[0]));
    rim.setColorAt(0.55, withOpacity(plan.rimColor, plan.rimStops[1]));
    rim.setColorAt(1, withOpacity(plan.rimColor, plan.rimStops[2]));
    QPen pen(QBrush(rim), 1.0);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // The pen is 1 wide and centred on its path, so a path inset by half a unit keeps the whole
    // stroke inside the item. The radius shrinks by the same half, from 20 to 19.5 for example; a
    // result below 0 is clamped by glassShape().
    painter->drawPath(glassShape(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), r - 0.5));
}

// ---------------------------------------------------------------------------

LiquidGlassInnerShadowPainter::LiquidGlassInnerShadowPainter(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

QVariant LiquidGlassInnerShadowPainter::radius() const
{
    return m_radius ? QVariant(*m_radius) : QVariant();
}

void LiquidGlassInnerShadowPainter::setRadius(const QVariant &radius)
{
    const auto value = optionalReal(radius);
    if (m_radius == value) return;
    m_radius = value;
    emit changed();
    update();
}

void LiquidGlassInnerShadowPainter::setDepth(qreal depth)
{
    if (m_depth == depth) return;
    m_depth = depth;
    emit changed();
    update();
}

void LiquidGlassInnerShadowPainter::setLightAngle(qreal angle)
{
    if (m_lightAngle == angle) return;
    m_lightAngle = angle;
    emit changed();
    update();
}

void LiquidGlassInnerShadowPainter::setColor(const QColor &color)
{
    if (m_color == color) return;
    m_color = color;
    emit changed();
    update();
}

// Paints the shadow of a ring that surrounds the body. The ring's hole is the body's shape moved
// away from the light, so the ring reaches into the body on the lit side and its blur darkens that
// edge.
void LiquidGlassInnerShadowPainter::paintInnerShadow(QPainter *painter, const QPainterPath &shape,
                                                     qreal cornerRadius, const QRectF &rect,
                                                     const QColor &color, qreal lightAngle,
                                                     qreal dpr)
{
    // The numbers of depth 6, the one depth in use.
    constexpr qreal inflate = 12;
    // With angle 0 the hole moves 2.7 to the left, and a band up to 2.7 wide is covered along the
    // right edge.
    constexpr qreal shift = 2.7;
    // Three sigmas are 10.8, less than the 12 by which the ring extends, so the fade of its outer
    // edge hardly reaches the body.
    constexpr qreal sigma = 3.6;
    const QPointF away(-std::cos(lightAngle) * shift, -std::sin(lightAngle) * shift);

    QPainterPath ring;
    ring.setFillRule(Qt::OddEvenFill);
    ring.addPath(glassShape(rect.adjusted(-inflate, -inflate, inflate, inflate), cornerRadius + inflate));
    ring.addPath(shape.translated(away));

    // Drawn into an image with room for the blur, then clipped to the body.
    const qreal margin = inflate;
    const QRectF canvas = rect.adjusted(-margin, -margin, margin, margin);
    BlurKey key;
    // The shape is part of the key besides rect and radius, because the caller passes it
    // separately and the hole is cut from it.
    key << 1.0 << rect << cornerRadius << color << lightAngle << dpr << shape;
    const QImage image = blurredOnce(key, [&] {
        QImage drawn(QSize(int(std::ceil(canvas.width() * dpr)), int(std::ceil(canvas.height() * dpr))),
                     QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        {
            QPainter p(&drawn);
            p.setRenderHint(QPainter::Antialiasing);
            p.scale(dpr, dpr);
            // The canvas starts 12 above and to the left of rect, so its corner is moved to the
            // image's origin.
            p.translate(-canvas.topLeft());
            p.fillPath(ring, color);
        }
        blurImage(drawn, sigma * dpr);
        return drawn;
    });

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setClipPath(shape);
    painter->drawImage(canvas, image);
    painter->restore();
}

void LiquidGlassInnerShadowPainter::paint(QPainter *painter)
{
    const QRectF rect(0, 0, width(), height());
    if (rect.isEmpty()) return;
    const qreal r = glassCornerRadius(rect.width(), rect.height(), m_radius);
    paintInnerShadow(painter, glassShape(rect, r), r, rect, m_color, m_lightAngle,
                     devicePixelRatioOf(this));
}

// ---------------------------------------------------------------------------

LiquidGlassGlowPainter::LiquidGlassGlowPainter(QQuickItem *parent) : QQuickPaintedItem(parent) {}

void LiquidGlassGlowPainter::setColor(const QColor &color)
{
    if (m_color == color) return;
    m_color = color;
    emit changed();
    update();
}

void LiquidGlassGlowPainter::setIntensity(qreal intensity)
{
    if (m_intensity == intensity) return;
    m_intensity = intensity;
    emit changed();
    update();
}

void LiquidGlassGlowPainter::setGlowRadius(qreal radius)
{
    if (m_glowRadius == radius) return;
    m_glowRadius = radius;
    emit changed();
    update();
}

void LiquidGlassGlowPainter::paint(QPainter *painter)
{
    if (m_intensity <= 0 || width() <= 0 || height() <= 0) return;
    const QPointF c(width() / 2, height() / 2);
    // The glow radius is a fraction of the shorter side: 0.5 on a 200 by 100 item reaches 50 from
    // the centre.
    QRadialGradient glow(c, m_glowRadius * std::min(width(), height()));
    glow.setColorAt(0, withOpacity(m_color, m_intensity));
    glow.setColorAt(0.45, withOpacity(m_color, m_intensity * 0.8));
    glow.setColorAt(0.8, withOpacity(m_color, m_intensity * 0.3));
    // A gradient continues its last colour beyond the radius, so this stop must be fully
    // transparent or the fill would tint the rest of the rectangle.
    glow.setColorAt(1, withOpacity(m_color, 0));
    painter->fillRect(QRectF(0, 0, width(), height()), glow);
}

#include "moc_liquid_glass_painters.cpp"
