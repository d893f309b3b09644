/*
 * Holds the rules for halos and pressed pills and offers them to QML. The LiquidGlassKit methods
 * keep no state: they turn the dark flag into a GlassBrightness where one is needed and forward to
 * the rule namespaces or the settings and quality classes, so C++ and QML callers get the same
 * values. A halo's strength follows from the tint's opacity and then scales both its shadows and
 * its backdrop blur.
 */
#include "liquid_glass_kit.h"

namespace {
GlassBrightness brightnessOf(bool dark) { return dark ? GlassBrightness::dark : GlassBrightness::light; }
} // namespace

qreal LiquidGlassHaloRules::strengthForTint(qreal opacity)
{
    // Falls in a straight line: an opacity of 0.25 gives 0.65, and from about 0.72 upwards the
    // result is 0.
    return qBound(0.0, 1 - 1.4 * opacity, 1.0);
}

QColor LiquidGlassHaloRules::defaultColor(GlassBrightness brightness)
{
    return brightness == GlassBrightness::dark ? QColor(0x1C, 0x1C, 0x1E) : QColor(Qt::white);
}

// Runs from the tightest and strongest shadow to the widest and faintest. A strength of 0 still
// returns three entries, each with opacity 0.
std::array<LiquidGlassShadow, 3> LiquidGlassHaloRules::shadows(const QColor &color, qreal strength)
{
    auto shadow = [&](qreal opacity, qreal blur) {
        LiquidGlassShadow s;
        s.color = withOpacity(color, opacity * strength);
        s.blurRadius = blur;
        return s;
    };
    return {shadow(0.95, 2), shadow(0.85, 6), shadow(0.6, 14)};
}

qreal LiquidGlassHaloRules::backdropSigma(qreal haloBlur, qreal strength, const LiquidGlassQuality &q)
{
    return q.allowBackdrop ? haloBlur * strength * q.haloBlurScale : 0;
}

LiquidGlassSettings LiquidGlassPillRules::pressedSettings(const LiquidGlassSettings &settings,
                                                          GlassBrightness brightness)
{
    const bool dark = brightness == GlassBrightness::dark;
    QColor tint = settings.tint;
    const qreal floor = dark ? 0.5 : 0.7;
    // The minimum opacity comes before the colour mix. In light mode a tint at 0.2 is raised to
    // 0.7, while one at 0.8 keeps its value.
    if (tint.alphaF() < floor) tint.setAlphaF(float(floor));
    tint = dark ? lerpColor(tint, QColor(0, 0, 0), 0.35) : lerpColor(tint, QColor(0x8E, 0x8E, 0x93), 0.22);
    LiquidGlassSettings::Changes changes;
    // Only the tint is entered as a change.
    changes.tint = tint;
    return settings.copyWith(changes);
}

qreal LiquidGlassPillRules::haloStrength(const LiquidGlassSettings &settings,
                                         const LiquidGlassQuality &quality)
{
    // Measures the tint after the quality has been applied, so the halo suits the glass as it is
    // drawn and not as it was requested.
    return LiquidGlassHaloRules::strengthForTint(quality.apply(settings).tint.alphaF());
}

LiquidGlassKit::LiquidGlassKit(QObject *parent) : QObject(parent) {}

LiquidGlassSettings LiquidGlassKit::frost(qreal amount, bool dark) const
{
    return LiquidGlassSettings::frost(amount, brightnessOf(dark));
}

LiquidGlassSettings LiquidGlassKit::clearLook(bool dark) const
{
    return LiquidGlassSettings::clearLook(brightnessOf(dark));
}

LiquidGlassSettings LiquidGlassKit::frostedLook(bool dark) const
{
    return LiquidGlassSettings::frostedLook(brightnessOf(dark));
}

LiquidGlassQuality LiquidGlassKit::unrestrictedQuality() const { return LiquidGlassQuality::unrestricted(); }

LiquidGlassQuality LiquidGlassKit::minimalQuality() const { return LiquidGlassQuality::minimal(); }

LiquidGlassQuality LiquidGlassKit::withSolidColors(const LiquidGlassQuality &quality,
                                                   const QColor &light, const QColor &dark) const
{
    return quality.copyWith(light, dark);
}

LiquidGlassSettings LiquidGlassKit::applyQuality(const LiquidGlassQuality &quality,
                                                 const LiquidGlassSettings &settings) const
{
    return quality.apply(settings);
}

LiquidGlassSettings LiquidGlassKit::pressedSettings(const LiquidGlassSettings &settings, bool dark) const
{
    return LiquidGlassPillRules::pressedSettings(settings, brightnessOf(dark));
}

qreal LiquidGlassKit::pillHaloStrength(const LiquidGlassSettings &settings,
                                       const LiquidGlassQuality &quality) const
{
    return LiquidGlassPillRules::haloStrength(settings, quality);
}

qreal LiquidGlassKit::strengthForTint(qreal opacity) const
{
    return LiquidGlassHaloRules::strengthForTint(opacity);
}

QColor LiquidGlassKit::haloColor(bool dark) const
{
    return LiquidGlassHaloRules::defaultColor(brightnessOf(dark));
}

// Wraps each shadow in a QVariant, as QML takes a QVariantList as an array. The order of the rule
// is kept.
QVariantList LiquidGlassKit::haloShadows(const QColor &color, qreal strength) const
{
    QVariantList list;
    for (const LiquidGlassShadow &s : LiquidGlassHaloRules::shadows(color, strength))
        list << QVariant::fromValue(s);
    return list;
}

qreal LiquidGlassKit::haloBackdropSigma(qreal haloBlur, qreal strength,
                                        const LiquidGlassQuality &quality) const
{
    return LiquidGlassHaloRules::backdropSigma(haloBlur, strength, quality);
}

#include "moc_liquid_glass_kit.cpp"
