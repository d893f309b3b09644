/*
 * Limits a requested glass look to what a quality level permits, picks the highest tier from the
 * processor count and derives a drop shadow from an elevation. The settings passed to apply are
 * left untouched and a clamped copy comes back. The tier cap reads its count on each call, first
 * from a replaceable function held in a function-local static and otherwise from the platform.
 * Elevation shadows depend on nothing but their two arguments.
 */
#include "liquid_glass_quality.h"

#include <cmath>
#include <thread>

LiquidGlassQuality LiquidGlassQuality::unrestricted() { return LiquidGlassQuality{}; }

// The two solid colours keep their defaults here, and copyWith can replace them afterwards.
LiquidGlassQuality LiquidGlassQuality::minimal()
{
    LiquidGlassQuality q;
    q.tier = LiquidGlassTier::minimal;
    q.allowBackdrop = false;
    q.allowShader = false;
    q.maxBlur = 0;
    q.maxRefraction = 0;
    q.maxChromaticAberration = 0;
    q.magnificationScale = 0;
    q.haloBlurScale = 0;
    q.minTintOpacity = 0.3;
    q.solid = true;
    return q;
}

LiquidGlassQuality LiquidGlassQuality::copyWith(std::optional<QColor> light,
                                                std::optional<QColor> dark) const
{
    LiquidGlassQuality q = *this;
    if (light) q.solidLight = *light;
    if (dark) q.solidDark = *dark;
    return q;
}

namespace {
// The smaller of the two; a NaN on either side keeps the value.
qreal capped(qreal value, qreal cap)
{
    if (std::isnan(value) || std::isnan(cap)) return value;
    return std::min(value, cap);
}
} // namespace

// Thickness, light, saturation, glaze and shadow pass through unchanged. The backdrop and shader
// permissions and the halo scale are not consulted here.
LiquidGlassSettings LiquidGlassQuality::apply(const LiquidGlassSettings &settings,
                                              std::optional<QColor> over) const
{
    QColor tint = settings.tint;
    // The floor comes before the blend, so it decides how much tint shows on a solid surface:
    // clear white raised to 0.3 over black becomes an opaque 0.3 grey.
    if (tint.alphaF() < minTintOpacity) tint.setAlphaF(float(minTintOpacity));
    if (solid) {
        if (over) tint = alphaBlend(tint, *over);
        tint.setAlphaF(1.0f);
    }
    LiquidGlassSettings::Changes changes;
    changes.tint = tint;
    changes.blur = capped(settings.blur, maxBlur);
    changes.refraction = capped(settings.refraction, maxRefraction);
    changes.chromaticAberration = capped(settings.chromaticAberration, maxChromaticAberration);
    // Scales the distance from 1, the neutral magnification: 1.18 at scale 0.5 gives 1.09, and
    // scale 0 gives 1.
    changes.magnification = magnificationScale == 1.0
        ? settings.magnification
        : 1 + (settings.magnification - 1) * magnificationScale;
    return settings.copyWith(changes);
}

QString LiquidGlassQuality::toString() const
{
    return QStringLiteral("LiquidGlassQuality(%1)").arg(tierName(tier));
}

// Colours are hashed at 8 bits per channel, so nearly equal ones may collide but equal ones still
// match.
size_t qHash(const LiquidGlassQuality &q, size_t seed) noexcept
{
    seed = qHashMulti(seed, int(q.tier), q.allowBackdrop, q.allowShader, q.maxBlur,
                      q.maxRefraction, q.maxChromaticAberration);
    return qHashMulti(seed, q.magnificationScale, q.haloBlurScale, q.minTintOpacity, q.solid,
                      q.solidLight.rgba64().toArgb32(), q.solidDark.rgba64().toArgb32());
}

namespace {
LiquidGlassDeviceHints::ProcessorCount &processorCountOverride()
{
    static LiquidGlassDeviceHints::ProcessorCount count;
    return count;
}

std::optional<int> platformProcessorCount()
{
    // Zero means the platform could not tell.
    const unsigned n = std::thread::hardware_concurrency();
    if (n == 0) return std::nullopt;
    return int(n);
}
} // namespace

// An unknown count is not held back: none and 5 give ultra, 4 gives medium.
LiquidGlassTier LiquidGlassDeviceHints::capFor(std::optional<int> processors)
{
    if (!processors || *processors > 4) return LiquidGlassTier::ultra;
    return LiquidGlassTier::medium;
}

LiquidGlassTier LiquidGlassDeviceHints::cap() const
{
    const auto &count = processorCountOverride();
    return capFor(count ? count() : platformProcessorCount());
}

void LiquidGlassDeviceHints::setProcessorCountForTesting(ProcessorCount count)
{
    processorCountOverride() = std::move(count);
}

std::optional<LiquidGlassShadow> LiquidGlassElevation::shadowFor(GlassBrightness brightness,
                                                                 qreal e)
{
    // Written as a negation so that NaN also yields no shadow.
    if (!(e > 0)) return std::nullopt;
    // Elevation 8 gives opacity 0.46 in dark and 0.122 in light, with offset 6 and blur 20.
    // Opacity stops growing at 0.6 and 0.22, while offset and blur keep rising.
    const qreal opacity = brightness == GlassBrightness::dark ? qBound(0.0, 0.02 * e + 0.3, 0.6)
                                                              : qBound(0.0, 0.009 * e + 0.05, 0.22);
    LiquidGlassShadow s;
    s.color = QColor::fromRgbF(0, 0, 0, float(opacity));
    s.dx = 0;
    s.dy = 0.75 * e;
    s.blurRadius = 2.5 * e;
    s.spreadRadius = 0;
    return s;
}

#include "moc_liquid_glass_quality.cpp"
