/*
 * Supplies the values behind a glass look: tier names and steps, colour arithmetic, shadows, the
 * clear and frosted presets and the blend between them. A frost amount runs through lerp, which
 * mixes the plain numbers directly and hands the tint to lerpColor and the optional shadow to
 * lerpShadow. Colours are handled with straight, not premultiplied, alpha throughout. The
 * functions return new values and share no mutable state.
 */
#include "liquid_glass_settings.h"

#include <QtMath>
#include <array>
#include <cmath>

namespace {

// The position is the tier's numeric value, and lookups in both directions rely on it, so this
// order must follow the enum.
constexpr std::array<const char *, 5> kTierNames = {"minimal", "low", "medium", "high", "ultra"};

// Does not clamp t, so values outside 0 to 1 extrapolate.
qreal lerpReal(qreal a, qreal b, qreal t) { return a + (b - a) * t; }

// The top byte is alpha. fromRgba keeps it, whereas the QColor constructor taking a QRgb would
// make the colour opaque.
QColor argb(quint32 value) { return QColor::fromRgba(value); }

LiquidGlassShadow shadowOf(quint32 color, qreal dy, qreal blur)
{
    LiquidGlassShadow s;
    s.color = argb(color);
    s.dy = dy;
    s.blurRadius = blur;
    return s;
}

// Undoes the sRGB transfer curve, which is a straight line near black and a power curve above it:
// 0.5 becomes about 0.214.
qreal linearChannel(qreal c)
{
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

// A value outside the table makes at() throw std::out_of_range.
QString tierName(LiquidGlassTier tier)
{
    return QString::fromLatin1(kTierNames.at(static_cast<size_t>(tier)));
}

// The match is exact and case-sensitive, so "Ultra" finds nothing.
std::optional<LiquidGlassTier> tierNamed(const QString &name)
{
    for (size_t i = 0; i < kTierNames.size(); ++i)
        if (name == QLatin1String(kTierNames[i])) return static_cast<LiquidGlassTier>(i);
    return std::nullopt;
}

// Stops at the lowest tier instead of stepping below the enum.
LiquidGlassTier lowerTier(LiquidGlassTier tier)
{
    return tier == LiquidGlassTier::minimal ? tier : static_cast<LiquidGlassTier>(int(tier) - 1);
}

LiquidGlassTier higherTier(LiquidGlassTier tier)
{
    return tier == LiquidGlassTier::ultra ? tier : static_cast<LiquidGlassTier>(int(tier) + 1);
}

qreal LiquidGlassShadow::blurSigma() const
{
    // The conventional radius-to-sigma conversion of shadow paints.
    return blurRadius > 0 ? blurRadius * 0.57735 + 0.5 : 0;
}

// Opacity shrinks along with the geometry, so factor 0 leaves nothing visible. Only the opacity is
// clamped, as a factor above 1 could push it past its range.
LiquidGlassShadow LiquidGlassShadow::scaled(qreal factor) const
{
    LiquidGlassShadow s = *this;
    s.color.setAlphaF(qBound(0.0, color.alphaF() * factor, 1.0));
    s.dx = dx * factor;
    s.dy = dy * factor;
    s.blurRadius = blurRadius * factor;
    s.spreadRadius = spreadRadius * factor;
    return s;
}

size_t qHash(const LiquidGlassShadow &s, size_t seed) noexcept
{
    return qHashMulti(seed, s.color.rgba64().toArgb32(), s.dx, s.dy, s.blurRadius, s.spreadRadius);
}

QColor lerpColor(const QColor &a, const QColor &b, qreal t)
{
    return QColor::fromRgbF(float(lerpReal(a.redF(), b.redF(), t)),
                            float(lerpReal(a.greenF(), b.greenF(), t)),
                            float(lerpReal(a.blueF(), b.blueF(), t)),
                            float(lerpReal(a.alphaF(), b.alphaF(), t)));
}

// Replaces the existing alpha rather than multiplying it.
QColor withOpacity(QColor color, qreal opacity)
{
    color.setAlphaF(float(qBound(0.0, opacity, 1.0)));
    return color;
}

// Source-over compositing. White at 0.5 over black at 0.5 gives alpha 0.75 and channels of about
// 0.67, because the weighted sum is divided by the resulting alpha.
QColor alphaBlend(const QColor &fg, const QColor &bg)
{
    const qreal fa = fg.alphaF();
    if (fa >= 1) return fg;
    const qreal ba = bg.alphaF();
    const qreal outA = fa + ba * (1 - fa);
    // Two fully transparent colours would otherwise divide by zero.
    if (outA <= 0) return QColor::fromRgbF(0, 0, 0, 0);
    auto channel = [&](qreal f, qreal b) { return (f * fa + b * ba * (1 - fa)) / outA; };
    return QColor::fromRgbF(float(channel(fg.redF(), bg.redF())),
                            float(channel(fg.greenF(), bg.greenF())),
                            float(channel(fg.blueF(), bg.blueF())), float(outA));
}

// Ranges from 0 for black to 1 for white, as the weights add up to 1. Alpha is ignored, so a
// translucent colour has to be blended onto its background first.
qreal relativeLuminance(const QColor &c)
{
    return 0.2126 * linearChannel(c.redF()) + 0.7152 * linearChannel(c.greenF())
        + 0.0722 * linearChannel(c.blueF());
}

// A missing shadow counts as the other one scaled to nothing, so it grows or fades instead of
// popping in. With only b present, t 0.25 gives b at a quarter of its opacity, offset and blur.
std::optional<LiquidGlassShadow> lerpShadow(const std::optional<LiquidGlassShadow> &a,
                                            const std::optional<LiquidGlassShadow> &b, qreal t)
{
    if (!a && !b) return std::nullopt;
    if (!a) return b->scaled(t);
    if (!b) return a->scaled(1 - t);
    LiquidGlassShadow s;
    s.color = lerpColor(a->color, b->color, t);
    s.dx = lerpReal(a->dx, b->dx, t);
    s.dy = lerpReal(a->dy, b->dy, t);
    // An extrapolating t could make the blur negative.
    s.blurRadius = std::max(0.0, lerpReal(a->blurRadius, b->blurRadius, t));
    s.spreadRadius = lerpReal(a->spreadRadius, b->spreadRadius, t);
    return s;
}

// An empty optional keeps the current value, while a zero counts as a change. Thickness, light and
// shadow cannot be changed this way.
LiquidGlassSettings LiquidGlassSettings::copyWith(const Changes &c) const
{
    LiquidGlassSettings s = *this;
    if (c.blur) s.blur = *c.blur;
    if (c.chromaticAberration) s.chromaticAberration = *c.chromaticAberration;
    if (c.glaze) s.glaze = *c.glaze;
    if (c.magnification) s.magnification = *c.magnification;
    if (c.refraction) s.refraction = *c.refraction;
    if (c.saturation) s.saturation = *c.saturation;
    if (c.tint) s.tint = *c.tint;
    return s;
}

LiquidGlassSettings LiquidGlassSettings::clearLook(GlassBrightness brightness)
{
    LiquidGlassSettings s;
    s.blur = 0;
    s.magnification = 1.18;
    s.thickness = 20;
    s.refraction = 18;
    s.chromaticAberration = 0.7;
    s.lightAngle = upperLeftLight;
    s.lightIntensity = 1.0;
    s.saturation = 1.15;
    // Transparent, yet with white channels: lerpColor mixes those too, so blending towards the
    // light frosted tint stays white at every step.
    s.tint = argb(0x00FFFFFF);
    s.glaze = 0;
    s.shadow = brightness == GlassBrightness::dark ? shadowOf(0x40000000, 8, 24)
                                                   : shadowOf(0x14000000, 6, 20);
    return s;
}

// Brightness selects the tint, glaze and shadow; the optical values are the same for both.
LiquidGlassSettings LiquidGlassSettings::frostedLook(GlassBrightness brightness)
{
    const bool dark = brightness == GlassBrightness::dark;
    LiquidGlassSettings s;
    s.blur = 22;
    s.magnification = 1.0;
    s.thickness = 12;
    s.refraction = 4;
    s.chromaticAberration = 0.1;
    s.lightAngle = upperLeftLight;
    s.lightIntensity = 0.6;
    s.saturation = 1.1;
    s.tint = dark ? argb(0xBF1C1C1E) : argb(0xC2FFFFFF);
    s.glaze = dark ? 0.03 : 0.12;
    s.shadow = dark ? shadowOf(0x52000000, 10, 28) : shadowOf(0x1F000000, 8, 24);
    return s;
}

// Amounts outside 0 to 1 give the nearer preset. At 0.5 blur is 11, refraction 11 and
// magnification 1.09.
LiquidGlassSettings LiquidGlassSettings::frost(qreal amount, GlassBrightness brightness)
{
    return lerp(clearLook(brightness), frostedLook(brightness), qBound(0.0, amount, 1.0));
}

LiquidGlassSettings LiquidGlassSettings::lerp(const LiquidGlassSettings &a,
                                              const LiquidGlassSettings &b, qreal t)
{
    // The ends return the inputs exactly, free of rounding from the interpolation.
    if (t <= 0) return a;
    if (t >= 1) return b;
    LiquidGlassSettings s;
    s.blur = lerpReal(a.blur, b.blur, t);
    s.magnification = lerpReal(a.magnification, b.magnification, t);
    s.thickness = lerpReal(a.thickness, b.thickness, t);
    s.refraction = lerpReal(a.refraction, b.refraction, t);
    s.chromaticAberration = lerpReal(a.chromaticAberration, b.chromaticAberration, t);
    // The angle is mixed as a plain number and does not take the shorter way round a full turn.
    s.lightAngle = lerpReal(a.lightAngle, b.lightAngle, t);
    s.lightIntensity = lerpReal(a.lightIntensity, b.lightIntensity, t);
    s.saturation = lerpReal(a.saturation, b.saturation, t);
    s.tint = lerpColor(a.tint, b.tint, t);
    s.glaze = lerpReal(a.glaze, b.glaze, t);
    s.shadow = lerpShadow(a.shadow, b.shadow, t);
    return s;
}

size_t qHash(const LiquidGlassSettings &s, size_t seed) noexcept
{
    seed = qHashMulti(seed, s.blur, s.magnification, s.thickness, s.refraction,
                      s.chromaticAberration, s.lightAngle, s.lightIntensity, s.saturation);
    // Whether a shadow exists is hashed as well, and its own fields are then chained on through
    // the seed.
    seed = qHashMulti(seed, s.tint.rgba64().toArgb32(), s.glaze, s.shadow.has_value());
    return s.shadow ? qHash(*s.shadow, seed) : seed;
}

#include "moc_liquid_glass_settings.cpp"
