#pragma once

#include "liquid_glass_quality.h"

#include <QObject>
#include <QVariant>
#include <array>

class QQmlEngine;
class QJSEngine;

// Rules of the ready-made components.
namespace LiquidGlassHaloRules {
// Strong on clear glass, gone on milky glass.
qreal strengthForTint(qreal opacity);
QColor defaultColor(GlassBrightness brightness);
// The three legibility shadows laid under text and icons.
std::array<LiquidGlassShadow, 3> shadows(const QColor &color, qreal strength);
// Sigma of the halo's backdrop blur; 0 where the quality reads no backdrop.
qreal backdropSigma(qreal haloBlur, qreal strength, const LiquidGlassQuality &quality);
} // namespace LiquidGlassHaloRules

namespace LiquidGlassPillRules {
// The tint while the pill is held down.
LiquidGlassSettings pressedSettings(const LiquidGlassSettings &settings, GlassBrightness brightness);
qreal haloStrength(const LiquidGlassSettings &settings, const LiquidGlassQuality &quality);
constexpr qreal pressedScale = 0.99;
} // namespace LiquidGlassPillRules

// The glass values and rules for QML.
class LiquidGlassKit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit LiquidGlassKit(QObject *parent = nullptr);

    Q_INVOKABLE LiquidGlassSettings frost(qreal amount, bool dark) const;
    Q_INVOKABLE LiquidGlassSettings clearLook(bool dark) const;
    Q_INVOKABLE LiquidGlassSettings frostedLook(bool dark) const;
    Q_INVOKABLE LiquidGlassQuality unrestrictedQuality() const;
    Q_INVOKABLE LiquidGlassQuality minimalQuality() const;
    Q_INVOKABLE LiquidGlassQuality withSolidColors(const LiquidGlassQuality &quality,
                                                   const QColor &light, const QColor &dark) const;
    Q_INVOKABLE LiquidGlassSettings applyQuality(const LiquidGlassQuality &quality,
                                                 const LiquidGlassSettings &settings) const;
    Q_INVOKABLE LiquidGlassSettings pressedSettings(const LiquidGlassSettings &settings, bool dark) const;
    Q_INVOKABLE qreal pillHaloStrength(const LiquidGlassSettings &settings,
                                       const LiquidGlassQuality &quality) const;
    Q_INVOKABLE qreal strengthForTint(qreal opacity) const;
    Q_INVOKABLE QColor haloColor(bool dark) const;
    Q_INVOKABLE QVariantList haloShadows(const QColor &color, qreal strength) const;
    Q_INVOKABLE qreal haloBackdropSigma(qreal haloBlur, qreal strength,
                                        const LiquidGlassQuality &quality) const;
    Q_INVOKABLE qreal pressedScale() const { return LiquidGlassPillRules::pressedScale; }
};
