#pragma once

#include <QColor>
#include <QHashFunctions>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The quality tiers, lowest first; tiers compare by this order.
namespace LiquidGlassTiers {
Q_NAMESPACE
QML_NAMED_ELEMENT(LiquidGlassTier)
enum class Tier { minimal, low, medium, high, ultra };
Q_ENUM_NS(Tier)
} // namespace LiquidGlassTiers

using LiquidGlassTier = LiquidGlassTiers::Tier;

QString tierName(LiquidGlassTier tier);
// Exact name match only; anything else is none.
std::optional<LiquidGlassTier> tierNamed(const QString &name);
LiquidGlassTier lowerTier(LiquidGlassTier tier);
LiquidGlassTier higherTier(LiquidGlassTier tier);

enum class GlassBrightness { light, dark };

// A drop shadow: colour, offset, blur radius and spread (0 everywhere here),
// always with the normal blur style.
class LiquidGlassShadow {
    Q_GADGET
    QML_VALUE_TYPE(liquidGlassShadow)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(qreal dx MEMBER dx)
    Q_PROPERTY(qreal dy MEMBER dy)
    Q_PROPERTY(qreal blurRadius MEMBER blurRadius)
    Q_PROPERTY(qreal spreadRadius MEMBER spreadRadius)
public:
    QColor color = QColor(0, 0, 0, 0);
    qreal dx = 0;
    qreal dy = 0;
    qreal blurRadius = 0;
    qreal spreadRadius = 0;

    // The blur radius as a Gaussian sigma, as the shadow paint uses it.
    qreal blurSigma() const;
    // The shadow with colour opacity, offset and radii scaled by factor.
    LiquidGlassShadow scaled(qreal factor) const;

    friend bool operator==(const LiquidGlassShadow &, const LiquidGlassShadow &) = default;
};

size_t qHash(const LiquidGlassShadow &shadow, size_t seed = 0) noexcept;

// Colour channels as fractions 0..1, linearly interpolated.
QColor lerpColor(const QColor &a, const QColor &b, qreal t);
// Source-over alpha compositing of fg on bg.
QColor alphaBlend(const QColor &fg, const QColor &bg);
// Relative luminance of the sRGB colour (alpha ignored).
qreal relativeLuminance(const QColor &color);
// The colour with its alpha set to opacity, held to 0..1.
QColor withOpacity(QColor color, qreal opacity);

std::optional<LiquidGlassShadow> lerpShadow(const std::optional<LiquidGlassShadow> &a,
                                            const std::optional<LiquidGlassShadow> &b, qreal t);

// How a glass surface looks. Lengths are logical pixels.
class LiquidGlassSettings {
    Q_GADGET
    QML_VALUE_TYPE(liquidGlassSettings)
    Q_PROPERTY(qreal blur MEMBER blur)
    Q_PROPERTY(qreal magnification MEMBER magnification)
    Q_PROPERTY(qreal thickness MEMBER thickness)
    Q_PROPERTY(qreal refraction MEMBER refraction)
    Q_PROPERTY(qreal chromaticAberration MEMBER chromaticAberration)
    Q_PROPERTY(qreal lightAngle MEMBER lightAngle)
    Q_PROPERTY(qreal lightIntensity MEMBER lightIntensity)
    Q_PROPERTY(qreal saturation MEMBER saturation)
    Q_PROPERTY(QColor tint MEMBER tint)
    Q_PROPERTY(qreal glaze MEMBER glaze)
    Q_PROPERTY(bool hasShadow READ hasShadow)
    Q_PROPERTY(LiquidGlassShadow shadow READ shadowOrNone)
public:
    static constexpr qreal upperLeftLight = -2.356194490192345; // -3π/4

    qreal blur = 0;
    qreal magnification = 1;
    qreal thickness = 20;
    qreal refraction = 0;
    qreal chromaticAberration = 0;
    qreal lightAngle = upperLeftLight;
    qreal lightIntensity = 1;
    qreal saturation = 1;
    QColor tint = QColor(255, 255, 255, 0);
    qreal glaze = 0;
    std::optional<LiquidGlassShadow> shadow;

    bool hasShadow() const { return shadow.has_value(); }
    LiquidGlassShadow shadowOrNone() const { return shadow.value_or(LiquidGlassShadow{}); }

    struct Changes {
        std::optional<qreal> blur;
        std::optional<qreal> chromaticAberration;
        std::optional<qreal> glaze;
        std::optional<qreal> magnification;
        std::optional<qreal> refraction;
        std::optional<qreal> saturation;
        std::optional<QColor> tint;
    };
    // thickness, lightAngle, lightIntensity and shadow are always kept.
    LiquidGlassSettings copyWith(const Changes &changes) const;

    static LiquidGlassSettings clearLook(GlassBrightness brightness);
    static LiquidGlassSettings frostedLook(GlassBrightness brightness);
    // The blend from the clear look (0) to the frosted look (1); amount is clamped.
    static LiquidGlassSettings frost(qreal amount, GlassBrightness brightness = GlassBrightness::light);
    static LiquidGlassSettings lerp(const LiquidGlassSettings &a, const LiquidGlassSettings &b, qreal t);

    friend bool operator==(const LiquidGlassSettings &, const LiquidGlassSettings &) = default;
};

size_t qHash(const LiquidGlassSettings &settings, size_t seed = 0) noexcept;

Q_DECLARE_METATYPE(LiquidGlassShadow)
Q_DECLARE_METATYPE(LiquidGlassSettings)
