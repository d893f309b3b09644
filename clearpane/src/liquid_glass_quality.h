#pragma once

#include "liquid_glass_settings.h"

#include <functional>
#include <limits>

// What the glass of a subtree may use, and how it clamps a look.
class LiquidGlassQuality {
    Q_GADGET
    QML_VALUE_TYPE(liquidGlassQuality)
    Q_PROPERTY(LiquidGlassTiers::Tier tier MEMBER tier)
    Q_PROPERTY(bool allowBackdrop MEMBER allowBackdrop)
    Q_PROPERTY(bool allowShader MEMBER allowShader)
    Q_PROPERTY(qreal maxBlur MEMBER maxBlur)
    Q_PROPERTY(qreal maxRefraction MEMBER maxRefraction)
    Q_PROPERTY(qreal maxChromaticAberration MEMBER maxChromaticAberration)
    Q_PROPERTY(qreal magnificationScale MEMBER magnificationScale)
    Q_PROPERTY(qreal haloBlurScale MEMBER haloBlurScale)
    Q_PROPERTY(qreal minTintOpacity MEMBER minTintOpacity)
    Q_PROPERTY(bool solid MEMBER solid)
    Q_PROPERTY(QColor solidLight MEMBER solidLight)
    Q_PROPERTY(QColor solidDark MEMBER solidDark)
public:
    LiquidGlassTier tier = LiquidGlassTier::ultra;
    bool allowBackdrop = true;
    bool allowShader = true;
    qreal maxBlur = std::numeric_limits<qreal>::infinity();
    qreal maxRefraction = std::numeric_limits<qreal>::infinity();
    qreal maxChromaticAberration = 1.0;
    qreal magnificationScale = 1.0;
    qreal haloBlurScale = 1.0;
    qreal minTintOpacity = 0;
    bool solid = false;
    QColor solidLight = QColor(0xF2, 0xF2, 0xF7);
    QColor solidDark = QColor(0, 0, 0);

    // The default where no scope says otherwise.
    static LiquidGlassQuality unrestricted();
    // Opaque glass: no backdrop, no shader, no blur, no magnification.
    static LiquidGlassQuality minimal();

    LiquidGlassQuality copyWith(std::optional<QColor> solidLight,
                                std::optional<QColor> solidDark) const;

    // The look clamped to this quality; over is the colour beneath a solid surface.
    LiquidGlassSettings apply(const LiquidGlassSettings &settings,
                              std::optional<QColor> over = std::nullopt) const;

    QColor solidColorFor(GlassBrightness brightness) const
    {
        return brightness == GlassBrightness::dark ? solidDark : solidLight;
    }

    Q_INVOKABLE QString toString() const;

    friend bool operator==(const LiquidGlassQuality &, const LiquidGlassQuality &) = default;
};

size_t qHash(const LiquidGlassQuality &quality, size_t seed = 0) noexcept;

// The highest tier a device may use, from its processor count.
class LiquidGlassDeviceHints {
public:
    // What the platform reports; none when the count cannot be read.
    using ProcessorCount = std::function<std::optional<int>()>;

    LiquidGlassTier cap() const;
    static LiquidGlassTier capFor(std::optional<int> processors);

    // Tests pretend to run on another machine; an empty function restores the platform's.
    static void setProcessorCountForTesting(ProcessorCount count);
};

namespace LiquidGlassElevation {
// The drop shadow of an elevated glass surface; none at or below 0.
std::optional<LiquidGlassShadow> shadowFor(GlassBrightness brightness, qreal elevation);
} // namespace LiquidGlassElevation

Q_DECLARE_METATYPE(LiquidGlassQuality)
