/*
 * Derives the app's glass settings and quality from the library's presets in free functions, to
 * which the QML singleton forwards. Settings start from the frost preset and are altered just for
 * lifted dark surfaces.
 */
#include "utils/glass/zv_glass.h"

#include "utils/glass/glass_preferences.h"

LiquidGlassSettings zvGlassSettings(bool dark, std::optional<qreal> frost, bool lifted)
{
    const qreal amount = frost.value_or(GlassPreferences::getInstance().frost());
    LiquidGlassSettings settings = LiquidGlassSettings::frost(
        amount, dark ? GlassBrightness::dark : GlassBrightness::light);
    if (!(dark && lifted)) return settings;
    QColor tint(0x6C, 0x72, 0x90);
    // Opacity grows with the frost from 0.16 to 0.4, so 0.6 gives 0.304. The bound keeps the alpha
    // valid when a caller's amount lies outside 0 to 1.
    tint.setAlphaF(float(qBound(0.0, 0.16 + (0.4 - 0.16) * amount, 1.0)));
    LiquidGlassSettings::Changes changes;
    changes.tint = tint;
    changes.glaze = 0.06;
    return settings.copyWith(changes);
}

LiquidGlassQuality glassHostQuality(const QColor &pageColor)
{
    return LiquidGlassQuality::minimal().copyWith(pageColor, pageColor);
}

bool glassScrollUsesGlow(bool androidPlatform, const LiquidGlassQuality &quality)
{
    return androidPlatform && quality.allowBackdrop && !quality.solid;
}

ZvGlass::ZvGlass(QObject *parent) : QObject(parent) {}

LiquidGlassSettings ZvGlass::settings(bool dark, qreal frost, bool lifted) const
{
    return zvGlassSettings(dark, frost, lifted);
}

LiquidGlassQuality ZvGlass::hostQuality(const QColor &pageColor) const
{
    return glassHostQuality(pageColor);
}

#include "moc_zv_glass.cpp"
